// The character sheets as the game loads them, checked against what the game does with
// them: every strip of every fighter is played through the game's own animation code,
// and each cell it cuts must show a figure where that frame's boxes are.
#include "fighters/roster/RosterBuilder.hpp"
#include "graphics/SheetLoader.hpp"

#include <SFML/Graphics/Image.hpp>
#include <algorithm>
#include <future>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

const sf::Color keyColour(165, 231, 255);

struct Character {
    const char* name;
    const RosterData& (*roster)();
};

const Character characters[] = {
    {"TavoRenn", tavoRennRoster},
    {"Vantrix", vantrixRoster},
    {"MirelVasque", mirelVasqueRoster},
    {"DorsanPell", dorsanPellRoster},
};

// A frame as the game shows it: the cell cut for the sprite and the boxes placed for a
// fighter standing at the origin, facing right.
struct ShownFrame {
    int state;
    int frame;
    sf::IntRect cell;
    sf::FloatRect hurt;
    sf::FloatRect attack;
};

// Plays one strip through, its freezes released, recording each frame it shows.
void playStrip(const Fighter& fighter, int state, Animation strip, std::vector<ShownFrame>& out) {
    const AnimationSet& set = fighter.animations.at(state);
    const auto noBoxes = std::vector<sf::RectangleShape>();
    const auto hurtList = fighter.bodyBoxes.find(state);
    const auto attackList = fighter.attackBoxes.find(state);
    sf::RectangleShape sprite(spriteSize), shadow(spriteSize), hurt, attack;
    strip.freezeCount = 0;
    int lastFrame = 0;
    for (int step = 0; step < 200; ++step) {
        const int frame = strip.currentFrame;
        if (frame < lastFrame)
            break;
        strip.update(sprite, shadow, hurt, false, false, set.bodyX, set.bodyY, {},
                     hurtList == fighter.bodyBoxes.end() ? noBoxes : hurtList->second, attack,
                     set.attackX, set.attackY,
                     attackList == fighter.attackBoxes.end() ? noBoxes : attackList->second);
        if (frame != lastFrame)
            out.push_back({state, frame, sprite.getTextureRect(), hurt.getGlobalBounds(),
                           attack.getGlobalBounds()});
        lastFrame = frame;
    }
}

// Each cell the fighter's strips show, with the first frame in state order that shows it.
std::vector<ShownFrame> cellsShown(const Fighter& fighter) {
    std::vector<ShownFrame> played;
    for (const auto& entry : fighter.animations)
        for (const Animation& strip : entry.second.animations)
            playStrip(fighter, entry.first, strip, played);
    std::map<std::pair<int, int>, bool> seen;
    std::vector<ShownFrame> cells;
    for (const ShownFrame& frame : played) {
        bool& shown = seen[{frame.cell.left, frame.cell.top}];
        if (!shown)
            cells.push_back(frame);
        shown = true;
    }
    return cells;
}

// A sheet as the generator wrote it.
class Sheet {
  public:
    explicit Sheet(const std::string& path) {
        loadSheetImage(image_, path);
        size_ = image_.getSize();
        EXPECT_GT(size_.x, 0u) << path;
    }

    sf::Vector2u size() const { return size_; }
    bool painted(int x, int y) const {
        const sf::Uint8* p = image_.getPixelsPtr() + (y * size_.x + x) * 4;
        return p[0] != keyColour.r || p[1] != keyColour.g || p[2] != keyColour.b ||
               p[3] != keyColour.a;
    }
    sf::Color at(int x, int y) const { return image_.getPixel(x, y); }

    // The share of a rectangle of the cell, given in view units, that the figure covers.
    float coverage(const sf::IntRect& cell, const sf::FloatRect& box) const {
        const int left = cell.left + static_cast<int>(box.left / 3);
        const int top = cell.top + static_cast<int>(box.top / 3);
        const int width = static_cast<int>(box.width / 3);
        const int height = static_cast<int>(box.height / 3);
        return static_cast<float>(paintedIn(left, top, width, height)) /
               std::max(1, width * height);
    }

    int paintedIn(int left, int top, int width, int height) const {
        int count = 0;
        for (int y = top; y < top + height; ++y)
            for (int x = left; x < left + width; ++x)
                count += painted(x, y) ? 1 : 0;
        return count;
    }

    int paintedInCell(int left, int top) const {
        return paintedIn(left, top, sheetCellSize.x, sheetCellSize.y);
    }

  private:
    sf::Image image_;
    sf::Vector2u size_;
};

bool hasPlacedBox(const sf::FloatRect& box) {
    // A box left at the sprite's corner was never placed by the data: no body is there.
    return box.width > 0 && box.height > 0 && (box.left != 0 || box.top != 0);
}

