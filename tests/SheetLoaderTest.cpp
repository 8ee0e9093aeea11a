/*
 * Checks the sheet loading path against SFML's own loading. libpng writes PNG files of many colour
 * types, bit depths, row filters and chunk layouts into a temporary directory for this process,
 * and the tests compare the decoders' and sheet loaders' pixels, sizes and error-stream text with
 * what sf::Image and sf::Texture give for the same file. writePngCase builds each file from a
 * PngCase and draws its samples with rand(), which SetUp seeds, so a test writes the same files on
 * every run. load runs one pair of Loaders under an ErrorCapture, and expectSameLoad compares the
 * straightforward pair with the fast pair. Broken, missing and non-PNG files must fail as SFML
 * fails, and other picture kinds whose headers claim more than the file holds must be refused
 * before SFML sees them.
 */
#include "graphics/SheetLoader.hpp"
#include "graphics/OtherPictures.hpp"
#include "graphics/SharedTextures.hpp"
#include "graphics/png/DecodePng.hpp"
#include "graphics/png/PngRows.hpp"
#include "graphics/png/RgbaPngRows.hpp"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <SFML/System/Err.hpp>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <png.h>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// One PNG to write: its IHDR fields, whether it gets a tRNS chunk, and how the writer lays out
// filters and chunks. The fields after interlaced have defaults, so the short initialisers below
// keep libpng's filter choice, chunk size and no text.
struct PngCase {
    const char* name;
    int colourType; // PNG_COLOR_TYPE_*
    int bitDepth;
    unsigned width;
    unsigned height;
    bool transparencyChunk; // tRNS: palette alphas, or the one transparent grey or colour
    bool interlaced;
    int filters = PNG_ALL_FILTERS; // the row filters the writer may choose from
    std::size_t chunkBytes = 0;    // the most bytes in one image data chunk; 0 leaves it to libpng
    bool textChunk = false;        // a chunk of text before the image data
    bool noise = false;            // every sample random, so that the predictors meet ties
};

// Covers every PNG colour type, bit depths below, at and above 8, a tRNS chunk for palette and
// colour, Adam7 interlacing and a 1×1 image. Odd sizes such as 229×219 keep rows from lining up
// with any power of two.
const PngCase pngCases[] = {
    {"rgba", PNG_COLOR_TYPE_RGBA, 8, 229, 219, false, false},
    {"rgb", PNG_COLOR_TYPE_RGB, 8, 333, 17, false, false},
    {"rgb-colour-key", PNG_COLOR_TYPE_RGB, 8, 64, 65, true, false},
    {"palette", PNG_COLOR_TYPE_PALETTE, 8, 7, 3, false, false},
    {"palette-alphas", PNG_COLOR_TYPE_PALETTE, 8, 101, 33, true, false},
    {"palette-2-bit", PNG_COLOR_TYPE_PALETTE, 2, 13, 9, true, false},
    {"grey", PNG_COLOR_TYPE_GRAY, 8, 31, 30, false, false},
    {"grey-1-bit", PNG_COLOR_TYPE_GRAY, 1, 17, 5, false, false},
    {"grey-alpha", PNG_COLOR_TYPE_GRAY_ALPHA, 8, 20, 21, false, false},
    {"rgba-16-bit", PNG_COLOR_TYPE_RGBA, 16, 9, 11, false, false},
    {"rgba-interlaced", PNG_COLOR_TYPE_RGBA, 8, 45, 38, false, true},
    {"one-pixel", PNG_COLOR_TYPE_RGBA, 8, 1, 1, false, false},
};

// Colours a sheet is made of, the key colours among them, so that masking has work to do.
const png_color paletteColours[] = {{165, 231, 255}, {245, 10, 237}, {10, 20, 30}, {200, 100, 50}};

// Samples per pixel for a colour type. Palette and grey both fall to the default of 1.
int channels(int colourType) {
    switch (colourType) {
    case PNG_COLOR_TYPE_RGBA:
        return 4;
    case PNG_COLOR_TYPE_RGB:
        return 3;
    case PNG_COLOR_TYPE_GRAY_ALPHA:
        return 2;
    default:
        return 1;
    }
}

