/*
 * Checks Animation and AnimationSet through their public counters and through the shapes that
 * update writes. The tests cover where a strip starts, when update reports the end of a pass, and
 * how ticks, freezes and holds stretch frames. They also check how mirroring moves boxes and flips
 * texture rectangles, and what a rewind resets. Every strip comes from one helper with 229 by 219
 * cells on two never-loaded textures. Each check drives update through a fresh Shapes, so its
 * results depend only on the animation's own state.
 */
#include "fighters/Animation.hpp"

#include <gtest/gtest.h>
#include <string>

namespace {

// Only their addresses are compared, so empty textures are enough.
sf::Texture sheetA;
sf::Texture sheetB;

// The defaults give a strip with no freezes or holds that starts at the sheet's corner and walks
// rightward.
Animation strip(int frames, int ticks, bool playsThrough, std::vector<int> freezes = {},
                std::vector<sf::Vector2i> holds = {}, sf::Vector2i start = {0, 0},
                bool reverse = false) {
    return Animation(frames, &sheetA, &sheetB, start, {229, 219}, reverse, playsThrough, holds,
                     freezes, ticks);
}

// The shapes one fighter hands to every update.
struct Shapes {
    sf::RectangleShape sprite{{687.f, 657.f}};
    sf::RectangleShape shadow{{687.f, 657.f}};
    sf::RectangleShape bodyBox;
    sf::RectangleShape attackBox;
    FrameOffsets bodyX = {};
    FrameOffsets bodyY = {};
    FrameOffsets attackX = {};
    FrameOffsets attackY = {};
    std::vector<sf::RectangleShape> bodyBoxes;
    std::vector<sf::RectangleShape> attackBoxes;
    sf::Vector2f position;
    bool mirrored = false;
    bool useSheetB = false;

    // Passes every shape in the order Animation::update takes them, so a test sets only the fields
    // it checks.
    bool update(Animation& animation) {
        return animation.update(sprite, shadow, bodyBox, mirrored, useSheetB, bodyX, bodyY,
                                position, bodyBoxes, attackBox, attackX, attackY, attackBoxes);
    }
};

// One letter per call: T when update returned true, F otherwise.
std::string results(Animation& animation, int calls) {
    Shapes shapes;
    std::string out;
    for (int i = 0; i < calls; ++i) {
        out += shapes.update(animation) ? 'T' : 'F';
    }
    return out;
}

// The frame shown by each call.
std::string framesShown(Animation& animation, int calls) {
    std::string out;
    Shapes shapes;
    for (int i = 0; i < calls; ++i) {
        // The frame is read before the call, so the first digit is always the starting frame.
        out += std::to_string(animation.currentFrame);
        shapes.update(animation);
    }
    return out;
}

} // namespace

TEST(Animation, ConstructionSetsTheStripAtItsStart) {
    const Animation forward = strip(4, 2, true, {3, 3}, {}, {32, 58});
    EXPECT_EQ(forward.currentFrame, 1);
    EXPECT_EQ(forward.currentCell, sf::Vector2i(32, 58));
    // Consecutive cells are 234 apart, 5 more than the 229 width; a reversed strip steps by -234.
    EXPECT_EQ(forward.step, sf::Vector2i(234, 0));
    EXPECT_EQ(forward.freezeCount, 2);
    EXPECT_EQ(forward.freezeIndex, 0);
    EXPECT_EQ(strip(4, 2, true, {}, {}, {0, 0}, true).step, sf::Vector2i(-234, 0));
}

TEST(Animation, TicksAndPlayThrough) {
    struct Case {
        int ticks;
        bool playsThrough;
        std::string expected;
    };
    // With play-through, T marks only a pass's last call: ticks 0 and 1 both give four calls for
    // four frames, and ticks 2 gives eight. Without it, every call is T at ticks 0, and every
    // second call is T at ticks 2.
    const Case cases[] = {
        {0, true, "FFFTFFFT"},          {1, true, "FFFTFFFT"},  {2, true, "FFFFFFFTFFFFFFFT"},
        {2, false, "FTFTFTFTFTFTFTFT"}, {0, false, "TTTTTTTT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("ticks " + std::to_string(c.ticks) + " playsThrough " +
                     std::to_string(c.playsThrough));
        Animation animation = strip(4, c.ticks, c.playsThrough);
        EXPECT_EQ(results(animation, static_cast<int>(c.expected.size())), c.expected);
        EXPECT_EQ(animation.currentFrame, 1);
    }
}

