// Damaged picture files in every place the game reads a picture from. Whatever a file holds,
// reading it must end at once, within a few megabytes, with the picture shown or with SFML's
// message naming the file and nothing shown; the game then goes on.
//
// Each damaged file is read in a process of its own (a threadsafe death test starts the
// program again), so that the memory each read takes is measured from a quiet start, a
// read that hangs is ended by an alarm, and one that runs wild cannot take the others
// with it. The files are made here; files a fuzzer found are read from tests/data/damaged.
// With GK_KEEP_DAMAGED_PICTURES set to a folder, the files made are left there, for
// tools/benchmark/damaged-files.sh to start the game with.

#include "fighters/roster/RosterBuilder.hpp"
#include "frontend/MenuSheetCells.hpp"
#include "frontend/MenuStyle.hpp"
#include "graphics/PackedSheet.hpp"
#include "graphics/SharedTextures.hpp"
#include "graphics/SheetLoader.hpp"
#include "sound/SoundBanks.hpp"

#include <SFML/Graphics.hpp>
#include <SFML/System/Err.hpp>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <malloc.h>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>
#include <zlib.h>

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<std::uint8_t>;
using Clock = std::chrono::steady_clock;

// ---- PNG bytes

void appendBigEndian(Bytes& bytes, std::uint32_t value) {
    for (const int shift : {24, 16, 8, 0})
        bytes.push_back(static_cast<std::uint8_t>(value >> shift));
}

Bytes chunk(const char* type, const Bytes& data) {
    Bytes bytes;
    appendBigEndian(bytes, static_cast<std::uint32_t>(data.size()));
    bytes.insert(bytes.end(), type, type + 4);
    bytes.insert(bytes.end(), data.begin(), data.end());
    uLong crc = crc32(0, bytes.data() + 4, 4);
    crc = crc32(crc, data.data(), static_cast<uInt>(data.size()));
    appendBigEndian(bytes, static_cast<std::uint32_t>(crc));
    return bytes;
}

enum ColourType : std::uint8_t { Rgb = 2, Rgba = 6 };

unsigned bytesPerTexel(ColourType colours) {
    return colours == Rgba ? 4 : 3;
}

// The signature, the header, the chunks given and the end.
Bytes pngFile(unsigned width, unsigned height, ColourType colours,
              const std::vector<Bytes>& chunks) {
    Bytes file = {137, 80, 78, 71, 13, 10, 26, 10};
    Bytes header;
    appendBigEndian(header, width);
    appendBigEndian(header, height);
    header.insert(header.end(), {8, colours, 0, 0, 0});
    const Bytes headerChunk = chunk("IHDR", header);
    file.insert(file.end(), headerChunk.begin(), headerChunk.end());
    for (const Bytes& c : chunks)
        file.insert(file.end(), c.begin(), c.end());
    const Bytes end = chunk("IEND", {});
    file.insert(file.end(), end.begin(), end.end());
    return file;
}

// One texel's bytes at (x, y) of a made picture.
using TexelPattern = void (*)(unsigned x, unsigned y, std::uint8_t* texel, unsigned bytes);

// Never a key colour: every blue is 77.
void gradient(unsigned x, unsigned y, std::uint8_t* texel, unsigned bytes) {
    const std::uint8_t rgba[] = {static_cast<std::uint8_t>(x * 4), static_cast<std::uint8_t>(y * 4),
                                 77, 255};
    std::memcpy(texel, rgba, bytes);
}

void flat(unsigned, unsigned, std::uint8_t* texel, unsigned bytes) {
    const std::uint8_t rgba[] = {40, 80, 120, 255};
    std::memcpy(texel, rgba, bytes);
}

// Noise in the top half, which compresses poorly; one colour below, which compresses so well
// that the stream's last bytes stand for many rows.
void noiseThenFlat(unsigned x, unsigned y, std::uint8_t* texel, unsigned bytes) {
    for (unsigned i = 0; i < bytes; ++i) {
        const std::uint32_t noise = (x * 73856093u) ^ (y * 19349663u) ^ (i * 83492791u);
        texel[i] = y < 64 ? static_cast<std::uint8_t>(noise * 2654435761u >> 24)
                          : static_cast<std::uint8_t>(10 + 60 * i);
    }
}

