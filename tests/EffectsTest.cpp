/*
 * Tests the blood and special attack effects by driving them call by call and checking the texture
 * rectangle, size, scale, position and visibility they show, and how many calls each step takes.
 * Each effect owns its own copy of its sheet picture with the key colour made transparent. For
 * blood, that copy is a packed sheet, checked cell by cell through its atlas placements. Helpers
 * count calls until the next visible change, so timings are stated as call counts. EffectsTest
 * fixes the fighter limits before each test, since the special's end point is worked from them.
 */
#include "SilentSlot.hpp"
#include "fight/BloodEffect.hpp"
#include "fight/SpecialAttack.hpp"
#include "fighters/StageGeometry.hpp"
#include "graphics/PackedSheet.hpp"
#include "graphics/SharedTextures.hpp"
#include "sound/SoundBanks.hpp"

#include <SFML/Graphics/Image.hpp>
#include <gtest/gtest.h>
#include <string>
#include <type_traits>
#include <vector>

static_assert(!std::is_copy_constructible_v<BloodEffect>, "an effect owns its sheet");
static_assert(!std::is_copy_constructible_v<SpecialAttack>, "an effect owns its sheet");

namespace {

// Steps a blood run and returns the texture rectangle shown at each step,
// until the step that ends it.
std::vector<sf::IntRect> bloodRun(BloodEffect& blood, int kind) {
    // step returns true on the step that ends the run, and that step's rectangle is not recorded;
    // the guard stops a run that never ends after 100 cells.
    blood.start(kind, {10.f, 20.f});
    std::vector<sf::IntRect> shown;
    for (int guard = 0; guard < 100 && !blood.step(); ++guard) {
        shown.push_back(blood.shape.getTextureRect());
    }
    return shown;
}

// Advances until the effect shows a step (frame changes or the run ends) and
// returns how many advances it took.
int advancesToNextStep(BloodEffect& blood) {
    // A change of frame or of finished counts as a step, so the step that ends a run is counted
    // too; -1 means nothing changed within 100 advances.
    const int frame = blood.frame;
    const bool finished = blood.finished;
    for (int advances = 1; advances <= 100; ++advances) {
        blood.advance();
        if (blood.frame != frame || blood.finished != finished) {
            return advances;
        }
    }
    return -1;
}

// Pixels of the key colour in the picture, or -1 when the copy differs from
// the picture anywhere else or keeps a key pixel visible.
int keyPixelsCleared(const sf::Image& picture, const sf::Image& copy) {
    // Alpha is ignored when matching the key, so a key pixel counts whatever its alpha in the
    // picture. Any other pixel must match exactly, alpha included.
    const sf::Vector2u size = picture.getSize();
    int cleared = 0;
    for (unsigned y = 0; y < size.y; ++y) {
        for (unsigned x = 0; x < size.x; ++x) {
            const sf::Color p = picture.getPixel(x, y);
            const sf::Color c = copy.getPixel(x, y);
            const bool key = sf::Color(p.r, p.g, p.b) == sheetKeyColour;
            if (key ? c.a != 0 : c != p) {
                return -1;
            }
            cleared += key;
        }
    }
    return cleared;
}

// The same for a packed copy, over the cells it was packed with: inside each crop the page
// holds the picture's texels, and outside it the picture shows nothing.
int keyPixelsCleared(const sf::Image& picture, PackedSheet& copy,
                     const std::vector<sf::IntRect>& cells) {
    int cleared = 0;
    for (const sf::IntRect& cell : cells) {
        // Each cell must map to exactly one piece on one page; anything else gives -1.
        const AtlasPlacement* placed = copy.placementOf(cell);
        if (placed == nullptr || placed->pieces.size() != 1)
            return -1;
        const AtlasPiece& piece = placed->pieces[0];
        const sf::Image page = copy.page(piece.page).copyToImage();
        for (int y = cell.top; y < cell.top + cell.height; ++y) {
            for (int x = cell.left; x < cell.left + cell.width; ++x) {
                const sf::Color p = picture.getPixel(x, y);
                const bool key = sf::Color(p.r, p.g, p.b) == sheetKeyColour;
                // A texel sits on the page at piece.at, offset by its distance from the crop's
                // top-left; e.g. with piece.at (10, 20) and a crop at (100, 50), texel (103, 52)
                // is page pixel (13, 22).
                const sf::Vector2i at =
                    piece.at + sf::Vector2i(x, y) - sf::Vector2i(piece.shown.left, piece.shown.top);
                // Outside the crop no page texel is read: the expected value is built from the
                // picture with key alpha zeroed, so such pixels always pass, and key ones still
                // add to the count.
                const sf::Color c = placed->shown.contains(x, y)
                                        ? page.getPixel(at.x, at.y)
                                        : sf::Color(p.r, p.g, p.b, key ? 0 : p.a);
                if (key ? c.a != 0 : c != p)
                    return -1;
                cleared += key;
            }
        }
    }
    return cleared;
}

class EffectsTest : public ::testing::Test {
  protected:
    // Fixed limits before each test, since the end points in SpecialEndsWellPastEachLimit are
    // worked from 580 and -180.
    void SetUp() override {
        fighterLimitLeft = -180;
        fighterLimitRight = 580;
    }

