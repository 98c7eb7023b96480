/*
 * Feeds short sample buffers to a SoundMixer and compares the mixed output number by number. Start
 * takes up a voice, Mix fills the caller's buffer and moves the playing sounds forward, and a
 * voice is released once its sound has ended.
 */
#include "platform/audio/SoundMixer.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Engine;

namespace {

TEST(SoundMixerTest, PlaysNothingAsSilence)
{
    SoundMixer mixer;
    // Filled with 123 so that the zeros expected afterwards must have been written by Mix.
    std::vector<int16_t> output(8, 123);
    mixer.Mix(output);
    EXPECT_EQ(output, std::vector<int16_t>(8, 0));
}

TEST(SoundMixerTest, SumsOverlappingSoundsAndFreesTheirVoicesWhenTheyEnd)
{
    const std::vector<int16_t> first = {100, 200, 300};
    const std::vector<int16_t> second = {-50, -50};
    SoundMixer mixer;
    mixer.Start(first);
    mixer.Start(second);
    EXPECT_EQ(mixer.playingCount(), 2u);

    std::vector<int16_t> output(5);
    mixer.Mix(output);
    // Sample by sample: 100 - 50, 200 - 50, then 300 alone once the shorter sound has ended, then
    // silence.
    EXPECT_EQ(output, (std::vector<int16_t>{50, 150, 300, 0, 0}));
    EXPECT_EQ(mixer.playingCount(), 0u);
}

TEST(SoundMixerTest, ContinuesASoundAcrossCalls)
{
    const std::vector<int16_t> sound = {1, 2, 3, 4};
    SoundMixer mixer;
    mixer.Start(sound);
    std::vector<int16_t> output(3);
    mixer.Mix(output);
    EXPECT_EQ(output, (std::vector<int16_t>{1, 2, 3}));
    mixer.Mix(output);
    // The second call picks up at the fourth sample and pads the rest with zeros, overwriting what
    // the first call left there.
    EXPECT_EQ(output, (std::vector<int16_t>{4, 0, 0}));
}

TEST(SoundMixerTest, ClampsLoudSumsToTheSixteenBitRange)
{
    const std::vector<int16_t> loud = {30000, -30000};
    SoundMixer mixer;
    mixer.Start(loud);
    mixer.Start(loud);
    std::vector<int16_t> output(2);
    mixer.Mix(output);
    // The sums are 60000 and -60000. Without clamping they would wrap around in 16 bits and come
    // out with the wrong sign.
    EXPECT_EQ(output, (std::vector<int16_t>{32767, -32768}));
}

TEST(SoundMixerTest, WithEveryVoiceBusyTheOldestSoundMakesRoom)
{
    const std::vector<int16_t> oldest(10, 1000);
    const std::vector<int16_t> other(10, 1);
    const std::vector<int16_t> newest(10, -7);
    SoundMixer mixer;
    mixer.Start(oldest);
    // Starts at 1 because the oldest sound already holds a voice, so this fills the remaining ones
    // exactly.
    for (size_t i = 1; i < SoundMixer::kVoices; ++i)
        mixer.Start(other);
    mixer.Start(newest);
    EXPECT_EQ(mixer.playingCount(), SoundMixer::kVoices);

    std::vector<int16_t> output(1);
    mixer.Mix(output);
    // The distinct values show who was replaced: kVoices - 1 others at 1 each plus the newest at
    // -7. Had the oldest survived, its 1000 would appear in the sum.
    EXPECT_EQ(output[0], static_cast<int16_t>(SoundMixer::kVoices - 1 - 7));
}

TEST(SoundMixerTest, StopAllSilencesEverySoundAndEmptyBuffersAreIgnored)
{
    const std::vector<int16_t> sound(10, 5);
    SoundMixer mixer;
    mixer.Start(sound);
    // An empty buffer must not occupy a voice, so the count below stays at 1.
    mixer.Start(std::span<const int16_t>());
    EXPECT_EQ(mixer.playingCount(), 1u);
    mixer.StopAll();
    std::vector<int16_t> output(3, 9);
    mixer.Mix(output);
    EXPECT_EQ(output, std::vector<int16_t>(3, 0));
}

} // namespace
