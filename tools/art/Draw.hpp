#pragma once

#include "tools/art/Canvas.hpp"

#include <functional>
#include <vector>

struct Point {
    float x = 0.f;
    float y = 0.f;
};

struct Rect {
    float x = 0.f;
    float y = 0.f;
    float w = 0.f;
    float h = 0.f;

    float right() const { return x + w; }
    float bottom() const { return y + h; }
    Point centre() const { return {x + w / 2.f, y + h / 2.f}; }
    // A point given in fractions of the rectangle: (0, 0) top-left, (1, 1) bottom-right.
    Point at(float fx, float fy) const { return {x + w * fx, y + h * fy}; }
    Rect inset(float d) const { return {x + d, y + d, w - 2.f * d, h - 2.f * d}; }
};

// What a shape is filled with: one colour, or a gradient between two colours.
struct Paint {
    enum Kind { Solid, Linear, Radial };
    Kind kind = Solid;
    Colour from;
    Colour to;
    Point start; // Linear: where `from` is; Radial: the centre
    Point end;   // Linear: where `to` is; Radial: a point on the circle where `to` is reached

    Paint(Colour c) : from(c), to(c) {}
    Paint(Kind k, Colour a, Colour b, Point p, Point q)
        : kind(k), from(a), to(b), start(p), end(q) {}

    Colour at(float x, float y) const;
};

Paint vertical(Colour top, Colour bottom, const Rect& r);
Paint horizontal(Colour left, Colour right, const Rect& r);
// Lit from above-left: light in the upper-left, dark at the far rim.
Paint lit(Colour base, const Rect& r, float strength = 0.45f);

void fillRect(Canvas& c, const Rect& r, const Paint& paint);
void fillRoundRect(Canvas& c, const Rect& r, float radius, const Paint& paint);
void fillEllipse(Canvas& c, const Rect& bounds, const Paint& paint);
// Any simple polygon, even-odd filled, anti-aliased.
void fillPolygon(Canvas& c, const std::vector<Point>& points, const Paint& paint);
// A thick segment with round ends.
void drawLine(Canvas& c, Point a, Point b, float thickness, const Paint& paint);
// A rectangular ring of the given thickness inside r.
void strokeRect(Canvas& c, const Rect& r, float thickness, const Paint& paint);
void strokeEllipse(Canvas& c, const Rect& bounds, float thickness, const Paint& paint);

// A star with the given number of points, for bursts and sparks.
std::vector<Point> starPoints(Point centre, float outer, float inner, int points, float turn = 0.f);
// The next number from 0 to 1 of a fixed sequence: pictures look the same on every run.
float nextRandom(unsigned& seed);

// Scatters n small bright dots over r from a fixed seed, for stars, dust and embers.
void sprinkle(Canvas& c, const Rect& r, int n, Colour colour, float size, unsigned seed);

// Draws on a layer the size of the cell, in the cell's own coordinates ((0, 0) at its top-left
// corner), then pastes it into place: nothing spills into the neighbouring cells.
void drawInCell(Canvas& c, const Rect& cell, const std::function<void(Canvas&, const Rect&)>& draw);

// A row or column of equal animation cells on a sheet.
struct CellStrip {
    int left;
    int top;
    int width;
    int height;
    int stepX; // from one cell's top-left corner to the next one's
    int stepY;
    int cells;

    Rect cell(int i) const;
};

// Paints cell i of an animation, given the cell's own rectangle (see drawInCell).
using CellPainter = void (*)(Canvas&, const Rect&, int i);

// Paints every cell of the strip, each clipped to its cell.
void drawStrip(Canvas& c, const CellStrip& strip, CellPainter paint);

// How far cell i is through a strip of the given length: 0 for the first, 1 for the last.
float stripPhase(int i, int cells);
