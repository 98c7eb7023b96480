/*
 * Checks the generated sounds for length, loudness, quiet ends and repeatability, running the same
 * tests once per sound through a parameterised suite. Separate tests compare the sounds with each
 * other, probe the sample rate limits and look sounds up by name. Generation needs no device or
 * world, so results are compared directly as sample vectors.
 */
#include "platform/audio/SoundSynth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

using namespace Engine;

namespace {

// The suite and the loops below take their sounds from this list, so a new SoundId is tested only
// once it is added here.
constexpr SoundId kAllSounds[] = {SoundId::Pickup, SoundId::Place,       SoundId::Sale,
                                  SoundId::MoneyCollected, SoundId::DepositTick, SoundId::Unlock};

// Largest magnitude in the buffer, or 0 when it is empty. Working in int matters for -32768, whose
// magnitude does not fit in int16_t.
int Peak(const std::vector<int16_t>& aSamples)
{
    int peak = 0;
    for (const int16_t sample : aSamples)
        peak = std::max(peak, std::abs(static_cast<int>(sample)));
    return peak;
}

class SoundSynthTest : public testing::TestWithParam<SoundId> {};

TEST_P(SoundSynthTest, LastsItsDurationAtEverySampleRate)
{
    for (const int rate : {22050, 44100, 48000}) {
        const auto samples = SoundSynth::Generate(GetParam(), rate);
        // Rounds to the nearest sample as the expected length: a sound of 0.1 s would need 2205
        // samples at 22050 Hz.
        EXPECT_EQ(samples.size(), static_cast<size_t>(std::lround(SoundSynth::Duration(GetParam()) * rate))) << rate;
    }
}

TEST_P(SoundSynthTest, PeaksAtHalfScaleWithoutClipping)
{
    const auto samples = SoundSynth::Generate(GetParam());
    const int peak = Peak(samples);
    // The tolerance of 1 covers rounding when the float signal is turned into integers.
    EXPECT_NEAR(peak, static_cast<int>(SoundSynth::kPeak * 32767.0f), 1);
    EXPECT_EQ(std::count_if(samples.begin(), samples.end(), [](int16_t aSample) { return std::abs(aSample) >= 32767; }),
              0);
}

TEST_P(SoundSynthTest, StartsAndEndsNearSilenceSoItDoesNotClick)
{
    const auto samples = SoundSynth::Generate(GetParam());
    // Stops the test before front() and back() are used on an empty buffer.
    ASSERT_GT(samples.size(), 2u);
    const int peak = Peak(samples);
    // Allows a twentieth of the peak at either end, since a larger jump from or to silence is
    // heard as a click.
    EXPECT_LT(std::abs(samples.front()), peak / 20);
    EXPECT_LT(std::abs(samples.back()), peak / 20);
}

// Generates twice and compares exactly, so any noise in a sound has to be repeatable. The audio
// service test also relies on this when it compares stored samples with fresh ones.
TEST_P(SoundSynthTest, GivesTheSameSamplesEveryTime)
{
    EXPECT_EQ(SoundSynth::Generate(GetParam()), SoundSynth::Generate(GetParam()));
}

TEST_P(SoundSynthTest, LastsBetweenATwentiethAndOneSecond)
{
    EXPECT_GE(SoundSynth::Duration(GetParam()), 0.02f);
    EXPECT_LE(SoundSynth::Duration(GetParam()), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(EverySound, SoundSynthTest, testing::ValuesIn(kAllSounds),
                         [](const testing::TestParamInfo<SoundId>& aInfo) {
                             // The sound's name becomes part of the test name, so it must be
                             // unique and made of letters, digits or underscores, as GoogleTest
                             // requires.
                             return std::string(SoundName(aInfo.param));
                         });

TEST(SoundSynthSet, SoundsDifferFromEachOther)
{
    for (const SoundId first : kAllSounds) {
        for (const SoundId second : kAllSounds) {
            if (first != second) {
                EXPECT_NE(SoundSynth::Generate(first), SoundSynth::Generate(second))
                    << SoundName(first) << " and " << SoundName(second);
            }
        }
    }
}

TEST(SoundSynthSet, SampleRatesOutsideTheSupportedRangeAreClamped)
{
    // A rate of 0 is raised to 8000 and one of 1,000,000 is lowered to 192000, so out-of-range
    // requests still give usable samples.
    EXPECT_EQ(SoundSynth::Generate(SoundId::Pickup, 0), SoundSynth::Generate(SoundId::Pickup, 8000));
    EXPECT_EQ(SoundSynth::Generate(SoundId::Pickup, 1'000'000), SoundSynth::Generate(SoundId::Pickup, 192000));
}

TEST(SoundNames, EveryNameFindsItsSoundAndOthersFindNothing)
{
    for (const SoundId sound : kAllSounds)
        EXPECT_EQ(FindSound(SoundName(sound)), sound) << SoundName(sound);
    // Matching is exact: a capital letter or a trailing space is enough to find nothing, and so is
    // an empty name.
    for (const char* name : {"", "Pickup", "pickup ", "coin", "unlocked"})
        EXPECT_FALSE(FindSound(name).has_value()) << '"' << name << '"';
}

} // namespace
