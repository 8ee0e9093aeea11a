/*
 * Paints fighter portraits procedurally, in layer pixels derived from a unit box. drawBust fits a
 * portrait-shaped box inside the rectangle and may lay an aura behind it. bustLayer then paints
 * the figure into a private canvas back to front: ponytail, shoulders and outfit, face, front
 * hair, fist. It copies the result into a canvas enlarged by the ink width and outlines it.
 * drawSilhouette reuses that layer but keeps only its alpha under a dark gradient and adds a
 * question mark. drawPortraitCard chooses between the two by whether the fighter is playable, on a
 * radial backdrop with a metal rim.
 */
#include "tools/art/Portraits.hpp"

#include "tools/art/Text.hpp"

#include <algorithm>
#include <cmath>

namespace {

// The figure is laid out on a unit box (0 to 1 each way) mapped onto the layer.
struct Frame {
    // Layer width and height in pixels; every unit-box fraction is multiplied by these.
    float w;
    float h;
    float dx; // shift of the head for the turn

    // Fractions may run past 0..1, as the torso's 1.02 does, so shapes can overhang the layer edge
    // and be cut off there.
    Point p(float fx, float fy) const { return {fx * w, fy * h}; }
    Rect r(float fx, float fy, float fw, float fh) const {
        return {fx * w, fy * h, fw * w, fh * h};
    }
    // Line widths scale with height alone, so a wider layer does not thicken strokes.
    float s(float f) const { return f * h; } // sizes that follow the figure's height
};

// Where the head sits in layer pixels; the hair and face painters place every feature as a
// fraction of box.
struct Head {
    Rect box;     // the skull and face
    Point centre; // middle of the face
};

Head headOf(const Frame& f, const FighterLook& look, const PortraitPose& pose) {
    const float headH = f.h * 0.46f;
    const float headW =
        headH * (look.female ? 0.74f : 0.8f) * (look.hairStyle == HairStyle::Bald ? 1.08f : 1.f);
    // A turn of -1..1 slides the head centre by up to 5% of the layer width either way.
    const float cx = f.w * 0.5f + pose.turn * f.w * 0.05f;
    // A lift of 0..1 raises the head's top from 13% to 10% of the height.
    const float top = f.h * (0.13f - 0.03f * pose.lift);
    const Rect box{cx - headW / 2.f, top, headW, headH};
    return {box, box.centre()};
}

void drawShoulders(Canvas& c, const Frame& f, const FighterLook& look, const Palette& pal) {
    // Half the shoulder span as a width fraction, capped at 0.5 so the torso spans at most the
    // full layer width; build 1 gives 0.34.
    const float half = std::min(0.5f, 0.34f * look.build);
    // The neck thickens with build only once build × 0.9 passes 1, that is, for builds above about
    // 1.11.
    const float neckHalf = (look.female ? 0.07f : 0.1f) * std::max(1.f, look.build * 0.9f);
    // The neck runs from 0.5 to 0.8 of the height, so the torso polygon, which starts at 0.72,
    // covers its base.
    const Rect neck = f.r(0.5f - neckHalf, 0.5f, neckHalf * 2.f, 0.3f);
    fillRect(c, neck, vertical(look.skin, shade(look.skin, 0.7f), neck));
    const std::vector<Point> torso{f.p(0.5f - half, 1.02f),
                                   f.p(0.5f - half + 0.04f, 0.8f),
                                   f.p(0.5f - neckHalf - 0.06f, 0.72f),
                                   f.p(0.5f + neckHalf + 0.06f, 0.72f),
                                   f.p(0.5f + half - 0.04f, 0.8f),
                                   f.p(0.5f + half, 1.02f)};
    // The rectangle the torso and outfit paints are lit against; it is used only for the paints,
    // not as a shape.
    const Rect torsoBox = f.r(0.5f - half, 0.72f, half * 2.f, 0.3f);
    fillPolygon(c, torso, lit(look.skin, torsoBox, 0.35f));
    // The outfit: a vest or gi that opens in a V at the chest.
    const float open = look.female ? 0.05f : 0.09f;
    // Both panels are built for every look but filled only in the last branch. They stop at 0.5 ∓
    // open × 0.2, leaving a V gap of open × 0.4 of the width, 0.036 for a man.
    const std::vector<Point> leftPanel{
        f.p(0.5f - half + 0.02f, 1.02f), f.p(0.5f - half + 0.05f, 0.82f),
        f.p(0.5f - neckHalf - 0.04f, 0.74f), f.p(0.5f - open * 0.2f, 1.02f)};
    const std::vector<Point> rightPanel{
        f.p(0.5f + half - 0.02f, 1.02f), f.p(0.5f + half - 0.05f, 0.82f),
        f.p(0.5f + neckHalf + 0.04f, 0.74f), f.p(0.5f + open * 0.2f, 1.02f)};
    // Sex is tested before hair, so a bald woman gets the full top rather than the harness.
    if (look.female) {
        // A full top with a high collar.
        const std::vector<Point> top{
            f.p(0.5f - half + 0.02f, 1.02f),     f.p(0.5f - half + 0.05f, 0.82f),
            f.p(0.5f - neckHalf - 0.02f, 0.75f), f.p(0.5f, 0.8f),
            f.p(0.5f + neckHalf + 0.02f, 0.75f), f.p(0.5f + half - 0.05f, 0.82f),
            f.p(0.5f + half - 0.02f, 1.02f)};
        fillPolygon(c, top, lit(pal.outfit, torsoBox, 0.4f));
        // The two collar strokes meet at 0.81 in the middle, forming a shallow V under the chin.
        drawLine(c, f.p(0.5f - neckHalf - 0.02f, 0.76f), f.p(0.5f, 0.81f), f.s(0.025f), pal.trim);
        drawLine(c, f.p(0.5f, 0.81f), f.p(0.5f + neckHalf + 0.02f, 0.76f), f.s(0.025f), pal.trim);
        drawLine(c, f.p(0.44f, 0.95f), f.p(0.5f, 0.99f), f.s(0.012f), shade(pal.outfit, 0.6f));
        drawLine(c, f.p(0.56f, 0.95f), f.p(0.5f, 0.99f), f.s(0.012f), shade(pal.outfit, 0.6f));
    } else if (look.hairStyle == HairStyle::Bald) {
        // A leather harness across a bare chest.
        drawLine(c, f.p(0.5f - half + 0.08f, 0.8f), f.p(0.5f + half - 0.12f, 1.02f), f.s(0.07f),
                 pal.outfit);
        // A thinner, lighter stroke along the same strap gives it a highlight.
        drawLine(c, f.p(0.5f - half + 0.08f, 0.8f), f.p(0.5f + half - 0.12f, 1.02f), f.s(0.02f),
                 shade(pal.outfit, 1.3f));
        // A round buckle in the trim colour sits on the strap.
        fillEllipse(c, f.r(0.47f, 0.86f, 0.07f, 0.07f),
                    lit(pal.trim, f.r(0.47f, 0.86f, 0.07f, 0.07f)));
        drawLine(c, f.p(0.4f, 0.9f), f.p(0.46f, 0.93f), f.s(0.01f), shade(look.skin, 0.6f));
    } else {
        fillPolygon(c, leftPanel, lit(pal.outfit, torsoBox, 0.4f));
        fillPolygon(c, rightPanel, lit(pal.outfit, torsoBox, 0.4f));
        drawLine(c, f.p(0.5f - neckHalf - 0.04f, 0.75f), f.p(0.5f - open * 0.2f, 1.02f), f.s(0.02f),
                 pal.trim);
        drawLine(c, f.p(0.5f + neckHalf + 0.04f, 0.75f), f.p(0.5f + open * 0.2f, 1.02f), f.s(0.02f),
                 pal.trim);
    }
}

void drawHairBehind(Canvas& c, const Head& head, const FighterLook& look, const Palette& pal) {
    // Only the ponytail has hair drawn before the shoulders, so it falls behind them; every other
    // style returns here.
    if (look.hairStyle != HairStyle::Ponytail) {
        return;
    }
    const Rect& b = head.box;
    // The hair paint spans a box wider and taller than the head, so all four hair pieces share one
    // lighting.
    const Paint hair = lit(pal.hair, {b.x - b.w * 0.2f, b.y, b.w * 1.4f, b.h * 1.6f}, 0.35f);
    // Long hair falling over the shoulders, and the tail swinging out behind.
    fillPolygon(c,
                {{b.x - b.w * 0.08f, b.y + b.h * 0.3f},
                 {b.x - b.w * 0.22f, b.y + b.h * 1.35f},
                 {b.x + b.w * 0.18f, b.y + b.h * 1.25f},
                 {b.x + b.w * 0.15f, b.y + b.h * 0.5f}},
                hair);
    fillPolygon(c,
                {{b.right() + b.w * 0.08f, b.y + b.h * 0.3f},
                 {b.right() + b.w * 0.24f, b.y + b.h * 1.3f},
                 {b.right() - b.w * 0.16f, b.y + b.h * 1.2f},
                 {b.right() - b.w * 0.15f, b.y + b.h * 0.5f}},
                hair);
    // The tail leaves the crown at the right and swings out to 1.62 head widths from the left edge
    // before falling back.
    fillPolygon(c,
                {{b.x + b.w * 0.6f, b.y - b.h * 0.02f},
                 {b.right() + b.w * 0.5f, b.y - b.h * 0.05f},
                 {b.right() + b.w * 0.62f, b.y + b.h * 0.55f},
                 {b.right() + b.w * 0.35f, b.y + b.h * 0.95f},
                 {b.right() + b.w * 0.3f, b.y + b.h * 0.4f},
                 {b.right(), b.y + b.h * 0.2f}},
                hair);
    // A mass slightly larger than the skull, drawn before drawFace. The face ellipse covers its
    // middle, so only a rim shows on top and at the sides.
    fillEllipse(c, {b.x - b.w * 0.06f, b.y - b.h * 0.06f, b.w * 1.12f, b.h * 0.9f}, hair);
}

void drawFace(Canvas& c, const Head& head, const FighterLook& look, const PortraitPose& pose) {
    const Rect& b = head.box;
    fillEllipse(c, b, lit(look.skin, b, 0.3f));
    // Jaw: wider and squarer for the men.
    const float jaw = look.female ? 0.22f : 0.3f;
    // The jaw narrows to a chin whose half-width is jaw × head width, 0.22 for women and 0.3 for
    // men, and ends at 0.97 of the head height.
    fillPolygon(c,
                {{b.x + b.w * 0.06f, b.y + b.h * 0.5f},
                 {b.x + b.w * (0.5f - jaw), b.y + b.h * 0.97f},
                 {b.x + b.w * (0.5f + jaw), b.y + b.h * 0.97f},
                 {b.right() - b.w * 0.06f, b.y + b.h * 0.5f}},
                lit(look.skin, b, 0.3f));
    // Ears.
    fillEllipse(c, {b.x - b.w * 0.06f, b.y + b.h * 0.42f, b.w * 0.14f, b.h * 0.18f},
                shade(look.skin, 0.85f));
    fillEllipse(c, {b.right() - b.w * 0.08f, b.y + b.h * 0.42f, b.w * 0.14f, b.h * 0.18f},
                shade(look.skin, 0.85f));

    // Gaze shift: a turn of ±1 moves the features 5% of the head width. The irises add another 0.6
    // of that, so the eyes lead the head by 1.6 × look_x in all.
    const float look_x = pose.turn * b.w * 0.05f;
    const float eyeY = b.y + b.h * 0.48f;
    const float eyeW = b.w * 0.2f;
    const float eyeH = b.h * (look.female ? 0.1f : 0.075f);
    // side takes -1 then 1: the left eye, then the right, each 20% of the head width off centre.
    for (int side = -1; side <= 1; side += 2) {
        const float ex = b.x + b.w * (0.5f + side * 0.2f) + look_x;
        const Rect eye{ex - eyeW / 2.f, eyeY - eyeH / 2.f, eyeW, eyeH};
        fillEllipse(c, eye, white);
        // The iris is a circle 0.9 of the eye's height across; a pupil 0.4 across is laid on the
        // same centre.
        fillEllipse(
            c, {ex - eyeH * 0.45f + look_x * 0.6f, eyeY - eyeH * 0.45f, eyeH * 0.9f, eyeH * 0.9f},
            look.eyes);
        fillEllipse(
            c, {ex - eyeH * 0.2f + look_x * 0.6f, eyeY - eyeH * 0.2f, eyeH * 0.4f, eyeH * 0.4f},
            black);
        // Brows slant down to the nose: a fighter's scowl.
        const float browIn = b.x + b.w * (0.5f + side * 0.08f) + look_x;
        const float browOut = b.x + b.w * (0.5f + side * 0.34f) + look_x;
        const float browW = b.h * (look.female ? 0.025f : 0.05f);
        // At the draw call below, women's brows always take shade(skin, 0.45). For men this value
        // gives a skin shade on bald heads and shade(black, 0.5) otherwise.
        const Colour browColour = look.hairStyle == HairStyle::Bald
                                      ? shade(look.skin, 0.35f)
                                      : shade(look.female ? look.skin : black, 0.5f);
        drawLine(c, {browIn, eyeY - eyeH * 0.9f},
                 {browOut, eyeY - eyeH * (look.female ? 1.6f : 1.3f)}, browW,
                 look.female ? shade(look.skin, 0.45f) : browColour);
        // Women get a dark lash line across the top of each eye, tilted slightly upward to the
        // right.
        if (look.female) {
            drawLine(c, {ex - eyeW * 0.55f, eyeY - eyeH * 0.3f},
                     {ex + eyeW * 0.55f, eyeY - eyeH * 0.45f}, b.h * 0.022f, black);
        }
    }
    // Nose and mouth.
    drawLine(c, {b.x + b.w * 0.5f + look_x, eyeY + b.h * 0.04f},
             {b.x + b.w * 0.47f + look_x, eyeY + b.h * 0.18f}, b.h * 0.02f, shade(look.skin, 0.7f));
    const float mouthY = b.y + b.h * 0.8f;
    const Point mouth{b.x + b.w * 0.5f + look_x, mouthY};
    // Shouts at or below 0.05 count as a closed mouth, so tiny pose values do not open a sliver.
    if (pose.shout > 0.05f) {
        // The opening grows linearly to 12% of the head height. A 92-pixel head at shout 0.5 opens
        // 5.52 pixels.
        const float open = b.h * 0.12f * pose.shout;
        fillEllipse(c,
                    {mouth.x - b.w * 0.13f, mouth.y - open / 2.f, b.w * 0.26f, open + b.h * 0.02f},
                    Colour{70, 16, 16, 255});
        // A strip of upper teeth a quarter of the opening deep, along its top edge.
        fillRect(c, {mouth.x - b.w * 0.1f, mouth.y - open / 2.f, b.w * 0.2f, open * 0.25f}, white);
    } else {
        const Colour lips = look.female ? Colour{190, 40, 60, 255} : shade(look.skin, 0.55f);
        drawLine(c, {mouth.x - b.w * 0.12f, mouth.y}, {mouth.x + b.w * 0.12f, mouth.y},
                 b.h * (look.female ? 0.04f : 0.025f), lips);
    }
}

void drawHairFront(Canvas& c, const Head& head, const FighterLook& look, const Palette& pal,
                   const PortraitPose& pose) {
    const Rect& b = head.box;
    const Paint hair = lit(pal.hair, {b.x, b.y - b.h * 0.3f, b.w, b.h * 0.7f}, 0.25f);
    switch (look.hairStyle) {
    case HairStyle::Spiky: {
        fillEllipse(c, {b.x + b.w * 0.02f, b.y + b.h * 0.02f, b.w * 0.96f, b.h * 0.4f}, hair);
        // The spike outline starts just left of the skull at 0.4 of the head height and closes
        // just right of it.
        std::vector<Point> spikes{{b.x - b.w * 0.06f, b.y + b.h * 0.4f}};
        const int count = 10;
        // Eleven points sweep from 0.98π to 0.02π. Even i are tips with reach 0.82, or 0.94 for i
        // = 2, 6 and 10; odd i are notches at 0.42. Each reach is scaled by 0.85 of the width and
        // 0.62 of the height around the crown.
        for (int i = 0; i <= count; ++i) {
            const float t = static_cast<float>(i) / count;
            const float angle = 3.14159f * (0.98f - 0.96f * t);
            const float reach = (i % 2 == 0) ? 0.82f + 0.12f * ((i / 2) % 2) : 0.42f;
            spikes.push_back({b.centre().x + std::cos(angle) * b.w * reach * 0.85f,
                              b.y + b.h * 0.32f - std::sin(angle) * b.h * reach * 0.62f});
        }
        spikes.push_back({b.right() + b.w * 0.06f, b.y + b.h * 0.4f});
        fillPolygon(c, spikes, hair);
        // Headband with tails blown out to the side.
        const Rect band{b.x - b.w * 0.02f, b.y + b.h * 0.26f, b.w * 1.04f, b.h * 0.1f};
        fillRect(c, band, vertical(pal.outfit, shade(pal.outfit, 0.6f), band));
        // pose.turn is added in pixels, not scaled by the head, so it moves this tail tip by at
        // most one pixel.
        fillPolygon(c,
                    {{b.right() - b.w * 0.02f, band.y},
                     {b.right() + b.w * 0.45f, band.y - b.h * 0.04f + pose.turn},
                     {b.right() + b.w * 0.4f, band.y + b.h * 0.06f},
                     {b.right() - b.w * 0.02f, band.bottom()}},
                    pal.outfit);
        fillPolygon(c,
                    {{b.right() - b.w * 0.02f, band.y + b.h * 0.04f},
                     {b.right() + b.w * 0.35f, band.y + b.h * 0.2f},
                     {b.right() + b.w * 0.28f, band.y + b.h * 0.26f},
                     {b.right() - b.w * 0.04f, band.bottom()}},
                    shade(pal.outfit, 0.8f));
        break;
    }
    case HairStyle::Mohawk: {
        // Stubble on the sides, a tall swept crest.
        fillEllipse(c, {b.x + b.w * 0.02f, b.y + b.h * 0.01f, b.w * 0.96f, b.h * 0.42f},
                    withAlpha(shade(pal.hair, 0.45f), 150));
        fillPolygon(c,
                    {{b.x + b.w * 0.36f, b.y + b.h * 0.2f},
                     {b.x + b.w * 0.28f, b.y - b.h * 0.12f},
                     {b.x + b.w * 0.42f, b.y - b.h * 0.3f},
                     {b.x + b.w * 0.7f, b.y - b.h * 0.36f},
                     {b.x + b.w * 0.98f, b.y - b.h * 0.2f},
                     {b.x + b.w * 0.66f, b.y - b.h * 0.12f},
                     {b.x + b.w * 0.64f, b.y + b.h * 0.2f}},
                    hair);
        // A steel ring in one ear, and a scar over the brow.
        strokeEllipse(c, {b.x - b.w * 0.06f, b.y + b.h * 0.56f, b.w * 0.1f, b.h * 0.1f},
                      std::max(1.f, b.h * 0.02f), pal.trim);
        drawLine(c, {b.x + b.w * 0.7f, b.y + b.h * 0.3f}, {b.x + b.w * 0.78f, b.y + b.h * 0.52f},
                 b.h * 0.018f, Colour{170, 60, 60, 255});
        break;
    }
    case HairStyle::Bald: {
        // A shine on the scalp and a full, squared beard.
        fillEllipse(c, {b.x + b.w * 0.24f, b.y + b.h * 0.05f, b.w * 0.3f, b.h * 0.12f},
                    withAlpha(shade(look.skin, 1.6f), 170));
        const Paint beard = lit(pal.hair, {b.x, b.y + b.h * 0.55f, b.w, b.h * 0.6f}, 0.15f);
        // The beard runs from the cheeks at 0.5 down to 1.16 of the head height. Its upper edge
        // near 0.7 buries the mouth drawFace painted at 0.8.
        fillPolygon(c,
                    {{b.x + b.w * 0.02f, b.y + b.h * 0.5f},
                     {b.x + b.w * 0.14f, b.y + b.h * 1.02f},
                     {b.x + b.w * 0.36f, b.y + b.h * 1.16f},
                     {b.x + b.w * 0.64f, b.y + b.h * 1.16f},
                     {b.x + b.w * 0.86f, b.y + b.h * 1.02f},
                     {b.x + b.w * 0.98f, b.y + b.h * 0.5f},
                     {b.x + b.w * 0.84f, b.y + b.h * 0.7f},
                     {b.x + b.w * 0.5f, b.y + b.h * 0.68f},
                     {b.x + b.w * 0.16f, b.y + b.h * 0.7f}},
                    beard);
        // Because the beard hides the mouth, a shout is painted again on top at 0.82; a closed
        // mouth stays hidden.
        const Point mouth{b.x + b.w * 0.5f + pose.turn * b.w * 0.05f, b.y + b.h * 0.82f};
        if (pose.shout > 0.05f) {
            const float open = b.h * 0.12f * pose.shout;
            fillEllipse(
                c, {mouth.x - b.w * 0.12f, mouth.y - open / 2.f, b.w * 0.24f, open + b.h * 0.03f},
                Colour{70, 16, 16, 255});
        }
        break;
    }
    case HairStyle::Ponytail: {
        // The fringe swept across the brow.
        fillPolygon(c,
                    {{b.x - b.w * 0.04f, b.y + b.h * 0.5f},
                     {b.x - b.w * 0.02f, b.y + b.h * 0.1f},
                     {b.x + b.w * 0.3f, b.y - b.h * 0.06f},
                     {b.x + b.w * 0.8f, b.y - b.h * 0.02f},
                     {b.right() + b.w * 0.04f, b.y + b.h * 0.3f},
                     {b.right() + b.w * 0.02f, b.y + b.h * 0.5f},
                     {b.x + b.w * 0.84f, b.y + b.h * 0.26f},
                     {b.x + b.w * 0.5f, b.y + b.h * 0.36f},
                     {b.x + b.w * 0.2f, b.y + b.h * 0.3f},
                     {b.x + b.w * 0.08f, b.y + b.h * 0.5f}},
                    hair);
        // A trim-coloured tie at the right of the crown, where the tail drawn in drawHairBehind
        // leaves the head.
        fillRect(c, {b.right() - b.w * 0.02f, b.y + b.h * 0.05f, b.w * 0.14f, b.h * 0.08f},
                 pal.trim);
        break;
    }
    }
}

// A fist raised in front of the chest, knuckles to the viewer: four curled fingers, the
// thumb across them, the wrist wrapped.
void drawFist(Canvas& c, const Frame& f, const FighterLook& look, const Palette& pal, float raise) {
    // Raises of 0.01 or less draw no fist at all.
    if (raise <= 0.01f) {
        return;
    }
    // The fist size is a unit-box fraction; the build factor never drops below 0.85, so slight
    // builds keep a readable fist.
    const float size = 0.24f * std::max(0.85f, look.build * 0.9f);
    const float cx = 0.26f;
    // The centre rises from 1.12 of the height, below the layer, to 0.76 at full raise. At 0.5 it
    // sits at 0.94.
    const float cy = 1.12f - 0.36f * raise;
    const Rect fist = f.r(cx - size * 0.55f, cy - size * 0.4f, size * 1.1f, size * 0.8f);
    const Colour skinDark = shade(look.skin, 0.6f);
    // The forearm runs 0.4 of the height down from the fist and is drawn first, so the wrap and
    // fist cover its top.
    fillRect(c, f.r(cx - size * 0.35f, cy + size * 0.3f, size * 0.7f, 0.4f),
             lit(look.skin, fist, 0.3f));
    const Rect wrap{fist.x + fist.w * 0.1f, fist.bottom() - fist.h * 0.1f, fist.w * 0.8f,
                    fist.h * 0.4f};
    fillRect(c, wrap, vertical(pal.trim, shade(pal.trim, 0.6f), wrap));
    fillRoundRect(c, fist, fist.w * 0.2f, lit(look.skin, fist, 0.3f));
    // Four fingers, each 0.23 of the fist's width, starting at 0.04 and ending at 0.96 of it.
    for (int k = 0; k < 4; ++k) {
        const Rect finger{fist.x + fist.w * (0.04f + 0.23f * k), fist.y, fist.w * 0.23f,
                          fist.h * 0.62f};
        fillRoundRect(c, finger, finger.w * 0.45f, lit(look.skin, finger, 0.35f));
        // A crease at each finger's right edge is at least 0.6 pixels wide, so it survives on
        // small fists.
        drawLine(c, {finger.right(), finger.y + finger.h * 0.2f},
                 {finger.right(), finger.bottom() - finger.h * 0.1f},
                 std::max(0.6f, fist.h * 0.04f), skinDark);
    }
    // The thumb lies across the lower half of the fingers and is drawn last, so it overlaps them.
    const Rect thumb{fist.x + fist.w * 0.02f, fist.y + fist.h * 0.55f, fist.w * 0.62f,
                     fist.h * 0.3f};
    fillRoundRect(c, thumb, thumb.h * 0.5f, lit(shade(look.skin, 0.95f), thumb, 0.3f));
}

// One ink pixel per 60 pixels of box height, kept to 1..4. A 150-high box gets 2; anything 240 or
// taller gets 4.
int inkFor(const Rect& r) {
    return std::clamp(static_cast<int>(r.h / 60.f), 1, 4);
}

} // namespace

