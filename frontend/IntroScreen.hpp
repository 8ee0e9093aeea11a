#pragma once

#include <SFML/Graphics.hpp>
#include <array>
#include <vector>

const int biographyCount = 7;

// Per biography: the animation step at which the portrait moves to its second
// row of cells, and the number of steps in all.
extern const std::array<int, biographyCount> bioFirstRowEnd;
extern const std::array<int, biographyCount> bioStepCount;

// The opening sequence, run on intro time t (seconds since loading ended):
// two cards, one of seven biographies, a second of black and three more cards.
struct IntroScreen {
    IntroScreen(const sf::Texture* menusSheet, const sf::Texture* biosSheet);

    // The cards the intro can show from the menu sheet.
    static std::vector<sf::IntRect> menuSheetCells();

    // Puts the portrait, name and panel cuts of one biography in place.
    void selectBiography(int index);
    // One frame at intro time t; true once the intro is over (t > 40).
    bool update(sf::RenderTarget& window, float t);

    int bioFrame = 0;
    int bioIndex = 0;
    float lastStepSeconds = 3.f;
    sf::IntRect backgroundRect{1890, 1551, 390, 250};
    sf::IntRect portraitRect;
    sf::IntRect nameRect;
    sf::IntRect panelRect;
    sf::RectangleShape portrait;
    sf::RectangleShape bioBackground;
    sf::RectangleShape menuBackground;
    sf::RectangleShape nameStrip;
    sf::RectangleShape panel;
    bool presentsCuePlayed = false;
    bool startIntroCuePlayed = false;

  private:
    void playCueOnce(int cue, bool& played);
    void showCard(sf::RenderTarget& window, int left);
    void showBiography(sf::RenderTarget& window, float t);
    void stepPortrait(float t);
};
