/*
 * Opens a PNG from a path or from memory, checks its header before any decoder runs, and then
 * hands out rows one at a time from one of two backends. openRows reads the signature and header
 * chunk and refuses sizes past the limits or past what the file's bytes could inflate to. It then
 * rewinds and tries RgbaPngRows, falling back to SpngRows. Every failure goes through fail, which
 * records the reason, clears open and drops both backends, so each later readRow returns false.
 */
#include "graphics/png/PngRows.hpp"

#include "graphics/png/RgbaPngRows.hpp"
#include "graphics/png/SpngRows.hpp"

#include <cstring>
#include <sys/stat.h>

namespace {

constexpr std::uint8_t signature[8] = {137, 80, 78, 71, 13, 10, 26, 10};
// The signature, the header chunk's length and name, and its thirteen bytes.
constexpr std::size_t headerBytes = 8 + 8 + 13;
// Deflate makes at most 1032 bytes of each byte it reads.
constexpr std::uint64_t deflateRatio = 1032;

// Reads four bytes most significant first, as PNG stores its integers.
std::uint32_t bigEndian(const std::uint8_t* bytes) {
    return std::uint32_t(bytes[0]) << 24 | std::uint32_t(bytes[1]) << 16 |
           std::uint32_t(bytes[2]) << 8 | bytes[3];
}

// Samples per pixel by the header's colour type; any type not listed counts as one sample.
unsigned samplesPerPixel(std::uint8_t colourType) {
    switch (colourType) {
    case 2:
        return 3;
    case 4:
        return 2;
    case 6:
        return 4;
    default:
        return 1;
    }
}

std::uint64_t fileSize(std::FILE* file) {
    struct stat status;
    // When fstat fails this gives 0, and the size check then refuses any picture.
    return fstat(fileno(file), &status) == 0 ? std::uint64_t(status.st_size) : 0;
}

} // namespace

bool hasPngSignature(const std::uint8_t* bytes, std::size_t size) {
    return size >= sizeof signature && std::memcmp(bytes, signature, sizeof signature) == 0;
}

bool isPngFile(const std::string& path) {
    const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    std::uint8_t start[sizeof signature];
    return file && std::fread(start, 1, sizeof start, file.get()) == sizeof start &&
           hasPngSignature(start, sizeof start);
}

PngRows::PngRows(const std::string& path) : file(std::fopen(path.c_str(), "rb")) {
    if (!file) {
        reason = "Unable to open file";
        return;
    }
    openRows(fileSize(file.get()));
}

PngRows::PngRows(const std::uint8_t* bytes, std::size_t size)
    : file(size > 0 ? fmemopen(const_cast<std::uint8_t*>(bytes), size, "rb") : nullptr) {
    if (!file) {
        reason = "Image not of any known type, or corrupt";
        return;
    }
    openRows(size);
}

PngRows::~PngRows() = default;

// Returns false so that a caller can return its result directly.
bool PngRows::fail(const std::string& why) {
    reason = why;
    open = false;
    direct.reset();
    general.reset();
    return false;
}

// The size a header claims is checked against the limits and against what the file's bytes
// could inflate to, before either backend allocates anything for it.
void PngRows::openRows(std::uint64_t fileBytes) {
    std::uint8_t start[headerBytes];
    if (std::fread(start, 1, sizeof start, file.get()) != sizeof start ||
        !hasPngSignature(start, sizeof start) || std::memcmp(start + 12, "IHDR", 4) != 0) {
        fail("Image not of any known type, or corrupt");
        return;
    }
    const std::uint32_t width = bigEndian(start + 16);
    const std::uint32_t height = bigEndian(start + 20);
    const std::uint64_t bitsPerPixel = std::uint64_t(start[24]) * samplesPerPixel(start[25]);
    // Each row carries one filter byte. Example: width 100 with 8-bit samples and colour type 6
    // gives 32 bits a pixel, so (3200 + 7) / 8 + 1 = 401 bytes a row, and 50 rows need 20050
    // bytes.
    const std::uint64_t storedBytes = std::uint64_t(height) * ((width * bitsPerPixel + 7) / 8 + 1);
    if (width == 0 || height == 0 || width > maxPictureSide || height > maxPictureSide ||
        std::uint64_t(width) * height > maxPictureTexels) {
        fail("Image too large (" + std::to_string(width) + "x" + std::to_string(height) + ")");
        return;
    }
    // An interlaced picture is decoded whole before its first row, so its whole size must
    // follow from the file too.
    const bool interlaced = start[28] != 0;
    const std::uint64_t heldBytes = interlaced ? std::uint64_t(width) * height * 4 : storedBytes;
    // Example: a 1000-byte file may claim at most 1,032,000 bytes of rows.
    if (heldBytes > fileBytes * deflateRatio) {
        fail("Image data too short for its size (" + std::to_string(width) + "x" +
             std::to_string(height) + ")");
        return;
    }
    // The header read moved the stream on, and each backend starts from the signature.
    std::rewind(file.get());
    direct = std::make_unique<RgbaPngRows>(file.get());
    if (!direct->isOpen()) {
        direct.reset();
        // Rewound again, since the direct reader may have read past the start before refusing the
        // file.
        std::rewind(file.get());
        general = std::make_unique<SpngRows>(file.get());
        if (!general->isOpen()) {
            fail(general->failure());
            return;
        }
    }
    open = true;
    columns = width;
    rows = height;
}

bool PngRows::readRow(sf::Uint8* row) {
    // Stops after height() rows, and after any failure.
    if (!open || rowsRead == rows)
        return false;
    const bool read = direct ? direct->readRow(row) : general->readRow(row);
    if (!read)
        return fail(general ? general->failure() : "Corrupt image data");
    ++rowsRead;
    return true;
}
