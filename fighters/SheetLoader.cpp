#include "fighters/SheetLoader.hpp"

#include "fighters/PngDecoder.hpp"

#include <sys/mman.h>
#include <thread>
#include <unistd.h>

namespace {

// Mapped by the decoder on its own core, every page at once: touching fresh memory page
// by page costs twice as long.
void* decodeMemory = MAP_FAILED;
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

void unmapDecodeMemory() {
    if (decodeMemory != MAP_FAILED) {
        munmap(decodeMemory, decodeMemorySize);
    }
    decodeMemory = MAP_FAILED;
    decodeMemorySize = 0;
}

// Maps fresh memory, or grows the mapping for a larger sheet, keeping the pages already
// touched and populating only the new ones.
void* mapDecodeMemory(std::size_t bytes) {
    if (decodeMemory == MAP_FAILED) {
        return mmap(nullptr, bytes, PROT_READ | PROT_WRITE,
                    MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
    }
    void* grown = mremap(decodeMemory, decodeMemorySize, bytes, MREMAP_MAYMOVE);
    if (grown != MAP_FAILED) {
        madvise(static_cast<char*>(grown) + decodeMemorySize, bytes - decodeMemorySize,
                MADV_POPULATE_WRITE);
    }
    return grown;
}

// Null when the memory cannot be had.
sf::Uint8* decodeMemoryFor(std::size_t bytes) {
    const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    const std::size_t pages = (bytes + page - 1) / page * page;
    if (decodeMemorySize < pages) {
        void* mapped = mapDecodeMemory(pages);
        if (mapped == MAP_FAILED) {
            unmapDecodeMemory();
            return nullptr;
        }
        decodeMemory = mapped;
        decodeMemorySize = pages;
    }
    return static_cast<sf::Uint8*>(decodeMemory);
}

void releaseDecodeMemory() {
    if (openBatches == 0) {
        unmapDecodeMemory();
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
        decoded = pixels && decodeRows(reader, pixels, keys);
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
    loadSheetImages({{&image, path, keys}});
}

void loadSheetImages(const std::vector<SheetImageLoad>& loads) {
    std::vector<char> decoded(loads.size(), false);
    std::vector<std::thread> decoders;
    for (std::size_t i = 0; i < loads.size(); ++i) {
        decoders.emplace_back([&, i] { decoded[i] = decodePng(loads[i].path, *loads[i].image); });
    }
    for (std::thread& decoder : decoders) {
        decoder.join();
    }
    // What could not be decoded is left to SFML here, in order, so that its messages come
    // in the order of the loads.
    for (std::size_t i = 0; i < loads.size(); ++i) {
        if (!decoded[i]) {
            loads[i].image->loadFromFile(loads[i].path);
        }
        for (const sf::Color& key : loads[i].keys) {
            loads[i].image->createMaskFromColor(key, 0);
        }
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
