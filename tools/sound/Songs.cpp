/*
 * Holds the fixed scores of ten looping tracks and four one-shot cues as constant Song tables,
 * looked up by slot. Each song gives tempo, root pitch class, a seven-note scale, a progression of
 * scale degrees taken one per bar and repeated, its length in bars, whether it loops, a reverb
 * mix, its parts and a seed. Every pattern is sixteen characters, one bar of sixteenths, so a
 * pad's single 'x' then fifteen dots strikes its chord on the downbeat and holds it through the
 * bar. Parts with a later firstBar enter partway, such as the main theme's brass melody from bar 8
 * of 16.
 */
#include "tools/sound/Songs.hpp"

namespace {

// Each scale lists its seven degrees as semitones above the song's root. harmonicMinor differs
// from minor only in its seventh, 11 instead of 10. Example: the main theme has root 2, the minor
// scale and progression {0, 5, 2, 6}, so its bars sit on chords 0, 8, 3 and 10 semitones above the
// root, repeating four times over 16 bars.
constexpr std::array<int, 7> minor = {0, 2, 3, 5, 7, 8, 10};
constexpr std::array<int, 7> harmonicMinor = {0, 2, 3, 5, 7, 8, 11};
// Phrygian differs from minor in its second degree, 1 instead of 2; dorian differs in its sixth, 9
// instead of 8.
constexpr std::array<int, 7> phrygian = {0, 1, 3, 5, 7, 8, 10};
constexpr std::array<int, 7> dorian = {0, 2, 3, 5, 7, 9, 10};
// Major takes 4, 9 and 11 where minor has 3, 8 and 10.
constexpr std::array<int, 7> major = {0, 2, 4, 5, 7, 9, 11};

// A lastBar past the end of every song here, the longest being 20 bars, so a part given it plays
// from its firstBar to the end.
constexpr int allBars = 999;

// clang-format off
const std::array<Song, 10> trackSongs = {{
    // TrackMainTheme: the menu, heroic and steady
    {116.f, 2, minor, {0, 5, 2, 6}, 16, true, 0.3f, {
        {Taiko, RoleDrum, "x.......x..x....", 0, 0.8f, -0.2f, 0, allBars},
        {Kick, RoleDrum, "x...x...x...x...", 0, 0.9f, 0.f, 4, allBars},
        {Snare, RoleDrum, "....x.......x...", 0, 0.7f, 0.1f, 4, allBars},
        {Hat, RoleDrum, "..x...x...x...x.", 0, 0.5f, 0.3f, 4, allBars},
        {Bass, RoleBass, "x.x.x.x.x.x.x.xo", 2, 0.8f, 0.f, 0, allBars},
        {Pad, RoleChord, "x...............", 4, 0.9f, -0.3f, 0, allBars},
        {Bell, RoleArp, "x...x...x...x...", 5, 0.5f, 0.4f, 0, 7},
        {Brass, RoleMelody, "x...x.x.x...x.x.", 4, 0.9f, 0.1f, 8, allBars},
    }, 1000},
    // TrackSelectorTheme: picking a fighter, quick and bright
    {138.f, 4, dorian, {0, 3, 0, 6}, 16, true, 0.25f, {
        {Kick, RoleDrum, "x...x...x...x...", 0, 1.f, 0.f, 0, allBars},
        {Snare, RoleDrum, "....x.......x...", 0, 0.6f, -0.1f, 4, allBars},
        {Hat, RoleDrum, "o.x.o.x.o.x.o.x.", 0, 0.5f, 0.3f, 0, allBars},
        {Bass, RoleBass, "x..x..x.x..x..xo", 2, 0.8f, 0.f, 0, allBars},
        {Pluck, RoleArp, "xxxxxxxxxxxxxxxx", 4, 0.6f, 0.3f, 0, allBars},
        {Pad, RoleChord, "x...............", 4, 0.6f, -0.3f, 0, allBars},
        {Lead, RoleMelody, "x.x.x..xx.x.x...", 4, 0.8f, -0.1f, 8, allBars},
    }, 2000},
    // TrackHistoryTheme: the story ladder, slow and sombre
    {84.f, 9, harmonicMinor, {0, 5, 3, 4}, 12, true, 0.4f, {
        {Pad, RoleChord, "x...............", 3, 0.9f, 0.f, 0, allBars},
        {Pluck, RoleArp, "x.x.x.x.x.x.x.x.", 4, 0.6f, 0.3f, 0, allBars},
        {Bell, RoleMelody, "x.......x...x...", 4, 0.6f, -0.3f, 4, allBars},
        {Taiko, RoleDrum, "x...............", 0, 0.6f, 0.f, 0, allBars},
        {Bass, RoleBass, "x.......x.......", 2, 0.6f, 0.f, 0, allBars},
    }, 3000},
    // TrackAshgarthTheme: the arena, driving and loud
    {132.f, 0, minor, {0, 0, 5, 6}, 16, true, 0.25f, {
        {Kick, RoleDrum, "x..x..x.x..x..x.", 0, 1.f, 0.f, 0, allBars},
        {Snare, RoleDrum, "....x.......x..x", 0, 0.7f, 0.1f, 0, allBars},
        {Hat, RoleDrum, "oxoxoxoxoxoxoxox", 0, 0.4f, -0.3f, 0, allBars},
        {Taiko, RoleDrum, "x.......x.x.....", 0, 0.6f, 0.2f, 8, allBars},
        {Bass, RoleBass, "x.x.x.x.x.x.x.x.", 2, 0.9f, 0.f, 0, allBars},
        {Brass, RoleChord, "x.....x.....x...", 4, 0.7f, -0.2f, 0, allBars},
        {Lead, RoleMelody, "x..x..x.x.x.x...", 4, 0.8f, 0.2f, 8, allBars},
    }, 4000},
    // TrackVeldrogTheme: a dark place, low drones and drums
    {96.f, 6, phrygian, {0, 1, 0, 6}, 12, true, 0.4f, {
        {Organ, RoleChord, "x...............", 2, 0.7f, 0.f, 0, allBars},
        {Taiko, RoleDrum, "x.....x.x.......", 0, 0.9f, -0.1f, 0, allBars},
        {Hat, RoleDrum, "....o.......o...", 0, 0.4f, 0.4f, 0, allBars},
        {Bass, RoleBass, "x.......x.x.....", 1, 0.9f, 0.f, 0, allBars},
        {Bell, RoleMelody, "x.......x...x...", 4, 0.6f, 0.3f, 4, allBars},
        {Pad, RoleChord, "x...............", 3, 0.6f, -0.3f, 0, allBars},
    }, 5000},
    // TrackKessaaltarTheme: a temple, bells and plucked strings
    {104.f, 4, harmonicMinor, {0, 3, 4, 0}, 16, true, 0.35f, {
        {Bell, RoleArp, "x..x..x.x..x..x.", 5, 0.45f, 0.4f, 0, allBars},
        {Pluck, RoleMelody, "x.xx.x.x..x.xx..", 4, 0.8f, -0.2f, 2, allBars},
        {Taiko, RoleDrum, "x..x....x..x.x..", 0, 0.8f, 0.f, 0, allBars},
        {Pad, RoleChord, "x...............", 3, 0.6f, 0.f, 0, allBars},
        {Bass, RoleBass, "x.......x.......", 2, 0.6f, 0.f, 0, allBars},
        {Hat, RoleDrum, "..o...o...o...o.", 0, 0.3f, 0.3f, 6, allBars},
    }, 6000},
    // TrackOstrahallTheme: a great hall, organ and brass
    {92.f, 7, minor, {0, 3, 6, 4}, 12, true, 0.4f, {
        {Organ, RoleChord, "x.......x.......", 3, 0.8f, -0.2f, 0, allBars},
        {Bass, RoleBass, "x...x...x...x...", 2, 0.7f, 0.f, 0, allBars},
        {Kick, RoleDrum, "x.......x.......", 0, 0.7f, 0.f, 0, allBars},
        {Snare, RoleDrum, "....x.......x...", 0, 0.5f, 0.1f, 4, allBars},
        {Brass, RoleMelody, "x...x.x.x.......", 4, 0.8f, 0.2f, 4, allBars},
        {Bell, RoleArp, "x.......x.......", 5, 0.3f, 0.4f, 0, allBars},
    }, 7000},
    // TrackVictoryTheme: the ending, a major fanfare
    {112.f, 10, major, {0, 3, 4, 0}, 16, true, 0.3f, {
        {Brass, RoleMelody, "x..xx.x.x...x.x.", 4, 0.9f, 0.1f, 0, allBars},
        {Brass, RoleChord, "x.......x.......", 3, 0.5f, -0.2f, 0, allBars},
        {Snare, RoleDrum, "x.xxx.x.x.xxx.xx", 0, 0.4f, 0.2f, 0, allBars},
        {Kick, RoleDrum, "x...x...x...x...", 0, 0.8f, 0.f, 0, allBars},
        {Bass, RoleBass, "x...x...x...x.o.", 2, 0.7f, 0.f, 0, allBars},
        {Bell, RoleArp, "x.x.x.x.x.x.x.x.", 5, 0.3f, 0.4f, 0, allBars},
        {Pad, RoleChord, "x...............", 4, 0.5f, -0.4f, 0, allBars},
    }, 8000},
    // TrackDefeatTheme: a lost fight, slow and sad
    {68.f, 2, harmonicMinor, {0, 3, 5, 4}, 8, true, 0.45f, {
        {Pad, RoleChord, "x...............", 3, 0.9f, 0.f, 0, allBars},
        {Pluck, RoleArp, "x...x...x...x...", 4, 0.5f, 0.3f, 0, allBars},
        {Bell, RoleMelody, "x.......x...x...", 4, 0.6f, -0.3f, 2, allBars},
        {Taiko, RoleDrum, "x...............", 0, 0.4f, 0.f, 0, allBars},
        {Bass, RoleBass, "x...............", 2, 0.6f, 0.f, 0, allBars},
    }, 9000},
    // TrackTharnskeepTheme: a fortress, fast and hard
    {150.f, 11, minor, {0, 0, 5, 6}, 20, true, 0.2f, {
        {Kick, RoleDrum, "x.x.x..xx.x.x..x", 0, 1.f, 0.f, 0, allBars},
        {Snare, RoleDrum, "....x.......x...", 0, 0.8f, 0.1f, 0, allBars},
        {Hat, RoleDrum, "x.x.x.x.x.x.x.x.", 0, 0.4f, -0.3f, 0, allBars},
        {Bass, RoleBass, "xxxxxxxxxxxxxxxx", 1, 0.9f, 0.f, 0, allBars},
        {Brass, RoleChord, "x..x..x.........", 3, 0.7f, -0.2f, 0, allBars},
        {Lead, RoleMelody, "x.x.x.x.x..xx.x.", 4, 0.7f, 0.2f, 8, allBars},
        {Taiko, RoleDrum, "x.......x.......", 0, 0.6f, 0.3f, 0, allBars},
    }, 10000},
}};

// None of the cues loops, so they end rather than wrapping their tails back to the start. The
// start intro's 14 bars build up in layers. Organ plays from bar 0, pad from bar 2 and bell from
// bar 4. A lone taiko stroke per bar covers bars 0 to 5, a busier taiko pattern takes over from
// bar 6, and kick and brass enter at bar 10. The end intro's two bars play degree 4 and then the
// root. The two single-bar cues give one chord or a short burst of three eighth-note hits.
const std::array<Song, 4> cueSongs = {{
    // CueStartIntro: under the intro's cards, building from drums to brass
    {100.f, 1, harmonicMinor, {0, 5, 3, 4}, 14, false, 0.4f, {
        {Organ, RoleChord, "x...............", 2, 0.6f, 0.f, 0, allBars},
        {Taiko, RoleDrum, "x...............", 0, 0.8f, -0.1f, 0, 5},
        {Taiko, RoleDrum, "x.......x..x.x..", 0, 0.9f, 0.1f, 6, allBars},
        {Pad, RoleChord, "x...............", 3, 0.7f, -0.3f, 2, allBars},
        {Bell, RoleMelody, "x.......x.......", 4, 0.6f, 0.3f, 4, allBars},
        {Kick, RoleDrum, "x...x...x...x...", 0, 0.8f, 0.f, 10, allBars},
        {Brass, RoleChord, "x.......x.......", 3, 0.6f, 0.2f, 10, allBars},
    }, 11000},
    // CueEndIntro: a closing flourish
    {90.f, 1, harmonicMinor, {4, 0}, 2, false, 0.4f, {
        {Brass, RoleChord, "x...............", 3, 0.8f, 0.f, 0, allBars},
        {Taiko, RoleDrum, "x...x...x.x.x...", 0, 0.9f, 0.f, 0, allBars},
        {Bell, RoleMelody, "x...x...x.......", 4, 0.6f, 0.3f, 0, allBars},
    }, 12000},
    // CuePresents: one deep stroke under the first card
    {60.f, 1, harmonicMinor, {0}, 1, false, 0.5f, {
        {Taiko, RoleDrum, "x...............", 0, 1.f, 0.f, 0, allBars},
        {Bell, RoleChord, "x...............", 3, 0.7f, 0.f, 0, allBars},
        {Pad, RoleChord, "x...............", 3, 0.6f, 0.f, 0, allBars},
    }, 13000},
    // CueSelector: a short call to choose
    {120.f, 4, dorian, {0}, 1, false, 0.3f, {
        {Brass, RoleChord, "x.x.x...........", 4, 0.8f, 0.f, 0, allBars},
        {Taiko, RoleDrum, "x.x.x...........", 0, 0.9f, 0.f, 0, allBars},
    }, 14000},
}};
// clang-format on

} // namespace

// The slot is cast to size_t, so a negative track becomes a huge index and at() throws
// std::out_of_range, just as it does for 10 or more.
const Song& musicTrackSong(int track) {
    return trackSongs.at(static_cast<std::size_t>(track));
}

// Cue slots run from 0 to 3, in the table's order.
const Song& musicCueSong(int cue) {
    return cueSongs.at(static_cast<std::size_t>(cue));
}
