#include "graphics/SheetLoader.hpp"

#include "graphics/KeyColours.hpp"
#include "graphics/png/DecodePng.hpp"
#include "graphics/png/PngRows.hpp"

#include <SFML/System/Err.hpp>
#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <system_error>
#include <thread>

namespace {

// About a megabyte of pixels per band: little beside a sheet, and few enough uploads
// that their own cost does not show.
const std::size_t bandBytes = std::size_t(1) << 20;
// A PNG decodes from its first row on, so each decoder decodes and drops the rows above
// its share; more decoders would cost more than they save.
const unsigned maxDecoders = 4;

// Each row is masked as soon as it is decoded, while it is still in the cache.
bool decodeRows(PngRows& reader, sf::Uint8* pixels, unsigned rows,
                const std::vector<sf::Color>& keys) {
    const std::size_t rowBytes = std::size_t(reader.width()) * 4;
    for (unsigned y = 0; y < rows; ++y) {
        sf::Uint8* row = pixels + y * rowBytes;
        if (!reader.readRow(row)) {
            return false;
        }
        maskKeyColours(row, reader.width(), keys);
    }
    return true;
}

bool skipRows(PngRows& reader, unsigned rows) {
    std::vector<sf::Uint8> dropped(std::size_t(reader.width()) * 4);
    for (unsigned y = 0; y < rows; ++y) {
        if (!reader.readRow(dropped.data())) {
            return false;
        }
    }
    return true;
}

// Rows of the sheet decoded and waiting to be uploaded (full), or free for the next rows.
struct Band {
    std::vector<sf::Uint8> pixels;
    unsigned top = 0;
    unsigned rows = 0;
    bool full = false;
};

// The bands between the decoders and the thread that uploads them: each decoder fills
// its own two in turn while the other waits for its upload.
class BandExchange {
  public:
    explicit BandExchange(unsigned decoders) : bands(decoders * 2), running(decoders) {}

    // The decoder's band for its given turn once it is free; null once the load has failed.
    Band* freeBand(unsigned decoder, unsigned turn) {
        Band& band = bands[decoder * 2 + turn % 2];
        std::unique_lock<std::mutex> hold(lock);
        changed.wait(hold, [&] { return !band.full || failed; });
        return failed ? nullptr : &band;
    }

    void hand(Band& band) { setFull(band, true); }
    void release(Band& band) { setFull(band, false); }

    void finish(bool decoded) {
        const std::lock_guard<std::mutex> hold(lock);
        --running;
        failed = failed || !decoded;
        changed.notify_all();
    }

    // A full band; null when every decoder is done or one has failed.
    Band* fullBand() {
        std::unique_lock<std::mutex> hold(lock);
        Band* found = nullptr;
        changed.wait(hold, [&] {
            found = firstFull();
            return found || running == 0 || failed;
        });
        return failed ? nullptr : found;
    }

    // Once every decoder has finished: whether the whole sheet was decoded.
    bool decodedWhole() {
        const std::lock_guard<std::mutex> hold(lock);
        return !failed;
    }

  private:
    void setFull(Band& band, bool full) {
        const std::lock_guard<std::mutex> hold(lock);
        band.full = full;
        changed.notify_all();
    }

    Band* firstFull() {
        for (Band& band : bands) {
            if (band.full) {
                return &band;
            }
        }
        return nullptr;
    }

