// Each fighter's ending: two pictures, the victory in the Krastle and what came after.
#include "tools/art/Portraits.hpp"
#include "tools/art/Scenery.hpp"
#include "tools/art/Sheets.hpp"

namespace {

struct Ending {
    int fighter;
    int left; // of the first picture; the second stands 403 pixels to its right
    int top;
    const char* victory;
    const char* epilogue;
};

const Ending endings[] = {
    {FighterDorsanPell, 5, 5, "Dorsan Pell stands alone in the great hall of the Krastle.",
     "With its gold he buys the salt mines of Varrow and sets his people free."},
    {FighterTavoRenn, 812, 264,
     "Tavo Renn faces the lord of the Krastle at last, and the fire is avenged.",
     "The temple rises again, and his master's red band hangs above its gate."},
    {FighterVantrix, 5, 523, "No one is left standing before Vantrix.",
     "His name is carved into the walls of the Krastle, and the city fears it still."},
    {FighterMirelVasque, 5, 782,
     "Mirel Vasque tears her father's map from the fallen lord's hands.",
     "She sails at dawn, toward what the map has hidden for a hundred years."},
};

constexpr float pictureWidth = 399.f;
constexpr float pictureHeight = 254.f;
constexpr float secondPictureShift = 403.f;

void drawCaption(Canvas& c, const Rect& r, const char* text) {
    const Rect band{r.x, r.y + r.h * 0.78f, r.w, r.h * 0.22f};
    fillRect(c, band, vertical(withAlpha(black, 120), withAlpha(black, 230), band));
    drawFittedParagraph(c, text, band.inset(6.f), captionLettering(12.f), 1.45f, Align::Centre);
}

// The victory: the fighter in the throne hall, the Krastle's banners behind, power blazing.
void paintVictory(Canvas& c, const Rect& r, const Ending& e) {
    const FighterLook& look = fighterLook(e.fighter);
    drawStoneWall(c, r, Colour{70, 60, 64, 255}, 16.f);
    fillRect(c, r,
             Paint(Paint::Radial, withAlpha(shade(look.player1.outfit, 1.2f), 90),
                   withAlpha(black, 210), r.at(0.5f, 0.4f), r.at(1.f, 1.f)));
    for (float fx : {0.12f, 0.8f}) {
        const Rect banner{r.x + r.w * fx, r.y, r.w * 0.08f, r.h * 0.6f};
        fillPolygon(c,
                    {{banner.x, banner.y},
                     {banner.right(), banner.y},
                     {banner.right(), banner.bottom()},
                     {banner.centre().x, banner.bottom() - banner.w * 0.5f},
                     {banner.x, banner.bottom()}},
                    vertical(Colour{160, 20, 26, 255}, Colour{60, 4, 8, 255}, banner));
        drawShieldEmblem(c, {banner.x + banner.w * 0.1f, banner.y + banner.h * 0.15f,
                             banner.w * 0.8f, banner.w});
    }
    drawTorch(c, r.at(0.3f, 0.35f), r.h * 0.05f, 0.3f);
    drawTorch(c, r.at(0.7f, 0.35f), r.h * 0.05f, 0.7f);
    PortraitPose pose;
    pose.glow = 1.f;
    pose.lift = 0.6f;
    pose.fist = 1.f;
    drawBust(c, {r.x + r.w * 0.2f, r.y + r.h * 0.08f, r.w * 0.6f, r.h * 0.9f}, look, 1, pose);
    drawVignette(c, r, 0.4f);
    drawCaption(c, r, e.victory);
}

// After the tournament: dawn over the mountains, the Krastle far behind, the fighter at rest.
void paintEpilogue(Canvas& c, const Rect& r, const Ending& e) {
    const FighterLook& look = fighterLook(e.fighter);
    drawSky(c, r, Colour{40, 60, 120, 255}, Colour{255, 170, 90, 255}, 10,
            static_cast<unsigned>(e.fighter) + 3u);
    fillEllipse(c, {r.x + r.w * 0.6f, r.y + r.h * 0.42f, r.h * 0.3f, r.h * 0.3f},
                Paint(Paint::Radial, Colour{255, 250, 220, 255}, Colour{255, 200, 120, 255},
                      r.at(0.68f, 0.5f), r.at(0.75f, 0.5f)));
    drawMountains(c, {r.x, r.y + r.h * 0.45f, r.w, r.h * 0.35f}, Colour{90, 60, 90, 255}, 6,
                  static_cast<unsigned>(e.fighter) + 7u);
    drawCastle(c, {r.x + r.w * 0.62f, r.y + r.h * 0.42f, r.w * 0.22f, r.h * 0.3f},
               Colour{70, 50, 70, 255}, Colour{255, 200, 120, 255});
    drawMountains(c, {r.x, r.y + r.h * 0.66f, r.w, r.h * 0.34f}, Colour{40, 30, 40, 255}, 8,
                  static_cast<unsigned>(e.fighter) + 11u);
    PortraitPose pose;
    pose.turn = 0.6f;
    pose.lift = 0.3f;
    drawBust(c, {r.x + r.w * 0.02f, r.y + r.h * 0.18f, r.w * 0.46f, r.h * 0.82f}, look, 1, pose);
    drawFittedText(c, "THE END", {r.x + r.w * 0.55f, r.y + r.h * 0.05f, r.w * 0.4f, r.h * 0.14f},
                   goldLettering(r.h * 0.1f));
    drawCaption(c, r, e.epilogue);
}

void drawEndings(Canvas& c) {
    for (const Ending& e : endings) {
        const Rect first{static_cast<float>(e.left), static_cast<float>(e.top), pictureWidth,
                         pictureHeight};
        const Rect second{first.x + secondPictureShift, first.y, pictureWidth, pictureHeight};
        drawInCell(c, first, [&e](Canvas& layer, const Rect& r) { paintVictory(layer, r, e); });
        drawInCell(c, second, [&e](Canvas& layer, const Rect& r) { paintEpilogue(layer, r, e); });
    }
}

const SheetRegistration endingsSheet{
    {"resources/Sprites/Varios/Endings.png", 1616, 1040, black, {drawEndings}}};

} // namespace