    // Updates until the next flight or impact step; the update count, or -1.
    int updatesToNextStep() {
        // A change of position, frame or idle marks a step, so flight moves, impact cells and the
        // return to idle each count as one.
        const sf::Vector2f at = special.shape.getPosition();
        const int frame = special.frame;
        const bool wasIdle = special.idle;
        for (int updates = 1; updates <= 100; ++updates) {
            special.update();
            if (special.shape.getPosition() != at || special.frame != frame ||
                special.idle != wasIdle) {
                return updates;
            }
        }
        return -1;
    }

    SpecialAttack special;
};

} // namespace

// Five effects are made, and each writes its load line once in construction order: three blood
// lines, then two special lines.
TEST(EffectLog, EachEffectAnnouncesItsTextures) {
    testing::internal::CaptureStdout();
    {
        BloodEffect blood[3];
        SpecialAttack specials[2];
    }
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "[!] Loaded blood textures.\n[!] Loaded blood textures.\n"
              "[!] Loaded blood textures.\n[!] Loaded special attack textures.\n"
              "[!] Loaded special attack textures.\n");
}

// Two of each are made to show their sheets are not shared. The blood copy is found as a packed
// sheet the size of Menus.png; the special copy is a plain texture read back to an image. A count
// above zero means at least one key pixel was cleared.
TEST(EffectSheets, EachEffectShowsItsOwnCopyOfItsPictureWithoutTheKeyColour) {
    const BloodEffect blood[2];
    const SpecialAttack specials[2];
    EXPECT_EQ(blood[0].shape.getTexture(), blood[0].sheet.get());
    EXPECT_NE(blood[1].sheet.get(), blood[0].sheet.get());
    EXPECT_EQ(specials[0].shape.getTexture(), specials[0].sheet.get());
    EXPECT_NE(specials[1].sheet.get(), specials[0].sheet.get());

    sf::Image menus;
    ASSERT_TRUE(menus.loadFromFile("resources/Sprites/Varios/Menus.png"));
    for (const BloodEffect& splash : blood) {
        PackedSheet* copy = packedSheetOf(splash.sheet.get());
        ASSERT_NE(copy, nullptr);
        ASSERT_TRUE(copy->loaded());
        EXPECT_EQ(copy->sheetSize(), menus.getSize());
        EXPECT_GT(keyPixelsCleared(menus, *copy, bloodSheetCells()), 0);
    }
    sf::Image special;
    ASSERT_TRUE(special.loadFromFile("resources/Sprites/Personajes/Special.png"));
    const sf::Image copy = specials[0].sheet->copyToImage();
    ASSERT_EQ(copy.getSize(), special.getSize());
    EXPECT_GT(keyPixelsCleared(special, copy), 0);
}

TEST(BloodEffectTest, EachKindShowsItsCellsThenEnds) {
    struct BloodCase {
        int kind;
        std::vector<int> lefts;
        int top, width, height;
    };
    // Kind 3 shows two cells, then holds its third for the other 16 steps, 18 in all.
    std::vector<int> heldKind3 = {5609, 5658};
    heldKind3.resize(18, 5707);
    const BloodCase cases[] = {
        {0, {5406, 5467, 5528, 5589, 5650}, 360, 60, 31},
        {1, {5406, 5475, 5544, 5613, 5682, 5751}, 393, 68, 36},
        {2, {5406, 5456, 5506, 5556, 5606, 5656, 5706}, 246, 49, 64},
        {3, heldKind3, 312, 48, 46},
    };
    for (const BloodCase& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(c.kind));
        BloodEffect blood;
        const std::vector<sf::IntRect> shown = bloodRun(blood, c.kind);
        // One rectangle per step before the ending step, so the counts must match exactly.
        ASSERT_EQ(shown.size(), c.lefts.size());
        for (std::size_t n = 0; n < shown.size(); ++n) {
            EXPECT_EQ(shown[n], sf::IntRect(c.lefts[n], c.top, c.width, c.height)) << "step " << n;
        }
        EXPECT_EQ(blood.frame, 0);
        // The last cell stays on the shape after the run.
        EXPECT_EQ(blood.shape.getTextureRect(), shown.back());
    }
}

