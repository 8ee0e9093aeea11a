#pragma once

#include "tools/art/Draw.hpp"

#include <string>
#include <vector>

// How a caption looks: a fill, an inked rim and a drop shadow, the lettering of the game.
struct TextStyle {
    float size = 16.f;     // pixel height of the em square
    Colour top = white;    // fill at the top of the capitals
    Colour bottom = white; // fill at the baseline
    Colour rim = black;
    int rimWidth = 0;
    Colour shadow = transparent;
    int shadowOffset = 0;
};

enum class Align { Left, Centre, Right };

// The game font, loaded once per thread (FreeType faces are not shared between threads).
void setFontPath(const std::string& path);

// Width and height in pixels of a UTF-8 text at the given size, without rim or shadow.
Point measureText(const std::string& text, float size);

// Draws a UTF-8 text with its baseline placed so the capitals stand centred in the box's
// height, aligned horizontally in the box.
void drawText(Canvas& c, const std::string& text, const Rect& box, const TextStyle& style,
              Align align = Align::Centre);

// The largest size, up to style.size, at which the text (with rim) fits in the box.
float fitSize(const std::string& text, const Rect& box, const TextStyle& style);

// drawText at the fitted size.
void drawFittedText(Canvas& c, const std::string& text, const Rect& box, TextStyle style,
                    Align align = Align::Centre);

// Breaks a text at its spaces into lines no wider than the given width, rim included.
std::vector<std::string> wrapText(const std::string& text, float width, const TextStyle& style);

// Draws the wrapped lines from the top of the box, one line every lineHeight pixels.
void drawParagraph(Canvas& c, const std::string& text, const Rect& box, const TextStyle& style,
                   float lineHeight, Align align = Align::Left);

// drawParagraph at the largest size, up to style.size, at which every line fits in the box;
// lines stand lineSpacing capital heights apart, the block centred in the box's height.
void drawFittedParagraph(Canvas& c, const std::string& text, const Rect& box, TextStyle style,
                         float lineSpacing, Align align = Align::Left);
