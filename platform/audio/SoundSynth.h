#pragma once

#include "platform/audio/SoundId.h"

#include <cstdint>
#include <vector>

namespace Engine {

/// Makes the game's sound effects from tones and envelopes, so no recorded file ships.
/// Output is mono signed 16-bit PCM. The same sound and sample rate always give the same
/// samples, on every machine.
class SoundSynth {
public:
    static constexpr int kDefaultSampleRate = 44100;
    /// Every sound's loudest sample, as a fraction of full scale: the headroom lets a few
    /// sounds overlap before the mixer has to clamp.
    static constexpr float kPeak = 0.5f;

    /// The sound's length in seconds (between 0.02 and 1).
    [[nodiscard]] static float Duration(SoundId aSound) noexcept;
    /// The sound's samples at aSampleRate (8000 to 192000 Hz; others are clamped):
    /// Duration() * rate samples, rounded, starting and ending at silence.
    [[nodiscard]] static std::vector<int16_t> Generate(SoundId aSound, int aSampleRate = kDefaultSampleRate);
};

} // namespace Engine