TEST(BloodEffectTest, SplashIsDrawnThreeTimesItsCell) {
    BloodEffect blood;
    blood.start(0, {100.f, 50.f});
    EXPECT_EQ(blood.shape.getGlobalBounds().width, 0.f) << "nothing before the first step";
    blood.step();
    // The kind 0 cell is 60 by 31 and is drawn three times its size, so the bounds from (100, 50)
    // are 180 by 93.
    EXPECT_EQ(blood.shape.getGlobalBounds(), sf::FloatRect(100.f, 50.f, 180.f, 93.f));

    while (!blood.step()) {
    }
    // A later run shows the last cell at the new place until its own first step.
    blood.start(3, {300.f, 400.f});
    EXPECT_EQ(blood.shape.getTextureRect(), sf::IntRect(5650, 360, 60, 31));
    EXPECT_EQ(blood.shape.getPosition(), sf::Vector2f(300.f, 400.f));
}

TEST(BloodEffectTest, AdvanceStepsEveryFifthFrame) {
    BloodEffect blood;
    blood.start(0, {0.f, 0.f});
    std::vector<int> gaps;
    while (!blood.finished && gaps.size() < 10) {
        gaps.push_back(advancesToNextStep(blood));
    }
    // Five cells shown, and the sixth step ends the run.
    EXPECT_EQ(gaps, std::vector<int>(6, 5));
    EXPECT_TRUE(blood.finished);
}

TEST(BloodEffectTest, TimerRunsWhileIdleSoTheFirstStepComesEarly) {
    struct IdleCase {
        int idleAdvances;
        int firstStepAfter;
    };
    // The timer counts while idle and wraps every five advances: after 3 idle advances the first
    // step comes 2 advances into the run, and after 5 it has wrapped, so it takes 5 again.
    const IdleCase cases[] = {{0, 5}, {1, 4}, {3, 2}, {4, 1}, {5, 5}};
    for (const IdleCase& c : cases) {
        BloodEffect blood;
        for (int i = 0; i < c.idleAdvances; ++i) {
            blood.advance();
        }
        EXPECT_EQ(blood.frame, 0);
        blood.start(1, {0.f, 0.f});
        EXPECT_EQ(advancesToNextStep(blood), c.firstStepAfter) << c.idleAdvances << " idle";
    }
}

// A kind with no cells ends on its first step and never gives the shape a size.
TEST(BloodEffectTest, KindWithoutCellsEndsAtOnce) {
    BloodEffect blood;
    blood.start(4, {0.f, 0.f});
    EXPECT_TRUE(blood.step());
    EXPECT_EQ(blood.frame, 0);
    EXPECT_EQ(blood.shape.getSize(), sf::Vector2f(0.f, 0.f));
}

// With no launch, 50 updates leave both timers at zero and the effect hidden.
TEST_F(EffectsTest, IdleSpecialDoesNothing) {
    for (int i = 0; i < 50; ++i) {
        special.update();
    }
    EXPECT_TRUE(special.idle);
    EXPECT_FALSE(special.visible);
    EXPECT_EQ(special.launchTimer, 0.f);
    EXPECT_EQ(special.stepTimer, 0.f);
}

// Updates are counted from 1, the update of the launch frame. A flight cut
// short by a fight start leaves its step timer, which the next launch keeps.
TEST_F(EffectsTest, LaunchDelayAndSoundByKind) {
    struct LaunchCase {
        int kind;
        SoundBankId bank;
        int soundUpdate;
        int firstStepUpdate;
        float leftoverStepTimer;
    };
    // Kind 2 sounds on update 4 and shows on 17. A leftover step timer of 0.025 brings the show
    // one update earlier, and 0.05 brings kind 3 two updates earlier, from 31 to 29.
    const LaunchCase cases[] = {
        {0, BankTavoRenn, 18, 41, 0.f},   {2, BankMirel, 4, 17, 0.f},
        {3, BankTavoRenn, 18, 31, 0.f},   {2, BankMirel, 4, 16, 0.025f},
        {3, BankTavoRenn, 18, 29, 0.05f},
    };
    for (const LaunchCase& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(c.kind) + " leftover " +
                     std::to_string(c.leftoverStepTimer));
        SpecialAttack fresh;
        fresh.stepTimer = c.leftoverStepTimer;
        // isPlaying is polled after each update and the sound is then stopped, so each play shows
        // up as its own entry; exactly one is expected.
        SilentSlot launchSound(c.bank, VoiceSpecialLaunch, 5.f);
        fresh.launch(c.kind, {100.f, 300.f}, true);
        std::vector<int> soundUpdates;
        int firstVisible = -1;
        for (int update = 1; update <= 60; ++update) {
            fresh.update();
            if (launchSound.isPlaying()) {
                soundUpdates.push_back(update);
                launchSound.sound().stop();
            }
            if (fresh.visible && firstVisible < 0) {
                firstVisible = update;
            }
        }
        EXPECT_EQ(soundUpdates, std::vector<int>{c.soundUpdate});
        EXPECT_EQ(firstVisible, c.firstStepUpdate);
    }
}