// The zlib stream of the picture's rows, each unfiltered; made a row at a time.
Bytes imageData(unsigned width, unsigned height, ColourType colours, TexelPattern pattern) {
    const unsigned texelBytes = bytesPerTexel(colours);
    std::vector<std::uint8_t> row(1 + std::size_t(width) * texelBytes, 0);
    z_stream stream{};
    deflateInit(&stream, 9);
    Bytes out;
    std::vector<std::uint8_t> buffer(1 << 16);
    for (unsigned y = 0; y < height; ++y) {
        for (unsigned x = 0; x < width; ++x)
            pattern(x, y, &row[1 + std::size_t(x) * texelBytes], texelBytes);
        stream.next_in = row.data();
        stream.avail_in = static_cast<uInt>(row.size());
        const int flush = y + 1 == height ? Z_FINISH : Z_NO_FLUSH;
        do {
            stream.next_out = buffer.data();
            stream.avail_out = static_cast<uInt>(buffer.size());
            deflate(&stream, flush);
            out.insert(out.end(), buffer.data(), stream.next_out);
        } while (stream.avail_out == 0);
    }
    deflateEnd(&stream);
    return out;
}

Bytes picture(unsigned width, unsigned height, ColourType colours, TexelPattern pattern,
              const std::vector<Bytes>& chunksBefore = {}) {
    std::vector<Bytes> chunks = chunksBefore;
    chunks.push_back(chunk("IDAT", imageData(width, height, colours, pattern)));
    return pngFile(width, height, colours, chunks);
}

// Deflate's bits go least significant first; a Huffman code goes its first bit first.
class BitWriter {
  public:
    void put(unsigned value, int count) {
        for (int i = 0; i < count; ++i)
            putBit((value >> i) & 1);
    }
    void code(unsigned value, int length) {
        for (int i = length - 1; i >= 0; --i)
            putBit((value >> i) & 1);
    }
    Bytes bytes() const { return written; }

  private:
    void putBit(unsigned bit) {
        if (used == 0)
            written.push_back(0);
        written.back() = static_cast<std::uint8_t>(written.back() | bit << used);
        used = (used + 1) % 8;
    }
    Bytes written;
    int used = 0;
};

// A zlib stream that stops right after its one block's code tables. The block knows two
// codes of one bit each: the literal given ("0") and the end of the block ("1"). Past its
// input SFML's decoder reads zero bits, that literal for ever, into an ever larger buffer.
Bytes endlessLiteralStream(std::uint8_t literal) {
    BitWriter bits;
    bits.put(1, 1); // the last block
    bits.put(2, 2); // with its own codes
    bits.put(0, 5); // 257 literal and length codes
    bits.put(0, 5); // one distance code
    bits.put(14,
             4); // 18 code length codes, in their order 16 17 18 0 8 7 9 6 10 5 11 4 12 3 13 2 14 1
    const int order[] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1};
    for (const int symbol : order)
        bits.put(symbol == 18 ? 1 : symbol == 0 || symbol == 1 ? 2 : 0, 3);
    // Their codes: 18 (a run of zeros) is "0", 0 is "10", 1 is "11".
    const auto zeroLengths = [&](int count) {
        while (count >= 11) {
            const int run = std::min(count, 138);
            bits.code(0, 1);
            bits.put(static_cast<unsigned>(run - 11), 7);
            count -= run;
        }
        for (; count > 0; --count)
            bits.code(2, 2);
    };
    zeroLengths(literal);
    bits.code(3, 2);
    zeroLengths(255 - literal);
    bits.code(3, 2); // the end of the block
    bits.code(3, 2); // the distance code
    Bytes stream = {0x78, 0x01};
    const Bytes tables = bits.bytes();
    stream.insert(stream.end(), tables.begin(), tables.end());
    return stream;
}

// A 1x1 picture of 77 bytes whose only row has filter 5, which no PNG has, in a stream cut
// short: its last bytes are zeros.
Bytes cutFilterFive() {
    Bytes stream = endlessLiteralStream(5);
    stream.resize(20, 0);
    return pngFile(1, 1, Rgba, {chunk("IDAT", stream)});
}

