/*
 * Turns a sheet request into crops. PNGs are cropped row by row on any thread, with errors folded
 * into unreadable crops. Other pictures are read by SFML on the main thread, with its error text
 * captured.
 */
#include "graphics/SheetDecoding.hpp"

#include "graphics/KeyColours.hpp"
#include "graphics/OtherPictures.hpp"
#include "graphics/atlas/AtlasBuilder.hpp"
#include "graphics/atlas/PackPngRows.hpp"
#include "graphics/png/PngRows.hpp"

#include <SFML/Graphics/Image.hpp>
#include <SFML/System/Err.hpp>
#include <sstream>

namespace {

// Made before any decoding, so that saying a decoding ran out of memory needs none.
const std::shared_ptr<const SheetCrops> outOfMemory =
    std::make_shared<const SheetCrops>(unreadableCrops("Out of memory"));

// Making the message can itself run out of memory; the crops made in advance are returned then.
std::shared_ptr<const SheetCrops> failedWith(const char* why) {
    try {
        return std::make_shared<const SheetCrops>(unreadableCrops(why));
    } catch (const std::bad_alloc&) {
        return outOfMemory;
    }
}

// Collects what SFML writes on its error stream while it lives.
class MessageCapture {
  public:
    // captured is declared before saved, so its buffer exists when sf::err is pointed at it; the
    // destructor puts the old buffer back.
    MessageCapture() : saved(sf::err().rdbuf(captured.rdbuf())) {}
    ~MessageCapture() { sf::err().rdbuf(saved); }
    std::string text() const { return captured.str(); }

  private:
    std::ostringstream captured;
    std::streambuf* const saved;
};

} // namespace

std::shared_ptr<const SheetCrops> cropSheetFile(const SheetRequest& request) {
    try {
        // Null tells the caller to read the file through cropOtherPicture instead.
        if (!isPngFile(request.path))
            return nullptr;
        PngRows rows(request.path);
        return std::make_shared<const SheetCrops>(cropPngRows(rows, request.keys, request.rects));
    } catch (const std::exception& error) {
        return failedWith(error.what());
    }
}

SheetCrops cropOtherPicture(const SheetRequest& request, std::string& messages) {
    sf::Image image;
    bool read = false;
    {
        // The enclosing block ends the capture before cropping, so only the load's messages are
        // kept.
        const MessageCapture capture;
        read = loadOtherPicture(image, request.path);
        messages = capture.text();
    }
    if (!read)
        return unreadableCrops("");
    const std::size_t texels = std::size_t(image.getSize().x) * image.getSize().y;
    maskKeyColours(const_cast<sf::Uint8*>(image.getPixelsPtr()), texels, request.keys);
    return cropImage(image.getPixelsPtr(), image.getSize(), request.rects);
}