TEST(Animation, TheWrappingCallShowsTheLastFrame) {
    Animation animation = strip(4, 2, true, {}, {}, {10, 20});
    Shapes shapes;
    for (int i = 0; i < 7; ++i) {
        ASSERT_FALSE(shapes.update(animation));
    }
    // The wrapping eighth call still draws frame 4, whose rectangle starts at 10 + 3 × 234 = 712,
    // while the counters are already back at the start.
    ASSERT_TRUE(shapes.update(animation));
    EXPECT_EQ(shapes.sprite.getTextureRect(), sf::IntRect(10 + 3 * 234, 20, 229, 219));
    EXPECT_EQ(animation.currentFrame, 1);
    EXPECT_EQ(animation.currentCell, sf::Vector2i(10, 20));
}

TEST(Animation, FreezesHoldUntilReleased) {
    struct Case {
        std::vector<int> freezes;
        int releases;
    };
    // Listing frame 5 twice makes it need two releases.
    const Case cases[] = {{{3}, 1}, {{5, 5}, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.releases);
        const int frozenFrame = c.freezes.front();
        AnimationSet set(strip(6, 0, true, c.freezes));
        Shapes shapes;
        // At ticks 0, frozenFrame + 4 calls would run past the frozen frame unless it held, and
        // none of them ends the pass.
        for (int i = 0; i < frozenFrame + 4; ++i) {
            EXPECT_FALSE(shapes.update(set.animations[0]));
        }
        EXPECT_EQ(set.animations[0].currentFrame, frozenFrame);
        for (int r = 0; r < c.releases; ++r) {
            EXPECT_EQ(set.animations[0].currentFrame, frozenFrame);
            set.releaseFreeze();
            shapes.update(set.animations[0]);
        }
        EXPECT_EQ(set.animations[0].currentFrame, frozenFrame + 1);

        set.rewind();
        for (int i = 0; i < frozenFrame + 4; ++i) {
            shapes.update(set.animations[0]);
        }
        EXPECT_EQ(set.animations[0].currentFrame, frozenFrame) << "a rewind arms the freezes";
    }
}

TEST(Animation, AReleaseBeforeTheFreezeFrameSkipsIt) {
    AnimationSet set(strip(4, 0, true, {3}));
    // Released before frame 3 is reached, the strip runs through it and ends its pass in four
    // calls, as if it had no freeze.
    set.releaseFreeze();
    Animation& animation = set.animations[0];
    EXPECT_EQ(results(animation, 4), "FFFT");
    set.releaseFreeze();
    EXPECT_EQ(results(animation, 4), "FFFT") << "releases past the list do nothing more";
}

TEST(Animation, HoldKeepsAFrameForExtraPeriods) {
    // A hold pairs a frame with its extra periods: {1, 1} shows frame 1 twice, giving 1123, and
    // {2, 2} shows frame 2 three times.
    Animation once = strip(3, 0, true, {}, {{1, 1}});
    EXPECT_EQ(framesShown(once, 4), "1123");
    Animation twice = strip(3, 0, true, {}, {{2, 2}});
    EXPECT_EQ(framesShown(twice, 9), "122231222") << "holds act again after a wrap";
    Animation notPlayingThrough = strip(3, 0, false, {}, {{1, 1}});
    EXPECT_EQ(results(notPlayingThrough, 4), "TTTT");
}

TEST(Animation, BoxesAndCellsFollowTheFacing) {
    struct Case {
        bool mirrored;
        float bodyBoxX;
        float attackBoxX;
        sf::IntRect spriteRect;
        sf::IntRect shadowRect;
    };
    // Unmirrored, the body box is at 0 + 200 and 100 + 40. Mirrored, it is at 687 - 200 - 100 =
    // 387 and the attack box at 687 - 50 - 50 = 587. The rectangles start at 32 + 229 = 261 with
    // width -229. The shadow cell lies 228 rows below the sprite's.
    const Case cases[] = {
        {false, 200.f, 50.f, {32, 58, 229, 219}, {32, 286, 229, 219}},
        {true, 387.f, 587.f, {261, 58, -229, 219}, {261, 286, -229, 219}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mirrored);
        Animation animation = strip(2, 0, true, {}, {}, {32, 58});
        Shapes shapes;
        shapes.mirrored = c.mirrored;
        shapes.position = {0.f, 100.f};
        shapes.bodyBoxes = {sf::RectangleShape({100.f, 300.f})};
        shapes.attackBoxes = {sf::RectangleShape({50.f, 20.f})};
        shapes.bodyX[0] = 200.f;
        shapes.bodyY[0] = 40.f;
        shapes.attackX[0] = 50.f;
        shapes.attackY[0] = 10.f;
        shapes.update(animation);
        EXPECT_EQ(shapes.bodyBox.getPosition(), sf::Vector2f(c.bodyBoxX, 140.f));
        EXPECT_EQ(shapes.bodyBox.getSize(), sf::Vector2f(100.f, 300.f));
        EXPECT_EQ(shapes.attackBox.getPosition(), sf::Vector2f(c.attackBoxX, 110.f));
        EXPECT_EQ(shapes.sprite.getTextureRect(), c.spriteRect);
        EXPECT_EQ(shapes.shadow.getTextureRect(), c.shadowRect);
    }
}

