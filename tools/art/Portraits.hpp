#pragma once

#include "tools/art/Draw.hpp"
#include "tools/art/FighterLooks.hpp"

// A moment of a portrait: the biographies animate these from cell to cell.
struct PortraitPose {
    float turn = 0.f;  // -1 to 1: the head turned to the left or right
    float fist = 0.f;  // 0 to 1: a fist raised in front of the chest
    float shout = 0.f; // 0 to 1: the mouth opened in a battle cry
    float glow = 0.f;  // 0 to 1: an aura of power behind the fighter
    float lift = 0.f;  // 0 to 1: the chin raised, proud
};

// Head and shoulders of a fighter filling the rectangle, on a transparent ground, inked.
void drawBust(Canvas& c, const Rect& r, const FighterLook& look, int playerNumber,
              const PortraitPose& pose = {});

// A locked fighter: the figure's dark shape with a question mark, no face.
void drawSilhouette(Canvas& c, const Rect& r, const FighterLook& look);

// A framed portrait card: backdrop in the fighter's colours, the bust, a metal rim.
void drawPortraitCard(Canvas& c, const Rect& r, int fighterId, const PortraitPose& pose = {});
