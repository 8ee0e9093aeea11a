#pragma once

#include <SFML/Graphics/Image.hpp>
#include <chrono>
#include <functional>
#include <string>
#include <sys/types.h>
#include <vector>

// Polls the condition until it holds or the deadline passes.
bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds deadline);

// Drives the real game binary under the test's X display: starts it in a
// working directory, finds its window, sends keys, takes screenshots and
// collects its output, its sound and its exit code.
class GameProcess {
  public:
    explicit GameProcess(const std::string& workingDirectory);
    // Starts another program there instead, such as the installed game's launcher.
    GameProcess(const std::string& workingDirectory, const std::string& program);
    ~GameProcess();
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    // The window, found by its title and moved to the top left corner; 0 if it
    // did not appear in time. One game runs at a time on the test's display, which
    // is its own (tests/with-own-display.sh).
    unsigned long waitForWindow(std::chrono::seconds deadline = std::chrono::seconds(60));
    // The window and the end of loading; a slow machine decodes the sheets for minutes.
    bool waitForStart(std::chrono::seconds deadline = std::chrono::seconds(300));
    sf::Image screenshot() const;
    // Waits until the window's picture satisfies the test, or the deadline passes.
    bool waitForPicture(const std::function<bool(const sf::Image&)>& test,
                        std::chrono::seconds deadline = std::chrono::seconds(30)) const;
    // Waits until the standard output holds the text.
    bool waitForOutput(const std::string& text,
                       std::chrono::seconds deadline = std::chrono::seconds(60)) const;
    // How often the standard output holds the text, and a wait for a count of it.
    int outputCount(const std::string& text) const;
    bool waitForOutputCount(const std::string& text, int count,
                            std::chrono::seconds deadline = std::chrono::seconds(30)) const;

    // xdotool key names ("Return", "Escape", "a"); the pointer is moved onto the
    // window first, since without a window manager keys go to the window under it.
    void tapKey(const std::string& key) const;
    void holdKey(const std::string& key) const;
    void releaseKey(const std::string& key) const;
    void resize(int width, int height) const;
    // Asks the window to close the way a window manager does (WM_DELETE_WINDOW).
    void requestClose() const;

    // The exit code, or -1 if the program did not end in time (it is then killed).
    int waitForExit(std::chrono::seconds deadline = std::chrono::seconds(30));
    // The started process, still the game's when a launcher replaced itself with it;
    // -1 once it has ended.
    pid_t pid() const { return pid_; }
    std::string output() const;
    std::string errors() const;
    // The first line of a sanitizer's report on the error stream; empty if there is none.
    std::string sanitizerReport() const;

    // What the game sent to its sound output, recorded to a file: the frames
    // (one sample per channel) written so far, and the largest sample amplitude
    // (0 is silence, 1 full scale) from a frame on or over the latest stretch.
    static constexpr std::size_t soundFramesPerSecond = 44100;
    std::size_t soundFrames() const;
    float soundPeakSince(std::size_t frame) const;
    float recentSoundPeak(std::chrono::milliseconds stretch) const;

  private:
    void runXdotool(const std::string& arguments) const;

    pid_t pid_ = -1;
    unsigned long window_ = 0;
    std::string outputPath_;
    std::string errorPath_;
    std::string soundPath_;
};

// A temporary run directory that links to the build directory's asset trees,
// leaving out the given paths (relative, such as "audio" or
// "resources/Fuente"); removed with the object.
class ScratchRunDirectory {
  public:
    explicit ScratchRunDirectory(const std::vector<std::string>& leftOut);
    ~ScratchRunDirectory();
    ScratchRunDirectory(const ScratchRunDirectory&) = delete;
    ScratchRunDirectory& operator=(const ScratchRunDirectory&) = delete;
    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

int countOccurrences(const std::string& text, const std::string& pattern);
