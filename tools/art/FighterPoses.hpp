#pragma once

#include "tools/art/FighterFigure.hpp"

#include <vector>

// One frame of one of a fighter's strips, in the pixels of its sheet cell.
struct PoseFrame {
    int state;
    int strip;    // which strip of the state's set
    int frame;    // from 1
    int frames;   // in that strip
    Rect body;    // what the body fills: the frame's hurt box, or where a body would be
    bool strikes; // the frame hits: a fist or foot reaches into `reach`
    Rect reach;
    std::vector<int> hitFrames; // every frame of the state that hits
};

// The fighter's pose for the frame: the state's movement at that point of its strip,
// fitted to the body's box.
Skeleton poseFor(const PoseFrame& frame, const FighterLook& look);

// The frame shows the fighter off the ground.
bool isAirborne(const PoseFrame& frame);
