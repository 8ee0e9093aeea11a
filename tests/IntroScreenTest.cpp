/*
 * Checks the intro screen's timeline, music cues, biography animation and layout by running it
 * against two sheets built in memory. Every card on the menus sheet and every biography piece is
 * filled with its own flat colour, so a sampled pixel tells which cut was drawn. SetUpTestSuite
 * builds both textures once and the fixture owns them until TearDownTestSuite deletes them. Each
 * test gets its own 64x48 render target whose view maps a 1024x768 space onto it. Tests pass
 * absolute times in seconds to IntroScreen::update, then read sampled pixels or the screen's
 * public members.
 */
#include "frontend/IntroScreen.hpp"

#include "SilentSlot.hpp"

#include <SFML/Graphics.hpp>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Left edge of one card on the menus sheet and the colour painted over it.
struct Card {
    int left;
    sf::Color colour;
};

// Each card of the menus sheet painted in its own colour, so a frame's pixels
// tell which card it shows.
const Card cards[] = {
    {1890, {200, 0, 0}},   {2320, {0, 200, 0}},   {2738, {0, 0, 200}},
    {3162, {200, 200, 0}}, {3586, {0, 200, 200}},
};
// These colours differ from each other, from the grey sheet and from the magenta clear colour, so
// each sampled pixel names a single source.
const sf::Color bioBackgroundColour(90, 30, 160);
const sf::Color nameColour(250, 120, 0);
const sf::Color portraitColour(0, 120, 250);
const sf::Color panelColour(120, 250, 120);
const sf::Color sheetGrey(40, 40, 40);

// Linear search by left edge; a left that is not in the table gives Transparent.
sf::Color cardColour(int left) {
    for (const Card& card : cards) {
        if (card.left == left)
            return card.colour;
    }
    return sf::Color::Transparent;
}

// Fills the half-open rectangle, so width and height are pixel counts. The rectangle must lie
// inside the image.
void paint(sf::Image& image, const sf::IntRect& rect, sf::Color colour) {
    for (int y = rect.top; y < rect.top + rect.height; ++y)
        for (int x = rect.left; x < rect.left + rect.width; ++x)
            image.setPixel(x, y, colour);
}

std::unique_ptr<sf::Texture> textureOf(const sf::Image& image) {
    auto texture = std::make_unique<sf::Texture>();
    texture->loadFromImage(image);
    return texture;
}

// One row of the biographies sheet. firstRowEnd is the last step still on the first portrait row,
// and stepCount is the step the animation stops on.
struct BiographyCase {
    int portraitTop;
    int nameTop;
    int panelLeft;
    int panelTop;
    int firstRowEnd;
    int stepCount;
};

// The table's size is tied to biographyCount, so the header's count and these rows must agree.
const BiographyCase biographies[biographyCount] = {
    {32, 8, 8, 1770, 8, 17},      {244, 218, 305, 1770, 10, 21}, {456, 430, 602, 1770, 10, 20},
    {664, 640, 8, 1862, 9, 18},   {872, 848, 305, 1862, 9, 19},  {1080, 1056, 602, 1862, 8, 16},
    {1288, 1264, 8, 1954, 6, 12},
};

// The portrait cell after `steps` animation steps of one biography.
sf::IntRect expectedPortraitCell(const BiographyCase& bio, int steps) {
    // Cells are 108x82 on a 112-pixel pitch, and the second row sits 86 lower. For biography 0
    // (firstRowEnd 8), step 8 gives left 906, top 32, and step 9 wraps to left 10, top 118.
    if (steps <= bio.firstRowEnd)
        return {10 + 112 * steps, bio.portraitTop, 108, 82};
    return {10 + 112 * (steps - bio.firstRowEnd - 1), bio.portraitTop + 86, 108, 82};
}

