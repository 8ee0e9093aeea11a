/*
 * Runs the game binary in a forked child and watches it from the test process. The child's
 * standard output and standard error go to files in a fresh temporary directory, and its OpenAL
 * sound goes to a wave file in the same directory. Screenshots are read from the X server, and
 * every log or sound query rereads those files from disk. Each wait polls every 50 ms until its
 * deadline. waitForWindow must succeed before keys, screenshots, resize or close, since those all
 * address window_; the destructor kills a child that was never reaped and deletes the directory.
 * ScratchRunDirectory builds a symlinked copy of the build's resource trees with chosen paths left
 * out.
 */
#include "GameProcess.hpp"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

// A file the game has not written yet gives an empty string, since nothing is read from the
// unopened stream.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Collects everything the command prints on standard output; the result is empty when popen fails.
std::string commandOutput(const std::string& command) {
    std::string result;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[256];
        while (fgets(buffer, sizeof buffer, pipe))
            result += buffer;
        pclose(pipe);
    }
    return result;
}

std::string temporaryDirectory(const std::string& stem) {
    // mkdtemp replaces the six X's in place and creates the directory; on failure the caller gets
    // an empty string.
    std::string pattern = (std::filesystem::temp_directory_path() / (stem + "XXXXXX")).string();
    return mkdtemp(pattern.data()) ? pattern : std::string();
}

void shortWait() {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
}

// OpenAL's file output: 32-bit float samples in a RIFF file.
void writeSoundConfiguration(const std::string& path, const std::string& soundPath) {
    // The frequency is the class constant, which lets recentSoundPeak turn milliseconds into
    // frames.
    std::ofstream(path) << "[general]\nsample-type = float32\nchannels = stereo\nfrequency = "
                        << GameProcess::soundFramesPerSecond << "\n[wave]\nfile = " << soundPath
                        << "\n";
}

// dataStart is the byte offset of the first sample and frameBytes the bytes per frame; frameBytes
// 0 means the header could not be read.
struct SoundLayout {
    std::size_t dataStart = 0;
    std::size_t frameBytes = 0;
};

std::uint32_t littleEndian(const std::string& bytes, std::size_t at, std::size_t size) {
    std::uint32_t value = 0;
    // Builds the value from the highest byte down: bytes 08 00 read as 8.
    for (std::size_t i = size; i-- > 0;)
        value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// Read from the header; empty while the file has no header yet.
SoundLayout soundLayout(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string header(256, '\0');
    in.read(header.data(), static_cast<std::streamsize>(header.size()));
    header.resize(static_cast<std::size_t>(in.gcount()));
    const std::size_t data = header.find("data");
    // Block align, the bytes per frame, sits at offset 32, so at least 36 bytes are needed. The
    // samples begin 8 bytes after the "data" tag, past its 4-byte size.
    if (header.size() < 36 || data == std::string::npos)
        return {};
    return {data + 8, littleEndian(header, 32, 2)};
}

} // namespace

// The condition is checked before each sleep, so it returns at once when it already holds; a zero
// deadline returns false without checking.
bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds deadline) {
    const Clock::time_point end = Clock::now() + deadline;
    while (Clock::now() < end) {
        if (condition())
            return true;
        shortWait();
    }
    return false;
}

GameProcess::GameProcess(const std::string& workingDirectory)
    : GameProcess(workingDirectory, GK_GAME_BINARY) {}

