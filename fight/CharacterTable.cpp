/*
 * Maps character ids to the data a fight needs and plays the sounds that data names. Every lookup
 * scans the four-row table by id and falls back to a silent row for any other id, so callers
 * always get a valid reference. The hurt-voice helpers find the character's first hurt slot and
 * count on from it, and every play passes a negative-slot check that turns silence into no call at
 * all.
 */
#include "fight/CharacterTable.hpp"

namespace {

const SoundRef silence = {BankAnnouncer, -1};

struct CharacterRow {
    int id;
    CharacterInfo info;
};

// clang-format off
const CharacterRow characterRows[] = {
    {CharDorsanPell,  {3, {BankMale, MaleHurt1},      3, {BankTavoRenn, VoiceSpecialImpact},
                       {BankAnnouncer, LineDorsanPellWins},  {BankAnnouncer, LineKreshHim}}},
    {CharTavoRenn,    {0, {BankTavoRenn, VoiceHurt1}, 0, {BankTavoRenn, VoiceSpecialImpact},
                       {BankAnnouncer, LineTavoRennWins},    {BankAnnouncer, LineKreshHim}}},
    {CharVantrix,     {1, {BankMale, MaleHurt1},      0, silence,
                       {BankAnnouncer, LineVantrixWins},     {BankAnnouncer, LineKreshHim}}},
    {CharMirelVasque, {2, {BankMirel, VoiceHurt1},    2, {BankMirel, VoiceSpecialImpact},
                       {BankAnnouncer, LineMirelVasqueWins}, {BankAnnouncer, LineKreshHer}}},
};

// An id without a fighter fights as Vantrix and stays silent.
const CharacterInfo fallbackInfo = {1, silence, -1, silence, silence, {BankAnnouncer, LineKreshHim}};
// clang-format on

void playHurtVoice(int characterId, int voice) {
    // Voice n plays slot first.slot + n - 1, so a first slot of 10 gives slots 10 to 13 for voices
    // 1 to 4.
    const SoundRef first = characterInfo(characterId).firstHurtVoice;
    // The fallback row's slot of -1 makes every hurt voice a no-op for ids without a fighter.
    if (first.slot >= 0)
        playSound(first.bank, first.slot + voice - 1);
}

} // namespace

void playSoundRef(SoundRef sound) {
    if (sound.slot >= 0)
        playSound(sound.bank, sound.slot);
}

std::vector<int> fighterIds() {
    std::vector<int> ids;
    for (const CharacterRow& row : characterRows)
        ids.push_back(row.id);
    return ids;
}

const CharacterInfo& characterInfo(int characterId) {
    for (const CharacterRow& row : characterRows)
        if (row.id == characterId)
            return row.info;
    // Grid ids with no fighter land here, and the result has static lifetime.
    return fallbackInfo;
}

void playHurtVoice1(int characterId) {
    playHurtVoice(characterId, 1);
}
void playHurtVoice2(int characterId) {
    playHurtVoice(characterId, 2);
}
void playHurtVoice3(int characterId) {
    playHurtVoice(characterId, 3);
}
void playHurtVoice4(int characterId) {
    playHurtVoice(characterId, 4);
}
