/*
 * Tests the stage classes. Building a stage writes the shared fight geometry globals and lays out
 * its layers as scaled rectangles of one sheet, centred on the view. update moves each layer by
 * scrollDeltaX times a per-layer parallax factor and then clears that delta. Only Ashgarth also
 * animates a crowd strip, picking its sheet row from crowdCheering and advancing a cell every ten
 * updates. The fixture resets crowdCheering and both scroll deltas around each test because update
 * reads these globals, and scrambleGeometry writes 7 into the geometry so a test can see whether
 * construction overwrote it.
 */
#include "fight/stages/Stages.hpp"
#include "fighters/StageGeometry.hpp"

#include <SFML/Graphics/Image.hpp>
#include <gtest/gtest.h>
#include <string>
#include <type_traits>
#include <vector>

static_assert(!std::is_copy_constructible_v<BackgroundManager>, "a stage is never copied");
static_assert(!std::is_copy_assignable_v<BackgroundManager>, "a stage is never copied");
static_assert(!std::is_copy_constructible_v<Ashgarth>, "a stage is never copied");
// makeStage hands stages out as unique_ptr to the base, so deleting a derived stage through that
// pointer needs the virtual destructor.
static_assert(std::has_virtual_destructor_v<BackgroundManager>, "stages are owned as the base");

namespace {

// Kept in double. UpdateMovesEachLayerByItsParallaxFactorOnce multiplies in double and then rounds
// to float, so a factor first rounded to float would miss the exact match.
constexpr double twoThirds = 1 / 1.5;

// Expected geometry per stage. The camera limit is symmetric (left is its negation), and factors
// holds one parallax factor per layer index, so its size is also the expected layer count.
struct StageCase {
    int id;
    int floor;
    int cameraLimit;
    std::vector<double> factors; // one per layer
};

// For example, Ashgarth has seven layers: a fixed backdrop, five at two thirds including the crowd
// strip at index 4, and a front layer that moves with the full scroll.
const StageCase stageCases[] = {
    {StageAshgarth, 200, 420, {0, twoThirds, twoThirds, twoThirds, twoThirds, twoThirds, 1}},
    {StageKessaAltar, 200, 1000, {0, 0, twoThirds, 1}},
    {StageVelDrog, 135, 1000, {0, 1}},
    {StageOstraHall, 165, 1500, {0, twoThirds, twoThirds, twoThirds, twoThirds, twoThirds}},
    {StageTharnsKeep, 200, 800, {0, 0.5, 0.5, 0.5, 1, 1, 1, 1, 1}},
};

void scrambleGeometry() {
    floorY = 7;
    fighterLimitLeft = 7;
    fighterLimitRight = 7;
    cameraLimitLeft = 7;
    cameraLimitRight = 7;
}

std::vector<sf::Vector2f> layerPositions(const BackgroundManager& stage) {
    std::vector<sf::Vector2f> positions;
    for (const sf::RectangleShape& layer : stage.layers) {
        positions.push_back(layer.getPosition());
    }
    return positions;
}

std::vector<sf::IntRect> layerRects(const BackgroundManager& stage) {
    std::vector<sf::IntRect> rects;
    for (const sf::RectangleShape& layer : stage.layers) {
        rects.push_back(layer.getTextureRect());
    }
    return rects;
}

struct LayerCase {
    sf::IntRect rect;
    sf::Vector2f size;
    sf::Vector2f position;
};

struct StageLayers {
    int id;
    const char* sheetFile;
    std::vector<LayerCase> layers;
};

// Layers of one width and height, placed alike, one per sheet row.
std::vector<LayerCase> rowsOf(int left, int width, int height, const std::vector<int>& tops,
                              sf::Vector2f size, sf::Vector2f position) {
    std::vector<LayerCase> layers;
    // One layer per entry of tops, in the given order, so a repeated top gives a repeated layer,
    // as in Ostra Hall's list.
    for (const int top : tops) {
        layers.push_back({{left, top, width, height}, size, position});
    }
    return layers;
}

std::vector<StageLayers> stageLayers() {
    // Every size keeps the rectangle's aspect and is centred on x 512. For example, 818 * 1037 /
    // 281 gives about 3018.74 wide, and -997.3701 + 3018.7402 / 2 = 512.
    const sf::Vector2f ashgarthSize(3018.7402f, 818.f);
    std::vector<LayerCase> ashgarth =
        rowsOf(8, 1037, 281, {8, 297, 586, 875}, ashgarthSize, {-997.3701f, -3.f});
    // The crowd strip has the same width at the 1037:128 aspect, giving 372.6121 high; its top at
    // 448.38788 puts its bottom at 821.
    ashgarth.push_back({{1121, 32, 1037, 128}, {3018.7402f, 372.6121f}, {-997.3701f, 448.38788f}});
    ashgarth.push_back({{8, 1256, 1037, 281}, ashgarthSize, {-997.3701f, 3.f}});
    ashgarth.push_back({{8, 1545, 1037, 281}, ashgarthSize, {-997.3701f, 3.f}});
    return {
        {StageAshgarth, "resources/Sprites/Escenarios/Ashgarth.png", ashgarth},
        {StageKessaAltar, "resources/Sprites/Escenarios/Kessa_Altar.png",
         rowsOf(8, 1281, 347, {8, 363, 718, 1073}, {3204.346f, 868.f}, {-1090.173f, -55.f})},
        {StageVelDrog, "resources/Sprites/Escenarios/Vel_Drog.png",
         rowsOf(8, 1146, 272, {152, 432}, {3320.0293f, 788.f}, {-1148.0146f, -20.f})},
        {StageOstraHall, "resources/Sprites/Escenarios/Ostra_Hall.png",
         rowsOf(8, 1384, 280, {8, 296, 584, 872, 1160, 1160}, {3894.9714f, 788.f},
                {-1435.4857f, 0.f})},
        {StageTharnsKeep, "resources/Sprites/Escenarios/Tharns_Keep.png",
         rowsOf(9, 1173, 297, {9, 313, 618, 923, 1228, 1533, 1838, 2143, 2448}, {3428.1616f, 868.f},
                {-1202.0808f, -55.f})},
    };
}

class StageTest : public ::testing::Test {
  protected:
    // Clears the globals update reads, so no earlier test's scroll or cheering state carries in;
    // TearDown clears cheering again for tests outside this fixture.
    void SetUp() override {
        crowdCheering = false;
        scrollDeltaX = 0.f;
        scrollDeltaY = 0.f;
    }
    void TearDown() override { crowdCheering = false; }
};

} // namespace

