/*
 * Turns one frame of a fighter's animation into a skeleton ready to draw. poseFor maps the frame's
 * state and strip to a Move, turns the frame number into a phase from 0 to 1, and reads how
 * crouched the body is from its box's shape. It then builds an upright or tucked body fitted to
 * that box and bends limbs with the helpers below, most of which blend joints toward a target by
 * an amount. Striking frames replace the front arm or leg with a level limb laid across the attack
 * box. isAirborne shares moveOf, so both agree on which frames are jumps.
 */
#include "tools/art/FighterPoses.hpp"

#include "fighters/FighterState.hpp"

#include <algorithm>
#include <cmath>

namespace {

constexpr float pi = 3.14159265f;

// How a state moves the body.
enum class Move {
    Idle,
    Walk,
    Jump,
    Flip,
    Land,
    Crouch,
    Punch,
    Kick,
    LowKick,
    AirPunch,
    AirKick,
    Recoil,
    Fall,
    GetUp,
    Stumble,
    Grab,
    Special,
    Dizzy,
    Taunt,
    Victory,
    Block,
    Turn,
};

// Several states share one Move. Jumps switch on the strip: a straight jump's strip 0 is the rise
// and later strips the landing, while a diagonal jump flips in strips 0 and 1. Any state not
// listed falls to Turn.
Move moveOf(int state, int strip) {
    switch (state) {
    case StateIdle:
        return Move::Idle;
    case StateWalkForward:
    case StateWalkBack:
        return Move::Walk;
    case StateJumpUp:
        return strip == 0 ? Move::Jump : Move::Land;
    case StateJumpDiagonal:
        return strip < 2 ? Move::Flip : Move::Land;
    case StateCrouch:
        return Move::Crouch;
    case StatePunch:
    case StateMultiPunch:
    case StateBackPunch:
    case StateForwardPunch:
    case StateForwardMultiPunch:
    case StateCrouchPunch:
        return Move::Punch;
    case StateKick:
    case StateForwardKick:
        return Move::Kick;
    case StateLowKick:
    case StateCrouchKick:
        return Move::LowKick;
    case StateAirPunch:
        return Move::AirPunch;
    case StateAirKick:
        return Move::AirKick;
    case StateHitLight:
    case StateHitMedium:
    case StateHitHeavy:
    case StateHitCrouching:
    case StateHitLow:
        return Move::Recoil;
    case StateKnockedDown:
    case StateSwept:
    case StateDefeatedFall:
        return Move::Fall;
    case StateGetUp:
        return Move::GetUp;
    case StatePulled:
        return Move::Stumble;
    case StatePullAttack:
        return Move::Grab;
    case StateSpecial:
    case 33:
        return Move::Special;
    case StateDizzy:
        return Move::Dizzy;
    case 37:
        return Move::Taunt;
    case StateVictory:
        return Move::Victory;
    case StateBlock:
    case StateCrouchBlock:
        return Move::Block;
    default:
        return Move::Turn;
    }
}

// Phase runs from 0 on the first frame to 1 on the last: frame 3 of 5 gives 2 / 4 = 0.5. A
// one-frame strip always gets 0.
float phaseOf(const PoseFrame& f) {
    return f.frames > 1 ? static_cast<float>(f.frame - 1) / (f.frames - 1) : 0.f;
}

// A short, wide box is a body bent low: 0 standing straight, 1 folded right down.
float squatOf(const Rect& body) {
    // Height over width: 80 by 24 gives about 3.3 and so 0; 60 by 30 gives 2, so (3.3 - 2) / 2.3 ≈
    // 0.57; a square box gives 1. The width floor of 1 keeps a zero-wide box from dividing by
    // zero.
    return std::clamp((3.3f - body.h / std::max(body.w, 1.f)) / 2.3f, 0.f, 1.f);
}

Point lerp(Point a, Point b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

// The basic upright body fitted to the box, hands up in guard.
Skeleton standing(const Rect& b, float squat, float lean, const FighterLook& look) {
    Skeleton s;
    // The head is at most 45% of the width and 20% of the height, held between 4 and 11.5 pixels:
    // a 30 by 80 box gives min(13.5, 16) = 11.5.
    s.headRadius = std::clamp(std::min(b.w * 0.45f, b.h * 0.2f), 4.f, 11.5f);
    const float r = s.headRadius;
    // Positive lean moves head and neck forward and the hip back; squat also pulls the hip back
    // and lowers it from 40% to 62% of the way from neck to feet.
    s.head = {b.x + b.w * (0.5f + 0.14f * lean), b.y + r};
    s.neck = {b.x + b.w * (0.5f + 0.08f * lean), b.y + 2.f * r + 1.f};
    const float hipY = s.neck.y + (b.bottom() - s.neck.y) * (0.4f + 0.22f * squat);
    s.hip = {b.x + b.w * (0.5f - 0.05f * lean - 0.1f * squat), hipY};
    s.legThickness =
        std::clamp(std::min(b.w * 0.36f, b.h * 0.16f), 4.f, 15.f) * (0.85f + 0.15f * look.build);
    s.armThickness = s.legThickness * (look.female ? 0.68f : 0.78f);
    // Shoulders never exceed the box width, however large the build.
    s.shoulderWidth = std::min(b.w, b.w * 0.78f * look.build + s.legThickness * 0.3f);
    s.hipWidth = b.w * (look.female ? 0.7f : 0.6f);
    const float foot = b.bottom() - s.legThickness * 0.35f;
    const float legLength = foot - hipY;
    // Squat spreads the knees and raises them toward the hip: at squat 1 the front knee reaches
    // 95% across and only 20% down the leg.
    s.frontKnee = {b.x + b.w * (0.6f + 0.35f * squat), hipY + legLength * (0.5f - 0.3f * squat)};
    s.backKnee = {b.x + b.w * (0.38f - 0.2f * squat), hipY + legLength * (0.52f - 0.2f * squat)};
    s.frontFoot = {b.x + b.w * (0.78f + 0.1f * squat), foot};
    s.backFoot = {b.x + b.w * (0.2f - 0.05f * squat), foot};
    s.frontElbow = {b.x + b.w * 0.8f, s.neck.y + r * 1.4f};
    s.frontHand = {b.x + b.w * 0.95f, s.neck.y - r * 0.2f};
    s.backElbow = {b.x + b.w * 0.58f, s.neck.y + r * 1.6f};
    s.backHand = {b.x + b.w * 0.78f, s.neck.y + r * 0.2f};
    return s;
}

// Knees to the chest, turned with the flip: the head runs round the box's rim.
Skeleton tucked(const Rect& b, float turn, const FighterLook& look) {
    Skeleton s;
    const Point centre = b.centre();
    s.headRadius = std::clamp(std::min(b.w, b.h) * 0.22f, 4.f, 11.5f);
    const float r = s.headRadius;
    // The head runs round an ellipse inset by its radius, with a floor of 1 so a tiny box still
    // has a path.
    const float rx = std::max(b.w / 2.f - r, 1.f);
    const float ry = std::max(b.h / 2.f - r, 1.f);
    // Turn 0 gives dir (0, -1) and the head straight up; a quarter turn gives dir (1, 0) and the
    // head at the right, so the flip turns clockwise on screen.
    const Point dir{std::sin(turn), -std::cos(turn)};
    s.head = {centre.x + dir.x * rx, centre.y + dir.y * ry};
    s.neck = lerp(s.head, centre, 0.35f);
    // The hip sits opposite the head, 55% of the way to the rim.
    s.hip = {centre.x - dir.x * rx * 0.55f, centre.y - dir.y * ry * 0.55f};
    s.legThickness =
        std::clamp(std::min(b.w, b.h) * 0.34f, 4.f, 17.f) * (0.85f + 0.15f * look.build);
    s.armThickness = s.legThickness * 0.8f;
    s.shoulderWidth = std::min(b.w, b.h) * 0.75f * look.build;
    s.hipWidth = s.shoulderWidth * 0.9f;
    // side is dir turned a quarter; at turn 0 it points right, so positive across values put limbs
    // toward the opponent and every limb turns with the body.
    const Point side{-dir.y, dir.x};
    auto offset = [&](Point p, float along, float across) {
        return Point{p.x + dir.x * along * rx + side.x * across * rx,
                     p.y + dir.y * along * ry + side.y * across * ry};
    };
    s.frontKnee = offset(centre, 0.45f, 0.55f);
    s.backKnee = offset(centre, 0.35f, 0.4f);
    s.frontFoot = offset(centre, -0.5f, 0.7f);
    s.backFoot = offset(centre, -0.6f, 0.5f);
    s.frontElbow = offset(centre, 0.2f, 0.45f);
    s.frontHand = offset(centre, 0.55f, 0.75f);
    s.backElbow = offset(centre, 0.1f, 0.3f);
    s.backHand = offset(centre, 0.4f, 0.6f);
    return s;
}

// How far a limb is drawn back for the blow to come (1) or still out after it (0 to 1).
float chamberOf(const PoseFrame& f) {
    // 99 means no hit frame found yet. The result depends only on distance: one frame from a hit
    // gives 1, two give 0.5, three or more give 0, and an empty hitFrames gives 0.
    int nearest = 99;
    for (int hit : f.hitFrames) {
        if (std::abs(hit - f.frame) < std::abs(nearest)) {
            nearest = hit - f.frame;
        }
    }
    return nearest == 99 ? 0.f : std::max(0.f, 1.f - (std::abs(nearest) - 1) / 2.f);
}

// The striking limb runs through the middle of the attack box to its far side.
void strike(Skeleton& s, const Rect& reach, bool withLeg) {
    // The tip stops short of the box's right edge by 12% of its width, at most 4 pixels, on its
    // middle line.
    const Point tip{reach.right() - std::min(reach.w * 0.12f, 4.f), reach.y + reach.h / 2.f};
    const Point root = withLeg ? s.hip : s.neck;
    // The elbow or knee goes to the box's left edge at the tip's height, but at least 2 pixels in
    // front of the shoulder or hip, so the outer limb lies level.
    const Point joint{std::max(reach.x + 1.f, root.x + 2.f), tip.y};
    if (withLeg) {
        s.frontKnee = joint;
        s.frontFoot = tip;
        // Thickness scales with the box's height: a 20-pixel-high leg reach gives 9, held between
        // 6 and 16.
        s.strikeThickness = std::clamp(reach.h * 0.45f, 6.f, 16.f);
        s.strikesWithLeg = true;
    } else {
        s.frontElbow = joint;
        s.frontHand = tip;
        s.strikeThickness = std::clamp(reach.h * 0.55f, 5.f, 14.f);
        s.strikesWithArm = true;
    }
}

void cockFist(Skeleton& s, float amount) {
    // Amount 0 leaves the guard; 1 pulls the fist in beside the chest and the elbow back behind
    // the neck.
    s.frontHand =
        lerp(s.frontHand, {s.neck.x + s.shoulderWidth * 0.3f, s.neck.y + s.headRadius}, amount);
    s.frontElbow = lerp(s.frontElbow,
                        {s.neck.x - s.shoulderWidth * 0.2f, s.neck.y + s.headRadius * 2.f}, amount);
}

void chamberKnee(Skeleton& s, const Rect& b, float amount) {
    // Draws the front knee up to hip level near the front of the box, with the foot tucked under
    // it.
    s.frontKnee = lerp(s.frontKnee, {b.x + b.w * 0.9f, s.hip.y - b.h * 0.02f}, amount);
    s.frontFoot = lerp(s.frontFoot, {b.x + b.w * 0.75f, s.hip.y + b.h * 0.25f}, amount);
}

void raiseArms(Skeleton& s, float amount) {
    const float r = s.headRadius;
    s.frontElbow = lerp(s.frontElbow, {s.neck.x + r * 1.1f, s.neck.y - r * 1.2f}, amount);
    s.frontHand = lerp(s.frontHand, {s.neck.x + r * 0.8f, s.head.y - r * 2.2f}, amount);
    s.backElbow = lerp(s.backElbow, {s.neck.x - r * 1.1f, s.neck.y - r * 1.0f}, amount);
    s.backHand = lerp(s.backHand, {s.neck.x - r * 0.7f, s.head.y - r * 2.0f}, amount);
}

void flingArmsBack(Skeleton& s, float amount) {
    const float r = s.headRadius;
    // All four targets lie behind the neck, arms thrown back as by a blow.
    s.frontElbow = lerp(s.frontElbow, {s.neck.x - r * 0.4f, s.neck.y + r * 1.6f}, amount);
    s.frontHand = lerp(s.frontHand, {s.neck.x - r * 1.6f, s.neck.y + r * 0.6f}, amount);
    s.backElbow = lerp(s.backElbow, {s.neck.x - r * 1.2f, s.neck.y + r * 1.2f}, amount);
    s.backHand = lerp(s.backHand, {s.neck.x - r * 2.4f, s.neck.y + r * 0.2f}, amount);
}

void thrustBothHands(Skeleton& s, const Rect& b, float amount) {
    const float r = s.headRadius;
    // Both hands meet past the box's front edge; at amount 0 they hang low by the hip, at 1 they
    // reach that point.
    const Point front{b.right() + r * 1.2f, s.neck.y + r * 0.9f};
    s.frontElbow = lerp({s.neck.x, s.neck.y + r * 2.f}, lerp(s.neck, front, 0.55f), amount);
    s.frontHand = lerp({s.neck.x - r * 0.6f, s.hip.y - r * 0.4f}, front, amount);
    s.backElbow =
        lerp({s.neck.x - r * 0.8f, s.neck.y + r * 2.f}, lerp(s.neck, front, 0.45f), amount);
    s.backHand =
        lerp({s.neck.x - r, s.hip.y - r * 0.2f}, {front.x - r * 0.5f, front.y + r * 0.5f}, amount);
}

void guardHigh(Skeleton& s, const Rect& b) {
    const float r = s.headRadius;
    // Sets both hands up at the front edge level with the head outright, with no blend from the
    // guard.
    s.frontElbow = {b.right() - r * 0.2f, s.neck.y + r * 1.2f};
    s.frontHand = {b.right() + r * 0.3f, s.head.y - r * 0.6f};
    s.backElbow = {b.right() - r * 0.9f, s.neck.y + r * 1.5f};
    s.backHand = {b.right() - r * 0.4f, s.head.y};
}

void hangArms(Skeleton& s, float sway) {
    const float r = s.headRadius;
    // sway moves the hands 1.5 times as far as the elbows, so the hands swing wider.
    s.frontElbow = {s.neck.x + r * (0.5f + sway), s.neck.y + r * 2.2f};
    s.frontHand = {s.neck.x + r * (0.7f + sway * 1.5f), s.neck.y + r * 4.f};
    s.backElbow = {s.neck.x - r * (0.5f - sway), s.neck.y + r * 2.2f};
    s.backHand = {s.neck.x - r * (0.6f - sway * 1.5f), s.neck.y + r * 4.f};
}

void walkLegs(Skeleton& s, const Rect& b, float t) {
    // One stride per strip: at t = 0.25 swing is 1, the front foot plants at 82% across and the
    // back foot, at 18%, lifts by 0.6 leg thicknesses; at t = 0.75 the roles swap.
    const float swing = std::sin(2.f * pi * t);
    const float lift = s.legThickness * 0.6f;
    s.frontFoot = {b.x + b.w * (0.5f + 0.32f * swing),
                   s.frontFoot.y - lift * std::max(0.f, -swing)};
    s.backFoot = {b.x + b.w * (0.5f - 0.32f * swing), s.backFoot.y - lift * std::max(0.f, swing)};
    // Each knee sits midway between hip and foot, pushed 12% of the width forward so the legs bend
    // forward.
    s.frontKnee = {lerp(s.hip, s.frontFoot, 0.5f).x + b.w * 0.12f, s.frontKnee.y};
    s.backKnee = {lerp(s.hip, s.backFoot, 0.5f).x + b.w * 0.12f, s.backKnee.y};
}

// A standing body tipped over backwards by the angle, its lowest point on the ground.
Skeleton tipped(const Skeleton& upright, const Rect& b, float angle, float ground) {
    const Point pivot{b.centre().x, b.bottom()};
    // rotated turns clockwise for positive angles, so -angle tips the head backwards, away from
    // the opponent, about the point under the body.
    Skeleton s = rotated(upright, pivot, -angle);
    const Rect extent = boundsOf(s);
    // The extent's centre is placed at the box's centre plus 0.45 of its height times sin(angle):
    // upright it stays centred, and it moves further forward as the body tips.
    const float slide = b.centre().x + b.h * 0.45f * std::sin(angle) - (extent.x + extent.w / 2.f);
    // The extent's lowest point is then set 0.4 leg thicknesses above the ground.
    return shifted(s, slide, ground - s.legThickness * 0.4f - extent.bottom());
}

} // namespace

Skeleton poseFor(const PoseFrame& f, const FighterLook& look) {
    const Rect& b = f.body;
    const float t = phaseOf(f);
    const float squat = squatOf(b);
    switch (moveOf(f.state, f.strip)) {
    case Move::Idle: {
        Skeleton s = standing(b, squat, 0.f, look);
        // The hip bobs by 0.15 head radii, once per strip.
        s.hip.y += std::sin(2.f * pi * t) * s.headRadius * 0.15f;
        return s;
    }
    case Move::Walk: {
        Skeleton s = standing(b, squat, 0.2f, look);
        walkLegs(s, b, t);
        return s;
    }
    case Move::Jump: {
        Skeleton s = standing(b, std::max(squat, 0.3f), 0.f, look);
        raiseArms(s, 0.7f);
        return s;
    }
    case Move::Flip:
        return tucked(b, 2.f * pi * t, look);
    case Move::Land: {
        // Landing starts half crouched with the hair flung, and both ease to 0 on the last frame.
        Skeleton s = standing(b, std::max(squat, 0.5f * (1.f - t)), 0.f, look);
        s.hairSwing = 0.6f * (1.f - t);
        return s;
    }
    case Move::Crouch:
        return standing(b, std::max(squat, 0.4f), 0.f, look);
    case Move::Punch: {
        // Frames that do not hit wind the fist in by chamberOf, both before and after the hit
        // frames.
        Skeleton s = standing(b, squat, 0.4f, look);
        if (f.strikes) {
            strike(s, f.reach, false);
        } else {
            cockFist(s, chamberOf(f));
        }
        return s;
    }
    case Move::Kick: {
        Skeleton s = standing(b, squat, -0.4f, look);
        // The back leg moves under the body's centre to carry the weight while the front leg
        // kicks.
        s.backFoot = {b.centre().x, s.backFoot.y};
        s.backKnee = {b.centre().x - b.w * 0.1f, s.backKnee.y};
        if (f.strikes) {
            strike(s, f.reach, true);
        } else {
            chamberKnee(s, b, chamberOf(f));
        }
        return s;
    }
    case Move::LowKick: {
        // A low kick changes only on hitting frames; the others just crouch to at least 0.6.
        Skeleton s = standing(b, std::max(squat, 0.6f), -0.2f, look);
        if (f.strikes) {
            strike(s, f.reach, true);
        }
        return s;
    }
    case Move::AirPunch:
    case Move::AirKick: {
        // Both air moves share one body; the move is read again to choose the limb and the lean.
        const bool kick = moveOf(f.state, f.strip) == Move::AirKick;
        Skeleton s = standing(b, std::max(squat, 0.45f), kick ? -0.3f : 0.3f, look);
        s.hairSwing = 0.8f;
        if (f.strikes) {
            strike(s, f.reach, kick);
        } else if (kick) {
            chamberKnee(s, b, chamberOf(f));
        } else {
            cockFist(s, chamberOf(f));
        }
        return s;
    }
    case Move::Recoil: {
        // jolt starts near 0.9 (sin 0.3π ≈ 0.81), peaks at 1 near t ≈ 0.29 and settles to 0.5 on
        // the last frame; it drives lean, arms and hair together.
        const float jolt = 0.5f + 0.5f * std::sin(pi * (0.3f + 0.7f * t));
        Skeleton s = standing(b, squat, -jolt, look);
        flingArmsBack(s, jolt);
        s.hairSwing = jolt;
        return s;
    }
    case Move::Fall:
    case Move::GetUp: {
        // Fall goes from upright to down across the strip; GetUp runs the same poses in reverse.
        const float down = moveOf(f.state, f.strip) == Move::Fall ? t : 1.f - t;
        Skeleton s = standing(b, 0.2f * down, -0.5f * down, look);
        flingArmsBack(s, down);
        // 0.47π is about 85 degrees, so the body never lies quite flat.
        return tipped(s, b, down * pi * 0.47f, b.bottom());
    }
    case Move::Stumble: {
        Skeleton s = standing(b, squat, 0.8f, look);
        hangArms(s, 0.6f);
        return s;
    }
    case Move::Grab: {
        // The lean swings from 0.5 forward to 0.5 back while the reach rises from 0 to 1 at t =
        // 0.5 and falls back to 0.
        Skeleton s = standing(b, squat, 0.5f - t, look);
        thrustBothHands(s, b, 1.f - std::abs(2.f * t - 1.f));
        return s;
    }
    case Move::Special: {
        Skeleton s = standing(b, squat, 0.3f, look);
        // The hands stay back until t = 0.3 and are fully out by t = 0.7; they glow once push
        // passes 0.5, from t = 0.5.
        const float push = std::clamp((t - 0.3f) / 0.4f, 0.f, 1.f);
        thrustBothHands(s, b, push);
        s.charged = push > 0.5f;
        return s;
    }
    case Move::Dizzy: {
        const float sway = std::sin(2.f * pi * t);
        Skeleton s = standing(b, squat, sway * 0.5f, look);
        hangArms(s, sway * 0.4f);
        s.dazed = true;
        return s;
    }
    case Move::Taunt: {
        Skeleton s = standing(b, squat, 0.f, look);
        // The arms pump twice per strip, between half and fully raised.
        raiseArms(s, 0.5f + 0.5f * std::sin(2.f * pi * t * 2.f));
        return s;
    }
    case Move::Victory: {
        Skeleton s = standing(b, squat, 0.f, look);
        // Only the front arm rises, fully up by the strip's midpoint and held there.
        const float raise = std::min(1.f, t * 2.f);
        s.frontElbow =
            lerp(s.frontElbow, {s.neck.x + s.headRadius, s.neck.y - s.headRadius}, raise);
        s.frontHand = lerp(s.frontHand,
                           {s.neck.x + s.headRadius * 1.2f, s.head.y - s.headRadius * 3.f}, raise);
        return s;
    }
    case Move::Block: {
        Skeleton s =
            standing(b, std::max(squat, f.state == StateCrouchBlock ? 0.5f : 0.f), -0.2f, look);
        guardHigh(s, b);
        return s;
    }
    case Move::Turn:
        break;
    }
    // Turning round: square to the camera halfway, arms down.
    Skeleton s = standing(b, squat, 0.f, look);
    // The first frame, and any one-frame strip, keeps the guard; later frames hang the arms.
    if (t > 0.f) {
        hangArms(s, 0.f);
    }
    return s;
}

bool isAirborne(const PoseFrame& f) {
    // Landing strips of jumps count as grounded, since moveOf gives them Land.
    switch (moveOf(f.state, f.strip)) {
    case Move::Jump:
    case Move::Flip:
    case Move::AirPunch:
    case Move::AirKick:
        return true;
    default:
        return false;
    }
}