// One sample of a pixel: colour channels from the sheet colours, alpha mostly opaque,
// palette indices and grey levels spread over their whole range.
unsigned sampleValue(const PngCase& c, int channel, unsigned colour) {
    // The largest sample at this depth: 255 for 8 bits, 65535 for 16, 3 for 2 bits, 1 for 1 bit.
    const unsigned top = (1u << c.bitDepth) - 1;
    if (c.noise) {
        return static_cast<unsigned>(rand()) % (top + 1);
    }
    if (c.colourType == PNG_COLOR_TYPE_PALETTE) {
        // Limits indices to the four palette entries. With 2 bits, top + 1 is also 4, so both
        // palette depths use indices 0 to 3.
        return colour % std::min(4u, top + 1);
    }
    if (c.colourType == PNG_COLOR_TYPE_RGB || c.colourType == PNG_COLOR_TYPE_RGBA) {
        if (channel == 3) {
            // About one pixel in three gets half alpha (127 at 8 bits); the rest are opaque.
            return colour % 3 == 0 ? top / 2 : top;
        }
        const png_color& p = paletteColours[colour % 4];
        const unsigned byte = channel == 0 ? p.red : channel == 1 ? p.green : p.blue;
        // Scales an 8-bit colour to the depth. At 16 bits top / 255 is 257, so 165 becomes 42405,
        // the byte repeated in both halves; at 8 bits the factor is 1.
        return byte * (top / 255);
    }
    // Grey and grey-alpha samples, alpha included, take random values over the whole range.
    return static_cast<unsigned>(rand()) % (top + 1);
}

std::vector<png_byte> pngRow(const PngCase& c) {
    // At 16 bits each sample is written high byte first, as PNG stores it.
    const int bytesPerSample = c.bitDepth == 16 ? 2 : 1;
    std::vector<png_byte> row;
    for (unsigned x = 0; x < c.width; ++x) {
        // One random value per pixel, so all channels of a pixel come from the same sheet colour.
        const unsigned colour = static_cast<unsigned>(rand());
        for (int ch = 0; ch < channels(c.colourType); ++ch) {
            const unsigned value = sampleValue(c, ch, colour);
            if (bytesPerSample == 2) {
                row.push_back(static_cast<png_byte>(value >> 8));
            }
            row.push_back(static_cast<png_byte>(value));
        }
    }
    return row;
}

// Palette files get alphas for entries 0 to 2 only, so entry 3 stays opaque. Colour files get
// paletteColours[2] as the transparent colour, and sampleValue emits that colour, so some pixels
// really are keyed out.
void setTransparency(png_structp png, png_infop info, const PngCase& c) {
    if (c.colourType == PNG_COLOR_TYPE_PALETTE) {
        const png_byte alphas[] = {0, 90, 255};
        png_set_tRNS(png, info, alphas, 3, nullptr);
    } else {
        png_color_16 key{};
        key.red = paletteColours[2].red;
        key.green = paletteColours[2].green;
        key.blue = paletteColours[2].blue;
        png_set_tRNS(png, info, nullptr, 0, &key);
    }
}

// Writes the file described by c. Random pixels mean a different file for each call, even for the
// same case.
void writePngCase(const fs::path& path, const PngCase& c) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, file);
    // The pixels are random: harder compression would only slow the tests.
    png_set_compression_level(png, 1);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, c.filters);
    // libpng writes no image data chunk larger than its compression buffer, so a small buffer (7
    // bytes in the tiny-chunks case) splits the data over many chunks.
    if (c.chunkBytes > 0) {
        png_set_compression_buffer_size(png, c.chunkBytes);
    }
    // The text is set before png_write_info, so its chunk comes ahead of the image data.
    if (c.textChunk) {
        png_text text{};
        text.compression = PNG_TEXT_COMPRESSION_NONE;
        text.key = const_cast<char*>("Comment");
        text.text = const_cast<char*>("drawn for the tests");
        png_set_text(png, info, &text, 1);
    }
    png_set_IHDR(png, info, c.width, c.height, c.bitDepth, c.colourType,
                 c.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE,
                 PNG_FILTER_TYPE_BASE);
    // The palette and tRNS must be in info before png_write_info writes the header chunks.
    if (c.colourType == PNG_COLOR_TYPE_PALETTE) {
        png_set_PLTE(png, info, paletteColours, 4);
    }
    if (c.transparencyChunk) {
        setTransparency(png, info, c);
    }
    png_write_info(png, info);
    // Rows hold one byte per pixel below 8 bits; libpng packs them.
    png_set_packing(png);
    // Every row is built before any pointer is taken. Growing rows moves the inner vectors, and
    // pointers taken earlier could point at the old storage.
    std::vector<std::vector<png_byte>> rows;
    std::vector<png_bytep> rowPointers;
    for (unsigned y = 0; y < c.height; ++y) {
        rows.push_back(pngRow(c));
    }
    for (std::vector<png_byte>& row : rows) {
        rowPointers.push_back(row.data());
    }
    // For an interlaced case png_write_image makes the Adam7 passes from these full rows itself.
    png_write_image(png, rowPointers.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
}

