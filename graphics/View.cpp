/*
 * Fits a view into a window with bars, keeping the view's aspect ratio.
 */
#include "graphics/View.hpp"

sf::View cameraView;

sf::View computeLetterboxView(sf::View view, int windowWidth, int windowHeight) {
    // A window of no size at all has no ratio (0 / 0); leave the viewport whole.
    if (windowWidth <= 0 && windowHeight <= 0) {
        view.setViewport(sf::FloatRect(0.f, 0.f, 1.f, 1.f));
        return view;
    }
    const float windowRatio = static_cast<float>(windowWidth) / static_cast<float>(windowHeight);
    const float viewRatio = view.getSize().x / view.getSize().y;
    // Example: an 800 by 600 view in a 1600 by 900 window gives width 1.333 / 1.778 = 0.75,
    // centred from 0.125; a view wider than the window gets bars above and below instead.
    if (viewRatio > windowRatio) {
        const float height = windowRatio / viewRatio;
        view.setViewport(sf::FloatRect(0.f, (1.f - height) / 2.f, 1.f, height));
    } else {
        const float width = viewRatio / windowRatio;
        view.setViewport(sf::FloatRect((1.f - width) / 2.f, 0.f, width, 1.f));
    }
    return view;
}
