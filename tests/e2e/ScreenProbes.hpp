#pragma once

#include "GameProcess.hpp"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/Rect.hpp>
#include <string>
#include <vector>

// What the game's screens show, read from screenshots of the window at scale 1
// (window pixels equal view units), and the log lines that tell the fight's pace.

// The fight's HUD is built at each fight start; each logic step of a
// keyboard-driven fighter prints its y.
const char* const fightStartLine = "[*] Loading game textures...";
const char* const stepLine = "POS Y: ";

// The window's clear colour, seen in the bars beside a letterboxed picture.
bool isGrey(const sf::Color& c);
bool isYellow(const sf::Color& c);
int yellowPixels(const sf::Image& shot, int left, int top, int width, int height);
// Pixels of the area whose colour differs clearly between two screenshots.
int differingPixels(const sf::Image& a, const sf::Image& b, const sf::IntRect& area);

// Main menu and options: row k of the menu column.
int rowTop(int row);
// The highlighted caption is the one yellow row of the menu column.
bool highlightsRow(const sf::Image& shot, int row, int rowCount);
bool isMainMenuOn(const sf::Image& shot, int row);
bool isOptionsOn(const sf::Image& shot, int row);
// Lit bars of the options' MUSIC (0) or EFFECTS (1) row.
int litBars(const sf::Image& shot, int row);
// Where the options draw the value of a row.
sf::IntRect optionValueArea(int row);

// Controls screen: rows 0 to 7 are player 1's, 8 to 15 player 2's.
bool highlightsControlsRow(const sf::Image& shot, int row);
sf::IntRect controlsKeyNameArea(int row);

// Fight: the yellow pixels of a player's life bar (about 6500 at full life).
int lifeBarPixels(const sf::Image& shot, int player);
bool showsWinnerBanner(const sf::Image& shot, int characterId);
// The round markers under a player's life bar.
int roundsWon(const sf::Image& shot, int player);
bool showsPausePicture(const sf::Image& shot);

// The main menu, options and controls draw one background picture over the whole view.
bool showsMenuBackground(const sf::Image& shot);
bool showsStoryLadder(const sf::Image& shot);
bool showsDefeatPicture(const sf::Image& shot);

void tapKeys(const GameProcess& game, const std::vector<std::string>& keys);
// The start-up wait ignores keys, so the intro is skipped once it is showing.
bool skipToMainMenu(const GameProcess& game);