// An 8x8 RGB picture of 161 bytes, a text chunk first, whose stream holds 32 of its 200 bytes.
Bytes cutRgb() {
    Bytes stream = endlessLiteralStream(0);
    stream.resize(stream.size() + 4, 0);
    const Bytes idat = chunk("IDAT", stream);
    const std::size_t withoutText = pngFile(8, 8, Rgb, {idat}).size();
    Bytes text = {'C', 'o', 'm', 'm', 'e', 'n', 't', 0};
    text.resize(161 - withoutText - 12, 'x');
    return pngFile(8, 8, Rgb, {chunk("tEXt", text), idat});
}

// A 128x128 picture with the last 9 bytes of its image data zeroed: the stream's end (and its
// checksum) gone, with it the last rows.
Bytes nineBytesZeroed() {
    Bytes data = imageData(128, 128, Rgba, noiseThenFlat);
    std::fill(data.end() - 9, data.end(), 0);
    return pngFile(128, 128, Rgba, {chunk("IDAT", data)});
}

// 45 bytes whose header claims 23170x23170, two gigabytes of texels, and no image data.
Bytes giantHeader() {
    return pngFile(23170, 23170, Rgba, {});
}

// A 16x16 picture after a compressed text chunk of about a megabyte that inflates to a
// gigabyte of zeros. Deflate's blocks of a long run of zeros only look back at zeros, so the
// blocks made for the second megabyte stand for every later one.
Bytes textBomb(ColourType colours) {
    const std::size_t megabyte = std::size_t(1) << 20;
    const std::vector<std::uint8_t> zeros(megabyte, 0);
    z_stream stream{};
    deflateInit(&stream, 9);
    std::vector<std::uint8_t> out(megabyte);
    const auto deflateMegabyte = [&] {
        stream.next_in = const_cast<std::uint8_t*>(zeros.data());
        stream.avail_in = static_cast<uInt>(zeros.size());
        stream.next_out = out.data();
        stream.avail_out = static_cast<uInt>(out.size());
        deflate(&stream, Z_SYNC_FLUSH);
        return Bytes(out.data(), stream.next_out);
    };
    Bytes text = {'C', 'o', 'm', 'm', 'e', 'n', 't', 0, 0};
    const Bytes first = deflateMegabyte();
    const Bytes later = deflateMegabyte();
    deflateEnd(&stream);
    text.insert(text.end(), first.begin(), first.end());
    const int megabytes = 1024;
    for (int i = 1; i < megabytes; ++i)
        text.insert(text.end(), later.begin(), later.end());
    // An empty last block, then the checksum of the gigabyte.
    text.insert(text.end(), {0x03, 0x00});
    const uLong megabyteSum = adler32(1, zeros.data(), static_cast<uInt>(megabyte));
    uLong sum = megabyteSum;
    for (int i = 1; i < megabytes; ++i)
        sum = adler32_combine(sum, megabyteSum, static_cast<z_off_t>(megabyte));
    appendBigEndian(text, static_cast<std::uint32_t>(sum));
    return picture(16, 16, colours, gradient, {chunk("zTXt", text)});
}

// Not a PNG at all: 18 bytes that SFML's decoder takes for an uncompressed 32-bit TGA
// of 23170x23170.
Bytes giantTgaHeader() {
    Bytes header(18, 0);
    header[2] = 2;
    for (const int at : {12, 14}) {
        header[at] = 23170 & 0xff;
        header[at + 1] = 23170 >> 8;
    }
    header[16] = 32;
    header[17] = 8;
    return header;
}

