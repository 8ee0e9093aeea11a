#pragma once

#include "graphics/SheetJob.hpp"
#include "graphics/SheetRequest.hpp"

#include <SFML/Graphics/Texture.hpp>
#include <memory>
#include <unordered_map>
#include <vector>

class PackedSheet;

// The one holder of the game's sheets, owned by the program entry: it shares decodings
// between requests alike, keeps what was prefetched until a sheet takes it over, knows every
// sheet by the handle texture its shapes point at, and keeps the sheets that live for the run.
class SheetHolder {
  public:
    // The holder the game's objects ask; one made for the process when none is installed.
    static SheetHolder& current();

    // Installs itself as current while it lives.
    SheetHolder();
    ~SheetHolder();
    SheetHolder(const SheetHolder&) = delete;
    SheetHolder& operator=(const SheetHolder&) = delete;

    // Starts decoding before any texture exists: the driver's start and the window take
    // long enough for most of it to be done meanwhile. Asking for a sheet already on its way
    // does nothing.
    void prefetch(const SheetRequest& request);
    // A decoding still going for the same request and page side, or one prefetched for the
    // same request, or a new one; laid out on pages of the given side.
    std::shared_ptr<SheetJob> jobFor(const SheetRequest& request, int pageSide);
    std::size_t unclaimedPrefetches() const { return prefetched.size(); }

    void add(PackedSheet& sheet);
    void remove(PackedSheet& sheet);
    // The sheet whose handle this texture is, null for any other texture.
    PackedSheet* sheetOf(const sf::Texture* texture) const;

    // A sheet held until the holder goes, for what lives for the whole run: its handle.
    const sf::Texture* keep(const SheetRequest& request);

    // Makes the pages of every sheet still waiting, each as soon as its pixels are ready,
    // so that their decoded crops are not all held at once; prefetched sheets that nothing
    // took over are waited for and dropped.
    void finishLoads();

    // Texture bytes held by the pages of every sheet, and the largest page side.
    std::size_t pageBytes() const;
    unsigned largestPageSide() const;

  private:
    std::vector<const SheetPages*> allPages() const;

    SheetHolder* previous;
    std::vector<std::shared_ptr<SheetJob>> prefetched;
    std::vector<std::weak_ptr<SheetJob>> running;
    std::vector<PackedSheet*> sheets;
    std::unordered_map<const sf::Texture*, PackedSheet*> byHandle;
    struct Kept;
    std::vector<std::unique_ptr<Kept>> kept;
};
