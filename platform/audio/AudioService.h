#pragma once

#include "platform/audio/SoundId.h"
#include "platform/audio/SoundMixer.h"
#include "platform/core/World.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// The world's sound effects. Every sound is generated when the service is made (see
/// SoundSynth), so playing one never allocates. The service is silent until OpenDevice
/// succeeds: headless runs and tests never open a device and only count what was asked.
/// Main thread only (the device's callback runs on SDL's audio thread under its lock).
class AudioService final : public WorldService {
public:
    static constexpr int kSampleRate = 44100;

    explicit AudioService(World& aWorld);
    ~AudioService() override;
    AudioService(const AudioService&) = delete;
    AudioService& operator=(const AudioService&) = delete;

    /// Opens the default output device; true when open. On failure a warning names SDL's
    /// reason and the game goes on silent.
    bool OpenDevice();
    /// Stops every sound and closes the device; nothing when none is open.
    void CloseDevice();
    [[nodiscard]] bool isDeviceOpen() const noexcept { return _device != 0; }

    /// Starts the sound (over the ones playing). Nothing is heard while muted or without a device.
    void Play(SoundId aSound);
    /// Plays the sound of that name; an unknown name logs a warning (once per name) and plays nothing.
    void Play(std::string_view aName);

    /// The global sound switch: muting stops the sounds playing and keeps new ones silent.
    void SetMuted(bool aIsMuted);
    [[nodiscard]] bool isMuted() const noexcept { return _isMuted.load(std::memory_order_relaxed); }
    /// The master volume over every sound, clamped to 0..1 (1 at start).
    void SetVolume(float aVolume) noexcept;
    [[nodiscard]] float volume() const noexcept { return _volume.load(std::memory_order_relaxed); }
    /// aSamples scaled by aVolume in place (a volume of 1 changes nothing).
    static void ApplyVolume(std::span<int16_t> aSamples, float aVolume) noexcept;

    /// How many times the sound was played while not muted, device or not.
    [[nodiscard]] uint32_t playCount(SoundId aSound) const noexcept;
    /// The sound's samples at kSampleRate, mono.
    [[nodiscard]] std::span<const int16_t> Samples(SoundId aSound) const noexcept;

    void OnWorldEnding() override { CloseDevice(); }

private:
    static void FillStream(void* aService, uint8_t* aStream, int aLength);

    std::array<std::vector<int16_t>, kSoundCount> _samples;
    std::array<uint32_t, kSoundCount> _playCounts{};
    std::vector<std::string> _reportedNames;
    SoundMixer _mixer;
    std::atomic<bool> _isMuted = false;
    std::atomic<float> _volume = 1.0f;
    uint32_t _device = 0; ///< SDL's device id; 0 when closed
};

} // namespace Engine