// The log directory and the sound configuration are made before fork, so both processes know the
// same paths; the parent keeps only pid_.
GameProcess::GameProcess(const std::string& workingDirectory, const std::string& program) {
    const std::string logDirectory = temporaryDirectory("gk-run-");
    outputPath_ = logDirectory + "/stdout.txt";
    errorPath_ = logDirectory + "/stderr.txt";
    soundPath_ = logDirectory + "/sound.wav";
    const std::string soundConfiguration = logDirectory + "/alsoft.conf";
    writeSoundConfiguration(soundConfiguration, soundPath_);
    pid_ = fork();
    if (pid_ == 0) {
        const int out = open(outputPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = open(errorPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(out, STDOUT_FILENO);
        dup2(err, STDERR_FILENO);
        // Exit status 127 marks a child that could not change directory or start the program;
        // waitForExit reports it as 127.
        if (chdir(workingDirectory.c_str()) != 0)
            _exit(127);
        // Set only in the child, after fork, so these apply to the game alone.
        setenv("ALSOFT_DRIVERS", "wave", 1);
        setenv("ALSOFT_CONF", soundConfiguration.c_str(), 1);
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
}

// SIGKILL followed by waitpid also reaps the child. pid_ is -1 once waitForExit saw the exit, so a
// finished game is left alone. The removed directory holds all the logs, the configuration and the
// sound file.
GameProcess::~GameProcess() {
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    std::filesystem::remove_all(std::filesystem::path(outputPath_).parent_path());
}

// Only visible windows whose name matches the anchored title count; stoul takes the first id
// printed. Returns 0 when the deadline passes.
unsigned long GameProcess::waitForWindow(std::chrono::seconds deadline) {
    const Clock::time_point end = Clock::now() + deadline;
    while (Clock::now() < end) {
        const std::string found =
            commandOutput("xdotool search --onlyvisible --name '^Grimmor Krastle I$' 2>/dev/null");
        if (!found.empty()) {
            window_ = std::stoul(found);
            // The window opens centred on the screen; the picture must lie wholly on it.
            std::system(("xdotool windowmove " + std::to_string(window_) + " 0 0").c_str());
            return window_;
        }
        shortWait();
    }
    return 0;
}

bool GameProcess::waitForStart(std::chrono::seconds deadline) {
    const Clock::time_point end = Clock::now() + deadline;
    // One deadline covers both waits: the output wait gets whatever time is left, and never less
    // than one second.
    if (waitForWindow(deadline) == 0)
        return false;
    const auto left = std::chrono::duration_cast<std::chrono::seconds>(end - Clock::now());
    return waitForOutput("INFO: Game loaded in ", std::max(left, std::chrono::seconds(1)));
}

namespace {

// A request about a window that has just closed fails; Xlib's own handler would
// end the test program, this one lets the request return nothing.
int ignoreXError(Display*, XErrorEvent*) {
    return 0;
}

// Index of the lowest set bit, e.g. 8 for 0xff00; a zero mask gives 0.
int lowestBit(unsigned long mask) {
    int bit = 0;
    while (mask != 0 && (mask & 1) == 0) {
        mask >>= 1;
        ++bit;
    }
    return bit;
}

// Scales the masked field to 0 to 255: with a 5-bit mask the top is 31, so 31 maps to 255 and 16
// to 131.
std::uint8_t channel(unsigned long pixel, unsigned long mask) {
    const unsigned long value = (pixel & mask) >> lowestBit(mask);
    const unsigned long top = mask >> lowestBit(mask);
    return static_cast<std::uint8_t>(top == 0 ? 0 : value * 255 / top);
}

} // namespace

// Read from the server in this process: a program started for each picture took
// a core's worth of time while a test waited for a picture.
sf::Image GameProcess::screenshot() const {
    sf::Image image;
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return image;
    // Set before any request, because the window may close between polls.
    XSetErrorHandler(ignoreXError);
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, window_, &attributes) && attributes.width > 0 &&
        attributes.height > 0) {
        const unsigned width = static_cast<unsigned>(attributes.width);
        const unsigned height = static_cast<unsigned>(attributes.height);
        if (XImage* shot = XGetImage(display, window_, 0, 0, width, height, AllPlanes, ZPixmap)) {
            const int red = lowestBit(shot->red_mask);
            const int green = lowestBit(shot->green_mask);
            const int blue = lowestBit(shot->blue_mask);
            const std::uint16_t one = 1;
            // The first byte of the 16-bit value 1 is 1 only on a little-endian host.
            const int hostOrder =
                *reinterpret_cast<const std::uint8_t*>(&one) == 1 ? LSBFirst : MSBFirst;
            // Xvfb's 24-bit screen: 8 bits a channel in 32-bit pixels, read straight.
            const bool straight = shot->bits_per_pixel == 32 && shot->byte_order == hostOrder &&
                                  shot->red_mask >> red == 255 &&
                                  shot->green_mask >> green == 255 &&
                                  shot->blue_mask >> blue == 255;
            // Every pixel starts opaque; only the red, green and blue bytes are written below.
            std::vector<std::uint8_t> pixels(4 * width * height, 255);
            for (unsigned y = 0; y < height; ++y)
                for (unsigned x = 0; x < width; ++x) {
                    std::uint8_t* rgba = &pixels[4 * (y * width + x)];
                    if (straight) {
                        std::uint32_t pixel = 0;
                        std::memcpy(&pixel, shot->data + y * shot->bytes_per_line + 4 * x, 4);
                        // Shifting down to the channel's lowest bit and truncating to 8 bits keeps
                        // just that channel.
                        rgba[0] = static_cast<std::uint8_t>(pixel >> red);
                        rgba[1] = static_cast<std::uint8_t>(pixel >> green);
                        rgba[2] = static_cast<std::uint8_t>(pixel >> blue);
                    } else {
                        // The general path goes through XGetPixel and channel for any other depth,
                        // byte order or mask.
                        const unsigned long pixel =
                            XGetPixel(shot, static_cast<int>(x), static_cast<int>(y));
                        rgba[0] = channel(pixel, shot->red_mask);
                        rgba[1] = channel(pixel, shot->green_mask);
                        rgba[2] = channel(pixel, shot->blue_mask);
                    }
                }
            image.create(width, height, pixels.data());
            XDestroyImage(shot);
        }
    }
    // The image stays empty when the display cannot be opened or the window is gone;
    // waitForPicture treats an empty image as not yet matching.
    XCloseDisplay(display);
    return image;
}

bool GameProcess::waitForPicture(const std::function<bool(const sf::Image&)>& test,
                                 std::chrono::seconds deadline) const {
    return waitUntil(
        [&] {
            const sf::Image shot = screenshot();
            return shot.getSize().x > 0 && test(shot);
        },
        deadline);
}

bool GameProcess::waitForOutput(const std::string& text, std::chrono::seconds deadline) const {
    return waitForOutputCount(text, 1, deadline);
}

// Rereads and counts the whole output file on every call.
int GameProcess::outputCount(const std::string& text) const {
    return countOccurrences(output(), text);
}

bool GameProcess::waitForOutputCount(const std::string& text, int count,
                                     std::chrono::seconds deadline) const {
    // Occurrences from before the wait count too, so callers pass a baseline plus the number they
    // expect.
    return waitUntil([&] { return outputCount(text) >= count; }, deadline);
}

void GameProcess::runXdotool(const std::string& arguments) const {
    const std::string window = std::to_string(window_);
    // Each call first puts the pointer at (10, 10) inside the window and then runs the given
    // commands in the same xdotool run.
    std::system(("xdotool mousemove --window " + window + " 10 10 " + arguments).c_str());
}

// Pressed and let go by one program: with a second one to start on a loaded
// machine, the key could stay down past the server's autorepeat delay (660 ms)
// and be read twice.
void GameProcess::tapKey(const std::string& key) const {
    runXdotool("keydown " + key + " sleep 0.05 keyup " + key);
}

void GameProcess::holdKey(const std::string& key) const {
    // holdKey and releaseKey split the press over two runs, so a key can stay down for as long as
    // the caller waits.
    runXdotool("keydown " + key);
}

void GameProcess::releaseKey(const std::string& key) const {
    runXdotool("keyup " + key);
}

void GameProcess::resize(int width, int height) const {
    std::system(("xdotool windowsize " + std::to_string(window_) + " " + std::to_string(width) +
                 " " + std::to_string(height))
                    .c_str());
}

void GameProcess::requestClose() const {
    // A new display connection is opened for each request, and nothing is sent when none can be
    // opened.
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return;
    // A WM_PROTOCOLS client message carrying WM_DELETE_WINDOW is the request a window manager
    // sends when the user closes a window.
    XEvent event = {};
    event.xclient.type = ClientMessage;
    event.xclient.window = window_;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window_, False, NoEventMask, &event);
    XFlush(display);
    XCloseDisplay(display);
}

