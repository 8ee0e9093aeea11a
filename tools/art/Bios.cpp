// The biographies the intro shows: for each of the seven character ids an animated portrait,
// a name strip and a panel with a short story, over one shared background.
#include "tools/art/Portraits.hpp"
#include "tools/art/Scenery.hpp"
#include "tools/art/Sheets.hpp"

#include <algorithm>

namespace {

struct Biography {
    int portraitTop;
    int nameTop;
    int panelLeft;
    int panelTop;
    int firstRowEnd; // the animation's last step on the first row of cells
    int steps;       // animation steps in all
    const char* story;
};

// By character id, which is also the biography's index.
const Biography biographies[FighterIdCount] = {
    {32, 8, 8, 1770, 8, 17,
     "A mountain of a man from the salt mines of Varrow. Dorsan Pell broke his chains with his "
     "bare hands "
     "and never stopped breaking things. He fights for the gold of the Krastle, to buy back the "
     "mines that "
     "enslaved his people."},
    {244, 218, 305, 1770, 10, 21,
     "No one has seen Brusk and lived to describe him. Some say he guards the lowest vault "
     "of the "
     "Krastle. Some say he is the Krastle. His time has not yet come."},
    {456, 430, 602, 1770, 10, 20,
     "A blade dancer from the frozen north, Olwen waits beyond the tower's seventh door. "
     "She will "
     "step into the ring on the day the Krastle calls her name."},
    {664, 640, 8, 1862, 9, 18,
     "Last student of a burned temple, Tavo Renn carries his master's red band and a vow: to find "
     "the one "
     "who lit the fire. His fists are fast, his temper faster, and the trail ends at the gates of "
     "the Krastle."},
    {872, 848, 305, 1862, 9, 19,
     "A legend of the lower city, Vantrix has never lost a fight he saw coming. Tall, cruel and "
     "always "
     "grinning, he enters the tournament for one reason: to be the last name anyone remembers."},
    {1080, 1056, 602, 1862, 8, 16,
     "Hyvrel keeps the Krastle's gates and its secrets. Wrapped in iron and silence, it "
     "watches every "
     "fight from above. One day it will come down."},
    {1288, 1264, 8, 1954, 6, 12,
     "A river pirate's daughter before she was a fighter, Mirel Vasque is quick as the current and "
     "just as "
     "cold. She hunts the lord of the Krastle, who sank her father's ship and stole the map she "
     "was born "
     "to read."},
};

const Rect background{12, 1504, 390, 250};
constexpr int cellWidth = 108;
constexpr int cellHeight = 82;
constexpr int cellStepX = 112;
constexpr int rowStep = 86;
constexpr int firstCellLeft = 10;

// The portrait powers up over the animation: it turns to face the player, raises a fist,
// roars with its aura blazing, then stands proud.
PortraitPose poseAt(float t) {
    PortraitPose pose;
    pose.turn = std::min(0.f, -0.9f + 3.f * t);
    pose.fist = std::clamp((t - 0.25f) * 3.f, 0.f, 1.f);
    pose.shout = t > 0.55f && t < 0.85f ? 1.f : 0.f;
    pose.glow = std::clamp((t - 0.45f) * 2.5f, 0.f, 1.f) * (t > 0.85f ? 0.6f : 1.f);
    pose.lift = t > 0.85f ? 0.7f : 0.f;
    return pose;
}

void paintCell(Canvas& c, const Rect& cell, int id, int frame, int frames) {
    drawInCell(c, cell, [id, frame, frames](Canvas& layer, const Rect& r) {
        drawPortraitCard(layer, r, id, poseAt(static_cast<float>(frame) / frames));
        if (!fighterLook(id).playable && frame % 6 == 3) {
            fillRect(layer, r,
                     withAlpha(Colour{200, 210, 255, 255}, 90)); // lightning shows the shadow
        }
    });
}

// Cell 0 of the first row is never shown; the animation's steps walk the first row from
// cell 1 to firstRowEnd, then the second row from its cell 0.
void paintPortraitCells(Canvas& c, int id, const Biography& bio) {
    const int secondRowCells = bio.steps - bio.firstRowEnd;
    for (int j = 0; j <= bio.firstRowEnd; ++j) {
        const Rect cell{static_cast<float>(firstCellLeft + cellStepX * j),
                        static_cast<float>(bio.portraitTop), cellWidth, cellHeight};
        paintCell(c, cell, id, j, bio.steps);
    }
    for (int j = 0; j < secondRowCells; ++j) {
        const Rect cell{static_cast<float>(firstCellLeft + cellStepX * j),
                        static_cast<float>(bio.portraitTop + rowStep), cellWidth, cellHeight};
        paintCell(c, cell, id, bio.firstRowEnd + 1 + j, bio.steps);
    }
}

void paintNameStrip(Canvas& c, const Rect& r, int id) {
    fillRoundRect(c, r, 4.f, vertical(Colour{70, 14, 16, 255}, Colour{26, 4, 6, 255}, r));
    strokeRect(c, r.inset(1.f), 1.f, Colour{220, 170, 70, 255});
    drawFittedText(c, fighterLook(id).name, r.inset(3.f), goldLettering(r.h));
}

void paintPanel(Canvas& c, const Rect& r, const char* story) {
    fillRoundRect(c, r, 5.f, withAlpha(Colour{14, 10, 14, 255}, 230));
    strokeRect(c, r.inset(2.f), 1.f, Colour{200, 160, 80, 255});
    TextStyle style = captionLettering(9.f);
    style.rimWidth = 0;
    drawFittedParagraph(c, story, r.inset(8.f), style, 1.5f);
}

void paintBackground(Canvas& c, const Rect& r) {
    drawStoneWall(c, r, Colour{64, 56, 62, 255}, 14.f);
    fillRect(c, r, vertical(withAlpha(Colour{30, 0, 10, 255}, 80), withAlpha(black, 200), r));
    // An arch behind the portrait and two hanging banners.
    const Rect arch{135.f, 52.f, 130.f, 106.f};
    fillRoundRect(c, arch, 40.f, vertical(Colour{120, 80, 30, 255}, Colour{40, 24, 10, 255}, arch));
    fillRoundRect(c, arch.inset(5.f), 36.f, Colour{12, 8, 10, 255});
    for (float x : {40.f, 330.f}) {
        fillPolygon(c,
                    {{x, 0.f}, {x + 26.f, 0.f}, {x + 26.f, 120.f}, {x + 13.f, 108.f}, {x, 120.f}},
                    vertical(Colour{150, 20, 26, 255}, Colour{70, 6, 10, 255}, r));
        drawShieldEmblem(c, {x + 3.f, 20.f, 20.f, 24.f});
    }
    drawTorch(c, {100.f, 90.f}, 10.f, 0.4f);
    drawTorch(c, {300.f, 90.f}, 10.f, 0.6f);
    drawVignette(c, r, 0.45f);
}

void drawBios(Canvas& c) {
    drawInCell(c, background, paintBackground);
    for (int id = 0; id < FighterIdCount; ++id) {
        const Biography& bio = biographies[id];
        paintPortraitCells(c, id, bio);
        drawInCell(c, {8.f, static_cast<float>(bio.nameTop), 133.f, 18.f},
                   [id](Canvas& layer, const Rect& r) { paintNameStrip(layer, r, id); });
        drawInCell(
            c, {static_cast<float>(bio.panelLeft), static_cast<float>(bio.panelTop), 289.f, 84.f},
            [&bio](Canvas& layer, const Rect& r) { paintPanel(layer, r, bio.story); });
    }
}

const SheetRegistration bios{
    {"resources/Sprites/Varios/Bios.png", 1240, 2040, menuKey, {drawBios}}};

} // namespace
