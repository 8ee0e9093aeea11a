/*
 * Draws lines and paragraphs of text onto a Canvas with FreeType. Each thread loads its own face
 * from the path given to setFontPath, and sizes it so capitals reach a requested height. The face
 * lays out glyphs with kerning and renders them into a float coverage mask. drawText pads that
 * mask, dilates it for the rim, and paints shadow, rim and a vertical gradient fill in that order.
 * fitSize and drawFittedParagraph shrink the size in half-pixel steps, down to 4, until the text
 * fits. setFontPath must be called before a thread first measures or draws, because that first use
 * loads the face.
 */
#include "tools/art/Text.hpp"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

// Read only when a thread's Face is constructed, so changing it later does not reload faces that
// already exist.
std::string fontPath;

// The lead byte alone sets how many continuation bytes follow, and nothing is validated. For "é"
// (C3 A9): extra is 1, code is 0xC3 & 0x1F = 0x03, then (0x03 << 6) | 0x29 = 0xE9.
std::vector<char32_t> decodeUtf8(const std::string& text) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
        char32_t code = extra == 0 ? lead : lead & (0x3F >> extra);
        ++i;
        for (; extra > 0 && i < text.size(); --extra, ++i) {
            code = (code << 6) | (static_cast<unsigned char>(text[i]) & 0x3F);
        }
        out.push_back(code);
    }
    return out;
}

class Face {
  public:
    Face() {
        if (FT_Init_FreeType(&library_) != 0 ||
            FT_New_Face(library_, fontPath.c_str(), 0, &face_) != 0) {
            throw std::runtime_error("cannot load the font " + fontPath);
        }
    }
    ~Face() {
        FT_Done_Face(face_);
        FT_Done_FreeType(library_);
    }
    Face(const Face&) = delete;
    Face& operator=(const Face&) = delete;

    // Sizes are capital heights: the em square is scaled so that an "H" stands `size` tall.
    FT_Face get(float size) {
        // Measured once per face: an "H" at a 100-pixel em gives the cap-to-em ratio, floored at
        // 0.1. If the H is 70 px tall, the ratio is 0.7, so size 14 asks for a 20-pixel em.
        if (capRatio_ == 0.f) {
            FT_Set_Pixel_Sizes(face_, 0, 100);
            FT_Load_Char(face_, 'H', FT_LOAD_NO_HINTING);
            capRatio_ = std::max(0.1f, face_->glyph->metrics.height / 64.f / 100.f);
        }
        const float em = size / capRatio_;
        // At 72 dpi points equal pixels, so em * 64 in 26.6 fixed point is an em of em pixels.
        FT_Set_Char_Size(face_, 0, static_cast<FT_F26Dot6>(std::lround(em * 64.f)), 72, 72);
        return face_;
    }

  private:
    FT_Library library_ = nullptr;
    FT_Face face_ = nullptr;
    float capRatio_ = 0.f;
};

FT_Face faceAt(float size) {
    // thread_local gives each thread its own FreeType library and face, built on that thread's
    // first call.
    thread_local Face face;
    return face.get(size);
}

// Coverage of a laid-out line of text, one float per pixel.
struct Mask {
    int width = 0;
    int height = 0;
    int baseline = 0; // row of the baseline inside the mask
    // Rounded height of an "H" at the rendered size, used to centre capitals and span the fill
    // gradient.
    int capHeight = 0;
    std::vector<float> alpha;

    // Reads outside the mask give zero, so dilate can sample past the edges.
    float at(int x, int y) const {
        return (x < 0 || y < 0 || x >= width || y >= height) ? 0.f : alpha[y * width + x];
    }
};

struct PlacedGlyph {
    FT_UInt index;
    long penX; // 26.6 pixels
};

// Kerning applies only between two consecutive glyphs whose indices are both nonzero. The advance
// argument receives the total pen travel in 26.6 units.
std::vector<PlacedGlyph> layout(FT_Face face, const std::string& text, long& advance) {
    std::vector<PlacedGlyph> glyphs;
    long pen = 0;
    FT_UInt previous = 0;
    for (char32_t code : decodeUtf8(text)) {
        const FT_UInt index = FT_Get_Char_Index(face, code);
        if (previous != 0 && index != 0 && FT_HAS_KERNING(face)) {
            FT_Vector kern;
            FT_Get_Kerning(face, previous, index, FT_KERNING_DEFAULT, &kern);
            pen += kern.x;
        }
        glyphs.push_back({index, pen});
        FT_Load_Glyph(face, index, FT_LOAD_NO_HINTING);
        pen += face->glyph->advance.x;
        previous = index;
    }
    advance = pen;
    return glyphs;
}

// Loads "H" into the face's glyph slot, replacing whatever glyph was there.
int capHeightOf(FT_Face face) {
    FT_Load_Char(face, 'H', FT_LOAD_NO_HINTING);
    return static_cast<int>(std::lround(face->glyph->metrics.height / 64.0));
}

