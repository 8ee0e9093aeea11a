/*
 * Checks the pixels each stage's layers draw from its sheet. The backdrop layer must be fully
 * opaque, each upper layer must mix see-through and drawn pixels, and somewhere among the upper
 * layers there must be soft alpha. Some moving layer must be opaque along the ground line over
 * every column the camera can bring into view, and the Ashgarth crowd cells must be filled,
 * see-through in places and all different. The parameterized fixture builds the stage and loads
 * the same sheet file as an sf::Image, so the texture rectangles of the built layers index
 * straight into that image's pixels.
 */
#include "fight/stages/StageRows.hpp"
#include "fight/stages/Stages.hpp"
#include "fighters/StageGeometry.hpp"

#include <SFML/Graphics/Image.hpp>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Feet of a standing fighter below its sprite's top-left corner (bottom of the
// idle hurt box), in view units.
constexpr float standHeight = 546.f;
// View width in view units; opaqueAcrossView adds the camera reach on both sides of it to find
// which sheet columns can ever be seen.
constexpr float viewWidth = 1024.f;

// Pixel counts by alpha: clear is exactly 0, opaque exactly 255, partial anything in between.
struct Alpha {
    int clear = 0;
    int partial = 0;
    int opaque = 0;
};

// Walks every pixel of r row by row and puts each into exactly one counter, so the three counts
// sum to r.width * r.height.
Alpha alphaIn(const sf::Image& sheet, const sf::IntRect& r) {
    Alpha a;
    for (int y = r.top; y < r.top + r.height; ++y) {
        for (int x = r.left; x < r.left + r.width; ++x) {
            const sf::Uint8 alpha = sheet.getPixel(x, y).a;
            (alpha == 0 ? a.clear : alpha == 255 ? a.opaque : a.partial) += 1;
        }
    }
    return a;
}

// Collects r's pixels in row-major order, so two cells of equal size compare equal only when they
// match pixel for pixel at the same offsets.
std::vector<sf::Color> pixelsIn(const sf::Image& sheet, const sf::IntRect& r) {
    std::vector<sf::Color> pixels;
    for (int y = r.top; y < r.top + r.height; ++y) {
        for (int x = r.left; x < r.left + r.width; ++x) {
            pixels.push_back(sheet.getPixel(x, y));
        }
    }
    return pixels;
}

// True when the layer is opaque along the row at view height y, over every part
// of the layer that the view can show at any world scroll.
bool opaqueAcrossView(const sf::Image& sheet, const sf::RectangleShape& layer, float y) {
    // The layer is drawn unscaled at its size, so view units per sheet pixel come from the height
    // ratio. The horizontal ratio is assumed to be the same, which StageTest checks through the
    // aspect ratio.
    const sf::IntRect rect = layer.getTextureRect();
    const float scale = layer.getSize().y / rect.height;
    const sf::Vector2f at = layer.getPosition();
    // Sheet row under view height y. For Ashgarth's back layers, placed at y -3 with scale 818 /
    // 281, about 2.911, the ground at 746 gives floor(749 / 2.911), which is row 257.
    const float row = std::floor((y - at.y) / scale);
    if (row < 0.f || row >= rect.height) {
        return false;
    }
    // The camera may shift the view up to cameraLimitRight either way, so the checked columns are
    // widened by that reach on both sides, whatever the layer's parallax factor. For those
    // Ashgarth layers at x -997.37 with reach 420, first is about 198 and last about 838.
    const float reach = static_cast<float>(cameraLimitRight);
    const int first = std::max(0, static_cast<int>((-at.x - reach) / scale));
    const int last = std::min(rect.width, static_cast<int>((viewWidth - at.x + reach) / scale));
    for (int x = first; x < last; ++x) {
        if (sheet.getPixel(rect.left + x, rect.top + static_cast<int>(row)).a != 255) {
            return false;
        }
    }
    return true;
}

// SetUp builds the stage before any test body runs, and makeStage writes floorY and
// cameraLimitRight for that stage, so opaqueAcrossView and the ground line read this stage's
// geometry.
class StageArtTest : public ::testing::TestWithParam<int> {
  protected:
    void SetUp() override {
        stage = makeStage(GetParam());
        ASSERT_TRUE(sheet.loadFromFile(stageRow(GetParam()).sheetFile));
    }

    std::unique_ptr<BackgroundManager> stage;
    sf::Image sheet;
};

} // namespace

// Soft alpha is summed across all upper layers, so a single layer with partial pixels is enough
// for the stage to pass.
TEST_P(StageArtTest, BackdropIsOpaqueAndUpperLayersLetItShowThrough) {
    const Alpha backdrop = alphaIn(sheet, stage->layers[0].getTextureRect());
    EXPECT_EQ(backdrop.clear + backdrop.partial, 0);
    int partial = 0;
    for (std::size_t i = 1; i < stage->layers.size(); ++i) {
        const Alpha upper = alphaIn(sheet, stage->layers[i].getTextureRect());
        EXPECT_GT(upper.clear, 0) << "layer " << i << " hides everything behind it";
        EXPECT_GT(upper.opaque + upper.partial, 0) << "layer " << i << " is blank";
        partial += upper.partial;
    }
    EXPECT_GT(partial, 0) << "no soft edges, glows or haze";
}

TEST_P(StageArtTest, AMovingLayerFloorsTheGroundLine) {
    // Where a standing fighter's feet are drawn. The layer must also be opaque 15 units lower, so
    // the ground is covered just below the feet too. The loop stops at the first layer that
    // passes.
    const float ground = floorY + standHeight;
    bool floored = false;
    for (std::size_t i = 1; i < stage->layers.size() && !floored; ++i) {
        floored = opaqueAcrossView(sheet, stage->layers[i], ground) &&
                  opaqueAcrossView(sheet, stage->layers[i], ground + 15.f);
    }
    EXPECT_TRUE(floored);
}

// Runs both parameterized tests once for each of the five stage ids.
INSTANTIATE_TEST_SUITE_P(EveryStage, StageArtTest,
                         ::testing::Values(StageAshgarth, StageKessaAltar, StageVelDrog,
                                           StageOstraHall, StageTharnsKeep));

// Takes crowdCells cells from both the idle and the cheering row. Each cell must be more than a
// quarter opaque and show some clear pixels, and every pair across both rows must differ.
TEST(StageArt, CrowdHasSixDistinctCellsOfPeople) {
    sf::Image sheet;
    ASSERT_TRUE(sheet.loadFromFile(stageRow(StageAshgarth).sheetFile));
    std::vector<std::vector<sf::Color>> cells;
    for (const bool cheering : {false, true}) {
        for (int step = 0; step < crowdCells; ++step) {
            const sf::IntRect cell = crowdCellRect(cheering, step);
            const Alpha a = alphaIn(sheet, cell);
            EXPECT_GT(a.opaque, cell.width * cell.height / 4) << cheering << " " << step;
            EXPECT_GT(a.clear, 0) << "the stands behind should show";
            cells.push_back(pixelsIn(sheet, cell));
        }
    }
    for (std::size_t i = 0; i < cells.size(); ++i) {
        for (std::size_t j = i + 1; j < cells.size(); ++j) {
            EXPECT_NE(cells[i], cells[j]) << "cells " << i << " and " << j;
        }
    }
}
