#pragma once

#include "fight/stages/CellAlpha.hpp"

#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <map>
#include <tuple>

// The alpha of the cells of sheets that live until the program ends, as the roster's do:
// a cell is read back from its texture the first time it is asked for.
class SheetCellAlphas {
  public:
    const CellAlpha& of(const sf::Texture& sheet, const sf::IntRect& cell);

  private:
    using Key = std::tuple<const sf::Texture*, int, int, int, int>;

    CellAlpha readBack(const sf::Texture& sheet, const sf::IntRect& cell);

    std::map<Key, CellAlpha> known;
    sf::RenderTexture probe;
};
