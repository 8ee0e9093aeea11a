// The window icon, which the fight also shows as its pause picture, and the menu cursor.
#include "tools/art/Sheets.hpp"
#include "tools/art/Text.hpp"

namespace {

const Colour gold{240, 190, 60, 255};
const Colour darkGold{130, 80, 20, 255};
const Colour blood{170, 20, 24, 255};

void drawEmblem(Canvas& c) {
    const float s = static_cast<float>(c.width());
    const Rect all{0.f, 0.f, s, s};
    // A shield with the game's initials, crossed by a ribbon.
    const std::vector<Point> shield{all.at(0.5f, 0.03f),  all.at(0.92f, 0.14f),
                                    all.at(0.88f, 0.58f), all.at(0.5f, 0.97f),
                                    all.at(0.12f, 0.58f), all.at(0.08f, 0.14f)};
    fillPolygon(c, shield, vertical(gold, darkGold, all));
    std::vector<Point> inner;
    for (const Point& p : shield) {
        inner.push_back({all.centre().x + (p.x - all.centre().x) * 0.84f,
                         all.centre().y + (p.y - all.centre().y) * 0.86f});
    }
    fillPolygon(c, inner,
                Paint(Paint::Radial, Colour{200, 40, 36, 255}, Colour{60, 6, 10, 255},
                      all.at(0.4f, 0.3f), all.at(1.f, 1.f)));
    TextStyle letters;
    letters.size = s * 0.5f;
    letters.top = Colour{255, 240, 190, 255};
    letters.bottom = gold;
    letters.rimWidth = std::max(1, static_cast<int>(s / 40.f));
    letters.shadow = withAlpha(black, 160);
    letters.shadowOffset = letters.rimWidth + 1;
    drawFittedText(c, "GK", {s * 0.2f, s * 0.14f, s * 0.6f, s * 0.44f}, letters);
    const Rect ribbon{s * 0.02f, s * 0.6f, s * 0.96f, s * 0.2f};
    fillRect(c, ribbon, vertical(Colour{30, 26, 30, 255}, Colour{10, 8, 10, 255}, ribbon));
    strokeRect(c, ribbon, std::max(1.f, s / 64.f), gold);
    TextStyle word = letters;
    word.top = white;
    word.bottom = Colour{220, 220, 220, 255};
    word.rimWidth = 0;
    word.shadowOffset = 0;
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
    std::vector<Point> face;
    for (const Point& p : blade) {
        face.push_back({all.centre().x + (p.x - all.centre().x) * 0.8f,
                        all.centre().y + (p.y - all.centre().y) * 0.72f});
    }
    fillPolygon(c, face, vertical(Colour{255, 240, 150, 255}, Colour{220, 120, 20, 255}, all));
    drawLine(c, all.at(0.18f, 0.44f), all.at(0.6f, 0.44f), s / 20.f, withAlpha(white, 200));
    fillRect(c, {s * 0.02f, s * 0.26f, s * 0.08f, s * 0.48f}, blood);
}

const SheetRegistration icon{
    {"resources/Imagenes/Menus/icon.png", 128, 128, transparent, {drawEmblem}}};
const SheetRegistration cursor{
    {"resources/Imagenes/Menus/icon30x30.png", 30, 30, transparent, {drawCursor}}};

} // namespace
