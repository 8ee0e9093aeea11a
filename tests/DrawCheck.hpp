#pragma once

#include <SFML/Graphics.hpp>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

// A texture rectangle turned the right way round: left, top, width, height.
using CellKey = std::tuple<int, int, int, int>;

CellKey cellKey(const sf::IntRect& rect);

// While it lives, sees every shape and sprite the game draws through the draw seam:
// each texture rectangle must lie inside its texture and show a pixel that is not
// fully transparent. An empty texture (a sheet that failed to load) shows nothing
// and is let be.
class DrawCheck {
  public:
    DrawCheck();
    ~DrawCheck();
    DrawCheck(const DrawCheck&) = delete;
    DrawCheck& operator=(const DrawCheck&) = delete;

    // Said in front of each fault found from now on.
    void setContext(const std::string& context) { this->context = context; }
    // Each fight makes its stage's sheet anew, where an old sheet may have lived: what
    // was learnt about the last one and about that place goes.
    void newStageSheet(const sf::Texture* sheet);
    // Whether this rectangle (mirrored or not) was drawn from the texture.
    bool drew(const sf::Texture* texture, const sf::IntRect& rect) const;
    // Every rectangle drawn from the texture, turned the right way round.
    const std::set<CellKey>& cellsDrawnFrom(const sf::Texture* texture) const;
    // The rectangles one drawable showed since the last forgetDrawables.
    const std::set<CellKey>& cellsDrawnBy(const sf::Drawable* drawable) const;
    // Drawables made anew may live where old ones were.
    void forgetDrawables() { cellsByDrawable.clear(); }

    // What the pixel masks hold, which a memory count of the program leaves out.
    std::size_t maskBytes() const;

    // One line per rectangle found outside its texture or blank.
    const std::vector<std::string>& faults() const { return faultLines; }

    void watch(const sf::Drawable& drawable);

  private:
    // What is known of one texture: its opaque pixels, bit by bit, made on first need.
    struct TextureFacts {
        unsigned int nativeHandle = 0;
        sf::Vector2u size;
        std::vector<bool> opaque;
        std::set<CellKey> drawn;
    };

    TextureFacts& factsOf(const sf::Texture& texture);
    void check(const sf::Drawable& drawable, const sf::Texture& texture, const sf::IntRect& rect);
    void checkPacked(class PackedSheet& sheet, const sf::IntRect& rect);
    bool showsAnything(TextureFacts& facts, const sf::Texture& texture, const CellKey& cell);

    std::map<const sf::Texture*, TextureFacts> textures;
    std::map<const sf::Drawable*, std::set<CellKey>> cellsByDrawable;
    std::vector<std::string> faultLines;
    std::string context;
    const sf::Texture* stageSheet = nullptr;
};
