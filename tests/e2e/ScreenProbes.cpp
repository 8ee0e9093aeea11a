/*
 * Pixel probes that recognise game screens in screenshots of a 1024 by 768 view. Simple probes
 * count pixels of a colour class, such as yellow, exact grey or the life bar's colour, in fixed
 * rectangles. Picture probes load sprite sheets from the build directory once, make their key
 * colours transparent and measure what share of a cell's opaque pixels appear where the cell is
 * drawn, allowing for the fight's vertical shake. The menu checks pair a single highlighted row
 * with the count of visible level bars to tell the main menu from the options. tapKeys and
 * skipToMainMenu drive the game through GameProcess.
 */
#include "ScreenProbes.hpp"

#include <algorithm>
#include <chrono>
#include <cstdlib>

namespace {

// Each colour channel must differ by no more than the tolerance; alpha is not compared.
bool isClose(const sf::Color& a, const sf::Color& b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

// The sheet as the game shows it: its key colours are transparent.
sf::Image loadSheet(const std::string& relativePath) {
    sf::Image sheet;
    sheet.loadFromFile(std::string(GK_BUILD_DIR) + "/" + relativePath);
    // Masked pixels get alpha 0, so pictureMatchAt leaves them out of its count.
    sheet.createMaskFromColor(sf::Color(165, 231, 255), 0);
    sheet.createMaskFromColor(sf::Color(245, 10, 237), 0);
    return sheet;
}

const sf::Image& menuSheet() {
    // A static local: the sheet is loaded on the first call and shared by every later probe.
    static const sf::Image sheet = loadSheet("resources/Sprites/Varios/Menus.png");
    return sheet;
}

const sf::Image& pausePicture() {
    static const sf::Image picture = loadSheet("resources/Imagenes/Menus/icon.png");
    return picture;
}

// The share of the picture's opaque pixels that the screenshot shows where the
// picture is drawn, stretched from its source rectangle onto the screen area.
float pictureMatchAt(const sf::Image& shot, const sf::Image& picture, const sf::IntRect& source,
                     const sf::IntRect& onScreen) {
    // Every 3rd pixel in each direction, a ninth of the area, is sampled.
    const int step = 3;
    int considered = 0;
    int matching = 0;
    for (int y = onScreen.top; y < onScreen.top + onScreen.height; y += step)
        for (int x = onScreen.left; x < onScreen.left + onScreen.width; x += step) {
            // Points off the screenshot are skipped, so a rectangle shifted past an edge can still
            // be matched.
            if (x < 0 || y < 0 || x >= static_cast<int>(shot.getSize().x) ||
                y >= static_cast<int>(shot.getSize().y))
                continue;
            // Nearest-pixel scaling with integer division; a 10 wide cell drawn 26 wide maps
            // screen offset 13 to source.left + 13 * 10 / 26 = source.left + 5.
            const int sx = source.left + (x - onScreen.left) * source.width / onScreen.width;
            const int sy = source.top + (y - onScreen.top) * source.height / onScreen.height;
            const sf::Color expected = picture.getPixel(sx, sy);
            if (expected.a < 255)
                continue;
            ++considered;
            if (isClose(shot.getPixel(x, y), expected, 24))
                ++matching;
        }
    // With no opaque pixel considered the share is 0, so an empty or fully transparent cell never
    // matches.
    return considered == 0 ? 0.f : static_cast<float>(matching) / static_cast<float>(considered);
}

// The fight's camera shake moves the whole picture 5 units up or down.
float pictureMatch(const sf::Image& shot, const sf::Image& picture, const sf::IntRect& source,
                   const sf::IntRect& onScreen) {
    float best = 0.f;
    for (const int shift : {0, -5, 5}) {
        const sf::IntRect shifted(onScreen.left, onScreen.top + shift, onScreen.width,
                                  onScreen.height);
        best = std::max(best, pictureMatchAt(shot, picture, source, shifted));
    }
    return best;
}

const sf::IntRect wholeView(0, 0, 1024, 768);

// Bar i of the options' MUSIC (0) or EFFECTS (1) row; the effects bars stand
// 10 units lower than their label.
sf::Color barMiddle(const sf::Image& shot, int row, int i) {
    // Bars i = 0 to 4 sit at x 647 to 787; row 0 is read at y 315 and any other row at y 395.
    return shot.getPixel(647 + 35 * i, row == 0 ? 315 : 395);
}

// The options' ten level bars, lit or dark; the main menu has none.
int shownBars(const sf::Image& shot) {
    // Only when all ten bars are drawn, lit yellow or dark white, does the count reach 10.
    int shown = 0;
    for (const int row : {0, 1})
        for (int i = 0; i < 5; ++i) {
            const sf::Color c = barMiddle(shot, row, i);
            if (isYellow(c) || c == sf::Color::White)
                ++shown;
        }
    return shown;
}

// Controls screen rows, 35 units apart in two columns.
int controlsRowTop(int row) {
    // row % 8 makes rows 8 to 15 reuse the tops of rows 0 to 7 in the second column.
    return 245 + 35 * (row % 8);
}

} // namespace

bool isGrey(const sf::Color& c) {
    return c.r == 99 && c.g == 99 && c.b == 99;
}

bool isYellow(const sf::Color& c) {
    return c.r >= 200 && c.g >= 200 && c.b <= 60;
}

int yellowPixels(const sf::Image& shot, int left, int top, int width, int height) {
    int count = 0;
    for (int y = top; y < top + height; ++y)
        for (int x = left; x < left + width; ++x)
            if (isYellow(shot.getPixel(x, y)))
                ++count;
    return count;
}

int differingPixels(const sf::Image& a, const sf::Image& b, const sf::IntRect& area) {
    int count = 0;
    for (int y = area.top; y < area.top + area.height; ++y)
        for (int x = area.left; x < area.left + area.width; ++x)
            if (!isClose(a.getPixel(x, y), b.getPixel(x, y), 48))
                ++count;
    return count;
}

int rowTop(int row) {
    // Row 0 starts at 280 and each row lies 70 lower, so row 5 starts at 630.
    return 280 + 70 * row;
}

// True only if the given row has over 30 yellow pixels in its 380 by 60 box and every other row
// has at most 30; a row outside 0 to rowCount - 1 fails whenever any row is lit.
bool highlightsRow(const sf::Image& shot, int row, int rowCount) {
    for (int k = 0; k < rowCount; ++k) {
        const bool yellow = yellowPixels(shot, 225, rowTop(k), 380, 60) > 30;
        if (yellow != (k == row))
            return false;
    }
    return true;
}

bool isMainMenuOn(const sf::Image& shot, int row) {
    // The bar count keeps the options screen, whose first four rows also highlight alike, from
    // passing as the main menu.
    return highlightsRow(shot, row, 4) && shownBars(shot) < 10;
}

bool isOptionsOn(const sf::Image& shot, int row) {
    return highlightsRow(shot, row, 6) && shownBars(shot) == 10;
}

int litBars(const sf::Image& shot, int row) {
    int lit = 0;
    for (int i = 0; i < 5; ++i)
        if (isYellow(barMiddle(shot, row, i)))
            ++lit;
    return lit;
}

sf::IntRect optionValueArea(int row) {
    return {640, rowTop(row), 340, 70};
}

bool highlightsControlsRow(const sf::Image& shot, int row) {
    for (int k = 0; k < 16; ++k) {
        const int left = k < 8 ? 191 : 559;
        const bool yellow = yellowPixels(shot, left, controlsRowTop(k), 230, 35) > 30;
        if (yellow != (k == row))
            return false;
    }
    return true;
}

sf::IntRect controlsKeyNameArea(int row) {
    return {row < 8 ? 430 : 808, controlsRowTop(row), 120, 35};
}

int lifeBarPixels(const sf::Image& shot, int player) {
    // Player 1's bar box starts at x 58 and any other player's at 531, each 413 wide over y 92 to
    // 122.
    const int left = player == 1 ? 58 : 531;
    int count = 0;
    for (int y = 92; y < 123; ++y)
        for (int x = left; x < left + 413; ++x) {
            const sf::Color c = shot.getPixel(x, y);
            if (c.r >= 200 && c.g >= 170 && c.b <= 110)
                ++count;
        }
    return count;
}

bool showsWinnerBanner(const sf::Image& shot, int characterId) {
    // The banner blinks between two cells of the same size.
    for (const int left : {3715, 4046}) {
        // The cells are stacked 52 rows apart by character; id 3 gives a top of 3 * 52 + 16 = 172.
        const sf::IntRect cell(left, 52 * characterId + 16, 327, 50);
        if (pictureMatch(shot, menuSheet(), cell, {145, 154, 735, 161}) > 0.7f)
            return true;
    }
    return false;
}

int roundsWon(const sf::Image& shot, int player) {
    // Player 2's markers are added towards the middle.
    const int lefts[2][2] = {{56, 82}, {925, 899}};
    int won = 0;
    for (const int left : lefts[player - 1])
        if (pictureMatch(shot, menuSheet(), {5407, 82, 10, 10}, {left, 137, 26, 31}) > 0.4f)
            ++won;
    return won;
}

bool showsPausePicture(const sf::Image& shot) {
    const sf::Image& picture = pausePicture();
    // The whole pause picture is compared, scaled to 200 by 200 at (412, 284).
    const sf::IntRect whole(0, 0, static_cast<int>(picture.getSize().x),
                            static_cast<int>(picture.getSize().y));
    return pictureMatch(shot, picture, whole, {412, 284, 200, 200}) > 0.7f;
}

bool showsMenuBackground(const sf::Image& shot) {
    // The captions and the cursor cover part of it.
    return pictureMatch(shot, menuSheet(), {1440, 885, 390, 250}, wholeView) > 0.6f;
}

bool showsStoryLadder(const sf::Image& shot) {
    // The tower's name plates and portraits cover part of its background.
    return pictureMatch(shot, menuSheet(), {505, 773, 399, 277}, wholeView) > 0.8f;
}

bool showsDefeatPicture(const sf::Image& shot) {
    return pictureMatch(shot, menuSheet(), {4010, 1551, 400, 254}, wholeView) > 0.8f;
}

void tapKeys(const GameProcess& game, const std::vector<std::string>& keys) {
    for (const std::string& key : keys)
        game.tapKey(key);
}

bool skipToMainMenu(const GameProcess& game) {
    return waitUntil(
        [&] {
            // Each attempt taps "q" and waits up to 2 seconds for the main menu with its first
            // entry highlighted, repeating until 60 seconds have passed.
            game.tapKey("q");
            return game.waitForPicture([](const sf::Image& shot) { return isMainMenuOn(shot, 0); },
                                       std::chrono::seconds(2));
        },
        std::chrono::seconds(60));
}