class IntroScreenTest : public ::testing::Test {
  protected:
    // Cards are 390x250 at y 1551, which fits inside the 1810-high sheet.
    static void SetUpTestSuite() {
        sf::Image menus;
        menus.create(3990, 1810, sheetGrey);
        for (const Card& card : cards)
            paint(menus, {card.left, 1551, 390, 250}, card.colour);
        // release hands ownership to the static raw pointer; TearDownTestSuite deletes it.
        menusSheet = textureOf(menus).release();
        sf::Image bios;
        bios.create(1300, 2050, sheetGrey);
        // Same rectangle as the biography background cut checked in
        // BiographyPiecesStandWhereTheNameStripCentreMovesThem.
        paint(bios, {12, 1504, 390, 250}, bioBackgroundColour);
        for (const BiographyCase& bio : biographies) {
            paint(bios, {8, bio.nameTop, 133, 18}, nameColour);
            // 1228x168 covers both portrait rows. With firstRowEnd 10, the widest cell ends at
            // 10+112*10+108 = 1238 = 10+1228, and 82+86 = 168.
            paint(bios, {10, bio.portraitTop, 1228, 168}, portraitColour);
            paint(bios, {bio.panelLeft, bio.panelTop, 289, 84}, panelColour);
        }
        biosSheet = textureOf(bios).release();
    }
    static void TearDownTestSuite() {
        delete menusSheet;
        delete biosSheet;
    }

    void SetUp() override {
        // ASSERT here stops the test if the render texture can't be created.
        ASSERT_TRUE(target.create(64, 48));
        // Each target pixel spans 16 view units, so pixel (2,2) covers view x and y from 32 to 48.
        target.setView(sf::View(sf::FloatRect(0.f, 0.f, 1024.f, 768.f)));
    }

    // Runs one intro frame and returns the colour near the top-left corner,
    // which no biography piece covers.
    sf::Color frameColour(IntroScreen& intro, float t, bool& over) {
        // Magenta marks anything left undrawn, so a missing background fails every expected
        // colour.
        target.clear(sf::Color::Magenta);
        over = intro.update(target, t);
        target.display();
        return target.getTexture().copyToImage().getPixel(2, 2);
    }

    // Shared by all tests; each IntroScreen gets these pointers.
    static sf::Texture* menusSheet;
    static sf::Texture* biosSheet;
    sf::RenderTexture target;
};

sf::Texture* IntroScreenTest::menusSheet = nullptr;
sf::Texture* IntroScreenTest::biosSheet = nullptr;

} // namespace

// Each phase bound is sampled at its value and 0.001 later. At the bound itself the earlier phase
// still shows. Past 40, update returns true while still drawing the last card.
TEST_F(IntroScreenTest, EachTimeBoundIsExclusiveBelowAndInclusiveAbove) {
    struct TimeCase {
        float t;
        sf::Color shown;
        bool over;
    };
    const TimeCase timeline[] = {
        {0.001f, cardColour(1890), false},     {4.f, cardColour(1890), false},
        {4.001f, cardColour(2320), false},     {12.f, cardColour(2320), false},
        {12.001f, bioBackgroundColour, false}, {23.f, bioBackgroundColour, false},
        {23.001f, sf::Color::Black, false},    {24.f, sf::Color::Black, false},
        {24.001f, cardColour(2738), false},    {25.f, cardColour(2738), false},
        {25.001f, cardColour(3162), false},    {26.f, cardColour(3162), false},
        {26.001f, cardColour(3586), false},    {40.f, cardColour(3586), false},
        {40.001f, cardColour(3586), true},
    };
    const SilentSlot presents(BankMusicCues, CuePresents, 1.f);
    const SilentSlot startIntro(BankMusicCues, CueStartIntro, 1.f);
    // One screen sees the times in increasing order.
    IntroScreen intro(menusSheet, biosSheet);
    for (const TimeCase& c : timeline) {
        SCOPED_TRACE(testing::Message() << "t = " << c.t);
        bool over = false;
        const sf::Color shown = frameColour(intro, c.t, over);
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(over, c.over);
    }
}