TEST_F(EffectsTest, FlightStepsEveryThirdUpdateWithItsCells) {
    struct FlightCase {
        int kind;
        bool facingRight;
        float stepX;
        sf::IntRect cells[3];
    };
    // Facing left mirrors each cell: the left moves to the right edge and the width is negated,
    // e.g. {3, 57, 68, 11} becomes {71, 57, -68, 11}. Kind 0 cycles its cells 0, 1, 0, while kind
    // 2 keeps one cell.
    const FlightCase cases[] = {
        {0, true, 50.f, {{3, 57, 68, 11}, {72, 57, 68, 11}, {3, 57, 68, 11}}},
        {0, false, -50.f, {{71, 57, -68, 11}, {140, 57, -68, 11}, {71, 57, -68, 11}}},
        {2, true, 50.f, {{2, 454, 41, 35}, {2, 454, 41, 35}, {2, 454, 41, 35}}},
        {3, false, -50.f, {{67, 618, -64, 19}, {133, 618, -64, 19}, {67, 618, -64, 19}}},
    };
    for (const FlightCase& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(c.kind) + " right " + std::to_string(c.facingRight));
        SpecialAttack fresh;
        fresh.launch(c.kind, {200.f, 300.f}, c.facingRight);
        // Updates until the first flight step; the launch timer bound ends the loop if the effect
        // never shows.
        while (!fresh.visible && fresh.launchTimer < 1.f) {
            fresh.update();
        }
        for (int step = 0; step < 3; ++step) {
            // The cell stays the same for two updates, and the third update moves the shape 50
            // units and changes the cell.
            if (step > 0) {
                fresh.update();
                fresh.update();
                EXPECT_EQ(fresh.shape.getTextureRect(), c.cells[step - 1]) << "between steps";
                fresh.update();
            }
            EXPECT_EQ(fresh.shape.getPosition(), sf::Vector2f(200.f + c.stepX * (step + 1), 300.f));
            EXPECT_EQ(fresh.shape.getTextureRect(), c.cells[step]) << "step " << step;
            EXPECT_EQ(fresh.shape.getScale(), sf::Vector2f(3.f, 3.f));
            EXPECT_TRUE(fresh.visible);
        }
        const sf::IntRect cell = c.cells[0];
        // The size is the unmirrored cell, e.g. 68 by 11, with the scale of 3 applied on top.
        EXPECT_EQ(fresh.shape.getSize(),
                  sf::Vector2f(static_cast<float>(std::abs(cell.width)), cell.height));
    }
}

// Struck after two flight steps, when the flight cells have come round to 0.
TEST_F(EffectsTest, ImpactPlaysEachCellOnceAboveTheLaunchLine) {
    struct ImpactCase {
        int kind;
        bool facingRight;
        sf::Vector2f cell;
        int top;
        std::vector<int> lefts;
    };
    // Facing left, the cells start one cell width later with the width negated: 183 is 135 plus
    // 48.
    const ImpactCase cases[] = {
        {0, true, {65.f, 87.f}, 12, {142, 209, 276, 343, 410, 477}},
        {2, true, {43.f, 129.f}, 400, {47, 92, 137, 182}},
        {3, true, {48.f, 86.f}, 584, {135, 185, 235, 285}},
        {3, false, {48.f, 86.f}, 584, {183, 233, 283, 333}},
    };
    for (const ImpactCase& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(c.kind) + " right " + std::to_string(c.facingRight));
        special.launch(c.kind, {300.f, 400.f}, c.facingRight);
        // Two flight steps bring frame back to 0 before the strike.
        ASSERT_GT(updatesToNextStep(), 0);
        ASSERT_GT(updatesToNextStep(), 0);
        ASSERT_EQ(special.frame, 0);
        special.strike();
        const float x = special.shape.getPosition().x;
        const int width = c.facingRight ? static_cast<int>(c.cell.x) : -static_cast<int>(c.cell.x);
        for (const int left : c.lefts) {
            ASSERT_GT(updatesToNextStep(), 0);
            EXPECT_EQ(special.shape.getTextureRect(),
                      sf::IntRect(left, c.top, width, static_cast<int>(c.cell.y)));
            EXPECT_EQ(special.shape.getSize(), c.cell);
            EXPECT_EQ(special.shape.getScale(), sf::Vector2f(3.f, 3.f));
            // Impact is drawn at y 250, which is 150 above the launch y of 400, whatever x the
            // flight reached.
            EXPECT_EQ(special.shape.getPosition(), sf::Vector2f(x, 250.f));
            EXPECT_TRUE(special.visible);
        }
        // One more step after the last cell returns the effect to idle and hidden.
        ASSERT_GT(updatesToNextStep(), 0);
        EXPECT_TRUE(special.idle);
        EXPECT_FALSE(special.visible);
    }
}