TEST(Animation, AShortBoxListKeepsTheLastBoxButMovesIt) {
    Animation animation = strip(2, 0, true);
    Shapes shapes;
    // One box for a two-frame strip: the second frame keeps box 0's size but takes bodyX[1].
    shapes.bodyBoxes = {sf::RectangleShape({80.f, 90.f})};
    shapes.bodyX[0] = 10.f;
    shapes.bodyX[1] = 30.f;
    shapes.update(animation);
    shapes.update(animation);
    EXPECT_EQ(shapes.bodyBox.getSize(), sf::Vector2f(80.f, 90.f));
    EXPECT_EQ(shapes.bodyBox.getPosition().x, 30.f);
}

TEST(Animation, AReversedStripWalksTheSheetLeftward) {
    Animation animation = strip(3, 0, true, {}, {}, {4010, 0}, true);
    Shapes shapes;
    shapes.update(animation);
    shapes.update(animation);
    // After two calls the drawn cell is 4010 - 234, one step behind the current cell at 4010 - 2 ×
    // 234.
    EXPECT_EQ(shapes.sprite.getTextureRect().left, 3776);
    EXPECT_EQ(animation.currentCell.x, 3542);
}

TEST(Animation, TheShadowAlwaysComesFromTheFirstSheet) {
    for (const bool useSheetB : {false, true}) {
        Animation animation = strip(2, 0, true);
        Shapes shapes;
        shapes.useSheetB = useSheetB;
        shapes.update(animation);
        EXPECT_EQ(shapes.sprite.getTexture(), useSheetB ? &sheetB : &sheetA);
        EXPECT_EQ(shapes.shadow.getTexture(), &sheetA);
    }
}

TEST(AnimationSet, AddAndRewind) {
    // Ticks, a freeze and a long hold put every counter away from its start before the rewind.
    AnimationSet set(strip(3, 3, true, {2}, {{1, 5}}));
    set.add(strip(2, 0, true));
    EXPECT_EQ(set.count, 2);
    EXPECT_EQ(set.currentIndex, 0);
    EXPECT_EQ(set.displacement, sf::Vector2f());

    Shapes shapes;
    for (int i = 0; i < 20; ++i) {
        shapes.update(set.animations[0]);
    }
    set.releaseFreeze();
    shapes.update(set.animations[1]);
    // Set by hand, so the test shows that rewind itself brings the index back to 0.
    set.currentIndex = 1;
    set.rewind();
    EXPECT_EQ(set.currentIndex, 0);
    for (const Animation& animation : set.animations) {
        EXPECT_EQ(animation.currentFrame, 1);
        EXPECT_EQ(animation.currentCell, animation.startCell);
        EXPECT_EQ(animation.holdIndex, 0);
        EXPECT_EQ(animation.freezeIndex, 0);
    }
}

TEST(AnimationSet, AnEmptySetIsAllZeroAndIgnoresReleases) {
    AnimationSet set;
    set.releaseFreeze();
    set.rewind();
    EXPECT_EQ(set.count, 0);
    EXPECT_TRUE(set.animations.empty());
    // Offsets can be read up to index 29 and start at zero even with no animation.
    EXPECT_EQ(set.bodyX[29], 0.f);
    EXPECT_EQ(set.attackY[0], 0.f);
}

TEST(AnimationSet, ARewindKeepsTheTickCount) {
    AnimationSet set(strip(3, 3, true));
    Animation& animation = set.animations[0];
    // Frame 1 takes three calls, and two calls into frame 2 the tick count stands at 2 of 3. The
    // rewind keeps that count, so one more call finishes frame 1.
    EXPECT_EQ(framesShown(animation, 5), "11122");
    set.rewind();
    EXPECT_EQ(framesShown(animation, 4), "1222") << "the first frame lasts one step";
}
