// The window icon, which the fight also shows as its pause picture, and the menu cursor.
#include "tools/art/Scenery.hpp"
#include "tools/art/Sheets.hpp"

namespace {

const Colour gold{240, 190, 60, 255};
const Colour blood{170, 20, 24, 255};

void drawEmblem(Canvas& c) {
    // The canvas width serves as the side of a square picture; both sheets registered here are
    // square.
    const float s = static_cast<float>(c.width());
    drawShieldEmblem(c, {0.f, 0.f, s, s});
    const Rect ribbon{s * 0.02f, s * 0.6f, s * 0.96f, s * 0.2f};
    fillRect(c, ribbon, vertical(Colour{30, 26, 30, 255}, Colour{10, 8, 10, 255}, ribbon));
    // The ribbon's border is one pixel per 64 of size, at least one: 2 pixels on the 128-pixel
    // icon.
    strokeRect(c, ribbon, std::max(1.f, s / 64.f), gold);
    TextStyle word = captionLettering(s * 0.2f);
    word.rimWidth = 0;
    drawFittedText(c, "PAUSE", ribbon.inset(s * 0.03f), word);
}

void drawCursor(Canvas& c) {
    const float s = static_cast<float>(c.width());
    const Rect all{0.f, 0.f, s, s};
    // A blade pointing right at the highlighted caption.
    const std::vector<Point> blade{all.at(0.04f, 0.3f), all.at(0.58f, 0.3f), all.at(0.58f, 0.1f),
                                   all.at(0.97f, 0.5f), all.at(0.58f, 0.9f), all.at(0.58f, 0.7f),
                                   all.at(0.04f, 0.7f)};
    fillPolygon(c, blade, black);
    // The face is the blade shrunk toward the centre, to 80% of its width and 72% of its height,
    // so the black outline shows round it.
    std::vector<Point> face;
    for (const Point& p : blade) {
        face.push_back({all.centre().x + (p.x - all.centre().x) * 0.8f,
                        all.centre().y + (p.y - all.centre().y) * 0.72f});
    }
    fillPolygon(c, face, vertical(Colour{255, 240, 150, 255}, Colour{220, 120, 20, 255}, all));
    drawLine(c, all.at(0.18f, 0.44f), all.at(0.6f, 0.44f), s / 20.f, withAlpha(white, 200));
    // A red band across the blade's blunt left end.
    fillRect(c, {s * 0.02f, s * 0.26f, s * 0.08f, s * 0.48f}, blood);
}

// Each registration gives the output path, the size, the colour for empty pixels and the parts
// that draw the sheet.
const SheetRegistration icon{
    {"resources/Imagenes/Menus/icon.png", 128, 128, transparent, {drawEmblem}}};
const SheetRegistration cursor{
    {"resources/Imagenes/Menus/icon30x30.png", 30, 30, transparent, {drawCursor}}};

} // namespace