// Copies an image's RGBA bytes, four per pixel, so two images compare with ==.
std::vector<sf::Uint8> pixelsOf(const sf::Image& image) {
    // An empty image has no pixel buffer to read, so it gives an empty vector. A failed load
    // therefore compares equal to another failed load.
    if (image.getSize().x == 0 || image.getSize().y == 0) {
        return {};
    }
    const sf::Uint8* p = image.getPixelsPtr();
    // The width is widened to std::size_t before multiplying, so width × height × 4 is not worked
    // out in unsigned int.
    return {p, p + std::size_t(image.getSize().x) * image.getSize().y * 4};
}

// What each step of a load leaves, with SFML's messages during that step.
struct LoadResult {
    // The image's size, 0×0 when the load failed.
    sf::Vector2u size;
    std::vector<sf::Uint8> imagePixels;
    std::string imageMessages;
    // Read back from the texture with copyToImage, so the texture step is judged by its pixels as
    // well.
    std::vector<sf::Uint8> texturePixels;
    std::string textureMessages;
};

// Collects what SFML writes on its error stream while it lives.
class ErrorCapture {
  public:
    // messages is declared before saved, so it already exists when its buffer is swapped into
    // sf::err() here. The destructor puts the old buffer back.
    ErrorCapture() : saved(sf::err().rdbuf(messages.rdbuf())) {}
    ~ErrorCapture() { sf::err().rdbuf(saved); }
    // Empties the buffer after reading it, so each take returns only what was written since the
    // previous one.
    std::string take() {
        const std::string text = messages.str();
        messages.str("");
        return text;
    }

  private:
    std::ostringstream messages;
    std::streambuf* const saved;
};

// One way of loading: a masked image and a masked texture.
struct Loaders {
    // The straightforward and fast loaders share this signature, so load can run either pair.
    void (*image)(sf::Image&, const std::string&, const std::vector<sf::Color>&);
    void (*texture)(sf::Texture&, const std::string&, const std::vector<sf::Color>&);
};

void straightforwardImage(sf::Image& image, const std::string& path,
                          const std::vector<sf::Color>& keys) {
    // The result is not checked. A failed load shows up as an empty image and SFML's message in
    // the capture.
    image.loadFromFile(path);
    for (const sf::Color& key : keys) {
        // Each key in turn becomes fully transparent. An empty key list leaves the alpha as
        // decoded.
        image.createMaskFromColor(key, 0);
    }
}

void straightforwardTexture(sf::Texture& texture, const std::string& path,
                            const std::vector<sf::Color>& keys) {
    sf::Image image;
    straightforwardImage(image, path, keys);
    texture.loadFromImage(image);
}

const Loaders straightforward = {straightforwardImage, straightforwardTexture};
// The loaders being tested, compared below against the straightforward pair.
const Loaders fast = {loadSheetImage, loadSheetTexture};

// The image and the texture are loaded separately, each from the file, so each loader's own
// messages and pixels are checked.
LoadResult load(const Loaders& loaders, const std::string& path,
                const std::vector<sf::Color>& keys) {
    ErrorCapture capture;
    LoadResult result;
    sf::Image image;
    loaders.image(image, path, keys);
    // Taken straight after the image step, so messages from the texture step are kept apart.
    result.imageMessages = capture.take();
    sf::Texture texture;
    loaders.texture(texture, path, keys);
    result.textureMessages = capture.take();
    result.size = image.getSize();
    result.imagePixels = pixelsOf(image);
    result.texturePixels = pixelsOf(texture.copyToImage());
    return result;
}

