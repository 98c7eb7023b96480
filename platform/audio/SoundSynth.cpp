/*
 * Builds each sound from a recipe of notes. AddNote adds a note's waveform, shaped by its
 * envelope, into a buffer of doubles; Generate then scales the finished mix to a common peak and
 * rounds it to 16 bits. Because scaling comes last, a note's gain matters only relative to the
 * other notes of its sound. No state carries over between notes or calls.
 */
#include "platform/audio/SoundSynth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <span>

namespace Engine {
namespace {

enum class Wave : uint8_t { Sine, Triangle, SoftSquare, Noise };

/// One tone of a sound: a frequency glide under an attack and an exponential decay.
struct Note {
    float start;     ///< seconds from the sound's start
    float length;    ///< seconds
    float fromHz;
    float toHz;
    Wave wave;
    float gain;      ///< relative to the other notes of the sound
    float decay;     ///< envelope falls by e every `length / decay` seconds
};

// The duration fixes the buffer's length, so it has to reach the end of the last note or that note
// is cut: the sale's second note starts at 0.09 and lasts 0.21, giving 0.30.
struct Recipe {
    float duration;
    std::span<const Note> notes;
};

// The sounds are short and bright so they stay readable when many play at once; the
// money-related ones share the coin-like upper register.
constexpr std::array kPickup = {Note{0.0f, 0.09f, 520.0f, 1040.0f, Wave::Sine, 1.0f, 4.0f},
                                Note{0.0f, 0.05f, 1560.0f, 2080.0f, Wave::Sine, 0.25f, 5.0f}};
constexpr std::array kPlace = {Note{0.0f, 0.12f, 260.0f, 150.0f, Wave::Triangle, 1.0f, 5.0f},
                               Note{0.0f, 0.03f, 0.0f, 0.0f, Wave::Noise, 0.35f, 6.0f}};
constexpr std::array kSale = {Note{0.0f, 0.12f, 880.0f, 880.0f, Wave::Sine, 1.0f, 3.0f},
                              Note{0.09f, 0.21f, 1318.5f, 1318.5f, Wave::Sine, 1.0f, 3.5f},
                              Note{0.09f, 0.15f, 2637.0f, 2637.0f, Wave::Sine, 0.2f, 5.0f}};
constexpr std::array kMoney = {Note{0.0f, 0.08f, 1568.0f, 1568.0f, Wave::SoftSquare, 0.6f, 4.0f},
                               Note{0.06f, 0.14f, 2093.0f, 2093.0f, Wave::SoftSquare, 0.6f, 4.0f}};
constexpr std::array kDeposit = {Note{0.0f, 0.035f, 2400.0f, 1800.0f, Wave::Sine, 1.0f, 6.0f}};
constexpr std::array kUnlock = {Note{0.0f, 0.18f, 523.25f, 523.25f, Wave::Triangle, 1.0f, 2.0f},
                                Note{0.1f, 0.18f, 659.25f, 659.25f, Wave::Triangle, 1.0f, 2.0f},
                                Note{0.2f, 0.18f, 783.99f, 783.99f, Wave::Triangle, 1.0f, 2.0f},
                                Note{0.3f, 0.32f, 1046.5f, 1046.5f, Wave::Triangle, 1.2f, 2.5f},
                                Note{0.3f, 0.32f, 2093.0f, 2093.0f, Wave::Sine, 0.25f, 3.0f}};

Recipe RecipeOf(SoundId aSound) noexcept
{
    switch (aSound) {
    case SoundId::Pickup: return {0.09f, kPickup};
    case SoundId::Place: return {0.12f, kPlace};
    case SoundId::Sale: return {0.30f, kSale};
    case SoundId::MoneyCollected: return {0.20f, kMoney};
    case SoundId::DepositTick: return {0.035f, kDeposit};
    case SoundId::Unlock: return {0.62f, kUnlock};
    }
    // Reached only by a value outside the enumerators, which then sounds like a pickup.
    return {0.09f, kPickup};
}

/// The noise source: a fixed linear congruential sequence, so noise is the same every run.
struct Noise {
    uint32_t state = 0x2545f491u;
    double Next() noexcept
    {
        state = state * 1664525u + 1013904223u;
        // The low bits of such a sequence repeat quickly, so they are dropped. The remaining 24
        // bits run from 0 to 16777215, which maps to -1 to 1.
        return static_cast<double>(state >> 8) / 8388607.5 - 1.0;
    }
};

double WaveValue(Wave aWave, double aPhase, Noise& aNoise) noexcept
{
    // Phase is counted in whole turns, not radians; only the fraction matters.
    const double turn = aPhase - std::floor(aPhase);
    switch (aWave) {
    case Wave::Sine: return std::sin(2.0 * std::numbers::pi * turn);
    // Rises from -1 at turn 0 to 1 at 0.5 and falls back, crossing zero at 0.25 and 0.75.
    case Wave::Triangle: return turn < 0.5 ? 4.0 * turn - 1.0 : 3.0 - 4.0 * turn;
    // tanh flattens the sine's peaks to about 0.995, giving a square-like wave with rounded edges.
    case Wave::SoftSquare: return std::tanh(3.0 * std::sin(2.0 * std::numbers::pi * turn));
    case Wave::Noise: return aNoise.Next();
    }
    return 0.0;
}

/// Short linear ramps at both ends keep the note free of clicks; between them it decays.
double Envelope(double aTime, double aLength, double aDecay) noexcept
{
    constexpr double kAttack = 0.004;
    constexpr double kRelease = 0.006;
    const double attack = std::min(1.0, aTime / kAttack);
    const double release = std::clamp((aLength - aTime) / kRelease, 0.0, 1.0);
    // The attack is 0 at time 0, so a note's first sample is silent even for a wave that starts at
    // -1. The decay is relative to the length: a decay of 4 leaves about 0.018 of the level at the
    // end, whatever the duration.
    return attack * release * std::exp(-aDecay * aTime / aLength);
}

void AddNote(const Note& aNote, int aSampleRate, std::vector<double>& aMix)
{
    Noise noise;
    const auto first = static_cast<size_t>(std::lround(aNote.start * aSampleRate));
    const auto count = static_cast<size_t>(std::lround(aNote.length * aSampleRate));
    double phase = 0.0;
    // Start and length are rounded separately, so their sum can pass the end of the buffer; the
    // second test cuts the excess.
    for (size_t i = 0; i < count && first + i < aMix.size(); ++i) {
        const double time = static_cast<double>(i) / aSampleRate;
        const double progress = static_cast<double>(i) / static_cast<double>(count);
        const double hz = aNote.fromHz + (aNote.toHz - aNote.fromHz) * progress;
        aMix[first + i] += aNote.gain * Envelope(time, aNote.length, aNote.decay) * WaveValue(aNote.wave, phase, noise);
        // Phase is accumulated step by step so that it stays continuous while the pitch glides. At
        // 44100 Hz, a 520 Hz tone advances about 0.0118 of a turn per sample.
        phase += hz / aSampleRate;
    }
}

} // namespace

float SoundSynth::Duration(SoundId aSound) noexcept { return RecipeOf(aSound).duration; }

std::vector<int16_t> SoundSynth::Generate(SoundId aSound, int aSampleRate)
{
    const int rate = std::clamp(aSampleRate, 8000, 192000);
    const Recipe recipe = RecipeOf(aSound);
    std::vector<double> mix(static_cast<size_t>(std::lround(recipe.duration * rate)), 0.0);
    for (const Note& note : recipe.notes)
        AddNote(note, rate, mix);

    double loudest = 0.0;
    for (const double sample : mix)
        loudest = std::max(loudest, std::abs(sample));
    // Brings the loudest sample to half of full scale, about 16383; an all-zero mix gets a scale
    // of 0 instead of a division by zero.
    const double scale = loudest > 0.0 ? kPeak * 32767.0 / loudest : 0.0;
    std::vector<int16_t> samples(mix.size());
    for (size_t i = 0; i < mix.size(); ++i)
        samples[i] = static_cast<int16_t>(std::clamp(std::lround(mix[i] * scale), -32767L, 32767L));
    return samples;
}

} // namespace Engine
