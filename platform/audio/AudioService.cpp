/*
 * Generates every sound once at construction, then lets the mixer play directly from those
 * buffers. The main thread starts and stops voices, while SDL's audio thread pulls mixed samples
 * through FillStream. The two share the mixer, guarded by the device lock, and the mute flag and
 * volume, which are atomics. Without a device, plays are still counted but never reach the mixer.
 */
#include "platform/audio/AudioService.h"

#include "platform/audio/SoundSynth.h"
#include "platform/log/LogConsole.h"

#include <SDL.h>

#include <algorithm>

namespace Engine {

AudioService::AudioService(World&)
{
    for (int i = 0; i < kSoundCount; ++i)
        _samples[static_cast<size_t>(i)] = SoundSynth::Generate(static_cast<SoundId>(i), kSampleRate);
}

// The device must close before the members go, because its callback reads the mixer and the sample
// buffers.
AudioService::~AudioService() { CloseDevice(); }

bool AudioService::OpenDevice()
{
    if (_device != 0)
        return true;
    // SDL counts subsystem starts, so this one is paired with a single quit, either in the failure
    // path below or in CloseDevice.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        LogConsole::LogWarning(std::string("audio: no sound (") + SDL_GetError() + ")");
        return false;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = kSampleRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = 512; // about 12 ms: short enough that a sound follows its action
    wanted.callback = [](void* aService, Uint8* aStream, int aLength) { FillStream(aService, aStream, aLength); };
    wanted.userdata = this;
    SDL_AudioSpec obtained{};
    // No changes allowed: SDL converts to whatever the hardware wants.
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (device == 0) {
        LogConsole::LogWarning(std::string("audio: no sound (") + SDL_GetError() + ")");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    _device = device;
    // SDL opens devices paused; the callback does not run until this call.
    SDL_PauseAudioDevice(_device, 0);
    return true;
}

void AudioService::CloseDevice()
{
    if (_device == 0)
        return;
    SDL_CloseAudioDevice(_device);
    _device = 0;
    // No lock is needed here: once the device is closed, its callback no longer runs.
    _mixer.StopAll();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioService::Play(SoundId aSound)
{
    const auto index = static_cast<size_t>(aSound);
    if (index >= _samples.size() || isMuted())
        return;
    ++_playCounts[index];
    if (_device == 0)
        return;
    SDL_LockAudioDevice(_device);
    _mixer.Start(_samples[index]);
    SDL_UnlockAudioDevice(_device);
}

void AudioService::Play(std::string_view aName)
{
    if (const std::optional<SoundId> sound = FindSound(aName)) {
        Play(*sound);
        return;
    }
    if (std::find(_reportedNames.begin(), _reportedNames.end(), aName) != _reportedNames.end())
        return;
    _reportedNames.emplace_back(aName);
    LogConsole::LogWarning("audio: no sound named \"" + std::string(aName) + "\"");
}

void AudioService::SetMuted(bool aIsMuted)
{
    // The flag is set before the voices are stopped, so a callback running in between already
    // writes silence.
    _isMuted.store(aIsMuted, std::memory_order_relaxed);
    if (!aIsMuted || _device == 0)
        return;
    SDL_LockAudioDevice(_device);
    _mixer.StopAll();
    SDL_UnlockAudioDevice(_device);
}

uint32_t AudioService::playCount(SoundId aSound) const noexcept
{
    const auto index = static_cast<size_t>(aSound);
    return index < _playCounts.size() ? _playCounts[index] : 0;
}

std::span<const int16_t> AudioService::Samples(SoundId aSound) const noexcept
{
    const auto index = static_cast<size_t>(aSound);
    return index < _samples.size() ? std::span<const int16_t>(_samples[index]) : std::span<const int16_t>();
}

void AudioService::FillStream(void* aService, uint8_t* aStream, int aLength)
{
    auto& service = *static_cast<AudioService*>(aService);
    // aLength counts bytes, so 1024 bytes make 512 samples.
    const std::span<int16_t> output(reinterpret_cast<int16_t*>(aStream), static_cast<size_t>(aLength) / sizeof(int16_t));
    if (service.isMuted()) {
        // SDL does not clear the buffer beforehand, so silence has to be written.
        std::fill(output.begin(), output.end(), int16_t{0});
        return;
    }
    service._mixer.Mix(output);
    ApplyVolume(output, service.volume());
}

void AudioService::SetVolume(float aVolume) noexcept
{
    // NaN is the one value unequal to itself; clamp would let it through, so it becomes full
    // volume.
    const float volume = aVolume == aVolume ? std::clamp(aVolume, 0.0f, 1.0f) : 1.0f;
    _volume.store(volume, std::memory_order_relaxed);
}

void AudioService::ApplyVolume(std::span<int16_t> aSamples, float aVolume) noexcept
{
    if (aVolume >= 1.0f)
        return;
    for (int16_t& sample : aSamples)
        sample = static_cast<int16_t>(static_cast<float>(sample) * aVolume);
}

} // namespace Engine
