/*
 * Gathers the menu-sheet rectangles from each screen that uses them: the HUD cells first, then the
 * shared menu background, then the intro, character select, ladder and defeat cells in that order.
 */
#include "frontend/MenuSheetCells.hpp"

#include "fight/HudCells.hpp"
#include "frontend/CharacterSelectScreen.hpp"
#include "frontend/DefeatScreen.hpp"
#include "frontend/IntroScreen.hpp"
#include "frontend/MenuStyle.hpp"
#include "frontend/StoryLadderScreen.hpp"

std::vector<sf::IntRect> menuSheetCells() {
    std::vector<sf::IntRect> cells = hudSheetCells();
    // The main menu, the options and the controls share one background.
    cells.push_back(menuBackgroundRect);
    for (const std::vector<sf::IntRect>& screen :
         {IntroScreen::menuSheetCells(), CharacterSelectScreen::menuSheetCells(),
          StoryLadderScreen::menuSheetCells(), DefeatScreen::menuSheetCells()})
        cells.insert(cells.end(), screen.begin(), screen.end());
    return cells;
}