Mask renderLine(const std::string& text, float size) {
    FT_Face face = faceAt(size);
    long advance = 0;
    const std::vector<PlacedGlyph> glyphs = layout(face, text, advance);
    Mask mask;
    // Adds a 2-pixel margin above and below. The descender is negative, so it is negated.
    const int ascent = static_cast<int>(std::ceil(face->size->metrics.ascender / 64.0)) + 2;
    const int descent = static_cast<int>(std::ceil(-face->size->metrics.descender / 64.0)) + 2;
    // The extra 4 columns cover the 1-pixel shift below and glyphs that overhang their advance. An
    // advance of 6400 (100 px) gives a width of 104.
    mask.width = static_cast<int>(std::ceil(advance / 64.0)) + 4;
    mask.height = ascent + descent;
    mask.baseline = ascent;
    mask.capHeight = capHeightOf(face);
    mask.alpha.assign(static_cast<std::size_t>(mask.width) * mask.height, 0.f);
    for (const PlacedGlyph& g : glyphs) {
        // A glyph that fails to render is skipped, and the others keep the positions layout gave
        // them.
        if (FT_Load_Glyph(face, g.index, FT_LOAD_NO_HINTING | FT_LOAD_RENDER) != 0) {
            continue;
        }
        const FT_GlyphSlot slot = face->glyph;
        const FT_Bitmap& bmp = slot->bitmap;
        const int ox = static_cast<int>(std::lround(g.penX / 64.0)) + slot->bitmap_left + 1;
        // bitmap_top is the height above the baseline, so subtracting it from the baseline row
        // gives the bitmap's top row.
        const int oy = mask.baseline - slot->bitmap_top;
        for (unsigned row = 0; row < bmp.rows; ++row) {
            for (unsigned col = 0; col < bmp.width; ++col) {
                const int x = ox + static_cast<int>(col);
                const int y = oy + static_cast<int>(row);
                if (x < 0 || y < 0 || x >= mask.width || y >= mask.height) {
                    continue;
                }
                float& a = mask.alpha[y * mask.width + x];
                // Coverage adds up where glyphs overlap and is capped at 1.
                a = std::min(1.f, a + bmp.buffer[row * bmp.pitch + col] / 255.f);
            }
        }
    }
    return mask;
}

// Each output pixel takes the strongest coverage within a disc of the given radius. The scan stops
// early once full coverage is found. The mask is not enlarged, which is why drawText pads it
// first.
Mask dilate(const Mask& m, int radius) {
    Mask out = m;
    const int r2 = radius * radius;
    for (int y = 0; y < m.height; ++y) {
        for (int x = 0; x < m.width; ++x) {
            float strongest = 0.f;
            for (int dy = -radius; dy <= radius && strongest < 1.f; ++dy) {
                for (int dx = -radius; dx <= radius; ++dx) {
                    if (dx * dx + dy * dy <= r2) {
                        strongest = std::max(strongest, m.at(x + dx, y + dy));
                    }
                }
            }
            out.alpha[y * m.width + x] = strongest;
        }
    }
    return out;
}

// The mask grown by `pad` on every side, so rims and shadows have room.
Mask padded(const Mask& m, int pad) {
    // Copies the mask into the centre of a larger one, so the baseline moves down by pad rows.
    Mask out;
    out.width = m.width + 2 * pad;
    out.height = m.height + 2 * pad;
    out.baseline = m.baseline + pad;
    out.capHeight = m.capHeight;
    out.alpha.assign(static_cast<std::size_t>(out.width) * out.height, 0.f);
    for (int y = 0; y < m.height; ++y) {
        for (int x = 0; x < m.width; ++x) {
            out.alpha[(y + pad) * out.width + x + pad] = m.alpha[y * m.width + x];
        }
    }
    return out;
}

void paintMask(Canvas& c, const Mask& m, int left, int top, const Paint& paint) {
    for (int y = 0; y < m.height; ++y) {
        for (int x = 0; x < m.width; ++x) {
            const float a = m.alpha[y * m.width + x];
            if (a > 0.f) {
                // The paint is sampled at pixel centres in canvas coordinates, so gradients stay
                // fixed on the canvas wherever the mask lies.
                c.blend(left + x, top + y, paint.at(left + x + 0.5f, top + y + 0.5f), a);
            }
        }
    }
}

float inkWidth(const std::string& text, float size, const TextStyle& style) {
    // Rim on both sides plus the shadow offset on the right. A width of 100 with rim 2 and shadow
    // 3 gives 107.
    return measureText(text, size).x + 2.f * style.rimWidth + style.shadowOffset;
}

// Only ' ' separates words, and runs of spaces give no empty words.
std::vector<std::string> splitWords(const std::string& text) {
    std::vector<std::string> words;
    std::string word;
    for (char ch : text) {
        if (ch == ' ') {
            if (!word.empty()) {
                words.push_back(word);
            }
            word.clear();
        } else {
            word += ch;
        }
    }
    if (!word.empty()) {
        words.push_back(word);
    }
    return words;
}

} // namespace

