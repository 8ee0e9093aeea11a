/*
 * Builds a shape showing one rect of a shared sheet, stretched to a given size at a given
 * position.
 */
#include "frontend/SheetPicture.hpp"

sf::RectangleShape makeSheetPicture(const sf::Texture* sheet, const sf::IntRect& rect,
                                    sf::Vector2f size, sf::Vector2f position) {
    sf::RectangleShape picture(size);
    picture.setTextureRect(rect);
    picture.setTexture(sheet, false);
    picture.setPosition(position);
    return picture;
}
