/*
 * Checks the audio service through its play counts, mute flag, volume and stored samples, mostly
 * without opening a device. The service is created on first request from a World, and playing is
 * counted even when nothing can be heard. One test opens a real SDL stream on the dummy driver,
 * using a scope guard for the environment variable SDL reads. The last tests go through the static
 * Sound functions, which act on the current world's service and do nothing when there is none.
 */
#include "platform/audio/AudioService.h"

#include "platform/audio/Sound.h"
#include "platform/audio/SoundSynth.h"
#include "platform/core/World.h"
#include "platform/log/LogConsole.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include <algorithm>
#include <cstdlib>
#include <string>

using namespace Engine;

namespace {

/// Chooses SDL's audio driver for the scope, restoring the previous choice after.
class ScopedDriver {
public:
    // Copies the old value before overwriting it, because the pointer from getenv may no longer be
    // valid after setenv.
    explicit ScopedDriver(const char* aDriver)
    {
        const char* previous = std::getenv("SDL_AUDIODRIVER");
        _hadPrevious = previous != nullptr;
        _previous = _hadPrevious ? previous : "";
        setenv("SDL_AUDIODRIVER", aDriver, 1);
    }
    ~ScopedDriver()
    {
        if (_hadPrevious)
            setenv("SDL_AUDIODRIVER", _previous.c_str(), 1);
        else
            unsetenv("SDL_AUDIODRIVER");
    }
    // A copy would restore the variable a second time, possibly while another guard is still
    // active.
    ScopedDriver(const ScopedDriver&) = delete;
    ScopedDriver& operator=(const ScopedDriver&) = delete;

private:
    std::string _previous;
    // Tells a variable that was unset from one set to an empty string, so the destructor can unset
    // it again.
    bool _hadPrevious = false;
};

// An id and its name count toward the same sound: Sale played once each way gives 2.
TEST(AudioServiceTest, StaysSilentWithoutADeviceButCountsWhatWasPlayed)
{
    World world;
    auto& audio = world.Service<AudioService>();
    EXPECT_FALSE(audio.isDeviceOpen());
    audio.Play(SoundId::Sale);
    audio.Play("sale");
    audio.Play(SoundId::Unlock);
    EXPECT_EQ(audio.playCount(SoundId::Sale), 2u);
    EXPECT_EQ(audio.playCount(SoundId::Unlock), 1u);
    EXPECT_EQ(audio.playCount(SoundId::Pickup), 0u);
}

// Sounds requested while muted are dropped, not queued, so unmuting leaves the count at 0 until
// the next Play.
TEST(AudioServiceTest, MutedSoundsAreNotPlayedUntilUnmuted)
{
    World world;
    auto& audio = world.Service<AudioService>();
    audio.SetMuted(true);
    EXPECT_TRUE(audio.isMuted());
    audio.Play(SoundId::Pickup);
    EXPECT_EQ(audio.playCount(SoundId::Pickup), 0u);
    audio.SetMuted(false);
    audio.Play(SoundId::Pickup);
    EXPECT_EQ(audio.playCount(SoundId::Pickup), 1u);
}

TEST(AudioServiceTest, TheMasterVolumeScalesTheMixAndStaysWithinZeroAndOne)
{
    World world;
    auto& audio = world.Service<AudioService>();
    EXPECT_FLOAT_EQ(audio.volume(), 1.0f);
    const struct {
        float asked;
        float kept;
    } cases[] = {{0.5f, 0.5f}, {-1.0f, 0.0f}, {3.0f, 1.0f}, {std::nanf(""), 1.0f}};
    for (const auto& each : cases) {
        audio.SetVolume(each.asked);
        EXPECT_FLOAT_EQ(audio.volume(), each.kept) << each.asked;
    }
    std::array<int16_t, 3> samples{1000, -32768, 32767};
    AudioService::ApplyVolume(samples, 0.5f);
    // Scaling happens in place and drops the fraction: 32767 at half volume is 16383.5, stored as
    // 16383.
    EXPECT_EQ(samples, (std::array<int16_t, 3>{500, -16384, 16383}));
    AudioService::ApplyVolume(samples, 1.0f);
    EXPECT_EQ(samples[0], 500) << "full volume leaves the mix as it is";
    AudioService::ApplyVolume(samples, 0.0f);
    EXPECT_EQ(samples, (std::array<int16_t, 3>{0, 0, 0}));
}

TEST(AudioServiceTest, AnUnknownNameIsReportedOnceAndPlaysNothing)
{
    World world;
    auto& audio = world.Service<AudioService>();
    ScopedLogCapture log;
    audio.Play("trumpet");
    audio.Play("trumpet");
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains(LogChannel::Warning, "no sound named \"trumpet\""));
}