// Both sounds are stopped before every update, so isPlaying reports only what that frame started.
TEST_F(IntroScreenTest, EachCueSoundsAtMostOnce) {
    const SilentSlot presents(BankMusicCues, CuePresents, 5.f);
    const SilentSlot startIntro(BankMusicCues, CueStartIntro, 5.f);
    // The global volumes are saved and restored. No ASSERT appears in this test, so the restore is
    // reached even after an EXPECT fails.
    const float musicVolume = soundBanks.musicVolume;
    const float effectsVolume = soundBanks.effectsVolume;
    soundBanks.musicVolume = 40.f;
    // Different values let the volume check tell music volume from effects volume.
    soundBanks.effectsVolume = 80.f;
    IntroScreen intro(menusSheet, biosSheet);
    struct CueCase {
        float t;
        bool presentsPlays;
        bool startIntroPlays;
    };
    const CueCase frames[] = {
        {0.01f, true, false}, {2.f, false, false},  {4.f, false, false},  {4.01f, false, true},
        {8.f, false, false},  {12.f, false, false}, {20.f, false, false}, {30.f, false, false},
    };
    for (const CueCase& c : frames) {
        SCOPED_TRACE(testing::Message() << "t = " << c.t);
        presents.sound().stop();
        startIntro.sound().stop();
        intro.update(target, c.t);
        EXPECT_EQ(presents.isPlaying(), c.presentsPlays);
        EXPECT_EQ(startIntro.isPlaying(), c.startIntroPlays);
    }
    EXPECT_TRUE(intro.presentsCuePlayed);
    EXPECT_TRUE(intro.startIntroCuePlayed);
    // Cues are music: they sound at the music volume.
    EXPECT_FLOAT_EQ(presents.sound().getVolume(), 40.f);
    EXPECT_FLOAT_EQ(startIntro.sound().getVolume(), 40.f);
    soundBanks.musicVolume = musicVolume;
    soundBanks.effectsVolume = effectsVolume;
}

TEST_F(IntroScreenTest, EveryBiographyWalksItsPortraitCells) {
    for (int index = 0; index < biographyCount; ++index) {
        SCOPED_TRACE(testing::Message() << "biography " << index);
        const BiographyCase& bio = biographies[index];
        // Confirms the header's per-biography tables match this test's rows before walking the
        // cells.
        EXPECT_EQ(bioFirstRowEnd[index], bio.firstRowEnd);
        EXPECT_EQ(bioStepCount[index], bio.stepCount);
        IntroScreen intro(menusSheet, biosSheet);
        intro.selectBiography(index);
        EXPECT_EQ(intro.nameRect, sf::IntRect(8, bio.nameTop, 133, 18));
        EXPECT_EQ(intro.panelRect, sf::IntRect(bio.panelLeft, bio.panelTop, 289, 84));
        // Steady frames 0.11 s apart: one step each, up to the last cell.
        for (int frame = 1; frame <= bio.stepCount + 5; ++frame) {
            // Frames start at 12.01 and are 0.11 apart. For biography 6 (stepCount 12), frames 13
            // to 17 must stay on step 12.
            intro.update(target, 12.01f + 0.11f * (frame - 1));
            const int steps = std::min(frame, bio.stepCount);
            ASSERT_EQ(intro.bioFrame, steps) << "frame " << frame;
            ASSERT_EQ(intro.portrait.getTextureRect(), expectedPortraitCell(bio, steps))
                << "frame " << frame;
        }
    }
}

TEST_F(IntroScreenTest, PortraitStepsAtMostOncePerFrameAndOnlyAfterATenthOfASecond) {
    IntroScreen intro(menusSheet, biosSheet);
    // Fixes the biography that the constructor would otherwise choose itself.
    intro.selectBiography(0);
    struct StepCase {
        float t;
        int bioFrame;
    };
    // 12.149 is 0.099 after the step at 12.05, so no step happens; 12.16 is 0.11 after it, so one
    // step happens. The gap from 12.16 to 15.5 still gives a single step.
    const StepCase frames[] = {
        {12.05f, 1}, {12.1f, 1}, {12.149f, 1}, {12.16f, 2}, {15.5f, 3}, {15.55f, 3}, {15.7f, 4},
    };
    for (const StepCase& c : frames) {
        intro.update(target, c.t);
        EXPECT_EQ(intro.bioFrame, c.bioFrame) << "t = " << c.t;
    }
}

