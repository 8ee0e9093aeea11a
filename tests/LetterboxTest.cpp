/*
 * Checks that computeLetterboxView keeps the view's size and centre and only sets a viewport that
 * fits the 4:3 picture centred in the window. Windows of zero width or height must still give
 * finite, non-negative viewports.
 */
#include "graphics/View.hpp"

#include <cmath>
#include <gtest/gtest.h>

namespace {

struct LetterboxCase {
    int width;
    int height;
    sf::FloatRect viewport;
};

// A 1024 by 768 view centred on its own middle, the 4:3 picture the cases expect.
sf::View gameView() {
    sf::View view;
    view.setSize(1024.f, 768.f);
    view.setCenter(512.f, 384.f);
    return view;
}

bool isFinite(const sf::FloatRect& r) {
    return std::isfinite(r.left) && std::isfinite(r.top) && std::isfinite(r.width) &&
           std::isfinite(r.height);
}

} // namespace

TEST(ComputeLetterboxView, KeepsTheFourByThreePicture) {
    // Pillarbox example: at a height of 768 the picture is 1024 wide, half of 2048. So the
    // viewport width is 0.5, with 0.25 left on each side.
    const LetterboxCase cases[] = {
        {2048, 768, {0.25f, 0.f, 0.5f, 1.f}},  // pillarbox
        {1024, 1536, {0.f, 0.25f, 1.f, 0.5f}}, // letterbox
        {1024, 768, {0.f, 0.f, 1.f, 1.f}},
        {640, 480, {0.f, 0.f, 1.f, 1.f}},
        {1600, 1200, {0.f, 0.f, 1.f, 1.f}},
        // A side of no length still follows the rules: an empty band in the middle.
        {0, 768, {0.f, 0.5f, 1.f, 0.f}},
        {1024, 0, {0.5f, 0.f, 0.f, 1.f}},
    };
    for (const LetterboxCase& c : cases) {
        const sf::View view = computeLetterboxView(gameView(), c.width, c.height);
        const sf::FloatRect v = view.getViewport();
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        EXPECT_FLOAT_EQ(v.left, c.viewport.left);
        EXPECT_FLOAT_EQ(v.top, c.viewport.top);
        EXPECT_FLOAT_EQ(v.width, c.viewport.width);
        EXPECT_FLOAT_EQ(v.height, c.viewport.height);
        EXPECT_EQ(view.getSize(), sf::Vector2f(1024.f, 768.f));
        EXPECT_EQ(view.getCenter(), sf::Vector2f(512.f, 384.f));
    }
}

TEST(ComputeLetterboxView, WindowWithoutAreaGivesAFiniteViewport) {
    // With both sides zero the aspect ratio is 0 over 0. Only finiteness and non-negative sizes
    // are required, not a particular band.
    const sf::FloatRect v = computeLetterboxView(gameView(), 0, 0).getViewport();
    EXPECT_TRUE(isFinite(v));
    EXPECT_GE(v.width, 0.f);
    EXPECT_GE(v.height, 0.f);
}
