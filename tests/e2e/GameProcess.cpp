#include "GameProcess.hpp"

#include <X11/Xlib.h>
#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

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
    std::string pattern = (std::filesystem::temp_directory_path() / (stem + "XXXXXX")).string();
    return mkdtemp(pattern.data()) ? pattern : std::string();
}

void shortWait() {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
}

} // namespace

GameProcess::GameProcess(const std::string& workingDirectory) {
    const std::string logDirectory = temporaryDirectory("gk-run-");
    outputPath_ = logDirectory + "/stdout.txt";
    errorPath_ = logDirectory + "/stderr.txt";
    pid_ = fork();
    if (pid_ == 0) {
        const int out = open(outputPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = open(errorPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(out, STDOUT_FILENO);
        dup2(err, STDERR_FILENO);
        if (chdir(workingDirectory.c_str()) != 0)
            _exit(127);
        setenv("ALSOFT_DRIVERS", "null", 1);
        execl(GK_GAME_BINARY, GK_GAME_BINARY, static_cast<char*>(nullptr));
        _exit(127);
    }
}

GameProcess::~GameProcess() {
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    std::filesystem::remove_all(std::filesystem::path(outputPath_).parent_path());
}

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
    if (waitForWindow(deadline) == 0)
        return false;
    const auto left = std::chrono::duration_cast<std::chrono::seconds>(end - Clock::now());
    return waitForOutput("INFO: Game loaded in ", std::max(left, std::chrono::seconds(1)));
}

sf::Image GameProcess::screenshot() const {
    const std::string path = std::filesystem::path(outputPath_).parent_path() / "shot.png";
    std::system(("import -silent -window " + std::to_string(window_) + " " + path).c_str());
    sf::Image image;
    image.loadFromFile(path);
    return image;
}

bool GameProcess::waitForPicture(const std::function<bool(const sf::Image&)>& test,
                                 std::chrono::seconds deadline) const {
    const Clock::time_point end = Clock::now() + deadline;
    while (Clock::now() < end) {
        const sf::Image shot = screenshot();
        if (shot.getSize().x > 0 && test(shot))
            return true;
        shortWait();
    }
    return false;
}

bool GameProcess::waitForOutput(const std::string& text, std::chrono::seconds deadline) const {
    const Clock::time_point end = Clock::now() + deadline;
    while (Clock::now() < end) {
        if (output().find(text) != std::string::npos)
            return true;
        shortWait();
    }
    return false;
}

void GameProcess::runXdotool(const std::string& arguments) const {
    const std::string window = std::to_string(window_);
    std::system(("xdotool mousemove --window " + window + " 10 10 " + arguments).c_str());
}

void GameProcess::tapKey(const std::string& key) const {
    runXdotool("keydown " + key);
    shortWait();
    runXdotool("keyup " + key);
}

void GameProcess::holdKey(const std::string& key) const {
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
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return;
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
    const Clock::time_point end = Clock::now() + deadline;
    while (Clock::now() < end) {
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        shortWait();
    }
    return -1;
}

std::string GameProcess::output() const {
    return readFile(outputPath_);
}

std::string GameProcess::errors() const {
    return readFile(errorPath_);
}

std::string GameProcess::sanitizerReport() const {
    std::istringstream lines(errors());
    for (std::string line; std::getline(lines, line);)
        if (line.find("Sanitizer") != std::string::npos ||
            line.find("runtime error:") != std::string::npos)
            return line;
    return "";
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
    if (!holdsAny(relative, leftOut)) {
        fs::create_symlink(root / relative, target / relative);
        return;
    }
    fs::create_directories(target / relative);
    for (const fs::directory_entry& entry : fs::directory_iterator(root / relative))
        linkTree(root, relative / entry.path().filename(), target, leftOut);
}

} // namespace

ScratchRunDirectory::ScratchRunDirectory(const std::vector<std::string>& leftOut)
    : path_(temporaryDirectory("gk-scratch-")) {
    for (const char* tree : {"resources", "audio"})
        if (std::filesystem::exists(std::filesystem::path(GK_BUILD_DIR) / tree))
            linkTree(GK_BUILD_DIR, tree, path_, leftOut);
}

ScratchRunDirectory::~ScratchRunDirectory() {
    std::filesystem::remove_all(path_);
}

int countOccurrences(const std::string& text, const std::string& pattern) {
    int count = 0;
    for (std::size_t at = text.find(pattern); at != std::string::npos;
         at = text.find(pattern, at + pattern.size()))
        ++count;
    return count;
}

bool isGrey(const sf::Color& c) {
    return c.r == 99 && c.g == 99 && c.b == 99;
}