    std::mutex lock;
    std::condition_variable changed;
    std::vector<Band> bands;
    unsigned running;
    bool failed = false;
};

// One decoder's share of the sheet: rows first to last, not including last.
struct RowSpan {
    unsigned first;
    unsigned last;
};

RowSpan shareOf(unsigned decoder, unsigned decoders, unsigned rows) {
    return {static_cast<unsigned>(std::size_t(rows) * decoder / decoders),
            static_cast<unsigned>(std::size_t(rows) * (decoder + 1) / decoders)};
}

unsigned decoderCount(unsigned rows) {
    return std::min({maxDecoders, std::max(1u, std::thread::hardware_concurrency()), rows});
}

// Decodes the reader's rows of the share into the decoder's bands, handing each on.
bool decodeShare(PngRows& reader, RowSpan share, const std::vector<sf::Color>& keys,
                 BandExchange& exchange, unsigned decoder) {
    if (!reader.isOpen() || !skipRows(reader, share.first)) {
        return false;
    }
    const std::size_t rowBytes = std::size_t(reader.width()) * 4;
    const unsigned bandRows = static_cast<unsigned>(std::max<std::size_t>(1, bandBytes / rowBytes));
    unsigned turn = 0;
    for (unsigned top = share.first; top < share.last; top += bandRows, ++turn) {
        Band* band = exchange.freeBand(decoder, turn);
        if (!band) {
            return false;
        }
        band->top = top;
        band->rows = std::min(bandRows, share.last - top);
        band->pixels.resize(bandRows * rowBytes);
        if (!decodeRows(reader, band->pixels.data(), band->rows, keys)) {
            return false;
        }
        exchange.hand(*band);
    }
    return true;
}

// The first decoder reads with the reader that found the size; no failure leaves a decoder.
bool decodeShareSafely(PngRows& first, const std::string& path, unsigned decoder, unsigned decoders,
                       const std::vector<sf::Color>& keys, BandExchange& exchange) {
    try {
        const RowSpan share = shareOf(decoder, decoders, first.height());
        if (decoder == 0)
            return decodeShare(first, share, keys, exchange, decoder);
        PngRows own(path);
        return decodeShare(own, share, keys, exchange, decoder);
    } catch (const std::exception&) {
        return false;
    }
}

// The driver clears every new texture, which takes longer than decoding the sheet: the
// decoders start meanwhile, and the texture is filled band by band as they come, so that
// the decoded sheet is never held whole. False when the file has to go the whole-image
// way: not a PNG, missing, interlaced or broken part way.
bool decodeWhileCreating(sf::Texture& texture, const std::string& path,
                         const std::vector<sf::Color>& keys) {
    PngRows first(path);
    if (!first.isOpen()) {
        return false;
    }
    const unsigned width = first.width();
    const unsigned height = first.height();
    const unsigned decoders = decoderCount(height);
    BandExchange exchange(decoders);
    std::vector<std::thread> threads;
    for (unsigned d = 0; d < decoders; ++d) {
        try {
            threads.emplace_back([&, d] {
                exchange.finish(decodeShareSafely(first, path, d, decoders, keys, exchange));
            });
        } catch (const std::system_error&) {
            // A decoder that cannot start fails the load, which its own decoding would not.
            exchange.finish(false);
        }
    }
    sf::Texture made;
    const bool created = made.create(width, height);
    while (Band* band = exchange.fullBand()) {
        if (created) {
            made.update(band->pixels.data(), width, band->rows, 0, band->top);
        }
        exchange.release(*band);
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    if (!exchange.decodedWhole()) {
        return false;
    }
    // A texture too large to create is done with: SFML has said so, as loadFromImage would.
    if (created) {
        texture.swap(made);
    }
    return true;
}

} // namespace

void loadSheetImage(sf::Image& image, const std::string& path, const std::vector<sf::Color>& keys) {
    loadSheetImages({{&image, path, keys}});
}

void loadSheetImages(const std::vector<SheetImageLoad>& loads) {
    SheetImageLoads(loads).finish();
}

SheetImageLoads::SheetImageLoads(std::vector<SheetImageLoad> imageLoads)
    : loads(std::move(imageLoads)), decoded(loads.size(), false), failures(loads.size()) {
    for (std::size_t i = 0; i < loads.size(); ++i) {
        try {
            decoders.emplace_back([this, i] { decode(i); });
        } catch (const std::system_error&) {
            // Decoded by finish instead.
        }
    }
}

void SheetImageLoads::decode(std::size_t i) {
    try {
        decoded[i] = decodePng(loads[i].path, *loads[i].image, &failures[i]);
    } catch (const std::exception&) {
        *loads[i].image = sf::Image();
        failures[i] = "Out of memory";
    }
}

SheetImageLoads::~SheetImageLoads() {
    joinDecoders();
}

void SheetImageLoads::joinDecoders() {
    for (std::thread& decoder : decoders) {
        decoder.join();
    }
    decoders.clear();
}

void SheetImageLoads::finish() {
    joinDecoders();
    // What could not be decoded is left to SFML here, in order, so that its messages come
    // in the order of the loads.
    for (std::size_t i = 0; i < loads.size(); ++i) {
        if (!decoded[i])
            readWhatWeCannot(i);
        sf::Image& image = *loads[i].image;
        const std::size_t texels = std::size_t(image.getSize().x) * image.getSize().y;
        if (texels > 0)
            maskKeyColours(const_cast<sf::Uint8*>(image.getPixelsPtr()), texels, loads[i].keys);
    }
}

// SFML reads the kinds of picture that are not PNGs and reports in its own words what it
// cannot read. A PNG we refuse is reported in the same form: SFML's decoder can spin for ever
// on some broken ones.
void SheetImageLoads::readWhatWeCannot(std::size_t i) {
    if (!isPngFile(loads[i].path)) {
        loads[i].image->loadFromFile(loads[i].path);
        return;
    }
    // A load whose decoder never started is decoded here.
    if (failures[i].empty())
        decode(i);
    if (!decoded[i])
        sf::err() << "Failed to load image \"" << loads[i].path << "\". Reason: " << failures[i]
                  << std::endl;
}

void loadSheetTexture(sf::Texture& texture, const std::string& path,
                      const std::vector<sf::Color>& keys) {
    if (!decodeWhileCreating(texture, path, keys)) {
        sf::Image image;
        loadSheetImage(image, path, keys);
        texture.loadFromImage(image);
    }
}
