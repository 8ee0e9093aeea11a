#pragma once

#include <cstdint>
#include <vector>

// Straight (not premultiplied) RGBA, as PNG stores it.
struct Colour {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 255;
};

const Colour transparent{0, 0, 0, 0};
const Colour black{0, 0, 0, 255};
const Colour white{255, 255, 255, 255};

// The game removes these two colours from the sheets it loads.
const Colour menuKey{245, 10, 237, 255};
const Colour sheetKey{165, 231, 255, 255};

Colour mix(Colour from, Colour to, float t);
Colour shade(Colour c, float factor); // factor < 1 darkens, > 1 lightens
Colour withAlpha(Colour c, std::uint8_t alpha);

// A picture in memory; (0, 0) is the top-left pixel.
class Canvas {
  public:
    Canvas(int width, int height, Colour fill = transparent);

    int width() const { return width_; }
    int height() const { return height_; }
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
    Colour at(int x, int y) const { return pixels_[index(x, y)]; }
    void set(int x, int y, Colour c) { pixels_[index(x, y)] = c; }
    const std::vector<Colour>& pixels() const { return pixels_; }

    // Paints c over the pixel with the given coverage (0 to 1); outside pixels are ignored.
    void blend(int x, int y, Colour c, float coverage = 1.f);

    // Every fully transparent pixel becomes the given colour.
    void fillEmpty(Colour c);

  private:
    int index(int x, int y) const { return y * width_ + x; }

    int width_;
    int height_;
    std::vector<Colour> pixels_;
};

// Paints a picture over the canvas with its top-left corner at (x, y).
void paste(Canvas& target, const Canvas& picture, int x, int y);

// A solid rim of the given thickness around every opaque part of the picture, painted
// under it: the inked look of cartoon figures and lettering.
void outline(Canvas& picture, Colour ink, int thickness);
