// Writes every sound the game loads under <output>/audio/, from the game's own
// slot table. Usage: sound-generator <output directory>
#include "tools/sound/Catalogue.hpp"
#include "tools/sound/Noise.hpp"
#include "tools/sound/OggWriter.hpp"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iostream>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>

namespace fs = std::filesystem;

namespace {

// A fixed seed, so every run fills the noise table with the same values.
constexpr unsigned noiseSeed = 1861;

struct Job {
    std::string path; // relative, as the game loads it
    const Recipe* recipe;
};

// The Ogg serial number of a file: fixed by its path, so reruns match.
int serialFor(const std::string& path) {
    // 32-bit FNV-1a over the path's bytes, masked to 31 bits so the serial is a non-negative int.
    std::uint32_t hash = 2166136261u;
    for (const char c : path)
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    return static_cast<int>(hash & 0x7fffffff);
}

// One job per distinct file; a file with no recipe, or with two, is an error.
bool planJobs(const std::vector<SlotRecipe>& recipes, std::vector<Job>& jobs) {
    std::map<std::string, const Recipe*> byPath;
    bool complete = true;
    for (const SlotRecipe& recipe : recipes) {
        const std::string path =
            soundSlotPaths(recipe.bank).at(static_cast<std::size_t>(recipe.slot));
        // emplace fails on a path already seen. The duplicate still becomes a job, but the false
        // result stops main before any job runs.
        if (!byPath.emplace(path, &recipe.make).second) {
            std::cerr << "two recipes for " << path << "\n";
            complete = false;
        }
        jobs.push_back({path, &recipe.make});
    }
    // Every path the game expects, in every bank, must have appeared among the recipes.
    for (int bank = 0; bank < BankCount; ++bank)
        for (const char* path : soundSlotPaths(static_cast<SoundBankId>(bank)))
            if (byPath.count(path) == 0) {
                std::cerr << "no recipe for " << path << "\n";
                complete = false;
            }
    return complete;
}

class Worker {
  public:
    Worker(const std::vector<Job>& jobs, const fs::path& root, const std::string& tempDir)
        : jobs(jobs), root(root), tempDir(tempDir) {}

    void run() {
        // Each thread takes the next index from the shared atomic counter, so each job runs
        // exactly once whatever the thread count. A thread stops once the counter passes the end.
        for (std::size_t i = next++; i < jobs.size(); i = next++)
            make(jobs[i]);
    }

    bool failed() const { return failures > 0; }

  private:
    void make(const Job& job) {
        // A failure is reported and counted, not rethrown, so one bad sound stops neither the
        // thread nor the other jobs.
        try {
            const Clip clip = (*job.recipe)(tempDir);
            const fs::path target = root / job.path;
            fs::create_directories(target.parent_path());
            if (!writeOgg(target.string(), clip, serialFor(job.path)))
                throw std::runtime_error("cannot write the file");
        } catch (const std::exception& error) {
            // The lock keeps messages from different threads from interleaving on stderr.
            const std::lock_guard<std::mutex> lock(reportMutex);
            std::cerr << job.path << ": " << error.what() << "\n";
            ++failures;
        }
    }

    const std::vector<Job>& jobs;
    const fs::path root;
    const std::string tempDir;
    std::atomic<std::size_t> next{0};
    std::atomic<int> failures{0};
    std::mutex reportMutex;
};

// Where espeak-ng leaves its WAV files; gone when the run ends.
struct ScratchDir {
    // mkdtemp replaces the trailing XXXXXX in place, so the string's own buffer is passed. Members
    // initialise in declaration order, so path is built before made uses it.
    std::string path = (fs::temp_directory_path() / "grimmor-sounds-XXXXXX").string();
    const bool made = mkdtemp(path.data()) != nullptr;

    ScratchDir() = default;
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    ~ScratchDir() {
        // Only a directory this run made is removed.
        if (made)
            fs::remove_all(path);
    }
};

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: " << argv[0] << " <output directory>\n";
        return 2;
    }
    const std::vector<SlotRecipe> recipes = soundRecipes();
    std::vector<Job> jobs;
    if (!planJobs(recipes, jobs))
        return 1;
    // Filled after planning and before any worker thread starts.
    fillNoiseTable(noiseSeed);
    const ScratchDir scratch;
    if (!scratch.made) {
        std::cerr << "cannot make a scratch directory under " << fs::temp_directory_path() << "\n";
        return 1;
    }
    Worker worker(jobs, argv[1], scratch.path);
    // hardware_concurrency may return 0, so at least one thread runs.
    std::vector<std::thread> threads(std::max(1u, std::thread::hardware_concurrency()));
    for (std::thread& thread : threads)
        thread = std::thread(&Worker::run, &worker);
    for (std::thread& thread : threads)
        thread.join();
    if (worker.failed())
        return 1;
    // Reached only when every job wrote its file.
    std::cout << "Wrote " << jobs.size() << " sounds under " << argv[1] << "/audio\n";
    return 0;
}
