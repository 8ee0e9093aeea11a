/*
 * Checks that cutting each stage layer to a clip rectangle changes no pixel of the frame.
 * measureCell is first tested on small hand-made alpha sheets. The fight is then rendered twice
 * into the same window, once through fight().draw, which applies the clips, and once by drawing
 * every drawList entry whole, and the two screenshots are compared pixel by pixel. This is
 * repeated across stages, camera views, layer shifts and fighter moves. The last tests check that
 * layerClips returns one rectangle per layer inside the window, cuts away a large share of the
 * area, and falls back to the whole port for a layer it cannot judge.
 */
#include "tests/FightHarness.hpp"

#include "fight/CharacterTable.hpp"
#include "fight/stages/CellAlpha.hpp"
#include "fight/stages/LayerClipping.hpp"
#include "fight/stages/StageId.hpp"
#include "graphics/Drawing.hpp"
#include "graphics/View.hpp"
#include "sound/Settings.hpp"

#include <SFML/Graphics.hpp>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// A 6 by 6 sheet from rows of alpha codes: '.' 0, 'h' 128, 'x' 254, '#' 255.
sf::Image sheetOf(const std::vector<std::string>& rows) {
    sf::Image sheet;
    // The width comes from the first row and the height from the row count, so rows must be
    // non-empty and every row as long as the first.
    sheet.create(static_cast<unsigned>(rows[0].size()), static_cast<unsigned>(rows.size()));
    for (std::size_t y = 0; y < rows.size(); ++y)
        for (std::size_t x = 0; x < rows[y].size(); ++x) {
            const char code = rows[y][x];
            // Only alpha varies; the colour is fixed. Any character other than the four codes
            // gives alpha 0.
            const sf::Uint8 a = code == '#' ? 255 : code == 'x' ? 254 : code == 'h' ? 128 : 0;
            sheet.setPixel(static_cast<unsigned>(x), static_cast<unsigned>(y),
                           sf::Color(10, 20, 30, a));
        }
    return sheet;
}

// One expected result of measureCell. shown is relative to the cell's top left and may reach one
// texel past each side. opaqueTop and opaqueBottom bound a half-open run of cell rows.
struct CellCase {
    const char* name;
    std::vector<std::string> sheet;
    sf::IntRect cell;
    sf::IntRect shown;
    int opaqueTop;
    int opaqueBottom;
};

// Worked case, the third entry: of the cell rows, relative row 0 is fully '#' and row 1 holds an
// 'x'. Rows 2 and 3 are full, so the longest run is [2, 4), not row 0 alone. The 'h' one row below
// the cell stretches shown to 5 rows.
const CellCase cellCases[] = {
    {"all transparent",
     {"......", "......", "......", "......", "......", "......"},
     {1, 1, 4, 4},
     {},
     0,
     0},
    {"a texel just outside the cell counts as shown",
     {"......", "......", "......", "......", "......", ".....h"},
     {1, 1, 4, 4},
     {4, 4, 1, 1},
     0,
     0},
    {"the longest fully opaque run, a 254 breaking one",
     {"......", ".####.", ".#x##.", ".####.", ".####.", ".h...."},
     {1, 1, 4, 4},
     {0, 0, 4, 5},
     2,
     4},
    {"opaque texels outside the cell do not make a row opaque",
     {"######", "#h..h#", "######", "#....#", "######", "######"},
     {1, 1, 4, 3},
     {-1, -1, 6, 5},
     1,
     2},
    {"a cell past the sheet's edge is shown everywhere, opaque nowhere",
     {"######", "######", "######", "######", "######", "######"},
     {4, 4, 4, 4},
     {-1, -1, 6, 6},
     0,
     0},
};

TEST(CellAlphaTest, MeasuresShownTexelsAndTheOpaqueRun) {
    for (const CellCase& c : cellCases) {
        SCOPED_TRACE(c.name);
        const CellAlpha alpha = measureCell(sheetOf(c.sheet), c.cell);
        EXPECT_EQ(alpha.cell, c.cell);
        EXPECT_EQ(alpha.shown, c.shown);
        // Only the run's length is compared, because an empty run may sit at any row. Its top is
        // checked just when the run is non-empty.
        EXPECT_EQ(alpha.opaqueBottom - alpha.opaqueTop, c.opaqueBottom - c.opaqueTop);
        if (c.opaqueBottom > c.opaqueTop) {
            EXPECT_EQ(alpha.opaqueTop, c.opaqueTop);
        }
    }
}