void writeFile(const fs::path& path, const Bytes& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

// ---- the game's ways of reading a picture

// Collects what SFML writes on its error stream while it lives.
class ErrorCapture {
  public:
    ErrorCapture() : saved(sf::err().rdbuf(messages.rdbuf())) {}
    ~ErrorCapture() { sf::err().rdbuf(saved); }
    std::string text() const { return messages.str(); }

  private:
    std::ostringstream messages;
    std::streambuf* const saved;
};

// What a read left: the picture's size (zero when nothing is shown) and SFML's messages.
struct ReadResult {
    sf::Vector2u size;
    std::string messages;
};

ReadResult readPacked(const std::string& path, const std::vector<sf::Color>& keys,
                      const std::vector<sf::IntRect>& cells) {
    ErrorCapture capture;
    sf::Texture handle;
    PackedSheet sheet(handle, path, keys, cells);
    const bool shown = sheet.loaded();
    return {shown ? sheet.sheetSize() : sf::Vector2u(), capture.text()};
}

ReadResult characterSheet(const std::string& path) {
    static const std::vector<sf::IntRect> cells = rosterSheetCells(vantrixRoster());
    return readPacked(path, {sheetKeyColour}, cells);
}

ReadResult menuSheet(const std::string& path) {
    static const std::vector<sf::IntRect> cells = menuSheetCells();
    return readPacked(path, {menuKeyColour, sheetKeyColour}, cells);
}

ReadResult biosSheet(const std::string& path) {
    return readPacked(path, {menuKeyColour}, {wholePicture});
}

// The icon; a stage is read the same way, then packed from the pixels.
ReadResult decodedPicture(const std::string& path) {
    ErrorCapture capture;
    sf::Image image;
    loadSheetImage(image, path);
    return {image.getSize(), capture.text()};
}

ReadResult effectSheet(const std::string& path) {
    ErrorCapture capture;
    sf::Texture texture;
    loadSheetTexture(texture, path, {sheetKeyColour});
    return {texture.getSize(), capture.text()};
}

// The menus' cursor reads its picture from the working folder.
ReadResult cursorPicture(const std::string& path) {
    const fs::path folder =
        fs::temp_directory_path() / ("grimmor-cursor-" + std::to_string(getpid()));
    const fs::path cursor = folder / cursorPicturePath;
    fs::create_directories(cursor.parent_path());
    fs::copy_file(path, cursor, fs::copy_options::overwrite_existing);
    const fs::path before = fs::current_path();
    fs::current_path(folder);
    ErrorCapture capture;
    sf::RectangleShape shape;
    sf::Texture texture;
    setUpMenuCursor(shape, texture, 30.f);
    fs::current_path(before);
    fs::remove_all(folder);
    ReadResult result{texture.getSize(), capture.text()};
    // The message names the path the cursor was read by.
    const std::string named = "\"" + std::string(cursorPicturePath) + "\"";
    for (std::size_t at = result.messages.find(named); at != std::string::npos;
         at = result.messages.find(named, at + 1))
        result.messages.replace(at, named.size(), "\"" + path + "\"");
    return result;
}

struct Reader {
    const char* name;
    ReadResult (*read)(const std::string& path);
};

const Reader readers[] = {
    {"character sheet", characterSheet}, {"menu sheet", menuSheet},
    {"bios sheet", biosSheet},           {"icon or stage", decodedPicture},
    {"effect sheet", effectSheet},       {"cursor picture", cursorPicture},
};

// ---- measuring a read

struct MemoryUse {
    long sizeKb = 0; // address space
    long residentPeakKb = 0;
    long residentKb = 0;
};

MemoryUse memoryUse() {
    MemoryUse use;
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::pair<const char*, long*> fields[] = {
        {"VmSize:", &use.sizeKb}, {"VmHWM:", &use.residentPeakKb}, {"VmRSS:", &use.residentKb}};
    while (std::getline(status, line))
        for (const auto& field : fields)
            if (line.rfind(field.first, 0) == 0)
                *field.second = std::atol(line.c_str() + std::strlen(field.first));
    return use;
}

// A read may take this much address space beyond what the process holds, which is enforced,
// and this much more resident memory; a picture's header claims gigabytes. The general
// decoder inflates a text chunk up to its limit of 8 MB before it refuses the file.
constexpr long addressBudgetKb = 64 * 1024;
constexpr long residentBudgetKb = 16 * 1024;
constexpr double secondsBudget = 2.0;

// Allocations past the budget fail: a read that tries to take what a header claims says so.
void limitAddressSpace(long budgetKb) {
    rlimit limit;
    getrlimit(RLIMIT_AS, &limit);
    limit.rlim_cur = budgetKb < 0 ? limit.rlim_max : rlim_t(memoryUse().sizeKb + budgetKb) * 1024;
    setrlimit(RLIMIT_AS, &limit);
}

// The resident peak from here on.
void resetResidentPeak() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

// What a damaged file must leave.
enum class Outcome {
    Refused, // nothing shown; SFML's message names the file, for a reason of its own
    Shown,   // its pixels shown, no message
    Either,  // one or the other, for files whose damage is not known
};

struct DamagedCase {
    const char* name;
    Bytes (*make)();
    Outcome outcome;
    sf::Vector2u shownSize; // when shown
};

Bytes rgbaTextBomb() {
    return textBomb(Rgba);
}

Bytes rgbTextBomb() {
    return textBomb(Rgb);
}

const DamagedCase damagedCases[] = {
    {"cut-filter-five.png", cutFilterFive, Outcome::Refused, {}},
    {"cut-rgb.png", cutRgb, Outcome::Refused, {}},
    {"nine-bytes-zeroed.png", nineBytesZeroed, Outcome::Refused, {}},
    {"giant-header.png", giantHeader, Outcome::Refused, {}},
    // The sheets' own kind never inflates a text chunk; the general decoder stops at its limit.
    {"rgba-text-bomb.png", rgbaTextBomb, Outcome::Shown, {16, 16}},
    {"rgb-text-bomb.png", rgbTextBomb, Outcome::Refused, {}},
    {"giant-tga-header.png", giantTgaHeader, Outcome::Refused, {}},
};

// Problems go to the error stream, which the death test shows when the child fails.
bool check(bool holds, const std::string& what) {
    if (!holds)
        std::fprintf(stderr, "FAILED: %s\n", what.c_str());
    return holds;
}

bool readsAsExpected(const Reader& reader, const std::string& path, Outcome outcome,
                     sf::Vector2u shownSize) {
    const std::string where = fs::path(path).filename().string() + " as " + reader.name;
    std::fprintf(stderr, "reading %s\n", where.c_str());
    resetResidentPeak();
    const MemoryUse before = memoryUse();
    limitAddressSpace(addressBudgetKb);
    const Clock::time_point start = Clock::now();
    const ReadResult result = reader.read(path);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    limitAddressSpace(-1);
    const long residentKb = memoryUse().residentPeakKb - before.residentKb;
    std::fprintf(stderr, "  %.3f s, %ld kB more resident, size %ux%u, messages: %s\n", seconds,
                 residentKb, result.size.x, result.size.y, result.messages.c_str());

    const std::string message = "Failed to load image \"" + path + "\". Reason: ";
    const std::size_t named = result.messages.find(message);
    const bool shown = result.size.x > 0 && result.size.y > 0;
    bool good = check(seconds < secondsBudget, where + ": took " + std::to_string(seconds) + " s");
    good &= check(residentKb <= residentBudgetKb,
                  where + ": took " + std::to_string(residentKb) + " kB of memory");
    if (outcome == Outcome::Either)
        outcome = shown ? Outcome::Shown : Outcome::Refused;
    if (outcome == Outcome::Shown) {
        good &= check(shown && (shownSize == sf::Vector2u() || result.size == shownSize),
                      where + ": not shown at its size");
        good &= check(result.messages.find("Failed to load image") == std::string::npos,
                      where + ": " + result.messages);
        return good;
    }
    good &= check(!shown, where + ": shown, " + std::to_string(result.size.x) + "x" +
                              std::to_string(result.size.y));
    good &= check(named != std::string::npos, where + ": no message naming it: " + result.messages);
    // A refusal for want of memory means the read tried to take what the header claims.
    if (named != std::string::npos) {
        const std::string reason = result.messages.substr(named + message.size());
        good &= check(reason.find("emory") == std::string::npos &&
                          reason.find("alloc") == std::string::npos,
                      where + ": refused only for want of memory: " + reason);
    }
    return good;
}

// The first read of each kind starts its threads, their heaps and the graphics driver. SFML
// unloads the driver with its last texture: one is kept, as the game keeps its own. Big
// blocks get mappings of their own, as in the game, so that they count against the budget
// wherever the heap has room. The sounds that start-up decodes read from the working folder,
// which reading the cursor changes.
void warmUp(const fs::path& dir) {
    static sf::Texture keepsTheDriver;
    keepsTheDriver.create(1, 1);
    mallopt(M_MMAP_THRESHOLD, 1024 * 1024);
    soundBanks.waitUntilLoaded();
    const std::string path = (dir / "warm-up.png").string();
    writeFile(path, picture(8, 8, Rgba, gradient));
    for (const Reader& reader : readers)
        reader.read(path);
}

int readEveryWay(const fs::path& dir, const std::vector<std::string>& paths, Outcome outcome,
                 sf::Vector2u shownSize) {
    warmUp(dir);
    // A read that hangs ends the process.
    alarm(30);
    bool good = true;
    for (const std::string& path : paths)
        for (const Reader& reader : readers)
            good &= readsAsExpected(reader, path, outcome, shownSize);
    return good ? 0 : 1;
}

int readDamagedCase(const fs::path& dir, const DamagedCase& c) {
    const std::string path = (dir / c.name).string();
    writeFile(path, c.make());
    return readEveryWay(dir, {path}, c.outcome, c.shownSize);
}

std::vector<std::string> foundByTheFuzzer() {
    std::vector<std::string> paths;
    const fs::path folder = fs::path(GK_SOURCE_DIR) / "tests" / "data" / "damaged";
    if (fs::is_directory(folder))
        for (const fs::directory_entry& entry : fs::directory_iterator(folder))
            if (entry.is_regular_file())
                paths.push_back(entry.path().string());
    std::sort(paths.begin(), paths.end());
    return paths;
}

class DamagedPicturesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        fs::create_directories(dir);
    }
    void TearDown() override {
        if (!keep)
            fs::remove_all(dir);
    }
    // A death test's child ends in std::exit, past TearDown: it clears its own folder.
    int childExit(int status) {
        TearDown();
        return status;
    }

    const char* const keep = std::getenv("GK_KEEP_DAMAGED_PICTURES");
    const fs::path dir =
        keep ? fs::path(keep)
             : fs::temp_directory_path() / ("grimmor-damaged-" + std::to_string(getpid()));
};

