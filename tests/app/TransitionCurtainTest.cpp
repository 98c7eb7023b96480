// The transition curtain around the game's levels: it covers the first frame, lifts once
// level 0 is in (the lobby shows a quarter second after it starts to lift), and comes down
// again for a restart through the level manager.

#include "app/GameSession.h"

#include "framework/core/KilnEngine.h"
#include "gameplay/input/TouchStickController.h"
#include "gameplay/input/TouchStickView.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIWidget.h"
#include "shell/core/Menu.h"
#include "shell/screens/ingame/InGameController.h"
#include "shell/screens/transition/TransitionController.h"

#include "platform/window/WindowedLoop.h"
#include "support/TempDir.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wshadow"
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>

namespace {

// Seconds of game time per frame. Timings below allow three steps, 0.06 s, for changes that can
// only be seen at frame ends.
constexpr float Step = 0.02f;

// GoogleTest builds a new fixture for each test, so each one starts with its own session. The
// static helpers look their objects up afresh on every call, which lets captureless lambdas use
// them and keeps them valid across a reload.
class TransitionCurtainTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(session.IsReady()); }

    // Null until the shell has its transition controller; IsCovering and IsGone both answer false
    // then.
    static Brindle::TransitionView* Curtain()
    {
        auto* transition = Brindle::Menu::Find<Brindle::TransitionController>();
        return transition != nullptr ? transition->View() : nullptr;
    }
    // Full opacity is required, so a curtain in mid-fade is neither covering nor gone.
    static bool IsCovering()
    {
        Brindle::TransitionView* curtain = Curtain();
        return curtain != nullptr && curtain->gameObject().activeInHierarchy() && curtain->Widget()->finalAlpha() >= 1.0f;
    }
    // A curtain that does not exist yet is not gone, so waiting on this cannot succeed before the
    // shell is up.
    static bool IsGone() { return Curtain() != nullptr && !Curtain()->gameObject().activeInHierarchy(); }
    bool IsLevelLive() { return session.World().Service<Engine::SceneManager>().GetSceneByName("PlayTest") != nullptr; }
    /// Play has begun: the in-game display is up.
    static bool IsPlaying()
    {
        auto* display = TestSupport::GameSession::Display();
        return display != nullptr && display->View() != nullptr && display->View()->gameObject().activeSelf();
    }

    TestSupport::GameSession session{"data", Step};
};

TEST_F(TransitionCurtainTest, TheCurtainCoversTheFirstFrameAndLiftsOnlyOnceLevelZeroHasLoaded)
{
    session.StepFrame(); // the shell starts before its first frame, which draws the curtain
    ASSERT_NE(Curtain(), nullptr);
    EXPECT_TRUE(IsCovering());
    // Drawn above every other layer of the shell.
    const int curtainDepth = Curtain()->GetComponent<Engine::UIPanel>()->depth();
    // The layers are the curtain's siblings, so they are reached through its parent.
    const Engine::Transform& root = *Curtain()->transform().parent();
    for (int i = 0; i < root.childCount(); ++i) {
        const Engine::GameObject& layer = root.GetChild(i).gameObject();
        const auto* panel = layer.GetComponent<Engine::UIPanel>();
        // Layers without a panel have no depth to compare, and the curtain itself would fail the
        // strict comparison.
        if (panel != nullptr && &layer != &Curtain()->gameObject()) {
            EXPECT_LT(panel->depth(), curtainDepth) << layer.name();
        }
    }
    EXPECT_FALSE(IsPlaying());

    // Fully shown on every frame until the level has loaded (its settle delay included).
    while (!IsLevelLive() && Engine::Time::time() < 3.0f) {
        EXPECT_TRUE(IsCovering()) << "at " << Engine::Time::time() << " s";
        session.StepFrame();
    }
    // The loop also ends at 3 seconds of game time, so this tells a loaded level from one that
    // never came.
    ASSERT_TRUE(IsLevelLive());
    ASSERT_TRUE(session.RunUntil([] { return !IsCovering(); }, 1.0f));
    // Taken on the first frame that is no longer fully opaque, so it may trail the real start by
    // about a step.
    const float fadeStart = Engine::Time::time();
    ASSERT_TRUE(session.RunUntil([] { return IsGone(); }, 1.0f)) << "the curtain fades out";
    // Accepts 0.19 to 0.31 s.
    EXPECT_NEAR(Engine::Time::time() - fadeStart, 0.25f, 3 * Step);
    EXPECT_FALSE(IsPlaying()) << "play waits for the first touch";
    ASSERT_TRUE(session.RunUntil([] { return TestSupport::GameSession::IsLobbyUp(); }, 1.0f)) << "the lobby shows";
    // Measured from the same start as the fade, so the lobby has to appear together with the
    // curtain's end, although the wait above would allow it a second more.
    EXPECT_NEAR(Engine::Time::time() - fadeStart, 0.25f, 3 * Step) << "a quarter second after the fade began";
    EXPECT_FALSE(IsPlaying());
}

