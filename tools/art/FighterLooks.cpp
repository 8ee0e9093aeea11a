#include "tools/art/FighterLooks.hpp"

namespace {

// The locked slots are fighters still to come: only their shadows are ever drawn.
const Palette shadowPalette{
    {40, 44, 52, 255}, {30, 33, 40, 255}, {50, 55, 64, 255}, {30, 33, 40, 255}};

FighterLook lockedLook(const char* name, HairStyle hair) {
    return {
        name,          false,        false, 1.f, 1.f, hair, {40, 44, 52, 255}, {200, 40, 40, 255},
        shadowPalette, shadowPalette};
}

const FighterLook looks[FighterIdCount] = {
    // Dorsan_Pell: a huge brawler, dark skin, shaved head and a thick beard, brown leather.
    {"DORSAN PELL",
     true,
     false,
     1.35f,
     1.05f,
     HairStyle::Bald,
     {122, 78, 52, 255},
     {60, 40, 20, 255},
     {{128, 82, 44, 255}, {70, 66, 62, 255}, {196, 160, 60, 255}, {46, 30, 22, 255}},
     {{70, 96, 60, 255}, {44, 50, 40, 255}, {190, 190, 200, 255}, {46, 30, 22, 255}}},
    lockedLook("BRUSK", HairStyle::Spiky),
    lockedLook("OLWEN", HairStyle::Ponytail),
    // Tavo_Renn: an athletic martial artist, tanned, black spiky hair, red gi and headband.
    {"TAVO RENN",
     true,
     false,
     1.05f,
     1.f,
     HairStyle::Spiky,
     {222, 168, 120, 255},
     {50, 30, 20, 255},
     {{200, 36, 30, 255}, {120, 20, 20, 255}, {250, 250, 245, 255}, {24, 22, 28, 255}},
     {{36, 90, 200, 255}, {20, 44, 120, 255}, {250, 250, 245, 255}, {24, 22, 28, 255}}},
    // Vantrix: a tall, lean street fighter, pale, green mohawk, purple vest with steel trim.
    {"VANTRIX",
     true,
     false,
     0.95f,
     1.08f,
     HairStyle::Mohawk,
     {236, 206, 186, 255},
     {40, 160, 90, 255},
     {{104, 46, 150, 255}, {40, 36, 52, 255}, {180, 190, 204, 255}, {60, 220, 90, 255}},
     {{220, 140, 30, 255}, {60, 50, 40, 255}, {180, 190, 204, 255}, {240, 230, 80, 255}}},
    lockedLook("HYVREL", HairStyle::Mohawk),
    // Mirel_Vasque: a slim, quick fighter, fair skin, long crimson ponytail, teal outfit.
    {"MIREL VASQUE",
     true,
     true,
     0.85f,
     0.95f,
     HairStyle::Ponytail,
     {246, 214, 192, 255},
     {40, 110, 170, 255},
     {{24, 160, 160, 255}, {16, 70, 84, 255}, {240, 200, 80, 255}, {178, 30, 50, 255}},
     {{236, 236, 240, 255}, {90, 90, 110, 255}, {200, 60, 140, 255}, {250, 200, 90, 255}}},
};

} // namespace

const FighterLook& fighterLook(int fighterId) {
    static const FighterLook unknown = lockedLook("???", HairStyle::Spiky);
    if (fighterId < 0 || fighterId >= FighterIdCount) {
        return unknown;
    }
    return looks[fighterId];
}
