#include "fighters/SheetLoader.hpp"

#include "fighters/PngDecoder.hpp"

#include <memory>
#include <thread>

namespace {

// Left uninitialised: the decoder is the first to touch it, on its own core.
std::unique_ptr<sf::Uint8[]> decodeMemory;
std::size_t decodeMemorySize = 0;
int openBatches = 0;

// The same rule as createMaskFromColor, applied key by key to each pixel.
void maskKeyColours(sf::Uint8* pixels, std::size_t count, const std::vector<sf::Color>& keys) {
    for (sf::Uint8* p = pixels; p != pixels + count * 4; p += 4) {
        for (const sf::Color& key : keys) {
            if (p[0] == key.r && p[1] == key.g && p[2] == key.b && p[3] == key.a) {
                p[3] = 0;
            }
        }
    }
}

// Each row is masked as soon as it is decoded, while it is still in the cache.
bool decodeRows(PngRowReader& reader, sf::Uint8* pixels, const std::vector<sf::Color>& keys) {
    const std::size_t rowBytes = std::size_t(reader.width()) * 4;
    for (unsigned y = 0; y < reader.height(); ++y) {
        sf::Uint8* row = pixels + y * rowBytes;
        if (!reader.readRow(row)) {
            return false;
        }
        maskKeyColours(row, reader.width(), keys);
    }
    return true;
}

sf::Uint8* decodeMemoryFor(std::size_t bytes) {
    if (decodeMemorySize < bytes) {
        decodeMemory.reset();
        decodeMemory.reset(new sf::Uint8[bytes]);
        decodeMemorySize = bytes;
    }
    return decodeMemory.get();
}

void releaseDecodeMemory() {
    if (openBatches == 0) {
        decodeMemory.reset();
        decodeMemorySize = 0;
    }
}

// The driver clears every new texture, which costs as long as decoding the sheet: the two
// run side by side. False when the file has to go the whole-image way: not a PNG, missing,
// interlaced or broken part way.
bool decodeWhileCreating(sf::Texture& texture, const std::string& path,
                         const std::vector<sf::Color>& keys) {
    PngRowReader reader(path);
    if (!reader.isOpen()) {
        return false;
    }
    sf::Uint8* pixels = nullptr;
    bool decoded = false;
    std::thread decoder([&] {
        pixels = decodeMemoryFor(std::size_t(reader.width()) * reader.height() * 4);
        decoded = decodeRows(reader, pixels, keys);
    });
    sf::Texture made;
    const bool created = made.create(reader.width(), reader.height());
    decoder.join();
    if (!decoded) {
        return false;
    }
    // A texture too large to create is done with: SFML has said so, as loadFromImage would.
    if (created) {
        made.update(pixels);
        texture.swap(made);
    }
    return true;
}

bool loadFast(sf::Texture& texture, const std::string& path, const std::vector<sf::Color>& keys) {
    const bool done = decodeWhileCreating(texture, path, keys);
    releaseDecodeMemory();
    return done;
}

} // namespace

void loadSheetImage(sf::Image& image, const std::string& path, const std::vector<sf::Color>& keys) {
    if (!decodePng(path, image)) {
        image.loadFromFile(path);
    }
    for (const sf::Color& key : keys) {
        image.createMaskFromColor(key, 0);
    }
}

void loadSheetTexture(sf::Texture& texture, const std::string& path,
                      const std::vector<sf::Color>& keys) {
    if (!loadFast(texture, path, keys)) {
        sf::Image image;
        loadSheetImage(image, path, keys);
        texture.loadFromImage(image);
    }
}

void loadTextureFile(sf::Texture& texture, const std::string& path) {
    if (!loadFast(texture, path, {})) {
        texture.loadFromFile(path);
    }
}

SheetBatch::SheetBatch() {
    ++openBatches;
}

SheetBatch::~SheetBatch() {
    --openBatches;
    releaseDecodeMemory();
}