std::string where(const ShownFrame& frame) {
    return "state " + std::to_string(frame.state) + " frame " + std::to_string(frame.frame) +
           " cell (" + std::to_string(frame.cell.left) + ", " + std::to_string(frame.cell.top) +
           ")";
}

// A fighter built from its tables without loading its sheets, the game's builder's
// work at start-up, so that its strips can be played here.
Fighter withoutSheets(RosterData data) {
    data.sheetA = "no/sheet/for/this/test.png";
    data.sheetB = data.sheetA;
    return buildFighter(data);
}

void expectFiguresInTheirBoxes(const Sheet& sheet, const std::vector<ShownFrame>& cells) {
    int strikes = 0;
    for (const ShownFrame& frame : cells) {
        if (hasPlacedBox(frame.hurt)) {
            EXPECT_GE(sheet.coverage(frame.cell, frame.hurt), 0.5f) << where(frame);
        }
        if (frame.attack.width > 0 && frame.attack.height > 0) {
            EXPECT_GE(sheet.coverage(frame.cell, frame.attack), 0.2f) << where(frame);
            ++strikes;
        }
        EXPECT_GT(sheet.paintedInCell(frame.cell.left, frame.cell.top), 500) << where(frame);
    }
    EXPECT_GE(strikes, 14); // every attack state hits at least once
}

void expectShadowsAndNothingElse(const Sheet& sheet, const std::vector<ShownFrame>& cells) {
    const sf::Vector2u size = sheet.size();
    std::vector<bool> inCell(size.x * size.y, false);
    unsigned right = 0;
    unsigned bottom = 0;
    for (const ShownFrame& frame : cells) {
        EXPECT_GT(sheet.paintedInCell(frame.cell.left, frame.cell.top + shadowDrop), 40)
            << "shadow of " << where(frame);
        for (int drop : {0, shadowDrop})
            for (int y = 0; y < sheetCellSize.y; ++y)
                for (int x = 0; x < sheetCellSize.x; ++x)
                    inCell[(frame.cell.top + drop + y) * size.x + frame.cell.left + x] = true;
        right = std::max(right, static_cast<unsigned>(frame.cell.left + sheetCellSize.x));
        bottom =
            std::max(bottom, static_cast<unsigned>(frame.cell.top + shadowDrop + sheetCellSize.y));
    }
    EXPECT_EQ(size, sf::Vector2u(right, bottom)); // just large enough for its cells
    int strayPixels = 0;
    for (unsigned y = 0; y < size.y; ++y)
        for (unsigned x = 0; x < size.x; ++x)
            strayPixels += !inCell[y * size.x + x] && sheet.painted(x, y) ? 1 : 0;
    EXPECT_EQ(strayPixels, 0);
}

void expectSameFigureInOtherColours(const Sheet& first, const Sheet& second,
                                    const std::vector<ShownFrame>& cells) {
    ASSERT_EQ(first.size(), second.size());
    int shapeDifferences = 0;
    int colourDifferences = 0;
    for (const ShownFrame& frame : cells) {
        for (int y = frame.cell.top; y < frame.cell.top + sheetCellSize.y; ++y) {
            for (int x = frame.cell.left; x < frame.cell.left + sheetCellSize.x; ++x) {
                shapeDifferences += first.painted(x, y) != second.painted(x, y) ? 1 : 0;
                colourDifferences += first.at(x, y) != second.at(x, y) ? 1 : 0;
            }
        }
    }
    EXPECT_EQ(shapeDifferences, 0);
    EXPECT_GT(colourDifferences, 10000);
}

using CharacterArt = testing::TestWithParam<int>;

} // namespace

// One case per fighter: its two sheets are large, so each is read once.
TEST_P(CharacterArt, SheetsShowTheFighterFrameByFrame) {
    const RosterData& data = characters[GetParam()].roster();
    const std::vector<ShownFrame> cells = cellsShown(withoutSheets(data));
    // Reading a sheet this size takes seconds: the second is read while the first is checked.
    std::future<Sheet> second =
        std::async(std::launch::async, [&data] { return Sheet(data.sheetB); });
    const Sheet first(data.sheetA);
    {
        SCOPED_TRACE("the figure fills each hurt box and strikes into each attack box");
        expectFiguresInTheirBoxes(first, cells);
    }
    {
        SCOPED_TRACE("every cell has its shadow and nothing else is painted");
        expectShadowsAndNothingElse(first, cells);
    }
    {
        SCOPED_TRACE("the second player's sheet is the same figure in other colours");
        expectSameFigureInOtherColours(first, second.get(), cells);
    }
}

INSTANTIATE_TEST_SUITE_P(Fighters, CharacterArt, testing::Range(0, 4),
                         [](const testing::TestParamInfo<int>& info) {
                             return std::string(characters[info.param].name);
                         });