int GameProcess::waitForExit(std::chrono::seconds deadline) {
    int status = 0;
    // waitpid with WNOHANG returns pid_ only once the child has ended; on a timeout pid_ is kept,
    // so the destructor still kills it.
    if (!waitUntil([&] { return waitpid(pid_, &status, WNOHANG) == pid_; }, deadline))
        return -1;
    pid_ = -1;
    // A normal exit gives its status, and a signal gives 128 plus its number, e.g. 137 for
    // SIGKILL.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

std::string GameProcess::output() const {
    return readFile(outputPath_);
}

std::string GameProcess::errors() const {
    return readFile(errorPath_);
}

// Returns the first line that names a sanitizer or holds "runtime error:", or an empty string when
// there is none.
std::string GameProcess::sanitizerReport() const {
    std::istringstream lines(errors());
    for (std::string line; std::getline(lines, line);)
        if (line.find("Sanitizer") != std::string::npos ||
            line.find("runtime error:") != std::string::npos)
            return line;
    return "";
}

std::size_t GameProcess::soundFrames() const {
    const SoundLayout layout = soundLayout(soundPath_);
    if (layout.frameBytes == 0)
        return 0;
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(soundPath_, error);
    // Counts whole frames written so far: with 8-byte frames and data starting at 44, an 8044-byte
    // file holds 1000.
    return error || size < layout.dataStart ? 0 : (size - layout.dataStart) / layout.frameBytes;
}

float GameProcess::soundPeakSince(std::size_t frame) const {
    const SoundLayout layout = soundLayout(soundPath_);
    if (layout.frameBytes == 0)
        return 0.f;
    std::ifstream in(soundPath_, std::ios::binary);
    in.seekg(static_cast<std::streamoff>(layout.dataStart + frame * layout.frameBytes));
    float peak = 0.f;
    float sample = 0.f;
    // Takes the largest absolute value over every sample of every channel from the given frame to
    // the end of the file; a start past the end gives 0.
    while (in.read(reinterpret_cast<char*>(&sample), sizeof sample))
        peak = std::max(peak, std::fabs(sample));
    return peak;
}

float GameProcess::recentSoundPeak(std::chrono::milliseconds stretch) const {
    // Turns the stretch into frames, so 500 ms is half of soundFramesPerSecond; a stretch longer
    // than what has been written starts from frame 0.
    const std::size_t wanted =
        soundFramesPerSecond * static_cast<std::size_t>(stretch.count()) / 1000;
    const std::size_t written = soundFrames();
    return soundPeakSince(written > wanted ? written - wanted : 0);
}

namespace {

bool holdsAny(const std::filesystem::path& relative, const std::vector<std::string>& leftOut) {
    for (const std::string& path : leftOut)
        if (path.rfind(relative.string(), 0) == 0)
            return true;
    return false;
}

// Links whole subtrees, and copies the directory structure only down to the paths left out.
void linkTree(const std::filesystem::path& root, const std::filesystem::path& relative,
              const std::filesystem::path& target, const std::vector<std::string>& leftOut) {
    namespace fs = std::filesystem;
    for (const std::string& path : leftOut)
        if (relative == fs::path(path))
            return;
    // A subtree holding nothing left out becomes a single symlink to the build copy.
    if (!holdsAny(relative, leftOut)) {
        fs::create_symlink(root / relative, target / relative);
        return;
    }
    // Otherwise a real directory is made, and each entry is handled the same way one level down.
    fs::create_directories(target / relative);
    for (const fs::directory_entry& entry : fs::directory_iterator(root / relative))
        linkTree(root, relative / entry.path().filename(), target, leftOut);
}

} // namespace

ScratchRunDirectory::ScratchRunDirectory(const std::vector<std::string>& leftOut)
    : path_(temporaryDirectory("gk-scratch-")) {
    // Only the resources and audio trees that exist in the build directory are mirrored; left-out
    // paths are relative to that directory, e.g. "resources/...".
    for (const char* tree : {"resources", "audio"})
        if (std::filesystem::exists(std::filesystem::path(GK_BUILD_DIR) / tree))
            linkTree(GK_BUILD_DIR, tree, path_, leftOut);
}

ScratchRunDirectory::~ScratchRunDirectory() {
    std::filesystem::remove_all(path_);
}

int countOccurrences(const std::string& text, const std::string& pattern) {
    int count = 0;
    // The search resumes past each match, so overlaps are not counted: "aa" occurs twice in
    // "aaaa".
    for (std::size_t at = text.find(pattern); at != std::string::npos;
         at = text.find(pattern, at + pattern.size()))
        ++count;
    return count;
}