namespace {

// The figure drawn into a layer of its own, with its ink rim, ready to paste.
Canvas bustLayer(int w, int h, int ink, const FighterLook& look, int playerNumber,
                 const PortraitPose& pose) {
    Canvas figure(w, h);
    // The layer's own size becomes the unit-box scale, so the figure fills the layer.
    const Frame f{static_cast<float>(w), static_cast<float>(h), pose.turn};
    const Palette& pal = paletteFor(look, playerNumber);
    const Head head = headOf(f, look, pose);
    // Order is depth: the ponytail goes under the shoulders, and the front hair and fist go over
    // the face.
    drawHairBehind(figure, head, look, pal);
    drawShoulders(figure, f, look, pal);
    drawFace(figure, head, look, pose);
    drawHairFront(figure, head, look, pal, pose);
    drawFist(figure, f, look, pal, pose.fist);
    // The inked canvas is larger by ink on every side, so the outline is not cut off at the layer
    // edge. Callers paste it ink pixels up and left to put the figure back in place.
    Canvas inked(w + 2 * ink, h + 2 * ink);
    paste(inked, figure, ink, ink);
    outline(inked, Colour{16, 12, 14, 255}, ink);
    return inked;
}

// Figures keep their proportions: a wide box gets a figure of portrait shape in its middle.
Rect figureBox(const Rect& r) {
    // Width is capped at 0.9 of the height and centred. A 300×100 rectangle yields a 90-wide box
    // at x + 105.
    const float w = std::min(r.w, r.h * 0.9f);
    return {r.x + (r.w - w) / 2.f, r.y, w, r.h};
}

void drawAura(Canvas& c, const Rect& r, Colour energy, float strength) {
    // The aura ellipse overhangs the box by 10% each side. Its radial paint fades from 220 ×
    // strength alpha near the middle to none at the box's left reach.
    fillEllipse(c, {r.x - r.w * 0.1f, r.y + r.h * 0.02f, r.w * 1.2f, r.h * 0.98f},
                Paint(Paint::Radial, withAlpha(energy, static_cast<std::uint8_t>(220 * strength)),
                      withAlpha(energy, 0), r.at(0.5f, 0.55f), r.at(-0.1f, 0.55f)));
}

} // namespace