/// The share of a few sampled pixels of the offscreen frame that show aColour.
float ShareOfColour(const std::filesystem::path& aShot, std::array<int, 3> aColour)
{
    // The grid takes every sixteenth of the height and every eighth of the width, starting 4
    // pixels in. A frame 80 wide and 160 high gives 8 columns and 16 rows, 128 samples. The frame
    // must be at least 8 by 16 pixels, or a loop step becomes zero.
    int width = 0;
    int height = 0;
    int channels = 0;
    // Asking for 4 channels makes every pixel four bytes whatever the file holds, which the offset
    // below relies on.
    unsigned char* pixels = stbi_load(aShot.string().c_str(), &width, &height, &channels, 4);
    // -1 is no possible share, so an unreadable shot fails a check for 0 as well as one for 1.
    if (pixels == nullptr)
        return -1.0f;
    int matching = 0;
    int sampled = 0;
    for (int y = 4; y < height; y += height / 16) {
        for (int x = 4; x < width; x += width / 8) {
            const unsigned char* rgba = pixels + (static_cast<size_t>(y) * width + x) * 4;
            // Two levels of slack per channel absorb rounding: a red of 41 accepts 39 to 43.
            const bool isSame = std::abs(rgba[0] - aColour[0]) <= 2 && std::abs(rgba[1] - aColour[1]) <= 2 &&
                                std::abs(rgba[2] - aColour[2]) <= 2;
            matching += isSame ? 1 : 0;
            ++sampled;
        }
    }
    stbi_image_free(pixels);
    return static_cast<float>(matching) / static_cast<float>(sampled);
}

TEST_F(TransitionCurtainTest, TheFirstRenderedFrameShowsOnlyTheCurtainAndAFrameAfterTheLoadNone)
{
    constexpr std::array<int, 3> curtain{0x29, 0x33, 0x4d}; // the curtain template's colour
    TestSupport::TempDir folder;
    // A failure of this first render is taken as having no OpenGL and skips the test. Once it has
    // worked, the second render is required to succeed.
    if (Engine::RunOffscreenFrames(session.World(), 1, folder / "first.png") != 0)
        GTEST_SKIP() << "no offscreen OpenGL here";
    EXPECT_FLOAT_EQ(ShareOfColour(folder / "first.png", curtain), 1.0f);
    ASSERT_TRUE(session.TapToPlay());
    ASSERT_EQ(Engine::RunOffscreenFrames(session.World(), 1, folder / "playing.png"), 0);
    // Exactly zero: not one sampled pixel may still have the curtain's colour.
    EXPECT_FLOAT_EQ(ShareOfColour(folder / "playing.png", curtain), 0.0f);
}

TEST_F(TransitionCurtainTest, ARestartBringsTheCurtainDownReloadsTheLevelAndLiftsItAgain)
{
    ASSERT_TRUE(session.TapToPlay());
    Engine::GameObject* stage = Engine::GameObject::Find("Stage/Player");
    ASSERT_NE(stage, nullptr);
    // The id is kept rather than the pointer, because the reload replaces the object and the
    // pointer must not be used after it.
    const auto firstStage = stage->Id();

    const float restartAt = Engine::Time::time();
    TestSupport::GameSession::Display()->RestartHandler();
    session.StepFrame();
    // One frame after the request the curtain is not yet down, which shows that the delay is kept.
    EXPECT_FALSE(IsCovering());
    ASSERT_TRUE(session.RunUntil([] { return IsCovering(); }, 1.0f)) << "the curtain comes down after its delay";
    // 0.5 s in all, so 0.44 to 0.56 s is accepted.
    EXPECT_NEAR(Engine::Time::time() - restartAt, 0.25f + 0.25f, 3 * Step) << "a quarter second's wait, then the fade";

    // Behind the curtain the level goes and comes back; then the curtain lifts and play goes on.
    ASSERT_TRUE(session.RunUntil(
        [] {
            // Looked up on each frame, since the player may be missing during the reload. Its
            // presence alone proves nothing, as the old one may still be there; the curtain must
            // also have lifted.
            Engine::GameObject* reloaded = Engine::GameObject::Find("Stage/Player");
            return reloaded != nullptr && IsGone();
        },
        5.0f));
    EXPECT_NE(Engine::GameObject::Find("Stage/Player")->Id(), firstStage) << "a fresh copy of the level";
    ASSERT_TRUE(session.TapToPlay(1.0f)) << "the lobby shows again and its first touch resumes play";
    EXPECT_TRUE(IsPlaying());
}

} // namespace
