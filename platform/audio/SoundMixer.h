#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace Engine {

/// Mixes up to kVoices sounds into one mono 16-bit stream. It borrows the sample buffers
/// it plays: they must outlive the voices (the AudioService keeps them for its life).
/// Not thread-safe; the AudioService calls it under the audio device's lock. Allocates nothing.
class SoundMixer {
public:
    static constexpr size_t kVoices = 12;

    /// Starts aSamples from their first sample. With every voice busy, the voice that has
    /// played longest makes room. Empty buffers are ignored.
    void Start(std::span<const int16_t> aSamples) noexcept;
    /// Fills aOutput with the sum of the playing voices, clamped to the 16-bit range, and
    /// advances them; finished voices become free. Silence when none plays.
    void Mix(std::span<int16_t> aOutput) noexcept;
    /// Stops every voice.
    void StopAll() noexcept;
    [[nodiscard]] size_t playingCount() const noexcept;

private:
    struct Voice {
        std::span<const int16_t> samples;
        size_t position = 0;
        uint64_t startOrder = 0;
    };

    std::array<Voice, kVoices> _voices{};
    uint64_t _nextStartOrder = 1;
};

} // namespace Engine
