/*
 * Keeps a fixed set of voices, each a borrowed buffer with a read position, where an empty span
 * marks a free slot.
 */
#include "platform/audio/SoundMixer.h"

#include <algorithm>

namespace Engine {

void SoundMixer::Start(std::span<const int16_t> aSamples) noexcept
{
    if (aSamples.empty())
        return;
    Voice* chosen = &_voices[0];
    for (Voice& voice : _voices) {
        if (voice.samples.empty()) {
            chosen = &voice;
            break;
        }
        // A lower startOrder means an earlier start, so with no free slot the scan ends on the
        // oldest voice.
        if (voice.startOrder < chosen->startOrder)
            chosen = &voice;
    }
    *chosen = Voice{aSamples, 0, _nextStartOrder++};
}

void SoundMixer::Mix(std::span<int16_t> aOutput) noexcept
{
    for (size_t i = 0; i < aOutput.size(); ++i) {
        // Twelve voices at full scale add up to at most 393216 in magnitude, so 32 bits cannot
        // overflow before the clamp.
        int32_t sum = 0;
        for (Voice& voice : _voices) {
            if (voice.samples.empty())
                continue;
            sum += voice.samples[voice.position++];
            if (voice.position == voice.samples.size())
                voice = Voice{};
        }
        aOutput[i] = static_cast<int16_t>(std::clamp<int32_t>(sum, -32768, 32767));
    }
}

void SoundMixer::StopAll() noexcept { _voices.fill(Voice{}); }

size_t SoundMixer::playingCount() const noexcept
{
    return static_cast<size_t>(std::count_if(_voices.begin(), _voices.end(),
                                             [](const Voice& aVoice) { return !aVoice.samples.empty(); }));
}

} // namespace Engine