TEST_F(IntroScreenTest, BiographyPiecesStandWhereTheNameStripCentreMovesThem) {
    struct PieceCase {
        const sf::RectangleShape& shape;
        sf::Vector2f topLeft;
        sf::Vector2f size;
    };
    IntroScreen intro(menusSheet, biosSheet);
    // The name strip's centre x is 329.14285 + 365.71429/2 = 512, the middle of the view.
    intro.update(target, 15.f);
    const PieceCase pieces[] = {
        {intro.nameStrip, {329.14285f, 71.31429f}, {365.71429f, 76.8f}},
        {intro.portrait, {386.03177f, 194.32728f}, {276.75674f, 247.74193f}},
        {intro.panel, {158.47619f, 473.6f}, {731.42859f, 274.28571f}},
    };
    for (const PieceCase& piece : pieces) {
        // The shape's local origin mapped through its transform gives its drawn top-left, whatever
        // origin, position or scale set it.
        const sf::Vector2f corner = piece.shape.getTransform().transformPoint(0.f, 0.f);
        EXPECT_NEAR(corner.x, piece.topLeft.x, 0.01f);
        EXPECT_NEAR(corner.y, piece.topLeft.y, 0.01f);
        EXPECT_EQ(piece.shape.getSize(), piece.size);
        EXPECT_EQ(piece.shape.getTexture(), biosSheet);
    }
    EXPECT_EQ(intro.bioBackground.getTextureRect(), sf::IntRect(12, 1504, 390, 250));
}

// The background goes first and each piece shows its own cut where it stands.
TEST_F(IntroScreenTest, BiographyFrameShowsEachPieceOverTheBackground) {
    struct PixelCase {
        sf::Vector2f viewPoint;
        sf::Color colour;
    };
    // Sample points lie inside the name strip (y 71 to 148), the portrait (y 194 to 442) and the
    // panel (y 473 to 748). Points (40, 40) and (950, 300) fall outside every piece.
    const PixelCase pixels[] = {
        {{40.f, 40.f}, bioBackgroundColour},   {{512.f, 110.f}, nameColour},
        {{524.f, 318.f}, portraitColour},      {{524.f, 610.f}, panelColour},
        {{950.f, 300.f}, bioBackgroundColour},
    };
    IntroScreen intro(menusSheet, biosSheet);
    target.clear(sf::Color::Magenta);
    intro.update(target, 15.f);
    target.display();
    const sf::Image frame = target.getTexture().copyToImage();
    for (const PixelCase& c : pixels) {
        // Converts a view point to a target pixel, for example (512, 110) to (32, 6).
        const sf::Vector2i pixel = target.mapCoordsToPixel(c.viewPoint);
        EXPECT_EQ(frame.getPixel(pixel.x, pixel.y), c.colour)
            << "at " << c.viewPoint.x << ", " << c.viewPoint.y;
    }
}

TEST_F(IntroScreenTest, ConstructionDrawsOneOfTheSevenBiographies) {
    const IntroScreen intro(menusSheet, biosSheet);
    // The constructor picks the index, so the test checks the range and then reads the row it
    // chose.
    ASSERT_GE(intro.bioIndex, 0);
    ASSERT_LT(intro.bioIndex, biographyCount);
    const BiographyCase& bio = biographies[intro.bioIndex];
    EXPECT_EQ(intro.portraitRect, sf::IntRect(10, bio.portraitTop, 108, 82));
    EXPECT_EQ(intro.nameStrip.getTextureRect(), sf::IntRect(8, bio.nameTop, 133, 18));
    // The first card is stretched over the whole 1024x768 view.
    EXPECT_EQ(intro.menuBackground.getTextureRect(), sf::IntRect(1890, 1551, 390, 250));
    EXPECT_EQ(intro.menuBackground.getSize(), sf::Vector2f(1024.f, 768.f));
    EXPECT_FLOAT_EQ(intro.lastStepSeconds, 3.f);
}