void setFontPath(const std::string& path) {
    fontPath = path;
}

Point measureText(const std::string& text, float size) {
    FT_Face face = faceAt(size);
    long advance = 0;
    layout(face, text, advance);
    // Height is the capital height, not ascent plus descent.
    return {static_cast<float>(advance / 64.0), static_cast<float>(capHeightOf(face))};
}

void drawText(Canvas& c, const std::string& text, const Rect& box, const TextStyle& style,
              Align align) {
    // One pixel more than the dilation radius, so the rim fits inside the padded mask.
    const int pad = style.rimWidth + 1;
    const Mask glyphs = padded(renderLine(text, style.size), pad);
    const float inkW = measureText(text, style.size).x;
    float left = box.x + pad;
    if (align == Align::Centre) {
        left = box.x + (box.w - inkW - style.shadowOffset) / 2.f;
    } else if (align == Align::Right) {
        left = box.right() - inkW - pad - style.shadowOffset;
    }
    // Centres the band from the cap tops to the shadow's bottom. With box y 0, h 40, cap 14 and
    // shadow 2, the baseline is 26: caps span 12–26, the shadow reaches 28, leaving 12 px above
    // and below.
    const float baselineY = box.y + (box.h + glyphs.capHeight - style.shadowOffset) / 2.f;
    // Moves back by the padding and the 1-pixel shift from renderLine, so the ink starts at left.
    const int x = static_cast<int>(std::lround(left)) - pad - 1;
    const int y = static_cast<int>(std::lround(baselineY)) - glyphs.baseline;
    // Without a rim, the plain glyphs also cast the shadow. The fill is painted last so it covers
    // rim and shadow.
    const Mask rim = style.rimWidth > 0 ? dilate(glyphs, style.rimWidth) : glyphs;
    if (style.shadow.a > 0) {
        paintMask(c, rim, x + style.shadowOffset, y + style.shadowOffset, style.shadow);
    }
    if (style.rimWidth > 0) {
        paintMask(c, rim, x, y, style.rim);
    }
    const Paint fill{Paint::Linear,
                     style.top,
                     style.bottom,
                     {0.f, baselineY - glyphs.capHeight},
                     {0.f, baselineY}};
    paintMask(c, glyphs, x, y, fill);
}

float fitSize(const std::string& text, const Rect& box, const TextStyle& style) {
    float size = style.size;
    // The loop ends at 4 whether or not the text fits there, and a style.size of 4 or less is
    // returned unchanged.
    while (size > 4.f) {
        const Point m = measureText(text, size);
        if (inkWidth(text, size, style) <= box.w &&
            m.y + 2.f * style.rimWidth + style.shadowOffset <= box.h) {
            break;
        }
        size -= 0.5f;
    }
    return size;
}

void drawFittedText(Canvas& c, const std::string& text, const Rect& box, TextStyle style,
                    Align align) {
    style.size = fitSize(text, box, style);
    drawText(c, text, box, style, align);
}

std::vector<std::string> wrapText(const std::string& text, float width, const TextStyle& style) {
    std::vector<std::string> lines;
    std::string line;
    for (const std::string& word : splitWords(text)) {
        const std::string longer = line.empty() ? word : line + " " + word;
        // Greedy: a word joins the line unless that makes it too wide. A single word wider than
        // the width still gets a line of its own and is never broken.
        if (!line.empty() && inkWidth(longer, style.size, style) > width) {
            lines.push_back(line);
            line = word;
        } else {
            line = longer;
        }
    }
    if (!line.empty()) {
        lines.push_back(line);
    }
    return lines;
}

void drawParagraph(Canvas& c, const std::string& text, const Rect& box, const TextStyle& style,
                   float lineHeight, Align align) {
    const std::vector<std::string> lines = wrapText(text, box.w, style);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Each row is lineHeight tall, and drawText centres the capitals inside it.
        const Rect row{box.x, box.y + lineHeight * static_cast<float>(i), box.w, lineHeight};
        drawText(c, lines[i], row, style, align);
    }
}

void drawFittedParagraph(Canvas& c, const std::string& text, const Rect& box, TextStyle style,
                         float lineSpacing, Align align) {
    std::vector<std::string> lines = wrapText(text, box.w, style);
    // The text is re-wrapped after each step, because smaller text fits more words on a line.
    // Three lines at size 20 with spacing 1.5 need 90 px, so an 80-px box shrinks the size
    // further.
    while (style.size > 4.f && lines.size() * style.size * lineSpacing > box.h) {
        style.size -= 0.5f;
        lines = wrapText(text, box.w, style);
    }
    const float lineHeight = style.size * lineSpacing;
    const float top = box.y + (box.h - lineHeight * static_cast<float>(lines.size())) / 2.f;
    // drawParagraph wraps the text again at the same size and width, so it gets the same lines.
    drawParagraph(c, text, {box.x, top, box.w, box.h}, style, lineHeight, align);
}
