#pragma once

#include "tools/art/Draw.hpp"
#include "tools/art/FighterLooks.hpp"

// A fighter's whole body in one pose, as joints in the picture's pixels. Every
// fighter faces right: "front" limbs are the ones nearer the opponent.
struct Skeleton {
    Point head; // centre of the head
    float headRadius = 0.f;
    Point neck;
    Point hip;
    float shoulderWidth = 0.f;
    float hipWidth = 0.f;
    float legThickness = 0.f;
    float armThickness = 0.f;
    Point frontElbow, frontHand, backElbow, backHand;
    Point frontKnee, frontFoot, backKnee, backFoot;
    // A striking limb may be drawn thicker than the others to fill its reach.
    float strikeThickness = 0.f;
    bool strikesWithArm = false;
    bool strikesWithLeg = false;
    float hairSwing = 0.f; // -1 to 1: a ponytail or headband tails flung up or down
    bool dazed = false;    // stars circling the head
    bool charged = false;  // the hands glow with a special attack
};

// Turns every joint about the pivot by the angle (radians, clockwise on screen).
Skeleton rotated(const Skeleton& s, Point pivot, float angle);
// Moves every joint.
Skeleton shifted(const Skeleton& s, float dx, float dy);
// The extent of the body, limbs included.
Rect boundsOf(const Skeleton& s);
// The extent of head, trunk and legs: what stands over the shadow.
Rect trunkOf(const Skeleton& s);

// Paints the fighter in the given colours, inked, onto a transparent layer.
void drawFigure(Canvas& c, const Skeleton& s, const FighterLook& look, const Palette& palette);
