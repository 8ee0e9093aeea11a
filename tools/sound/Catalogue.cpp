/*
 * Builds the list of every sound the tool renders. Each entry pairs a bank and slot with a recipe:
 * a function that makes nothing until it is called with a scratch directory. Voice and effect
 * settings are constants in this file and are captured by value, so recipes can run later and in
 * any order. Music recipes instead hold a reference to their song. soundRecipes fills the list
 * through five helpers, and the order of those calls is the order of the result.
 */
#include "tools/sound/Catalogue.hpp"

#include "sound/SoundBanks.hpp"
#include "tools/sound/Effects.hpp"
#include "tools/sound/Songs.hpp"
#include "tools/sound/Speech.hpp"

namespace {

// clang-format off
// voice, pitch, words a minute, slow-down, drive, room size, room mix
const VoiceStyle announcer = {"en+m3", 25, 135, 1.18f, 1.8f, 0.6f, 0.35f};
const VoiceStyle villain = {"en+m2", 10, 120, 1.3f, 2.5f, 0.5f, 0.3f};
const VoiceStyle maleGrunt = {"en+m1", 20, 190, 1.1f, 2.2f, 0.2f, 0.12f};
const VoiceStyle tavoGrunt = {"en+m7", 40, 190, 1.05f, 2.f, 0.2f, 0.12f};
const VoiceStyle femaleGrunt = {"en+f3", 70, 190, 1.f, 1.6f, 0.2f, 0.12f};
// clang-format on

Recipe spoken(std::string text, VoiceStyle style) {
    // The text and style are copied into the lambda, so the recipe stays valid after the caller's
    // strings and tables are gone. Only speech uses tempDir, passing it on to speak; the result is
    // wrapped by monoClip.
    return
        [text, style](const std::string& tempDir) { return monoClip(speak(text, style, tempDir)); };
}

// Style is deduced from both the maker's parameter and the style argument, so the two must name
// exactly the same type. For example, effect(impact, heavy) gives Style = ImpactStyle, and passing
// a WhooshStyle with impact would not compile. The scratch directory is ignored.
template <typename Style> Recipe effect(Wave (*make)(const Style&), Style style) {
    return [make, style](const std::string&) { return monoClip(make(style)); };
}

// A limb that cuts the air and lands at the end of its swing.
Recipe swingThatLands(WhooshStyle swing, ImpactStyle landing, float landsAt) {
    // All three settings are captured by value, so one recipe can be run more than once and give
    // the same inputs each time.
    return [swing, landing, landsAt](const std::string&) {
        Wave wave = whoosh(swing);
        // The impact starts landsAt seconds into the whoosh at 0.8 gain. When it runs past the
        // whoosh's end, mixInto lengthens the wave with zeros first, so the landing is never cut
        // off.
        mixInto(wave, impact(landing), samplesFor(landsAt), 0.8f);
        // Normalising after the mix brings the summed peak back to 0.9, whatever the overlap of
        // swing and landing added.
        normalize(wave, 0.9f);
        return monoClip(std::move(wave));
    };
}

Recipe music(const Song& song) {
    // The song is captured by reference, not copied, so the Song passed in must outlive the
    // recipe.
    return [&song](const std::string&) { return renderSong(song); };
}

void addMusic(std::vector<SlotRecipe>& recipes) {
    // The loop takes every enum value from the first to the last named bound, inclusive, so those
    // values must be contiguous. A track added past TrackTharnskeepTheme gets no recipe unless the
    // bound moves.
    for (int track = TrackMainTheme; track <= TrackTharnskeepTheme; ++track)
        recipes.push_back({BankMusic, track, music(musicTrackSong(track))});
    // Cues follow the same inclusive-range rule, from CueStartIntro to CueSelector, each into
    // BankMusicCues under its own value as slot.
    for (int cue = CueStartIntro; cue <= CueSelector; ++cue)
        recipes.push_back({BankMusicCues, cue, music(musicCueSong(cue))});
}

void addAnnouncer(std::vector<SlotRecipe>& recipes) {
    // A slot and its words; every line shares the announcer style, so no style is stored per line.
    struct Line {
        int slot;
        const char* text;
    };
    // Some names are spelt as they are said, for the synthesiser.
    const Line lines[] = {
        {LineExcellent, "Excellent!"},
        {LineVorrash, "Vorrash!"},
        {LineFight, "Fight!"},
        {LineKreshHer, "Kresh her!"},
        {LineKreshHim, "Kresh him!"},
        {LineDorsanPell, "Dorsan Pell"},
        {LineDorsanPellWins, "Dorsan Pell wins!"},
        {LineBrusk, "Brusk"},
        {LineBruskWins, "Brusk wins!"},
        {LineLaugh, "Hah hah hah hah haaah!"},
        {LineTavoRenn, "Tavo Renn"},
        {LineTavoRennWins, "Tavo Renn wins!"},
        {LineOlwen, "Olwen"},
        {LineOlwenWins, "Olwen wins!"},
        {LineVantrix, "Vantrix"},
        {LineVantrixWins, "Vantrix wins!"},
        {LineMirelVasque, "Meerel Vasque"},
        {LineMirelVasqueWins, "Meerel Vasque wins!"},
        {LineHyvrel, "Hyvrel"},
        {LineHyvrelWins, "Hyvrel wins!"},
    };
    // Each line becomes one recipe in BankAnnouncer, in the table's order.
    for (const Line& line : lines)
        recipes.push_back({BankAnnouncer, line.slot, spoken(line.text, announcer)});
}

void addVoices(std::vector<SlotRecipe>& recipes) {
    // Unlike the announcer's lines, each voice names its own bank and style.
    struct Voice {
        SoundBankId bank;
        int slot;
        const char* text;
        // A reference is enough here because it only points at this file's constants, and spoken
        // copies the style into the recipe.
        const VoiceStyle& style;
    };
    // Slots 0 and 1 are given as bare numbers in each bank, the rest by name, so a bank's named
    // slots must not fall on 0 or 1 for the same bank.
    const Voice voices[] = {
        {BankVantrix, 0, "Come closer!", villain},
        {BankVantrix, 1, "You are mine!", villain},
        {BankTavoRenn, 0, "Hah hah!", tavoGrunt},
        {BankTavoRenn, 1, "Come on!", tavoGrunt},
        {BankTavoRenn, VoiceHurt1, "Gah!", tavoGrunt},
        {BankTavoRenn, VoiceHurt2, "Oh!", tavoGrunt},
        {BankTavoRenn, VoiceHurt3, "Argh!", tavoGrunt},
        {BankTavoRenn, VoiceHurt4, "Uff!", tavoGrunt},
        {BankMirel, 0, "Hyah!", femaleGrunt},
        {BankMirel, 1, "Too slow!", femaleGrunt},
        {BankMirel, VoiceHurt1, "Ah!", femaleGrunt},
        {BankMirel, VoiceHurt2, "Uh!", femaleGrunt},
        {BankMirel, VoiceHurt3, "Ow!", femaleGrunt},
        {BankMirel, VoiceHurt4, "Aieh!", femaleGrunt},
        {BankMirel, VoiceFemaleJump, "Hah!", femaleGrunt},
        {BankMale, MaleJump, "Hup!", maleGrunt},
        {BankMale, MaleHurt1, "Ugh!", maleGrunt},
        {BankMale, MaleHurt2, "Oof!", maleGrunt},
        {BankMale, MaleHurt3, "Argh!", maleGrunt},
        {BankMale, MaleHurt4, "Uhh!", maleGrunt},
    };
    // One recipe per row, in table order, with the row's own bank, slot and style.
    for (const Voice& voice : voices)
        recipes.push_back({voice.bank, voice.slot, spoken(voice.text, voice.style)});
}

// Each style below is a braced list read in the order given by the comment above it, so a field
// added to a style's struct shifts every later value.
void addFightSounds(std::vector<SlotRecipe>& recipes) {
    // clang-format off
    // length, thump from, to, decay, slap band, decay, gain, ring, decay, strikes, gap, drive, seed
    const ImpactStyle heavy = {0.6f, 180.f, 50.f, 0.18f, 900.f, 0.08f, 1.f, 0.f, 0.f, 1, 0.f, 3.f, 101};
    // Each style carries its own seed, distinct from every other style in this file.
    const ImpactStyle punch = {0.3f, 220.f, 90.f, 0.06f, 1800.f, 0.04f, 0.9f, 0.f, 0.f, 1, 0.f, 2.f, 202};
    const ImpactStyle kick = {0.4f, 160.f, 70.f, 0.1f, 1200.f, 0.06f, 1.f, 0.f, 0.f, 1, 0.f, 2.5f, 303};
    const ImpactStyle fall = {0.7f, 120.f, 40.f, 0.25f, 500.f, 0.15f, 0.8f, 0.f, 0.f, 2, 0.09f, 2.f, 404};
    const ImpactStyle flurry = {0.5f, 200.f, 80.f, 0.05f, 1500.f, 0.035f, 1.f, 0.f, 0.f, 3, 0.07f, 2.2f, 505};
    const ImpactStyle snap = {0.25f, 300.f, 120.f, 0.03f, 2500.f, 0.03f, 1.2f, 0.f, 0.f, 1, 0.f, 2.f, 606};
    const ImpactStyle block = {0.5f, 300.f, 150.f, 0.03f, 2500.f, 0.03f, 0.8f, 620.f, 0.25f, 1, 0.f, 1.5f, 707};
    const ImpactStyle explosion = {1.f, 120.f, 35.f, 0.35f, 700.f, 0.3f, 1.2f, 0.f, 0.f, 1, 0.f, 4.f, 808};
    const ImpactStyle shatter = {0.8f, 400.f, 200.f, 0.05f, 3500.f, 0.1f, 0.8f, 1250.f, 0.5f, 2, 0.06f, 1.5f, 909};
    // length, band from, to, q, peak at, whistle, seed
    const WhooshStyle swing = {0.3f, 600.f, 2000.f, 2.f, 0.45f, 0.f, 1111};
    const WhooshStyle jab = {0.22f, 1200.f, 3500.f, 2.5f, 0.35f, 0.f, 2222};
    const WhooshStyle lash = {0.25f, 800.f, 3000.f, 2.f, 0.5f, 0.f, 3333};
    const WhooshStyle leap = {0.45f, 300.f, 1200.f, 1.5f, 0.3f, 0.1f, 4444};
    // length, tone from, to, modulation, ratio, noise gain, band, seed
    const BlastStyle fireball = {0.9f, 200.f, 900.f, 3.f, 1.5f, 0.5f, 1500.f, 5555};
    const BlastStyle shimmer = {0.8f, 900.f, 1800.f, 1.5f, 2.01f, 0.3f, 4000.f, 6666};
    // clang-format on
    const SlotRecipe sounds[] = {
        {BankHits, 0, effect(impact, heavy)},
        {BankHits, 1, effect(impact, punch)},
        {BankHits, 2, effect(impact, kick)},
        {BankHits, 3, effect(impact, fall)},
        {BankHits, 4, effect(impact, flurry)},
        {BankHits, 5, effect(whoosh, swing)},
        {BankHits, 6, effect(whoosh, jab)},
        // Slot 8 loads the same file: both an attack's start and a landed blow.
        {BankHits, 7, swingThatLands(lash, snap, 0.15f)},
        {BankHits, HitBlock, effect(impact, block)},
        {BankHits, 10, effect(whoosh, leap)},
        {BankTavoRenn, VoiceSpecialLaunch, effect(blast, fireball)},
        {BankTavoRenn, VoiceSpecialImpact, effect(impact, explosion)},
        {BankMirel, VoiceSpecialLaunch, effect(blast, shimmer)},
        {BankMirel, VoiceSpecialImpact, effect(impact, shatter)},
    };
    // The recipes are copied from the local array into the list, and every captured style goes
    // with them, so the array may end with this function.
    recipes.insert(recipes.end(), std::begin(sounds), std::end(sounds));
}

// Menu blips and crowd sounds, filled the same way as the fight sounds: local styles, then one
// recipe per slot.
void addScreenSounds(std::vector<SlotRecipe>& recipes) {
    // clang-format off
    // notes, note length, pulse width, decay
    const BlipStyle menuStep = {{660.f, 880.f, 0.f}, 0.045f, 0.5f, 0.04f};
    const BlipStyle optionTick = {{440.f, 0.f, 0.f}, 0.06f, 0.25f, 0.03f};
    const BlipStyle selectorStep = {{988.f, 1319.f, 0.f}, 0.035f, 0.125f, 0.03f};
    const BlipStyle confirm = {{523.f, 659.f, 784.f}, 0.07f, 0.5f, 0.08f};
    // length, voices, pitch low, high, formants, pitch fall, voice gain, clappers, clap gain, swell at, seed
    const CrowdStyle applause = {3.f, 12, 150.f, 300.f, 750.f, 1150.f, 1.f, 0.35f, 30, 1.f, 0.25f, 7777};
    const CrowdStyle gasp = {1.6f, 24, 140.f, 320.f, 320.f, 800.f, 0.8f, 1.f, 0, 0.f, 0.3f, 8888};
    const CrowdStyle ovation = {4.5f, 30, 160.f, 360.f, 800.f, 1250.f, 1.1f, 1.f, 40, 0.8f, 0.3f, 9999};
    // clang-format on
    const SlotRecipe sounds[] = {
        {BankUi, UiMoveMain, effect(blip, menuStep)},
        {BankUi, UiMoveOptions, effect(blip, optionTick)},
        {BankUi, UiMoveSelector, effect(blip, selectorStep)},
        {BankUi, UiSkipIntro, effect(blip, confirm)},
        {BankArena, ArenaClaps, effect(crowd, applause)},
        {BankArena, ArenaLoose, effect(crowd, gasp)},
        {BankArena, ArenaVictory, effect(crowd, ovation)},
    };
    // Copied into the list like the fight sounds, so the local styles need not outlive this call.
    recipes.insert(recipes.end(), std::begin(sounds), std::end(sounds));
}

} // namespace

std::vector<SlotRecipe> soundRecipes() {
    // Every recipe below is appended, never replaced, so a bank and slot given twice would appear
    // twice.
    std::vector<SlotRecipe> recipes;
    // Music goes in first, ahead of the screen, fight, announcer and voice sounds, in that order.
    addMusic(recipes);
    addScreenSounds(recipes);
    addFightSounds(recipes);
    addAnnouncer(recipes);
    addVoices(recipes);
    return recipes;
}
