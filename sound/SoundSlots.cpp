/*
 * Maps each sound bank to the files its slots load, in slot order, so a bank and slot number name
 * one path: BankUi slot 2, UiMoveSelector, is audio/ui/moveSelector.ogg. The sound banks give each
 * bank as many sounds and buffers as its list has paths, and keep pointers to these strings while
 * decoding on other threads. The strings are literals, so those pointers stay valid for the whole
 * run.
 */
#include "sound/SoundSlots.hpp"

#include <array>

// The lists sit in SoundBankId order, BankMusicCues first and BankMale last, which differs from
// the order the banks are loaded in; the array index must equal the bank number, so a list moved
// or added out of that order gives a bank another bank's files. bank is used as a plain index and
// must be below BankCount. A local static is built once even when several threads call at the same
// time, as the language requires. A path may appear in more than one slot, and each such slot
// still decodes it into its own buffer.
const std::vector<const char*>& soundSlotPaths(SoundBankId bank) {
    // A local static, built on first use: the sound banks read it during static
    // initialisation, before a table at namespace scope in this file is sure to exist.
    // clang-format off
    static const std::array<std::vector<const char*>, BankCount> slotPaths = {{
        // BankMusicCues
        {"audio/musiccues/startIntro.ogg", "audio/musiccues/endIntro.ogg",
         "audio/musiccues/presents.ogg", "audio/musiccues/selector.ogg"},
        // BankMusic
        {"audio/music/mainTheme.ogg", "audio/music/selectorTheme.ogg",
         "audio/music/historyTheme.ogg", "audio/music/ashgarthTheme.ogg",
         "audio/music/veldrogTheme.ogg", "audio/music/kessaaltarTheme.ogg",
         "audio/music/ostrahallTheme.ogg", "audio/music/victoryTheme.ogg",
         "audio/music/defeatTheme.ogg", "audio/music/tharnskeepTheme.ogg"},
        // BankAnnouncer
        {"audio/announcer/excellent.ogg", "audio/announcer/vorrash.ogg",
         "audio/announcer/fight.ogg", "audio/announcer/kreshHer.ogg",
         "audio/announcer/kreshHim.ogg", "audio/announcer/DorsanPell.ogg",
         "audio/announcer/DorsanPellWins.ogg", "audio/announcer/Brusk.ogg",
         "audio/announcer/BruskWins.ogg", "audio/announcer/laugh.ogg",
         "audio/announcer/TavoRenn.ogg", "audio/announcer/TavoRennWins.ogg",
         "audio/announcer/Olwen.ogg", "audio/announcer/OlwenWins.ogg",
         "audio/announcer/Vantrix.ogg", "audio/announcer/VantrixWins.ogg",
         "audio/announcer/MirelVasque.ogg", "audio/announcer/MirelVasqueWins.ogg",
         "audio/announcer/Hyvrel.ogg", "audio/announcer/HyvrelWins.ogg"},
        // BankUi
        {"audio/ui/moveMain.ogg", "audio/ui/moveOptions.ogg", "audio/ui/moveSelector.ogg",
         "audio/ui/skipIntro.ogg"},
        // BankArena
        {"audio/arenas/clapsPublic.ogg", "audio/arenas/loosePublic.ogg",
         "audio/arenas/victoryPublic.ogg"},
        // BankVantrix
        {"audio/vantrix/beckonCall.ogg", "audio/vantrix/hookCall.ogg"},
        // BankTavoRenn
        {"audio/tavorenn/gk1-00228.ogg", "audio/tavorenn/gk1-00225.ogg",
         "audio/tavorenn/gk1-00224.ogg", "audio/tavorenn/gk1-00231.ogg",
         "audio/tavorenn/gk1-00236.ogg", "audio/tavorenn/gk1-00230.ogg",
         "audio/hitsounds/gk1-00250.ogg", "audio/hitsounds/gk1-00242.ogg"},
        // BankMirel
        {"audio/mirel/gk1-00432.ogg", "audio/mirel/gk1-00433.ogg",
         "audio/mirel/gk1-00442.ogg", "audio/mirel/gk1-00443.ogg",
         "audio/mirel/gk1-00444.ogg", "audio/mirel/gk1-00445.ogg",
         "audio/unused/gk1-00144.ogg", "audio/unused/gk1-00155.ogg",
         "audio/mirel/gk1-00437.ogg"},
        // BankHits: slots 7 and 8 are one recording in two buffers, so both can sound at once
        {"audio/hitsounds/gk1-00131.ogg", "audio/hitsounds/gk1-00054.ogg",
         "audio/hitsounds/gk1-00055.ogg", "audio/hitsounds/gk1-00056.ogg",
         "audio/hitsounds/gk1-00058.ogg", "audio/hitsounds/gk1-00059.ogg",
         "audio/hitsounds/gk1-00060.ogg", "audio/hitsounds/gk1-00061.ogg",
         "audio/hitsounds/gk1-00061.ogg", "audio/hitsounds/gk1-00325.ogg",
         "audio/hitsounds/gk1-90059.ogg"},
        // BankMale
        {"audio/male/gk1-00215.ogg", "audio/male/gk1-00201.ogg", "audio/male/gk1-00204.ogg",
         "audio/male/gk1-00203.ogg", "audio/male/gk1-00206.ogg"},
    }};
    // clang-format on
    return slotPaths[bank];
}
