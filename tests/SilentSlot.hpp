#pragma once

#include "sound/SoundBanks.hpp"

#include <SFML/Audio.hpp>
#include <vector>

// Binds a bank slot to seconds of silence for one test, so its play state and
// play position can be watched whatever audio files the build holds. The
// slot's own buffer is bound again afterwards.
class SilentSlot {
  public:
    SilentSlot(SoundBankId bank, int slot, float seconds) : bank(bank), slot(slot) {
        const unsigned rate = 44100;
        const std::vector<sf::Int16> samples(static_cast<std::size_t>(seconds * rate), 0);
        silence.loadFromSamples(samples.data(), samples.size(), 1, rate);
        sound().stop();
        sound().setBuffer(silence);
    }
    ~SilentSlot() {
        sound().stop();
        sound().setBuffer(soundBanks.buffers[bank][slot]);
    }
    SilentSlot(const SilentSlot&) = delete;
    SilentSlot& operator=(const SilentSlot&) = delete;

    sf::Sound& sound() const { return soundBanks.sounds[bank][slot]; }
    bool isPlaying() const { return sound().getStatus() == sf::Sound::Playing; }

  private:
    SoundBankId bank;
    int slot;
    sf::SoundBuffer silence;
};