// A PNG that we refuse is reported in SFML's form with our own reason; SFML's decoder, which
// can spin for ever on some broken files, no longer sees it.
std::string inSfmlForm(std::string messages) {
    // Replaces the text after each "Reason: " up to the line end, so "Reason: Image not of any
    // known type, or corrupt\n" becomes "Reason: ...\n". Messages then compare equal when only the
    // reason differs.
    const std::string reason = "Reason: ";
    // The search resumes one past the last match, so every line with a reason is replaced.
    for (std::size_t at = messages.find(reason); at != std::string::npos;
         at = messages.find(reason, at + 1)) {
        const std::size_t end = messages.find('\n', at);
        messages.replace(at + reason.size(), end - at - reason.size(), "...");
    }
    return messages;
}

// The straightforward load is the expected value. Size, pixels and messages must all match for the
// image and for the texture.
void expectSameLoad(const std::string& path, const std::vector<sf::Color>& keys) {
    const LoadResult expected = load(straightforward, path, keys);
    const LoadResult got = load(fast, path, keys);
    EXPECT_EQ(got.size, expected.size);
    EXPECT_TRUE(got.imagePixels == expected.imagePixels) << "image pixels differ";
    EXPECT_EQ(inSfmlForm(got.imageMessages), inSfmlForm(expected.imageMessages));
    EXPECT_TRUE(got.texturePixels == expected.texturePixels) << "texture pixels differ";
    EXPECT_EQ(inSfmlForm(got.textureMessages), inSfmlForm(expected.textureMessages));
}

class SheetLoaderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A fixed seed makes the random pixels the same on every run of a test.
        srand(12);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // The process id in the name keeps test processes running at the same time out of each other's
    // files. TearDown removes the whole directory.
    const fs::path dir = fs::temp_directory_path() / ("grimmor-sheets-" + std::to_string(getpid()));
};

// Checks decodePng on its own, without masking, against sf::Image::loadFromFile for every case in
// pngCases.
TEST_F(SheetLoaderTest, DecodesEveryKindOfPngToSfmlsPixels) {
    for (const PngCase& c : pngCases) {
        SCOPED_TRACE(c.name);
        const fs::path path = dir / (std::string(c.name) + ".png");
        writePngCase(path, c);
        sf::Image expected;
        ASSERT_TRUE(expected.loadFromFile(path.string()));
        sf::Image decoded;
        ASSERT_TRUE(decodePng(path.string(), decoded));
        EXPECT_EQ(decoded.getSize(), expected.getSize());
        EXPECT_TRUE(pixelsOf(decoded) == pixelsOf(expected)) << "pixels differ";
    }
}

// The sheets' own kind of PNG has a decoder of its own: every row filter, image data split
// over many chunks and other chunks beside them must give SFML's pixels, whole and by rows.
TEST_F(SheetLoaderTest, RgbaSheetsOfEveryFilterAndChunkingDecodeToSfmlsPixels) {
    // The filter cases use noise so that every predictor meets varied neighbours and ties.
    // one-column-paeth has no left neighbour in any row. tiny-chunks splits the data into 7-byte
    // chunks. text-first puts a text chunk before the image data.
    const PngCase cases[] = {
        {"none", PNG_COLOR_TYPE_RGBA, 8, 37, 23, false, false, PNG_FILTER_NONE, 0, false, true},
        {"sub", PNG_COLOR_TYPE_RGBA, 8, 37, 23, false, false, PNG_FILTER_SUB, 0, false, true},
        {"up", PNG_COLOR_TYPE_RGBA, 8, 37, 23, false, false, PNG_FILTER_UP, 0, false, true},
        {"average", PNG_COLOR_TYPE_RGBA, 8, 37, 23, false, false, PNG_FILTER_AVG, 0, false, true},
        {"paeth", PNG_COLOR_TYPE_RGBA, 8, 97, 53, false, false, PNG_FILTER_PAETH, 0, false, true},
        {"one-column-paeth", PNG_COLOR_TYPE_RGBA, 8, 1, 9, false, false, PNG_FILTER_PAETH, 0, false,
         true},
        {"tiny-chunks", PNG_COLOR_TYPE_RGBA, 8, 301, 41, false, false, PNG_ALL_FILTERS, 7},
        {"text-first", PNG_COLOR_TYPE_RGBA, 8, 40, 30, false, false, PNG_ALL_FILTERS, 0, true},
    };
    for (const PngCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = (dir / (std::string(c.name) + ".png")).string();
        writePngCase(path, c);
        sf::Image expected;
        ASSERT_TRUE(expected.loadFromFile(path));
        {
            // The file is opened only to check that RgbaPngRows takes it. The unique_ptr closes it
            // at the end of this block.
            const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
            EXPECT_TRUE(RgbaPngRows(file.get()).isOpen()) << "not taken by the direct decoder";
        }
        sf::Image whole;
        ASSERT_TRUE(decodePng(path, whole));
        EXPECT_TRUE(pixelsOf(whole) == pixelsOf(expected)) << "pixels differ";

        // Reads the same file row by row, each row written at y × width × 4 bytes into one buffer,
        // which must equal SFML's pixels.
        PngRows reader(path);
        ASSERT_TRUE(reader.isOpen());
        ASSERT_EQ(sf::Vector2u(reader.width(), reader.height()), expected.getSize());
        std::vector<sf::Uint8> rows(std::size_t(c.width) * c.height * 4);
        for (unsigned y = 0; y < c.height; ++y) {
            ASSERT_TRUE(reader.readRow(&rows[std::size_t(y) * c.width * 4])) << "row " << y;
        }
        EXPECT_TRUE(rows == pixelsOf(expected)) << "rows differ";
    }
}

