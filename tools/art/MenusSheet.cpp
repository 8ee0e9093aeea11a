// The shared menu sheet: menu and selection screens, the intro's cards, the story ladder,
// the defeat picture, the fight HUD, its banners and the blood splashes.
#include "tools/art/MenusSheet.hpp"

#include "tools/art/Sheets.hpp"

namespace {

const SheetRegistration menus{
    {"resources/Sprites/Varios/Menus.png",
     5824,
     1808,
     sheetKey,
     {drawMenuBackground, drawIntroCards, drawDefeatPicture, drawSelectionScreen, drawLadderScreen,
      drawHud, drawFightBanners, drawFinishBanners, drawWinnerBanners, drawBloodCells}}};

} // namespace
