/*
 * Paints a fighter from a skeleton of joint points and provides helpers that move, turn and
 * measure such skeletons. drawFigure derives the body's own up and forward directions from neck
 * and hip, and places shoulders and hips along them. It then paints in depth order: the far arm
 * and leg darkened, the torso, the near leg, the head, the near arm, optional stars, and finally
 * an ink outline. The fighter's hair style chooses the costume as well as the hair: sleeves,
 * bracers, a bare chest, a vest, a harness or bare feet. The small point helpers and `along` turn
 * body-relative offsets into canvas points, so every part follows the body's lean.
 */
#include "tools/art/FighterFigure.hpp"

#include <algorithm>
#include <cmath>

namespace {

// The outline colour, applied once at the end of drawFigure.
const Colour ink{24, 18, 26, 255};
const Colour starColour{255, 226, 80, 255};

Point plus(Point a, Point b) {
    return {a.x + b.x, a.y + b.y};
}

Point minus(Point a, Point b) {
    return {a.x - b.x, a.y - b.y};
}

Point scaled(Point p, float k) {
    return {p.x * k, p.y * k};
}

Point lerp(Point a, Point b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

// Returns the fallback when the length is at most 0.001, which avoids dividing by zero; for
// example, when neck and hip coincide, the figure is treated as upright.
Point unit(Point p, Point fallback) {
    const float length = std::sqrt(p.x * p.x + p.y * p.y);
    return length > 1e-3f ? scaled(p, 1.f / length) : fallback;
}

// Rotates about the pivot. On this y-down canvas a positive angle turns clockwise: (1, 0) turned
// by π/2 about the origin gives (0, 1), which is below the pivot.
Point turned(Point p, Point pivot, float angle) {
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    const Point d = minus(p, pivot);
    return {pivot.x + d.x * c - d.y * s, pivot.y + d.x * s + d.y * c};
}

// The square that bounds a circle of the given radius.
Rect around(Point centre, float radius) {
    return {centre.x - radius, centre.y - radius, radius * 2.f, radius * 2.f};
}

// The body's own axes: up from the hips to the head, forward towards the opponent.
struct Axes {
    Point up;
    Point forward;
};

// Forward is up turned a quarter turn. For an upright body, up (0, -1) gives forward (1, 0),
// pointing right.
Axes axesOf(const Skeleton& s) {
    const Point up = unit(minus(s.neck, s.hip), {0.f, -1.f});
    return {up, {-up.y, up.x}};
}

// Where a point lies given in the body's axes from an origin.
Point along(Point origin, const Axes& axes, float forward, float up) {
    // For an upright body, forward 2 and up 3 give origin + (2, -3), since up means smaller y.
    return plus(origin, plus(scaled(axes.forward, forward), scaled(axes.up, up)));
}

// Only the Spiky style has cloth upper arms; every other style shows skin there.
bool wearsSleeves(const FighterLook& look) {
    return look.hairStyle == HairStyle::Spiky;
}

bool wearsBracers(const FighterLook& look) {
    return look.hairStyle == HairStyle::Mohawk || look.hairStyle == HairStyle::Ponytail;
}

// The lower segment is 92% as thick as the upper, so limbs taper towards the hand or foot.
void drawLimb(Canvas& c, Point from, Point joint, Point to, float thickness, Colour upper,
              Colour lower) {
    drawLine(c, from, joint, thickness, upper);
    drawLine(c, joint, to, thickness * 0.92f, lower);
}

// The bracer covers 35% to 70% of the forearm and is slightly thicker than it, so it shows on top.
// The fist is a circle of 0.62 of the thickness. A charged glow is 2.4 times as wide as the fist,
// fading from the hand to transparent at the glow's rim.
void drawArm(Canvas& c, const Skeleton& s, Point shoulder, Point elbow, Point hand, float thickness,
             const FighterLook& look, const Palette& pal) {
    const Colour upper = wearsSleeves(look) ? pal.outfit : look.skin;
    drawLimb(c, shoulder, elbow, hand, thickness, upper, look.skin);
    if (wearsBracers(look)) {
        drawLine(c, lerp(elbow, hand, 0.35f), lerp(elbow, hand, 0.7f), thickness * 1.05f, pal.trim);
    }
    const float fist = thickness * 0.62f;
    fillEllipse(c, around(hand, fist), lit(look.skin, around(hand, fist)));
    if (s.charged) {
        const Rect glow = around(hand, fist * 2.4f);
        fillEllipse(c, glow,
                    Paint(Paint::Radial, withAlpha(shade(pal.trim, 1.5f), 230),
                          withAlpha(pal.trim, 0), hand, {glow.right(), hand.y}));
    }
}

void drawLeg(Canvas& c, Point hip, Point knee, Point foot, float thickness, const Axes& axes,
             const FighterLook& look, const Palette& pal) {
    drawLimb(c, hip, knee, foot, thickness, pal.outfitDark, shade(pal.outfitDark, 0.88f));
    // The foot points the way the shin's forward side faces.
    const Point shin = unit(minus(foot, knee), scaled(axes.up, -1.f));
    // This is perpendicular to the shin, flipped when it points away from forward. For example, an
    // upright body with a vertical shin (0, 1) first gets (-1, 0); its dot product with (1, 0) is
    // -1, so it flips to (1, 0).
    Point toe{-shin.y, shin.x};
    if (toe.x * axes.forward.x + toe.y * axes.forward.y < 0.f) {
        toe = scaled(toe, -1.f);
    }
    // Spiky fighters go barefoot; every other style gets a dark shoe.
    const Colour shoe =
        look.hairStyle == HairStyle::Spiky ? look.skin : shade(pal.outfitDark, 0.55f);
    drawLine(c, foot, plus(foot, scaled(toe, thickness * 0.9f)), thickness * 0.7f, shoe);
}

// The body is a six-point outline through shoulders, waist and hips, with the waist 62% of the way
// from neck to hip. With shoulder width 40 and hip width 30, the half-widths are 20 and 15. The
// waist half-width is then 10.8 for a female figure, or 17.5 otherwise.
void drawTorso(Canvas& c, const Skeleton& s, const Axes& axes, const FighterLook& look,
               const Palette& pal) {
    const float sw = s.shoulderWidth / 2.f;
    const float hw = s.hipWidth / 2.f;
    const Point waist = lerp(s.neck, s.hip, 0.62f);
    const float ww = look.female ? hw * 0.72f : (sw + hw) / 2.f;
    const std::vector<Point> body{along(s.neck, axes, sw, 0.f), along(waist, axes, ww, 0.f),
                                  along(s.hip, axes, hw, 0.f),  along(s.hip, axes, -hw, 0.f),
                                  along(waist, axes, -ww, 0.f), along(s.neck, axes, -sw, 0.f)};
    // The lighting box is the whole figure's bounds, so the highlight falls in the same place on
    // every part.
    const Rect box = boundsOf(s);
    // Bald and Mohawk fighters are bare-chested, so their torso is painted in skin; the other
    // styles are painted in the outfit colour.
    const Colour skinOrTop =
        look.hairStyle == HairStyle::Bald || look.hairStyle == HairStyle::Mohawk ? look.skin
                                                                                 : pal.outfit;
    fillPolygon(c, body, lit(skinOrTop, box, 0.3f));
    // The Mohawk vest covers only the back half of the chest (negative forward), with its front
    // edge trimmed. Bald gets a harness strap and Spiky gets gi lapels; Ponytail gets no extra
    // detail.
    if (look.hairStyle == HairStyle::Mohawk) {
        // An open vest over the bare chest.
        fillPolygon(c,
                    {along(s.neck, axes, -sw, 0.f), along(s.neck, axes, sw * 0.1f, 0.f),
                     along(waist, axes, -ww * 0.1f, 0.f), along(s.hip, axes, -hw * 0.2f, 0.f),
                     along(s.hip, axes, -hw, 0.f), along(waist, axes, -ww, 0.f)},
                    lit(pal.outfit, box, 0.3f));
        drawLine(c, along(s.neck, axes, sw * 0.1f, 0.f), along(s.hip, axes, -hw * 0.2f, 0.f),
                 std::max(1.f, sw * 0.18f), pal.trim);
    } else if (look.hairStyle == HairStyle::Bald) {
        // A leather harness across the chest.
        drawLine(c, along(s.neck, axes, -sw * 0.8f, 0.f), along(waist, axes, ww * 0.8f, 0.f),
                 std::max(2.f, sw * 0.4f), pal.outfit);
    } else if (look.hairStyle == HairStyle::Spiky) {
        // The lapels of a gi.
        drawLine(c, along(s.neck, axes, sw * 0.5f, 0.f), along(waist, axes, -ww * 0.1f, 0.f),
                 std::max(1.f, sw * 0.2f), pal.trim);
    }
    // The belt.
    drawLine(c, along(lerp(waist, s.hip, 0.55f), axes, -hw, 0.f),
             along(lerp(waist, s.hip, 0.55f), axes, hw, 0.f), std::max(2.f, s.headRadius * 0.35f),
             pal.trim);
}

// Painted before the face, so it ends up behind the head.
void drawHairBehind(Canvas& c, const Skeleton& s, const Axes& axes, const FighterLook& look,
                    const Palette& pal) {
    const float r = s.headRadius;
    if (look.hairStyle == HairStyle::Ponytail) {
        const Point root = along(s.head, axes, -r * 0.6f, r * 0.5f);
        // The ponytail's tip rises with hairSwing: at 0 it hangs 1.2 radii below the head's
        // centre, and at 1 it sits 0.2 radii above it.
        const Point tip = along(s.head, axes, -r * 2.6f, -r * (1.2f - s.hairSwing * 1.4f));
        fillPolygon(c,
                    {along(root, axes, 0.f, r * 0.35f), lerp(root, tip, 0.5f),
                     along(tip, axes, 0.f, -r * 0.2f), along(lerp(root, tip, 0.6f), axes, 0, -r),
                     along(root, axes, r * 0.2f, -r * 0.6f)},
                    lit(pal.hair, around(s.head, r * 2.f), 0.35f));
    } else if (look.hairStyle == HairStyle::Spiky) {
        // The headband's tails flying out behind.
        const Point knot = along(s.head, axes, -r * 0.85f, r * 0.25f);
        // Both headband tails lift by the same amount, keeping their 0.5-radius spread.
        const float lift = s.hairSwing * r;
        drawLine(c, knot, along(knot, axes, -r * 1.4f, lift - r * 0.3f), r * 0.3f, pal.trim);
        drawLine(c, knot, along(knot, axes, -r * 1.2f, lift - r * 0.8f), r * 0.26f, pal.trim);
    }
}

// Painted after the face, so it covers the face's edge. For Bald the polygon lies below the centre
// (negative up) and forms the beard. Any style outside these four cases draws nothing.
void drawHairOnTop(Canvas& c, const Skeleton& s, const Axes& axes, const FighterLook& look,
                   const Palette& pal) {
    const float r = s.headRadius;
    const Paint hair = lit(pal.hair, around(s.head, r * 1.3f), 0.3f);
    switch (look.hairStyle) {
    case HairStyle::Spiky:
        fillPolygon(
            c,
            {along(s.head, axes, r * 0.7f, r * 0.35f), along(s.head, axes, r * 0.5f, r * 1.5f),
             along(s.head, axes, r * 0.1f, r * 1.05f), along(s.head, axes, -r * 0.3f, r * 1.7f),
             along(s.head, axes, -r * 0.5f, r * 1.0f), along(s.head, axes, -r * 1.3f, r * 1.3f),
             along(s.head, axes, -r * 1.0f, r * 0.2f), along(s.head, axes, -r * 0.6f, -r * 0.2f)},
            hair);
        drawLine(c, along(s.head, axes, -r * 0.9f, r * 0.25f),
                 along(s.head, axes, r * 0.95f, r * 0.4f), r * 0.32f, pal.trim);
        break;
    case HairStyle::Mohawk:
        fillPolygon(
            c,
            {along(s.head, axes, r * 0.6f, r * 0.7f), along(s.head, axes, r * 0.3f, r * 1.9f),
             along(s.head, axes, -r * 0.4f, r * 2.0f), along(s.head, axes, -r * 1.1f, r * 1.2f),
             along(s.head, axes, -r * 0.9f, r * 0.5f)},
            hair);
        break;
    case HairStyle::Bald:
        // A full beard under the face.
        fillPolygon(
            c,
            {along(s.head, axes, r * 0.95f, -r * 0.1f), along(s.head, axes, r * 0.7f, -r * 1.25f),
             along(s.head, axes, -r * 0.1f, -r * 1.35f), along(s.head, axes, -r * 0.45f, -r * 0.5f),
             along(s.head, axes, r * 0.2f, -r * 0.15f)},
            hair);
        break;
    case HairStyle::Ponytail:
        // The fringe over the brow and the hair pulled back.
        fillPolygon(
            c,
            {along(s.head, axes, r * 1.0f, r * 0.15f), along(s.head, axes, r * 0.6f, r * 1.05f),
             along(s.head, axes, -r * 0.5f, r * 1.1f), along(s.head, axes, -r * 1.1f, r * 0.3f),
             along(s.head, axes, -r * 0.8f, -r * 0.6f), along(s.head, axes, -r * 0.3f, r * 0.2f),
             along(s.head, axes, r * 0.4f, r * 0.45f)},
            hair);
        break;
    }
}

// The order matters: the hair behind, then a neck stub the face covers at its top, the face, the
// hair on top, and finally the eye and lips, so features are never hidden by hair. The eye lies on
// the forward side, and its radius never drops below 0.8 pixels.
void drawHead(Canvas& c, const Skeleton& s, const Axes& axes, const FighterLook& look,
              const Palette& pal) {
    const float r = s.headRadius;
    drawHairBehind(c, s, axes, look, pal);
    drawLine(c, s.neck, along(s.neck, axes, 0.f, r * 0.6f), r * 0.9f, shade(look.skin, 0.8f));
    const Rect face = around(s.head, r);
    fillEllipse(c, face, lit(look.skin, face, 0.3f));
    drawHairOnTop(c, s, axes, look, pal);
    const Point eye = along(s.head, axes, r * 0.55f, r * 0.12f);
    fillEllipse(c, around(eye, std::max(0.8f, r * 0.16f)), look.eyes);
    if (look.female) {
        drawLine(c, along(s.head, axes, r * 0.55f, -r * 0.45f),
                 along(s.head, axes, r * 0.8f, -r * 0.4f), std::max(1.f, r * 0.14f),
                 Colour{190, 40, 60, 255});
    }
}

// Three stars at angles 0, 2.1 and 4.2 radians, on a flat ellipse centred 1.5 radii above the
// head. Each star is also turned by its own angle.
void drawStars(Canvas& c, const Skeleton& s, const Axes& axes) {
    const float r = s.headRadius;
    for (int i = 0; i < 3; ++i) {
        const float a = i * 2.1f;
        const Point p =
            along(s.head, axes, std::cos(a) * r * 1.4f, r * 1.5f + std::sin(a) * r * 0.4f);
        fillPolygon(c, starPoints(p, r * 0.45f, r * 0.2f, 5, a), starColour);
    }
}

// Starts from the box around the head's circle, so the head is always included; an empty list
// returns just that box.
Rect extentOf(const std::vector<Point>& points, const Skeleton& s) {
    float x0 = s.head.x - s.headRadius, x1 = s.head.x + s.headRadius;
    float y0 = s.head.y - s.headRadius, y1 = s.head.y + s.headRadius;
    for (Point p : points) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

} // namespace

// Only the eleven listed points move; widths, thicknesses and flags are copied unchanged. Any
// joint left out of this list would stay where it was.
Skeleton rotated(const Skeleton& s, Point pivot, float angle) {
    Skeleton r = s;
    for (Point* p : {&r.head, &r.neck, &r.hip, &r.frontElbow, &r.frontHand, &r.backElbow,
                     &r.backHand, &r.frontKnee, &r.frontFoot, &r.backKnee, &r.backFoot}) {
        *p = turned(*p, pivot, angle);
    }
    return r;
}

Skeleton shifted(const Skeleton& s, float dx, float dy) {
    Skeleton r = s;
    for (Point* p : {&r.head, &r.neck, &r.hip, &r.frontElbow, &r.frontHand, &r.backElbow,
                     &r.backHand, &r.frontKnee, &r.frontFoot, &r.backKnee, &r.backFoot}) {
        *p = plus(*p, {dx, dy});
    }
    return r;
}

// Covers the head and every joint. trunkOf leaves out elbows and hands, so a reaching punch does
// not widen it.
Rect boundsOf(const Skeleton& s) {
    return extentOf({s.neck, s.hip, s.frontElbow, s.frontHand, s.backElbow, s.backHand, s.frontKnee,
                     s.frontFoot, s.backKnee, s.backFoot},
                    s);
}

Rect trunkOf(const Skeleton& s) {
    return extentOf({s.neck, s.hip, s.frontKnee, s.frontFoot, s.backKnee, s.backFoot}, s);
}

void drawFigure(Canvas& c, const Skeleton& s, const FighterLook& look, const Palette& palette) {
    const Axes axes = axesOf(s);
    // The shoulders sit 0.3 of the shoulder width to either side and 0.3 of the head radius below
    // the neck. The hips sit 0.25 of the hip width to either side.
    const Point frontShoulder = along(s.neck, axes, s.shoulderWidth * 0.3f, -s.headRadius * 0.3f);
    const Point backShoulder = along(s.neck, axes, -s.shoulderWidth * 0.3f, -s.headRadius * 0.3f);
    const Point frontHip = along(s.hip, axes, s.hipWidth * 0.25f, 0.f);
    const Point backHip = along(s.hip, axes, -s.hipWidth * 0.25f, 0.f);
    // Only the front limbs can take strikeThickness; the back arm and leg always use their normal
    // thickness.
    const float frontArm = s.strikesWithArm ? s.strikeThickness : s.armThickness;
    const float frontLeg = s.strikesWithLeg ? s.strikeThickness : s.legThickness;

    // Far limbs first, a little darker, so the body reads in depth.
    Palette far = palette;
    // The far copies darken the outfit to 80% and the skin to 82%, while trim and hair keep their
    // colours. The torso and every near part use the original look and palette.
    far.outfit = shade(palette.outfit, 0.8f);
    far.outfitDark = shade(palette.outfitDark, 0.8f);
    FighterLook farLook = look;
    farLook.skin = shade(look.skin, 0.82f);
    drawArm(c, s, backShoulder, s.backElbow, s.backHand, s.armThickness, farLook, far);
    drawLeg(c, backHip, s.backKnee, s.backFoot, s.legThickness, axes, farLook, far);
    drawTorso(c, s, axes, look, palette);
    drawLeg(c, frontHip, s.frontKnee, s.frontFoot, frontLeg, axes, look, palette);
    drawHead(c, s, axes, look, palette);
    drawArm(c, s, frontShoulder, s.frontElbow, s.frontHand, frontArm, look, palette);
    if (s.dazed) {
        drawStars(c, s, axes);
    }
    // Called last, after every part is on the canvas, with the ink colour.
    outline(c, ink, 1);
}