std::size_t differingPixels(const sf::Image& a, const sf::Image& b) {
    // Counts RGBA groups of four bytes over a's size, so b must be at least as large as a.
    const std::size_t bytes = static_cast<std::size_t>(a.getSize().x) * a.getSize().y * 4;
    std::size_t count = 0;
    for (std::size_t i = 0; i < bytes; i += 4)
        count += std::equal(a.getPixelsPtr() + i, a.getPixelsPtr() + i + 4, b.getPixelsPtr() + i)
                     ? 0
                     : 1;
    return count;
}

// How the camera can look at the fight: at rest, in both halves of a shake, and
// letterboxed or pillarboxed in a window of another shape.
struct ViewCase {
    // The window's size; its shape decides whether computeLetterboxView adds bands.
    const char* name;
    sf::Vector2u window;
    // Added to the view's centre after letterboxing, imitating a shake offset.
    sf::Vector2f centreShift;
};

// 1000 by 900 is narrower than 4:3 and gets bands above and below; 1300 by 700 is wider and gets
// bands at the sides.
const ViewCase viewCases[] = {
    {"at rest", {1024, 768}, {0.f, 0.f}},      {"shaken up", {1024, 768}, {0.f, 5.f}},
    {"shaken down", {1024, 768}, {0.f, -5.f}}, {"letterboxed", {1000, 900}, {0.f, 0.f}},
    {"pillarboxed", {1300, 700}, {0.f, 5.f}},
};

// Layer moves the fight never makes on its own, fractions and vertical ones
// included, so that the layers' edges fall everywhere between pixels.
const sf::Vector2f layerShifts[] = {{0.f, 0.f},       {0.37f, 0.61f}, {-300.5f, 0.f},
                                    {250.25f, 40.8f}, {0.f, -120.3f}, {13.7f, 200.9f}};

class LayerClippingTest : public FightTest {
  protected:
    // The frame as the fight draws it, or with every drawing of its draw list whole.
    sf::Image frame(sf::RenderWindow& window, bool clipped) {
        // The same grey clear in both renderings means uncovered areas match whatever each path
        // leaves out.
        window.clear(sf::Color(99, 99, 99));
        if (clipped) {
            fight().draw(window);
        } else {
            for (const sf::RectangleShape* drawable : fight().drawList())
                drawOnScreen(window, *drawable);
        }
        // The window's contents are copied into a texture and then read back as an image for
        // comparison.
        sf::Texture shot;
        shot.create(window.getSize().x, window.getSize().y);
        shot.update(window);
        return shot.copyToImage();
    }

    void expectSameFrames(sf::RenderWindow& window) {
        const sf::Image whole = frame(window, false);
        const sf::Image clipped = frame(window, true);
        // Any differing pixel means a clip removed something that was visible.
        EXPECT_EQ(differingPixels(whole, clipped), 0u);
    }
};

TEST_F(LayerClippingTest, EveryStageDrawsTheSamePixelsCut) {
    for (const ViewCase& v : viewCases) {
        SCOPED_TRACE(v.name);
        sf::RenderWindow window(sf::VideoMode(v.window.x, v.window.y), "layers");
        for (int stage = 0; stage < StageCount; ++stage) {
            SCOPED_TRACE(stage);
            // Each stage starts a fresh fight, so layer positions from the previous stage do not
            // carry over.
            startFight(CharTavoRenn, CharVantrix, stage, true);
            const sf::View camera = cameraView;
            // The letterbox view is built from cameraView for this window's size, then shifted
            // like a shake.
            sf::View view = computeLetterboxView(camera, v.window.x, v.window.y);
            view.move(v.centreShift);
            window.setView(view);
            // The shifts accumulate: layers are never reset between them, and 13 frames of
            // fighting run in between.
            for (const sf::Vector2f shift : layerShifts) {
                SCOPED_TRACE(testing::Message() << shift.x << "," << shift.y);
                // Farther layers move less, as they do when the fight scrolls.
                for (std::size_t i = 0; i < fight().stage->layers.size(); ++i)
                    fight().stage->layers[i].move(shift * ((i % 3 + 1) / 3.f));
                expectSameFrames(window);
                // The crowd steps, the round starts, and the fighters move.
                heldKeys = {p1ForwardKey, p2JumpKey};
                runFrames(13);
            }
            // Cleared so that no key stays held into the next stage's fight.
            heldKeys.clear();
        }
    }
}