TEST_F(StageTest, BareStageWritesTheDefaultGeometry) {
    // Scrambling first proves the base constructor itself writes the defaults of floor 200 and
    // limits of ±1000.
    scrambleGeometry();
    BackgroundManager bare;
    EXPECT_EQ(floorY, 200);
    EXPECT_EQ(fighterLimitLeft, -1000);
    EXPECT_EQ(fighterLimitRight, 1000);
    EXPECT_EQ(cameraLimitLeft, -1000);
    EXPECT_EQ(cameraLimitRight, 1000);
    EXPECT_TRUE(bare.layers.empty());
    EXPECT_EQ(bare.p1Start, sf::Vector2f(0.f, 0.f));
    EXPECT_EQ(bare.p2Start, sf::Vector2f(0.f, 0.f));
    EXPECT_EQ(bare.animPeriod, 0);

    // Its stage type reads as Ashgarth, yet it has no crowd strip to animate.
    scrollDeltaX = 15.f;
    bare.update();
    // Even with no layers, update consumes the scroll delta, and with animPeriod 0 the counter
    // does not advance.
    EXPECT_EQ(scrollDeltaX, 0.f);
    EXPECT_EQ(bare.animCounter, 0);
}

TEST_F(StageTest, EachStageSetsItsGeometryAndStarts) {
    for (const StageCase& c : stageCases) {
        SCOPED_TRACE("stage " + std::to_string(c.id));
        scrambleGeometry();
        // Scrambled before each build, so every value checked here was written by this stage's
        // constructor. The fighter limits of -180 and 580 are shared by all stages; only the floor
        // and camera limit vary.
        const auto stage = makeStage(c.id);
        ASSERT_NE(stage, nullptr);
        EXPECT_EQ(floorY, c.floor);
        EXPECT_EQ(fighterLimitLeft, -180);
        EXPECT_EQ(fighterLimitRight, 580);
        EXPECT_EQ(cameraLimitLeft, -c.cameraLimit);
        EXPECT_EQ(cameraLimitRight, c.cameraLimit);
        EXPECT_EQ(stage->p1Start, sf::Vector2f(-50.f, static_cast<float>(c.floor)));
        EXPECT_EQ(stage->p2Start, sf::Vector2f(400.f, static_cast<float>(c.floor)));
        EXPECT_EQ(stage->stageType, c.id);
        EXPECT_EQ(stage->animPeriod, 10);
        EXPECT_EQ(stage->animStep, 0);
        EXPECT_EQ(stage->animCounter, 0);
        EXPECT_EQ(stage->layers.size(), c.factors.size());
    }
}