TEST_F(DamagedPicturesTest, EveryWayOfReadingEndsAtOnceWithinItsMemory) {
    for (const DamagedCase& c : damagedCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EXIT(std::exit(childExit(readDamagedCase(dir, c))), testing::ExitedWithCode(0), "");
    }
}

TEST_F(DamagedPicturesTest, FilesTheFuzzerFoundAreShownOrRefused) {
    const std::vector<std::string> found = foundByTheFuzzer();
    if (found.empty())
        GTEST_SKIP() << "tests/data/damaged holds no files";
    EXPECT_EXIT(std::exit(childExit(readEveryWay(dir, found, Outcome::Either, {}))),
                testing::ExitedWithCode(0), "");
}

// A valid sheet smaller than the cells the game cuts from it, read with the game's own cells:
// what lies off the sheet shows nothing, what lies on it shows the sheet's texels.
TEST_F(DamagedPicturesTest, SheetsSmallerThanTheirCellsShowWhatTheyHave) {
    struct SmallSheet {
        const char* name;
        unsigned side;
        std::vector<sf::Color> keys;
        std::vector<sf::IntRect> cells;
    };
    const SmallSheet sheets[] = {
        {"menu-sheet-64.png", 64, {menuKeyColour, sheetKeyColour}, menuSheetCells()},
        {"character-sheet-1.png", 1, {sheetKeyColour}, rosterSheetCells(vantrixRoster())},
    };
    for (const SmallSheet& small : sheets) {
        SCOPED_TRACE(small.name);
        const std::string path = (dir / small.name).string();
        writeFile(path, picture(small.side, small.side, Rgba, gradient));
        // The game's cells all lie beyond these sheets; a few more lie on them or across their
        // edges, one mirrored as the game sets them.
        const int side = static_cast<int>(small.side);
        std::vector<sf::IntRect> cells = small.cells;
        cells.insert(cells.end(), {{0, 0, 16, 16},
                                   {side - 8, side - 8, 32, 32},
                                   {-8, -8, 16, 16},
                                   {side / 2 + 8, 0, -8, side + 5}});
        sf::Image expected;
        ASSERT_TRUE(expected.loadFromFile(path));
        sf::Texture handle;
        PackedSheet sheet(handle, path, small.keys, cells);
        ASSERT_TRUE(sheet.loaded());
        std::vector<sf::Image> pages;
        for (std::size_t i = 0; i < sheet.pageCount(); ++i)
            pages.push_back(sheet.page(static_cast<int>(i)).copyToImage());
        const sf::IntRect bounds(0, 0, static_cast<int>(small.side), static_cast<int>(small.side));
        int offTheSheet = 0;
        for (const sf::IntRect& cell : cells) {
            SCOPED_TRACE(testing::Message() << cell.left << "," << cell.top << " " << cell.width
                                            << "x" << cell.height);
            const AtlasPlacement* placed = sheet.placementOf(cell);
            ASSERT_NE(placed, nullptr);
            sf::IntRect onTheSheet;
            if (!uprightRect(cell).intersects(bounds, onTheSheet)) {
                ++offTheSheet;
                EXPECT_TRUE(placed->pieces.empty());
                continue;
            }
            // Every texel is opaque, so all of the cell's part on the sheet shows.
            EXPECT_EQ(placed->shown, onTheSheet);
            long texels = 0;
            for (const AtlasPiece& piece : placed->pieces) {
                ASSERT_GE(piece.page, 0);
                ASSERT_LT(piece.page, static_cast<int>(pages.size()));
                for (int y = 0; y < piece.shown.height; ++y)
                    for (int x = 0; x < piece.shown.width; ++x, ++texels)
                        ASSERT_EQ(pages[piece.page].getPixel(piece.at.x + x, piece.at.y + y),
                                  expected.getPixel(piece.shown.left + x, piece.shown.top + y));
            }
            EXPECT_EQ(texels, long(onTheSheet.width) * onTheSheet.height);
        }
        EXPECT_EQ(offTheSheet, static_cast<int>(small.cells.size()));
    }
}

