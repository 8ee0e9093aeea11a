// Each fighter's ending: two pictures, the victory in the Krastle and what came after.
#include "tools/art/Portraits.hpp"
#include "tools/art/Scenery.hpp"
#include "tools/art/Sheets.hpp"

namespace {

using ScenePainter = void (*)(Canvas&, const Rect&);

// One record per fighter, read in table order by drawEndings; the victory text and the scene
// painter go to the first and second picture of the pair.
struct Ending {
    int fighter;
    int left; // of the first picture; the second stands 403 pixels to its right
    int top;
    const char* victory;
    const char* epilogue;
    // paintEpilogue calls this before anything else, so the vignette, the bust and the caption all
    // lie over the scene.
    ScenePainter scene; // the world after the tournament, behind the fighter
};

// Painted back to front: sky, mountains from a quarter of the way down, the mine's mouth, the
// ground, then the chain links, which land on the ground because they come after it.
void paintMinesFreed(Canvas& c, const Rect& r) {
    drawSky(c, r, Colour{60, 80, 140, 255}, Colour{255, 180, 100, 255}, 0, 2u);
    drawMountains(c, {r.x, r.y + r.h * 0.25f, r.w, r.h * 0.6f}, Colour{150, 130, 120, 255}, 4, 23u);
    // The mine's mouth, open and empty, its broken chain in the dust.
    const Rect mouth{r.x + r.w * 0.6f, r.y + r.h * 0.5f, r.w * 0.18f, r.h * 0.26f};
    fillRoundRect(c, mouth, mouth.w * 0.4f, Colour{20, 14, 12, 255});
    // A timber frame around the lower 80% of the mouth, widened by 3 pixels on each side so it
    // shows beyond the dark opening.
    strokeRect(c, {mouth.x - 3.f, mouth.y + mouth.h * 0.2f, mouth.w + 6.f, mouth.h * 0.8f}, 4.f,
               Colour{110, 70, 36, 255});
    // The gradient spans all of r, not just the band, so the ground shows only the lower quarter
    // of it, starting about three quarters of the way from the light colour to the dark.
    fillRect(c, {r.x, r.y + r.h * 0.76f, r.w, r.h * 0.24f},
             vertical(Colour{220, 210, 200, 255}, Colour{150, 140, 130, 255}, r));
    // Six links, each 4.5% of the width further right (from 0.55 to 0.775), with every other one
    // dropped by 1% of the height so the chain looks slack.
    for (int k = 0; k < 6; ++k) {
        strokeEllipse(c,
                      {r.x + r.w * (0.55f + 0.045f * k), r.y + r.h * (0.8f + 0.01f * (k % 2)),
                       r.w * 0.05f, r.h * 0.04f},
                      2.f, Colour{90, 90, 100, 255});
    }
}

void paintTempleRebuilt(Canvas& c, const Rect& r) {
    drawSky(c, r, Colour{90, 60, 120, 255}, Colour{255, 200, 120, 255}, 0, 5u);
    // The disc's width and height are both taken from r.h, so it stays round whatever the
    // picture's shape.
    fillEllipse(c, {r.x + r.w * 0.62f, r.y + r.h * 0.2f, r.h * 0.3f, r.h * 0.3f},
                Colour{255, 240, 200, 255});
    drawMountains(c, {r.x, r.y + r.h * 0.5f, r.w, r.h * 0.3f}, Colour{120, 90, 120, 255}, 5, 29u);
    // A temple of three tiers with upswept red roofs, a red band hung over its gate.
    const float cx = r.x + r.w * 0.7f;
    // Widths shrink and the tiers climb: tier 0 is 0.28 of the width at 0.68 of the height, tier 1
    // is 0.21 at 0.54, and tier 2 is 0.14 at 0.40. Each higher tier is painted later, so its wall
    // covers the middle of the roof below.
    for (int tier = 0; tier < 3; ++tier) {
        const float w = r.w * (0.28f - 0.07f * tier);
        const float y = r.y + r.h * (0.68f - 0.14f * tier);
        fillRect(c, {cx - w * 0.35f, y, w * 0.7f, r.h * 0.12f}, Colour{230, 210, 170, 255});
        // The fifth point sits at the centre, just above the eaves line, so the roof's underside
        // rises between the two upswept tips.
        fillPolygon(c,
                    {{cx - w * 0.6f, y + r.h * 0.01f},
                     {cx - w * 0.4f, y - r.h * 0.05f},
                     {cx + w * 0.4f, y - r.h * 0.05f},
                     {cx + w * 0.6f, y + r.h * 0.01f},
                     {cx, y - r.h * 0.01f}},
                    vertical(Colour{200, 30, 30, 255}, Colour{110, 10, 14, 255},
                             {cx - w, y - r.h * 0.05f, 2 * w, r.h * 0.06f}));
    }
    // The gate ends at 0.8 of the height, where the ground band begins, and the red band hangs
    // just above it.
    fillRect(c, {cx - r.w * 0.03f, r.y + r.h * 0.72f, r.w * 0.06f, r.h * 0.08f},
             Colour{60, 30, 20, 255});
    fillRect(c, {cx - r.w * 0.05f, r.y + r.h * 0.69f, r.w * 0.1f, r.h * 0.02f},
             Colour{220, 30, 30, 255});
    fillRect(c, {r.x, r.y + r.h * 0.8f, r.w, r.h * 0.2f},
             vertical(Colour{90, 110, 60, 255}, Colour{40, 50, 30, 255}, r));
}

void paintCityInFear(Canvas& c, const Rect& r) {
    drawSky(c, r, Colour{6, 10, 20, 255}, Colour{40, 70, 60, 255}, 50, 9u);
    drawMoon(c, r.at(0.8f, 0.2f), r.h * 0.07f, Colour{210, 255, 220, 255});
    drawCastle(c, {r.x + r.w * 0.55f, r.y + r.h * 0.22f, r.w * 0.3f, r.h * 0.36f},
               Colour{30, 34, 40, 255}, Colour{120, 255, 140, 255});
    // Roofs of the lower city, dark but for a few frightened windows.
    unsigned seed = 61u;
    // Houses are 6.5% of the width on a 7% step, leaving thin gaps. The last one may run past
    // r.right(), but drawInCell keeps it inside the picture.
    for (float x = r.x; x < r.right(); x += r.w * 0.07f) {
        // Each house draws two numbers, one for its height (18% to 34% of r.h) and one for its
        // window. The seed is fixed at 61, so the skyline is the same on every run, but changing
        // either draw shifts every later house.
        const float h = r.h * (0.18f + 0.16f * nextRandom(seed));
        const Rect house{x, r.bottom() - h, r.w * 0.065f, h};
        fillRect(c, house, Colour{16, 18, 24, 255});
        // The roof overhangs the walls by 2 pixels on each side, and its peak rises 0.6 of the
        // house's width.
        fillPolygon(c,
                    {{house.x - 2.f, house.y},
                     {house.centre().x, house.y - house.w * 0.6f},
                     {house.right() + 2.f, house.y}},
                    Colour{24, 26, 34, 255});
        // Roughly half the houses get a lit window.
        if (nextRandom(seed) > 0.5f) {
            fillRect(c, {house.centre().x - 2.f, house.y + h * 0.3f, 4.f, 5.f},
                     Colour{255, 200, 90, 255});
        }
    }
}

void paintSailAtDawn(Canvas& c, const Rect& r) {
    drawSky(c, r, Colour{40, 70, 130, 255}, Colour{255, 170, 120, 255}, 0, 13u);
    fillEllipse(c, {r.x + r.w * 0.6f, r.y + r.h * 0.42f, r.h * 0.26f, r.h * 0.26f},
                Colour{255, 230, 170, 255});
    const Rect sea{r.x, r.y + r.h * 0.55f, r.w, r.h * 0.45f};
    fillRect(c, sea, vertical(Colour{60, 120, 150, 255}, Colour{10, 40, 70, 255}, sea));
    // Fourteen half-transparent glints run from 5% to 96% of the sea's height. Their starts vary
    // with k % 3 and their ends with k % 2, so no two neighbouring lines line up.
    for (int k = 0; k < 14; ++k) {
        const float y = sea.y + sea.h * (0.05f + 0.07f * k);
        drawLine(c, {r.x + r.w * (0.45f + 0.02f * (k % 3)), y},
                 {r.x + r.w * (0.75f - 0.02f * (k % 2)), y}, 1.5f,
                 withAlpha(Colour{255, 220, 160, 255}, 150));
    }
    // Her ship, sails full, heading into the sunrise.
    const Point keel = r.at(0.72f, 0.6f);
    // The hull is a trapezoid, 0.24 of the width at the deck and 0.17 at the bottom, so its sides
    // slope inward.
    fillPolygon(c,
                {{keel.x - r.w * 0.12f, keel.y - r.h * 0.04f},
                 {keel.x + r.w * 0.12f, keel.y - r.h * 0.04f},
                 {keel.x + r.w * 0.09f, keel.y + r.h * 0.02f},
                 {keel.x - r.w * 0.08f, keel.y + r.h * 0.02f}},
                Colour{50, 30, 20, 255});
    // The mast rises from the deck line to 0.3 of the height above the keel; the sails that follow
    // hang on either side of it, with a pennant at its top.
    drawLine(c, {keel.x, keel.y - r.h * 0.04f}, {keel.x, keel.y - r.h * 0.3f}, 2.f,
             Colour{50, 30, 20, 255});
    fillPolygon(c,
                {{keel.x + 2.f, keel.y - r.h * 0.28f},
                 {keel.x + r.w * 0.09f, keel.y - r.h * 0.12f},
                 {keel.x + 2.f, keel.y - r.h * 0.07f}},
                Colour{240, 230, 210, 255});
    fillPolygon(c,
                {{keel.x - 2.f, keel.y - r.h * 0.25f},
                 {keel.x - r.w * 0.07f, keel.y - r.h * 0.08f},
                 {keel.x - 2.f, keel.y - r.h * 0.07f}},
                Colour{220, 210, 190, 255});
    fillPolygon(c,
                {{keel.x, keel.y - r.h * 0.3f},
                 {keel.x + r.w * 0.04f, keel.y - r.h * 0.28f},
                 {keel.x, keel.y - r.h * 0.26f}},
                Colour{24, 160, 160, 255});
}

// The pairs are laid out in sheet pixels. Rows step by 259, which is the 254-pixel picture height
// plus a 5-pixel gap (5, 264, 523, 782). Tavo Renn's pair sits in the right-hand column at x 812.
const Ending endings[] = {
    {FighterDorsanPell, 5, 5, "Dorsan Pell stands alone in the great hall of the Krastle.",
     "With its gold he buys the salt mines of Varrow and sets his people free.", paintMinesFreed},
    {FighterTavoRenn, 812, 264,
     "Tavo Renn faces the lord of the Krastle at last, and the fire is avenged.",
     "The temple rises again, and his master's red band hangs above its gate.", paintTempleRebuilt},
    {FighterVantrix, 5, 523, "No one is left standing before Vantrix.",
     "His name is carved into the walls of the Krastle, and the city fears it still.",
     paintCityInFear},
    {FighterMirelVasque, 5, 782,
     "Mirel Vasque tears her father's map from the fallen lord's hands.",
     "She sails at dawn, toward what the map has hidden for a hundred years.", paintSailAtDawn},
};

constexpr float pictureWidth = 399.f;
constexpr float pictureHeight = 254.f;
// Pictures are 399 pixels wide and the second is shifted 403 pixels, which leaves a 4-pixel gap
// between the two.
constexpr float secondPictureShift = 403.f;

// The caption band covers the lowest 22% of the picture, growing darker towards the bottom, and
// its text is fitted into the band less a 6-pixel margin.
void drawCaption(Canvas& c, const Rect& r, const char* text) {
    const Rect band{r.x, r.y + r.h * 0.78f, r.w, r.h * 0.22f};
    fillRect(c, band, vertical(withAlpha(black, 120), withAlpha(black, 230), band));
    drawFittedParagraph(c, text, band.inset(6.f), captionLettering(12.f), 1.45f, Align::Centre);
}

// The victory: the fighter in the throne hall, the Krastle's banners behind, power blazing.
void paintVictory(Canvas& c, const Rect& r, const Ending& e) {
    const FighterLook& look = fighterLook(e.fighter);
    drawStoneWall(c, r, Colour{70, 60, 64, 255}, 16.f);
    // A radial wash tinted with a lightened player-one outfit colour, centred 40% of the way down.
    // It reaches black at alpha 210 by the bottom-right corner, which darkens the walls towards
    // the edges.
    fillRect(c, r,
             Paint(Paint::Radial, withAlpha(shade(look.player1.outfit, 1.2f), 90),
                   withAlpha(black, 210), r.at(0.5f, 0.4f), r.at(1.f, 1.f)));
    // Two banners, at 12% and 80% of the width. The fourth point raises the bottom centre by half
    // the banner's width, which cuts a swallowtail.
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
    // The bust reaches to 82% of the height, so the caption band, which starts at 78% and is drawn
    // last, covers its lower edge.
    drawBust(c, {r.x + r.w * 0.2f, r.y + r.h * 0.02f, r.w * 0.6f, r.h * 0.8f}, look, 1, pose);
    // The vignette comes before the caption, so the text is not darkened by it.
    drawVignette(c, r, 0.4f);
    drawCaption(c, r, e.victory);
}

// After the tournament: the fighter at rest before the world the victory made.
void paintEpilogue(Canvas& c, const Rect& r, const Ending& e) {
    e.scene(c, r);
    drawVignette(c, r, 0.35f);
    PortraitPose pose;
    pose.turn = 0.6f;
    pose.lift = 0.3f;
    // The bust takes the left 46% of the picture, and "THE END" sits in the upper right, clear of
    // it.
    drawBust(c, {r.x + r.w * 0.02f, r.y + r.h * 0.18f, r.w * 0.46f, r.h * 0.82f},
             fighterLook(e.fighter), 1, pose);
    drawFittedText(c, "THE END", {r.x + r.w * 0.55f, r.y + r.h * 0.05f, r.w * 0.4f, r.h * 0.14f},
                   goldLettering(r.h * 0.1f));
    drawCaption(c, r, e.epilogue);
}

void drawEndings(Canvas& c) {
    for (const Ending& e : endings) {
        const Rect first{static_cast<float>(e.left), static_cast<float>(e.top), pictureWidth,
                         pictureHeight};
        const Rect second{first.x + secondPictureShift, first.y, pictureWidth, pictureHeight};
        // The lambdas adapt the three-argument painters to drawInCell's callback. Each receives
        // the cell's own rectangle, whose corner is at (0, 0), so the painters work the same for
        // every pair on the sheet.
        drawInCell(c, first, [&e](Canvas& layer, const Rect& r) { paintVictory(layer, r, e); });
        drawInCell(c, second, [&e](Canvas& layer, const Rect& r) { paintEpilogue(layer, r, e); });
    }
}

// The sheet is 1616 by 1040 pixels, and every pair fits inside it: the right column ends at 812 +
// 403 + 399 = 1614, and the last row at 782 + 254 = 1036.
const SheetRegistration endingsSheet{
    {"resources/Sprites/Varios/Endings.png", 1616, 1040, black, {drawEndings}}};

} // namespace
