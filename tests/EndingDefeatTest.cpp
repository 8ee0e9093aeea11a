/*
 * Checks the two full-screen picture screens against a 32 by 24 render target. The ending screen
 * picks a sheet cell by character and steps one cell right halfway through, while the defeat
 * screen shows one fixed cell. Both screens report completion on an exact frame. Each keeps a
 * pointer to a shared, never-loaded texture, so only rectangles, sizes, positions and that pointer
 * are compared.
 */
#include "frontend/DefeatScreen.hpp"
#include "frontend/EndingScreen.hpp"

#include <SFML/Graphics.hpp>
#include <gtest/gtest.h>

namespace {

struct EndingCase {
    int character;
    sf::IntRect first;
};

class PictureScreenTest : public ::testing::Test {
  protected:
    // The render target is only handed to update; creating it must succeed, or every update call
    // would get an unusable target.
    void SetUp() override { ASSERT_TRUE(target.create(32, 24)); }

    sf::Texture sheet;
    sf::RenderTexture target;
};

} // namespace

TEST_F(PictureScreenTest, EndingShowsTheSecondPictureFromFrame451AndEndsAt901) {
    // Characters 1 and -1 both get the cell at the sheet origin, so ids other than the four listed
    // fall to one default picture.
    const EndingCase cases[] = {
        {0, {5, 5, 399, 254}},   {3, {812, 264, 399, 254}}, {4, {5, 523, 399, 254}},
        {6, {5, 782, 399, 254}}, {1, {0, 0, 399, 254}},     {-1, {0, 0, 399, 254}},
    };
    EndingScreen ending(&sheet);
    for (const EndingCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "character " << c.character);
        ending.show(c.character);
        EXPECT_EQ(ending.picture.getTextureRect(), c.first);
        EXPECT_EQ(ending.picture.getSize(), sf::Vector2f(1024.f, 768.f));
        EXPECT_EQ(ending.picture.getTexture(), &sheet);
        EXPECT_EQ(ending.picture.getPosition(), sf::Vector2f(0.f, 0.f));
        EXPECT_EQ(ending.picture.getScale(), sf::Vector2f(1.f, 1.f));
        sf::IntRect second = c.first;
        // The second picture sits 403 pixels right of the first; for character 3 it moves from
        // left 812 to 1215, keeping top and size.
        second.left += 403;
        for (int frame = 1; frame <= 901; ++frame) {
            const bool finished = ending.update(target);
            // update must return false on frames 1 to 900 and true on 901. Frames 1 to 450 keep
            // the first cell, and from 451 on the second is shown.
            ASSERT_EQ(finished, frame == 901) << "frame " << frame;
            ASSERT_EQ(ending.picture.getTextureRect(), frame <= 450 ? c.first : second)
                << "frame " << frame;
        }
    }
}

TEST_F(PictureScreenTest, EndingIsPreparedWithMirelVasqueAtConstruction) {
    const EndingScreen ending(&sheet);
    EXPECT_EQ(ending.character, 6);
    EXPECT_EQ(ending.frameCounter, 0);
    EXPECT_FALSE(ending.shifted);
    EXPECT_EQ(ending.picture.getTextureRect(), sf::IntRect(5, 782, 399, 254));
}

TEST_F(PictureScreenTest, DefeatStandsFor281FramesEachShowing) {
    DefeatScreen defeat(&sheet);
    // Showing twice checks that show resets the frame count, so each showing again lasts exactly
    // 281 frames.
    for (int showing = 0; showing < 2; ++showing) {
        defeat.show();
        EXPECT_EQ(defeat.picture.getTextureRect(), sf::IntRect(4010, 1551, 400, 254));
        EXPECT_EQ(defeat.picture.getSize(), sf::Vector2f(1024.f, 768.f));
        EXPECT_EQ(defeat.picture.getPosition(), sf::Vector2f(0.f, 0.f));
        EXPECT_EQ(defeat.picture.getTexture(), &sheet);
        for (int frame = 1; frame <= 281; ++frame)
            ASSERT_EQ(defeat.update(target), frame == 281) << "frame " << frame;
    }
}