// A decoding that throws, here for want of memory, fails its sheet alone: the sheets read
// after it load, and the program ends as usual, its decoding threads joined.
int runOutOfMemoryOnceThenGoOn(const fs::path& dir) {
    warmUp(dir);
    alarm(30);
    const std::string big = (dir / "big-sheet.png").string();
    writeFile(big, picture(4096, 4096, Rgba, flat));
    const std::vector<sf::IntRect> wholeSheet = {{0, 0, 4096, 4096}};
    const std::string message = "Failed to load image \"" + big + "\". Reason: ";
    bool good = true;
    {
        // The sheet's rows and its crop take 64 MB each, more than a heap of glibc's holds:
        // they need mappings of their own, which the limit refuses.
        limitAddressSpace(32 * 1024);
        const ReadResult packed = readPacked(big, {sheetKeyColour}, wholeSheet);
        const ReadResult decoded = decodedPicture(big);
        limitAddressSpace(-1);
        good &= check(packed.size == sf::Vector2u() && packed.messages.find(message) == 0,
                      "packed sheet: " + packed.messages);
        good &= check(decoded.size == sf::Vector2u() && decoded.messages.find(message) == 0,
                      "decoded picture: " + decoded.messages);
    }
    // Then a start of the game's kind: several sheets prefetched and decoded side by side.
    const std::string small = (dir / "warm-up.png").string();
    const std::vector<sf::IntRect> cells = {{0, 0, 4, 4}, {4, 4, 4, 4}};
    prefetchSheet(big, {sheetKeyColour}, wholeSheet);
    prefetchSheet(small, {sheetKeyColour}, cells);
    sf::Texture handles[3];
    PackedSheet bigAgain(handles[0], big, {sheetKeyColour}, wholeSheet);
    PackedSheet smallSheet(handles[1], small, {sheetKeyColour}, cells);
    PackedSheet smallWhole(handles[2], small, {}, {wholePicture});
    finishSheetLoads();
    good &= check(bigAgain.loaded() && bigAgain.sheetSize() == sf::Vector2u(4096, 4096),
                  "the big sheet, with memory enough");
    good &= check(smallSheet.loaded() && smallWhole.loaded(), "the small sheet");
    good &= check(decodedPicture(big).size == sf::Vector2u(4096, 4096), "the decoded picture");
    good &= check(effectSheet(small).size == sf::Vector2u(8, 8), "the effect sheet");
    return good ? 0 : 1;
}

TEST_F(DamagedPicturesTest, ADecodingThatThrowsFailsItsSheetAloneAndTheProgramEndsAsUsual) {
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "the sanitizer's operator new ends the program instead of throwing";
#endif
    EXPECT_EXIT(std::exit(childExit(runOutOfMemoryOnceThenGoOn(dir))), testing::ExitedWithCode(0),
                "");
}

} // namespace
