#include "fight/stages/LayerClipping.hpp"

#include "graphics/atlas/SheetRects.hpp"

#include <SFML/OpenGL.hpp>
#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Window rows [top, bottom).
struct Rows {
    int top = 0;
    int bottom = 0;
    int count() const { return std::max(0, bottom - top); }
};

// Rounding of the renderer's coverage and texture lookups stays far below this, in pixels.
constexpr float pixelMargin = 1.f;

const CellAlpha* alphaOf(const BackgroundManager& stage, const sf::RectangleShape& layer) {
    const sf::IntRect cell = uprightRect(layer.getTextureRect());
    for (const CellAlpha& alpha : stage.cellAlphas)
        if (alpha.cell == cell)
            return &alpha;
    return nullptr;
}

// A rectangle of the shape's upright cell, in texels, as it lands in the window.
sf::FloatRect inWindow(const sf::RenderTarget& target, const sf::RectangleShape& shape,
                       const sf::FloatRect& texels) {
    const sf::IntRect cell = shape.getTextureRect();
    const sf::Vector2f cellSize(std::abs(cell.width), std::abs(cell.height));
    // A mirrored cell runs from its right or bottom edge.
    const sf::Vector2f corner(
        cell.width < 0 ? cellSize.x - texels.left - texels.width : texels.left,
        cell.height < 0 ? cellSize.y - texels.top - texels.height : texels.top);
    const sf::Vector2f scale(shape.getSize().x / cellSize.x, shape.getSize().y / cellSize.y);
    const sf::View& view = target.getView();
    const sf::FloatRect ndc = (view.getTransform() * shape.getTransform())
                                  .transformRect({corner.x * scale.x, corner.y * scale.y,
                                                  texels.width * scale.x, texels.height * scale.y});
    const sf::FloatRect port(target.getViewport(view));
    return {port.left + (ndc.left + 1.f) / 2.f * port.width,
            port.top + (1.f - ndc.top - ndc.height) / 2.f * port.height,
            ndc.width / 2.f * port.width, ndc.height / 2.f * port.height};
}

// Every pixel that may show a texel of the rectangle, or more.
sf::IntRect outerPixels(const sf::FloatRect& area) {
    const int left = static_cast<int>(std::floor(area.left - pixelMargin));
    const int top = static_cast<int>(std::floor(area.top - pixelMargin));
    const int right = static_cast<int>(std::ceil(area.left + area.width + pixelMargin));
    const int bottom = static_cast<int>(std::ceil(area.top + area.height + pixelMargin));
    return {left, top, right - left, bottom - top};
}

// The rows in which every pixel of the port shows a texel of the rectangle, or fewer.
Rows innerRows(const sf::FloatRect& area, const sf::IntRect& port) {
    const bool spansPort = area.left + pixelMargin <= port.left &&
                           area.left + area.width - pixelMargin >= port.left + port.width;
    if (!spansPort)
        return {};
    return {static_cast<int>(std::ceil(area.top + pixelMargin)),
            static_cast<int>(std::floor(area.top + area.height - pixelMargin))};
}

// A smooth texture also reads the texels next to a shown one, so one fewer on each side is
// counted as opaque.
Rows hiddenRows(const sf::RenderTarget& target, const sf::RectangleShape& layer,
                const CellAlpha& alpha, const sf::IntRect& port) {
    const int rows = alpha.opaqueBottom - alpha.opaqueTop - 2;
    if (rows <= 0)
        return {};
    const sf::FloatRect texels(1.f, alpha.opaqueTop + 1.f, alpha.cell.width - 2.f, rows);
    return innerRows(inWindow(target, layer, texels), port);
}

// Drops the hidden rows at either end of the clip; a hidden band in its middle stays.
sf::IntRect withoutHiddenRows(sf::IntRect clip, const Rows& hidden) {
    const int bottom = clip.top + clip.height;
    if (hidden.count() == 0 || hidden.bottom <= clip.top || hidden.top >= bottom)
        return clip;
    if (hidden.top <= clip.top) {
        clip.top = std::min(hidden.bottom, bottom);
        clip.height = bottom - clip.top;
    } else if (hidden.bottom >= bottom) {
        clip.height = hidden.top - clip.top;
    }
    return clip;
}

// The hidden rows are kept as one band: the union of two that meet, else the larger.
Rows joined(const Rows& a, const Rows& b) {
    if (a.count() == 0 || b.count() == 0 || a.bottom < b.top || b.bottom < a.top)
        return a.count() >= b.count() ? a : b;
    return {std::min(a.top, b.top), std::max(a.bottom, b.bottom)};
}

// A layer is cut only when its pixels come from its cell alone, upright or mirrored.
bool isPlain(const sf::RectangleShape& layer) {
    const sf::IntRect cell = layer.getTextureRect();
    return cell.width != 0 && cell.height != 0 && layer.getOutlineThickness() == 0.f &&
           layer.getRotation() == 0.f;
}

} // namespace

// A smooth texture also reads the texels next to a shown one, so one more on each side is
// counted as shown.
sf::IntRect shownClip(const sf::RectangleShape& shape, const CellAlpha& alpha,
                      const sf::RenderTarget& target) {
    const sf::IntRect port = target.getViewport(target.getView());
    const sf::IntRect& shown = alpha.shown;
    if (!isPlain(shape) || target.getView().getRotation() != 0.f)
        return port;
    if (shown.width == 0)
        return {};
    const sf::FloatRect texels(shown.left - 1.f, shown.top - 1.f, shown.width + 2.f,
                               shown.height + 2.f);
    sf::IntRect pixels;
    return port.intersects(outerPixels(inWindow(target, shape, texels)), pixels) ? pixels
                                                                                 : sf::IntRect();
}

std::vector<sf::IntRect> layerClips(const BackgroundManager& stage,
                                    const sf::RenderTarget& target) {
    const sf::IntRect port = target.getViewport(target.getView());
    std::vector<sf::IntRect> clips(stage.layers.size(), port);
    if (target.getView().getRotation() != 0.f)
        return clips;
    Rows hidden;
    for (std::size_t i = clips.size(); i-- > 0;) {
        const sf::RectangleShape& layer = stage.layers[i];
        const CellAlpha* alpha = isPlain(layer) ? alphaOf(stage, layer) : nullptr;
        if (alpha != nullptr)
            clips[i] = shownClip(layer, *alpha, target);
        clips[i] = withoutHiddenRows(clips[i], hidden);
        // Colour and texel both fully opaque replace whatever lies under them.
        if (alpha != nullptr && layer.getFillColor().a == 255)
            hidden = joined(hidden, hiddenRows(target, layer, *alpha, port));
    }
    return clips;
}

DrawClipping::DrawClipping(sf::RenderTarget& target, std::vector<DrawClip> clips)
    : target(target), clips(std::move(clips)) {}

DrawClipping::~DrawClipping() {
    if (cutting)
        glDisable(GL_SCISSOR_TEST);
}

void DrawClipping::before(const sf::Drawable& drawable) {
    const auto clip = std::find_if(clips.begin(), clips.end(),
                                   [&](const DrawClip& c) { return c.drawable == &drawable; });
    if (clip == clips.end()) {
        if (cutting)
            glDisable(GL_SCISSOR_TEST);
        cutting = false;
        return;
    }
    if (!cutting) {
        target.setActive(true);
        glEnable(GL_SCISSOR_TEST);
        cutting = true;
    }
    const sf::IntRect& pixels = clip->pixels;
    glScissor(pixels.left, static_cast<GLint>(target.getSize().y) - pixels.top - pixels.height,
              pixels.width, pixels.height);
}
