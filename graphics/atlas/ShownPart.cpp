#include "graphics/atlas/ShownPart.hpp"

#include <algorithm>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

bool shows(const sf::Uint8* texel) {
    return texel[3] != 0;
}

#ifdef __SSE2__
// Whether none of the sixteen texels from `texels` shows: most of a sheet shows nothing, and
// is looked at sixteen texels at a time.
bool noneOfSixteenShows(const sf::Uint8* texels) {
    const auto* blocks = reinterpret_cast<const __m128i*>(texels);
    const __m128i any =
        _mm_or_si128(_mm_or_si128(_mm_loadu_si128(blocks), _mm_loadu_si128(blocks + 1)),
                     _mm_or_si128(_mm_loadu_si128(blocks + 2), _mm_loadu_si128(blocks + 3)));
    const __m128i alphas = _mm_and_si128(any, _mm_set1_epi32(static_cast<int>(0xff000000u)));
    return _mm_movemask_epi8(_mm_cmpeq_epi32(alphas, _mm_setzero_si128())) == 0xffff;
}
#endif

// The first of the texels [from, to) of a row that shows, or `to`.
int firstShown(const sf::Uint8* row, int from, int to) {
#ifdef __SSE2__
    while (from + 16 <= to && noneOfSixteenShows(row + std::size_t(from) * 4))
        from += 16;
#endif
    while (from < to && !shows(row + std::size_t(from) * 4))
        ++from;
    return from;
}

// One past the last of the texels [from, to) of a row that shows, or `from`.
int endOfShown(const sf::Uint8* row, int from, int to) {
#ifdef __SSE2__
    while (to - 16 >= from && noneOfSixteenShows(row + std::size_t(to - 16) * 4))
        to -= 16;
#endif
    while (to > from && !shows(row + std::size_t(to - 1) * 4))
        --to;
    return to;
}

} // namespace

sf::IntRect shownPart(const RowOf& rowOf, sf::Vector2u sheetSize, const sf::IntRect& rect) {
    // Texels off the sheet show nothing; a rectangle wholly off it shows nothing at all.
    const int firstX = std::max(rect.left, 0);
    const int lastX = std::min(rect.left + rect.width, static_cast<int>(sheetSize.x));
    if (lastX <= firstX)
        return {};
    int left = lastX;
    int right = firstX;
    int top = rect.top + rect.height;
    int bottom = rect.top;
    const int lastY = std::min(rect.top + rect.height, static_cast<int>(sheetSize.y));
    for (int y = std::max(rect.top, 0); y < lastY; ++y) {
        const sf::Uint8* whole = rowOf(y);
        const sf::Uint8* row = whole ? whole + std::size_t(firstX) * 4 : nullptr;
        if (row == nullptr)
            continue;
        // A row's first and last shown texels bound it; what lies between needs no look.
        const int first = firstX + firstShown(row, 0, lastX - firstX);
        if (first >= lastX)
            continue;
        const int end = firstX + endOfShown(row, first - firstX, lastX - firstX);
        left = std::min(left, first);
        right = std::max(right, end);
        top = std::min(top, y);
        bottom = y + 1;
    }
    if (right <= left)
        return {};
    return {left, top, right - left, bottom - top};
}
