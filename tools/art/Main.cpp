// Draws every picture of the game into memory and writes them as PNG files under the
// given build directory. Usage: grimmor-art <build directory> <font file>
#include "tools/art/Png.hpp"
#include "tools/art/Sheets.hpp"
#include "tools/art/Text.hpp"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <functional>
#include <iostream>
#include <thread>

namespace {

// Runs task(i) for every i below count on all cores.
void runInParallel(std::size_t count, const std::function<void(std::size_t)>& task) {
    // Workers share one counter, and each takes the next index until it passes count. Every index
    // therefore runs once, in no fixed order, and task may be called from several threads at once.
    std::atomic<std::size_t> next{0};
    // hardware_concurrency may report 0, hence the floor of one thread.
    const unsigned threads = std::max(1u, std::thread::hardware_concurrency());
    std::vector<std::thread> workers;
    for (unsigned t = 0; t < threads; ++t) {
        workers.emplace_back([&] {
            for (std::size_t i = next++; i < count; i = next++) {
                task(i);
            }
        });
    }
    for (std::thread& w : workers) {
        w.join();
    }
}

// One drawing job: the canvas, by its index into sheets, and the part that paints on it.
struct PartJob {
    std::size_t sheet;
    DrawPart draw;
};

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: grimmor-art <build directory> <font file>\n";
        return 2;
    }
    const std::filesystem::path root = argv[1];
    setFontPath(argv[2]);

    const std::vector<Sheet> sheets = registeredSheets();
    std::vector<Canvas> canvases;
    std::vector<PartJob> parts;
    // canvases follow sheets index for index, and every part of every sheet becomes a separate
    // job.
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        canvases.emplace_back(sheets[i].width, sheets[i].height);
        for (DrawPart draw : sheets[i].parts) {
            parts.push_back({i, draw});
        }
    }
    // runInParallel joins every worker before it returns, so all parts have drawn before any sheet
    // is finished and written.
    runInParallel(parts.size(), [&](std::size_t i) { parts[i].draw(canvases[parts[i].sheet]); });

    // Atomic because failures are recorded from worker threads; one failed file still lets the
    // others be written, and the exit code is then 1.
    std::atomic<bool> failed{false};
    runInParallel(sheets.size(), [&](std::size_t i) {
        const std::filesystem::path path = root / sheets[i].path;
        std::filesystem::create_directories(path.parent_path());
        canvases[i].fillEmpty(sheets[i].empty);
        if (!writePng(path.string(), canvases[i])) {
            std::cerr << "cannot write " << path << "\n";
            failed = true;
        }
    });
    return failed ? 1 : 0;
}