TEST_F(StageTest, IndexOutsideTheStagesBuildsNothing) {
    // StageCount is the first id past the valid range. The globals still holding 7 afterwards show
    // an invalid id writes no geometry.
    for (const int id : {-1, int{StageCount}, 99}) {
        scrambleGeometry();
        EXPECT_EQ(makeStage(id), nullptr) << id;
        EXPECT_EQ(floorY, 7);
        EXPECT_EQ(cameraLimitRight, 7);
    }
}

TEST_F(StageTest, EachLayerShowsItsSheetRectangleAtItsPlace) {
    for (const StageLayers& c : stageLayers()) {
        const auto stage = makeStage(c.id);
        ASSERT_EQ(stage->layers.size(), c.layers.size()) << "stage " << c.id;
        sf::Image picture;
        ASSERT_TRUE(picture.loadFromFile(c.sheetFile)) << c.sheetFile;
        // Maps the layers' texture back to its packed sheet, whose reported size must equal the
        // PNG's, so the expected rectangles are in that file's pixel coordinates.
        const PackedSheet* sheet = packedSheetOf(stage->layers.front().getTexture());
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(sheet->sheetSize(), picture.getSize()) << c.sheetFile;
        for (std::size_t i = 0; i < c.layers.size(); ++i) {
            SCOPED_TRACE("stage " + std::to_string(c.id) + " layer " + std::to_string(i));
            const sf::RectangleShape& layer = stage->layers[i];
            EXPECT_EQ(layer.getTextureRect(), c.layers[i].rect);
            EXPECT_EQ(layer.getSize(), c.layers[i].size);
            EXPECT_EQ(layer.getPosition(), c.layers[i].position);
        }
    }
}

// Every layer is its sheet rectangle scaled uniformly and centred on x 512.
TEST_F(StageTest, LayersAreScaledSheetRectanglesCentredOnTheView) {
    for (const StageCase& c : stageCases) {
        const auto stage = makeStage(c.id);
        const sf::Texture* sheet = stage->layers.front().getTexture();
        ASSERT_NE(sheet, nullptr);
        for (std::size_t i = 0; i < stage->layers.size(); ++i) {
            SCOPED_TRACE("stage " + std::to_string(c.id) + " layer " + std::to_string(i));
            const sf::RectangleShape& layer = stage->layers[i];
            const sf::IntRect rect = layer.getTextureRect();
            const sf::Vector2f size = layer.getSize();
            EXPECT_EQ(layer.getTexture(), sheet);
            EXPECT_EQ(layer.getScale(), sf::Vector2f(1.f, 1.f));
            EXPECT_EQ(layer.getOrigin(), sf::Vector2f(0.f, 0.f));
            // The left edge plus half the width is the layer's centre; the tolerance absorbs float
            // rounding in the stored positions.
            EXPECT_NEAR(layer.getPosition().x + size.x / 2, 512.f, 0.01f);
            // Equal width-to-height ratios mean a uniform scale, which opaqueAcrossView in
            // StageArtTest relies on.
            EXPECT_NEAR(size.x / size.y, static_cast<float>(rect.width) / rect.height, 1e-4f);
        }
    }
}

TEST_F(StageTest, AshgarthCrowdStripEndsAtTheFloorOfTheView) {
    // Built directly rather than through makeStage so the test can reach the sheet member and
    // check the strip draws from it.
    Ashgarth stage;
    const sf::RectangleShape& crowd = stage.layers[4];
    EXPECT_EQ(crowd.getTexture(), stage.sheet.get());
    EXPECT_EQ(crowd.getTextureRect(), sf::IntRect(1121, 32, 1037, 128));
    EXPECT_NEAR(crowd.getPosition().y + crowd.getSize().y, 821.f, 1e-3f);
    // The layers above the crowd are placed anew, 3 units lower than the backdrop.
    EXPECT_EQ(stage.layers[3].getPosition().y, -3.f);
    EXPECT_EQ(stage.layers[5].getPosition().y, 3.f);
    EXPECT_EQ(stage.layers[6].getSize(), sf::Vector2f(3018.7402f, 818.f));
}