TEST_F(SheetLoaderTest, SheetImagesAndTexturesMatchTheStraightforwardLoad) {
    // Runs no masking, the sheet key alone, and both keys, for every case.
    const std::vector<std::vector<sf::Color>> keyLists = {
        {}, {sheetKeyColour}, {menuKeyColour, sheetKeyColour}};
    for (const PngCase& c : pngCases) {
        const fs::path path = dir / (std::string(c.name) + ".png");
        writePngCase(path, c);
        for (const std::vector<sf::Color>& keys : keyLists) {
            SCOPED_TRACE(std::string(c.name) + " with " + std::to_string(keys.size()) + " keys");
            expectSameLoad(path.string(), keys);
        }
    }
}

TEST_F(SheetLoaderTest, TallAndWideSheetsMatchTheStraightforwardLoad) {
    // Tall enough that the direct decoder inflates many batches of rows, with sizes that
    // divide evenly into none; then a row wider than a batch.
    const PngCase cases[] = {
        {"tall-rgba", PNG_COLOR_TYPE_RGBA, 8, 509, 4201, false, false},
        {"tall-palette", PNG_COLOR_TYPE_PALETTE, 8, 1021, 2111, true, false},
        {"wide", PNG_COLOR_TYPE_RGBA, 8, 16001, 3, false, false},
    };
    // Both keys are used, so the fast texture path also masks on these sizes.
    const std::vector<sf::Color> keys = {menuKeyColour, sheetKeyColour};
    for (const PngCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = (dir / (std::string(c.name) + ".png")).string();
        writePngCase(path, c);
        // One capture over both loads. Each take splits the straightforward load's messages from
        // the fast one's.
        ErrorCapture capture;
        sf::Texture expected;
        straightforwardTexture(expected, path, keys);
        const std::string expectedMessages = capture.take();
        sf::Texture got;
        loadSheetTexture(got, path, keys);
        EXPECT_EQ(capture.take(), expectedMessages);
        EXPECT_EQ(got.getSize(), expected.getSize());
        EXPECT_TRUE(pixelsOf(got.copyToImage()) == pixelsOf(expected.copyToImage()))
            << "texture pixels differ";
    }
}

TEST_F(SheetLoaderTest, BrokenOrMissingFilesFailAsSfmlDoes) {
    // One intact RGBA file, which the broken files are cut from.
    const fs::path whole = dir / "whole.png";
    writePngCase(whole, pngCases[0]);
    const std::uintmax_t size = fs::file_size(whole);
    struct Broken {
        const char* name;
        std::uintmax_t keptBytes;
    };
    // The cuts fall inside the pixel data, just after the header, and inside it. By the PNG
    // layout, 33 bytes are the 8-byte signature plus the 25-byte IHDR chunk, and 20 bytes stop
    // inside IHDR.
    const Broken brokenFiles[] = {{"cut-in-the-pixels.png", size / 2},
                                  {"cut-after-the-header.png", 33},
                                  {"cut-in-the-header.png", 20},
                                  {"empty.png", 0}};
    for (const Broken& broken : brokenFiles) {
        fs::copy_file(whole, dir / broken.name);
        fs::resize_file(dir / broken.name, broken.keptBytes);
    }
    // A file with a .png name but no PNG contents. missing.png is never written.
    std::ofstream(dir / "not-a-picture.png") << "plain words, no picture";
    for (const char* name :
         {"cut-in-the-pixels.png", "cut-after-the-header.png", "cut-in-the-header.png", "empty.png",
          "not-a-picture.png", "missing.png"}) {
        SCOPED_TRACE(name);
        const std::string path = (dir / name).string();
        expectSameLoad(path, {sheetKeyColour});
        const LoadResult got = load(fast, path, {sheetKeyColour});
        // Besides matching SFML, a failed fast load must leave an empty image and name the path in
        // its message.
        EXPECT_EQ(got.size, sf::Vector2u(0, 0));
        EXPECT_NE(got.imageMessages.find(path), std::string::npos) << got.imageMessages;
    }
}

