#pragma once

#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/Texture.hpp>

// A picture cut from a shared sheet. The texture is set after the rect and
// keeps it, so the shape shows exactly that cut scaled to its size.
sf::RectangleShape makeSheetPicture(const sf::Texture* sheet, const sf::IntRect& rect,
                                    sf::Vector2f size, sf::Vector2f position = {0.f, 0.f});

// Every full-screen picture fills the whole 1024 by 768 view.
const sf::Vector2f fullViewSize(1024.f, 768.f);