TEST(AudioServiceTest, HoldsEverySoundGeneratedAtItsSampleRate)
{
    World world;
    const auto& audio = world.Service<AudioService>();
    // Relies on the ids running from 0 to kSoundCount - 1 without gaps.
    for (int i = 0; i < kSoundCount; ++i) {
        const auto sound = static_cast<SoundId>(i);
        const auto expected = SoundSynth::Generate(sound, AudioService::kSampleRate);
        const auto samples = audio.Samples(sound);
        // The form of std::equal with four iterators also compares lengths, so a truncated buffer
        // fails.
        EXPECT_TRUE(std::equal(samples.begin(), samples.end(), expected.begin(), expected.end())) << SoundName(sound);
    }
}

TEST(AudioServiceTest, OpensPlaysAndClosesADeviceOnSdlsSilentDriver)
{
    // The dummy driver consumes the stream without hardware, so this runs anywhere.
    const ScopedDriver driver("dummy");
    {
        World world;
        auto& audio = world.Service<AudioService>();
        ScopedLogCapture log;
        if (!audio.OpenDevice())
            GTEST_SKIP() << "SDL has no dummy audio driver here";
        EXPECT_TRUE(audio.isDeviceOpen());
        // Opening a device that is already open succeeds and changes nothing the test can see.
        EXPECT_TRUE(audio.OpenDevice());
        audio.Play(SoundId::Unlock);
        audio.SetMuted(true);
        audio.SetMuted(false);
        audio.Play(SoundId::Sale);
        EXPECT_EQ(audio.playCount(SoundId::Sale), 1u);
        audio.CloseDevice();
        EXPECT_FALSE(audio.isDeviceOpen());
        // Shows that a closed device can be opened again, and leaves it open so the world's
        // destructor has one to close.
        EXPECT_TRUE(audio.OpenDevice());
    } // the world's end closes the device again
}

TEST(SoundTest, PlaysAndMutesThroughTheCurrentWorld)
{
    World world;
    Sound::Play("money");
    EXPECT_EQ(world.FindService<AudioService>(), nullptr) << "playing does not install audio";
    world.Service<AudioService>();
    Sound::Play("money");
    Sound::Play(SoundId::MoneyCollected);
    Sound::SetMuted(true);
    EXPECT_TRUE(Sound::IsMuted());
    Sound::Play("money");
    const auto* audio = world.FindService<AudioService>();
    ASSERT_NE(audio, nullptr);
    // Four plays were requested, but the first came before the service existed and the last while
    // muted, which leaves 2.
    EXPECT_EQ(audio->playCount(SoundId::MoneyCollected), 2u);
    EXPECT_TRUE(audio->isMuted());
}

TEST(SoundTest, DoesNothingWithoutAWorld)
{
    // The test means something only when earlier worlds have been destroyed, so this is asserted
    // first.
    ASSERT_FALSE(World::HasCurrent());
    Sound::Play("pickup");
    Sound::SetMuted(true);
    EXPECT_FALSE(Sound::IsMuted());
}

} // namespace