// Right: done once x reaches limit + 250 = 830. Left: once x minus the cell
// width falls to limit - 250 = -430.
TEST_F(EffectsTest, SpecialEndsWellPastEachLimit) {
    struct LimitCase {
        float launchX;
        bool facingRight;
        int visibleSteps;
    };
    // Launch points one unit apart on either side of each threshold differ by one visible step.
    const LimitCase cases[] = {
        {780.f, true, 1},
        {779.f, true, 2},
        {-312.f, false, 1},
        {-311.f, false, 2},
    };
    for (const LimitCase& c : cases) {
        SCOPED_TRACE("launch x " + std::to_string(c.launchX));
        special.launch(0, {c.launchX, 300.f}, c.facingRight);
        int visibleSteps = 0;
        while (updatesToNextStep() > 0 && !special.idle) {
            ASSERT_TRUE(special.visible);
            ++visibleSteps;
        }
        EXPECT_EQ(visibleSteps, c.visibleSteps);
        EXPECT_TRUE(special.idle);
        EXPECT_FALSE(special.visible);
        EXPECT_EQ(special.frame, 0);
    }
}

TEST_F(EffectsTest, StrikeOnTheFirstStepPlaysImpactFromCellOne) {
    struct StrikeCase {
        bool facingRight;
        float firstStepX;
        int mirroredShift; // added to the left, with the width negated
    };
    // Facing left, the first step moves from 100 to 50, and the mirrored impact cells shift their
    // left by 65, the impact cell width.
    const StrikeCase cases[] = {{true, 150.f, 0}, {false, 50.f, 65}};
    for (const StrikeCase& c : cases) {
        SCOPED_TRACE(c.facingRight ? "facing right" : "facing left");
        special.launch(0, {100.f, 300.f}, c.facingRight);
        ASSERT_GT(updatesToNextStep(), 0);
        ASSERT_EQ(special.frame, 1);

        special.strike();
        EXPECT_TRUE(special.impact);
        // The strike moves the shape by 5 right and 5 up from the first step's place; a second
        // strike leaves it there.
        EXPECT_EQ(special.shape.getPosition(), sf::Vector2f(c.firstStepX + 5.f, 295.f));
        special.strike();
        EXPECT_EQ(special.shape.getPosition(), sf::Vector2f(c.firstStepX + 5.f, 295.f));

        const int width = c.mirroredShift ? -65 : 65;
        for (int cell = 1; cell <= 5; ++cell) {
            ASSERT_GT(updatesToNextStep(), 0);
            // Impact cells are 67 apart from 142, and this run starts at cell 1 because the flight
            // was on frame 1, so the first cell is at 209.
            EXPECT_EQ(special.shape.getTextureRect(),
                      sf::IntRect(142 + 67 * cell + c.mirroredShift, 12, width, 87))
                << "cell " << cell;
            // Impact y is 150, which is 150 above the launch y of 300.
            EXPECT_EQ(special.shape.getPosition(), sf::Vector2f(c.firstStepX + 5.f, 150.f));
            EXPECT_TRUE(special.visible);
        }
        updatesToNextStep();
        EXPECT_TRUE(special.idle);
        EXPECT_FALSE(special.visible);
        EXPECT_TRUE(special.impact) << "kept while idle until the next launch";
        EXPECT_EQ(special.frame, 0);
    }
    // A new launch clears impact.
    special.launch(2, {0.f, 0.f}, true);
    EXPECT_FALSE(special.impact);
}