TEST_F(StageTest, OstraHallRepeatsItsFrontLayer) {
    Ostra_Hall stage;
    // Six layers, with the last two built from the same row entry, 1160.
    ASSERT_EQ(stage.layers.size(), 6u);
    EXPECT_EQ(stage.layers[4].getTextureRect(), sf::IntRect(8, 1160, 1384, 280));
    EXPECT_EQ(stage.layers[5].getTextureRect(), stage.layers[4].getTextureRect());
    EXPECT_EQ(stage.layers[5].getPosition(), stage.layers[4].getPosition());
    EXPECT_EQ(stage.layers[5].getSize(), stage.layers[4].getSize());
}

// A round's whole scroll coming back at once: 617.7 tells a factor of two
// thirds kept in double from one rounded to float.
TEST_F(StageTest, UpdateMovesEachLayerByItsParallaxFactorOnce) {
    for (const float scroll : {15.f, 617.7f}) {
        for (const StageCase& c : stageCases) {
            // A fresh stage on each pass, so positions start from the built layout rather than the
            // previous scroll.
            const auto stage = makeStage(c.id);
            const std::vector<sf::Vector2f> before = layerPositions(*stage);
            scrollDeltaX = scroll;
            stage->update();
            EXPECT_EQ(scrollDeltaX, 0.f);
            const std::vector<sf::Vector2f> after = layerPositions(*stage);
            for (std::size_t i = 0; i < after.size(); ++i) {
                SCOPED_TRACE("scroll " + std::to_string(scroll) + " stage " + std::to_string(c.id) +
                             " layer " + std::to_string(i));
                // The expected value is computed in double and rounded once to float, and compared
                // exactly.
                EXPECT_EQ(after[i].x, static_cast<float>(before[i].x + scroll * c.factors[i]));
                EXPECT_EQ(after[i].y, before[i].y);
            }
            // A second update, after the first cleared scrollDeltaX, must leave every layer where
            // it is.
            stage->update();
            EXPECT_EQ(layerPositions(*stage), after) << "stage " << c.id;
        }
    }
}

TEST_F(StageTest, ScrollBackReturnsTheLayersToTheirStart) {
    Tharns_Keep stage;
    const std::vector<sf::Vector2f> start = layerPositions(stage);
    // Tharns Keep's half-speed layers move 60 units each way, so the round trip must land exactly
    // on the start positions.
    scrollDeltaX = -120.f;
    stage.update();
    scrollDeltaX = 120.f;
    stage.update();
    EXPECT_EQ(layerPositions(stage), start);
}

TEST_F(StageTest, CrowdCyclesThreeCellsTenUpdatesEach) {
    struct CrowdCase {
        bool cheering;
        int tops[3];
    };
    // The three tops of a row step by 136, which is the 128-pixel cell height plus an 8-pixel gap.
    const CrowdCase cases[] = {{false, {32, 168, 304}}, {true, {929, 1065, 1201}}};
    for (const CrowdCase& c : cases) {
        crowdCheering = c.cheering;
        Ashgarth stage;
        for (int update = 1; update <= 40; ++update) {
            stage.update();
            // Update n shows cell (n - 1) / 10 mod 3: updates 1 to 10 show the first cell, 11 to
            // 20 the second, 21 to 30 the third, and 31 to 40 wrap back to the first.
            const int expectedTop = c.tops[(update - 1) / 10 % 3];
            EXPECT_EQ(stage.layers[4].getTextureRect(), sf::IntRect(1121, expectedTop, 1037, 128))
                << "cheering " << c.cheering << " update " << update;
        }
    }
}

TEST_F(StageTest, CheeringSwitchesTheRowAndKeepsTheCell) {
    Ashgarth stage;
    for (int update = 0; update < 15; ++update) {
        stage.update();
    }
    crowdCheering = true;
    stage.update();
    EXPECT_EQ(stage.layers[4].getTextureRect().top, 1065);
    crowdCheering = false;
    stage.update();
    EXPECT_EQ(stage.layers[4].getTextureRect().top, 168);
}

TEST_F(StageTest, OnlyAshgarthAnimatesItsTextures) {
    for (const StageCase& c : stageCases) {
        if (c.id == StageAshgarth) {
            continue;
        }
        const auto stage = makeStage(c.id);
        const std::vector<sf::IntRect> built = layerRects(*stage);
        for (int update = 0; update < 40; ++update) {
            // Cheering turns on halfway through, to show a row switch does not touch these stages'
            // rectangles either.
            crowdCheering = update >= 20;
            stage->update();
        }
        EXPECT_EQ(layerRects(*stage), built) << "stage " << c.id;
        EXPECT_EQ(stage->animCounter, 0);
    }
}