void drawBust(Canvas& c, const Rect& r, const FighterLook& look, int playerNumber,
              const PortraitPose& pose) {
    const Rect box = figureBox(r);
    // Glows of 0.01 or less draw no aura.
    if (pose.glow > 0.01f) {
        // The aura takes the palette's trim colour mixed 30% towards white.
        drawAura(c, box, mix(paletteFor(look, playerNumber).trim, white, 0.3f), pose.glow);
    }
    const int ink = inkFor(box);
    // Layer sizes are rounded to whole pixels and kept at least 1, so a tiny rectangle still
    // yields a valid canvas.
    const Canvas layer =
        bustLayer(std::max(1, static_cast<int>(std::lround(box.w))),
                  std::max(1, static_cast<int>(std::lround(box.h))), ink, look, playerNumber, pose);
    paste(c, layer, static_cast<int>(std::lround(box.x)) - ink,
          static_cast<int>(std::lround(box.y)) - ink);
}

void drawSilhouette(Canvas& c, const Rect& r, const FighterLook& look) {
    const Rect box = figureBox(r);
    const int ink = inkFor(box);
    // The silhouette always uses player 1's palette and the default pose; only the resulting alpha
    // is kept.
    Canvas layer = bustLayer(std::max(1, static_cast<int>(std::lround(box.w))),
                             std::max(1, static_cast<int>(std::lround(box.h))), ink, look, 1, {});
    // Only the outline of the figure is known: every pixel of it becomes shadow.
    const Paint dark = vertical(Colour{44, 48, 58, 255}, Colour{14, 16, 20, 255},
                                {0.f, 0.f, 1.f, static_cast<float>(layer.height())});
    for (int y = 0; y < layer.height(); ++y) {
        for (int x = 0; x < layer.width(); ++x) {
            // Each pixel takes the dark gradient's colour at its row centre but keeps the figure's
            // own alpha. The outline and ink rim survive while the face and colours vanish.
            layer.set(x, y, withAlpha(dark.at(0.f, y + 0.5f), layer.at(x, y).a));
        }
    }
    paste(c, layer, static_cast<int>(std::lround(box.x)) - ink,
          static_cast<int>(std::lround(box.y)) - ink);
    TextStyle mark;
    // The question mark is 0.4 of the card height, with a rim of one pixel per 40 pixels of
    // height, at least 1.
    mark.size = r.h * 0.4f;
    mark.top = white;
    mark.bottom = Colour{180, 186, 196, 255};
    mark.rimWidth = std::max(1, static_cast<int>(r.h / 40.f));
    // The mark is centred horizontally across the full rectangle, in a band from 0.16 to 0.6 of
    // its height.
    drawText(c, "?", {r.x, r.y + r.h * 0.16f, r.w, r.h * 0.44f}, mark);
}

void drawPortraitCard(Canvas& c, const Rect& r, int fighterId, const PortraitPose& pose) {
    const FighterLook& look = fighterLook(fighterId);
    // Locked cards are light behind their shadow, since the selection screen greys them.
    const Colour ground =
        look.playable ? shade(look.player1.outfit, 0.55f) : Colour{150, 156, 166, 255};
    fillRect(c, r,
             Paint(Paint::Radial, shade(ground, 1.5f), shade(ground, 0.45f), r.at(0.5f, 0.35f),
                   r.at(1.1f, 1.1f)));
    // The inset equals the rim width stroked below, so the bust stays inside the frame.
    const Rect inner = r.inset(std::max(1.f, r.w / 30.f));
    if (look.playable) {
        drawBust(c, inner, look, 1, pose);
    } else {
        drawSilhouette(c, inner, look);
    }
    // The rim is stroked last, over the bust's edges, with the same width as the inset.
    strokeRect(c, r, std::max(1.f, r.w / 30.f),
               vertical(Colour{230, 210, 150, 255}, Colour{120, 90, 40, 255}, r));
}