// Player 1's keys in turn, twelve frames each, against the computer.
TEST_F(LayerClippingTest, FightersDrawTheSamePixelsCut) {
    const int keys[] = {p1ForwardKey, p1PunchKey,  p1JumpKey,  p1KickKey,
                        p1BackKey,    p1CrouchKey, p1BlockKey, p1MultiPunchKey};
    const int characters[] = {CharTavoRenn, CharVantrix, CharMirelVasque, CharDorsanPell};
    sf::RenderWindow window(sf::VideoMode(1024, 768), "fighters");
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(characters[i]);
        // The opponent is the next character in the list, wrapping from the last back to the
        // first.
        startFight(characters[i], characters[(i + 1) % 4], StageVelDrog, false);
        // The window is already 1024 by 768, so the camera view is used without letterboxing.
        window.setView(cameraView);
        for (int step = 0; step < 40; ++step) {
            heldKeys = {keys[step / 2 % 8]};
            runFrames(6);
            expectSameFrames(window);
        }
    }
    heldKeys.clear();
}

// The frames above would match as well if nothing were cut.
TEST_F(LayerClippingTest, ClipsCutMostOfTheStagesAway) {
    sf::RenderWindow window(sf::VideoMode(1024, 768), "layers");
    const sf::IntRect port(0, 0, 1024, 768);
    long clipped = 0;
    long whole = 0;
    for (int stage = 0; stage < StageCount; ++stage) {
        SCOPED_TRACE(stage);
        startFight(CharTavoRenn, CharVantrix, stage, true);
        window.setView(cameraView);
        // Computed for the current camera view and window; the test then checks each clip lies
        // wholly in the port.
        const std::vector<sf::IntRect> clips = layerClips(*fight().stage, window);
        ASSERT_EQ(clips.size(), fight().stage->layers.size());
        for (const sf::IntRect& clip : clips) {
            sf::IntRect inside;
            // An empty clip may lie anywhere. Any other clip must intersect the port in exactly
            // itself.
            EXPECT_TRUE(clip.width == 0 || clip.height == 0 ||
                        (clip.intersects(port, inside) && inside == clip));
            // The product is taken in long, since it is summed over every layer of every stage.
            clipped += static_cast<long>(clip.width) * clip.height;
        }
        // Both totals run across all stages so far, so the Ashgarth bound below covers every stage
        // up to it, not that stage alone.
        whole += port.width * port.height * static_cast<long>(clips.size());
        // The stage with the most layers to blend, the crowd's among them.
        if (stage == StageAshgarth) {
            EXPECT_LT(clipped, whole * 4 / 10);
        }
    }
    // Over all stages together, clips must cover under 60% of the full-port area.
    EXPECT_LT(clipped, whole * 6 / 10);
}

// A layer the cut cannot judge is drawn whole, and the layers under it are cut as before.
TEST_F(LayerClippingTest, UnmeasuredOrOutlinedLayersAreNotCut) {
    sf::RenderWindow window(sf::VideoMode(1024, 768), "layers");
    startFight(CharTavoRenn, CharVantrix, StageAshgarth, true);
    window.setView(cameraView);
    sf::RectangleShape& top = fight().stage->layers.back();
    const sf::IntRect port(0, 0, 1024, 768);
    const std::vector<sf::IntRect> measured = layerClips(*fight().stage, window);
    // Precondition: the top layer is actually cut while its texture rect is the measured one.
    ASSERT_NE(measured.back(), port);
    const sf::IntRect cell = top.getTextureRect();
    // Shifting the cell by one texel leaves layerClips without a measurement for that rect.
    top.setTextureRect({cell.left + 1, cell.top, cell.width, cell.height});
    std::vector<sf::IntRect> clips = layerClips(*fight().stage, window);
    // The unjudged top layer gets the whole port, and the bottom layer's clip stays as it was
    // measured.
    EXPECT_EQ(clips.back(), port);
    EXPECT_EQ(clips.front(), measured.front());
    // The rect is restored first, so only the outline is left to stop the cut.
    top.setTextureRect(cell);
    top.setOutlineThickness(1.f);
    clips = layerClips(*fight().stage, window);
    EXPECT_EQ(clips.back(), port);
    EXPECT_EQ(clips.front(), measured.front());
    // The frame drawn with these fallbacks must still match the whole drawing.
    expectSameFrames(window);
}

} // namespace