// A BMP file does not go through the PNG path, yet the fast loaders must match SFML for it.
TEST_F(SheetLoaderTest, OtherFormatsStillLoadThroughSfml) {
    sf::Image picture;
    // Every pixel but one has the sheet key colour, so masking clears all of them except (3, 4).
    picture.create(19, 7, sheetKeyColour);
    picture.setPixel(3, 4, sf::Color(1, 2, 3));
    const std::string path = (dir / "picture.bmp").string();
    ASSERT_TRUE(picture.saveToFile(path));
    expectSameLoad(path, {sheetKeyColour});
    const LoadResult got = load(fast, path, {sheetKeyColour});
    EXPECT_EQ(got.size, sf::Vector2u(19, 7));
}

} // namespace

// Checks otherPictureFits and loadSheetImage for BMP and TGA files whose headers are changed to
// claim a larger picture than the file holds.
TEST_F(SheetLoaderTest, OtherKindsClaimingMoreThanTheirFileHoldsAreRefusedBeforeSfml) {
    sf::Image picture;
    picture.create(19, 7, sf::Color(1, 2, 3));
    // Where each kind's header holds the width and height, little or big end first.
    const struct {
        const char* extension;
        std::size_t widthAt;
        std::size_t heightAt;
        bool bigEndian;
    } savedKinds[] = {{"bmp", 18, 22, false}, {"tga", 12, 14, false}};
    for (const auto& kind : savedKinds) {
        SCOPED_TRACE(kind.extension);
        const std::string path = (dir / (std::string("picture.") + kind.extension)).string();
        ASSERT_TRUE(picture.saveToFile(path));
        std::string failure;
        // The file as saved fits. If not, failure holds the reason.
        EXPECT_TRUE(otherPictureFits(path, failure)) << failure;
        std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
        const char giant[2] = {'\x40', '\x40'};
        // Two bytes are written at the width offset and two at the height offset, so the header
        // claims a picture far larger than the 19×7 one saved.
        for (const std::size_t at : {kind.widthAt, kind.heightAt}) {
            file.seekp(static_cast<std::streamoff>(at));
            file.write(giant, 2);
        }
        file.close();
        // The same file is now refused, and the reason names it as too large.
        EXPECT_FALSE(otherPictureFits(path, failure));
        EXPECT_NE(failure.find("too large"), std::string::npos) << failure;
        ErrorCapture capture;
        sf::Image image;
        // The refused file leaves an empty image, and SFML's usual failure message names the path.
        loadSheetImage(image, path);
        EXPECT_EQ(image.getSize(), sf::Vector2u(0, 0));
        EXPECT_NE(capture.take().find("Failed to load image \"" + path + "\""), std::string::npos);
    }
    // Headers alone, of the kinds with a signature.
    const struct {
        const char* name;
        std::string bytes;
    } headers[] = {
        {"gif", std::string("GIF89a\x60\xea\x60\xea\0\0\0", 13)},
        {"psd", std::string("8BPS\0\1\0\0\0\0\0\0\0\4\0\0\x40\0\0\0\x40\0\0\x08\0\3", 26)},
        {"jpeg", std::string("\xff\xd8\xff\xc0\0\x11\x08\x40\0\x40\0\3\1\x22\0", 15)},
        {"nothing known", std::string("plain words, no picture")},
    };
    // Files that hold only a header, or no known signature, are refused with a non-empty reason.
    for (const auto& header : headers) {
        SCOPED_TRACE(header.name);
        const std::string path = (dir / header.name).string();
        std::ofstream(path, std::ios::binary) << header.bytes;
        std::string failure;
        EXPECT_FALSE(otherPictureFits(path, failure));
        EXPECT_FALSE(failure.empty());
    }
}
