// The whole game around play, as a player meets it: the curtain, the lobby a quarter
// second after the curtain starts to lift, the first touch that starts play, a pause, the
// settings opened from the pause panel with sound switched off by a tap, and back to
// play; a second run of the game over the same store comes up silent. Every step goes
// through the real frame loop with scripted taps on the screen.

#include "app/GameSession.h"

#include "platform/audio/AudioService.h"
#include "platform/audio/Sound.h"
#include "platform/core/Application.h"
#include "platform/core/Transform.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UIRoot.h"
#include "shell/core/Game.h"
#include "shell/save/SaveBoxLoader.h"
#include "shell/screens/pause/PauseController.h"
#include "shell/screens/settings/SettingsController.h"
#include "shell/screens/settings/SettingsToggle.h"
#include "shell/screens/transition/TransitionController.h"
#include "shell/ui/UIButtonTrigger.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

constexpr float Step = 0.02f;

template <typename T>
T* Controller()
{
    return Brindle::Menu::Find<T>();
}

/// The screen pixel over the centre of aObject, a widget somewhere under the UI root.
Engine::Vector2 PixelOf(const Engine::Transform& aObject)
{
    const Engine::UIRoot* root = TestSupport::GameSession::Display()->Game()->UiRoot();
    Engine::Vector3 position;
    for (const Engine::Transform* node = &aObject; node != nullptr && node != &root->transform(); node = node->parent())
        position += node->localPosition();
    return root->UIToScreen({position.x, position.y});
}

/// A finger taps aObject: down in one frame, up in the next; the frames run.
void Tap(TestSupport::GameSession& aSession, const Engine::Transform& aObject)
{
    const Engine::Vector2 pixel = PixelOf(aObject);
    aSession.Script().AtFrame(Engine::Time::frameCount() + 1).Press(0, pixel).Wait(1).Release(0, pixel);
    aSession.RunFrames(4);
}

bool IsActive(const Engine::Component* aComponent) { return aComponent != nullptr && aComponent->gameObject().activeInHierarchy(); }

TEST(MenuScreensSessionTest, BootLobbyFirstTouchPlayPauseSettingsSoundOffResumeAndASilentRestart)
{
    TestSupport::TempDir folder;
    const auto store = folder / "game.sqlite";
    {
        TestSupport::GameSession session{"data", Step, store};
        ASSERT_TRUE(session.IsReady());
        session.StepFrame();
        auto* curtain = Controller<Brindle::TransitionController>();
        ASSERT_NE(curtain, nullptr);
        EXPECT_TRUE(IsActive(curtain->View())) << "the curtain covers the start";
        EXPECT_FALSE(TestSupport::GameSession::IsLobbyUp());

        ASSERT_TRUE(session.RunUntil([] { return TestSupport::GameSession::IsLobbyUp(); }, 5.0f));
        EXPECT_FALSE(IsActive(TestSupport::GameSession::Display()->View())) << "no play before the first touch";
        session.RunSeconds(0.5f);
        EXPECT_FALSE(IsActive(TestSupport::GameSession::Display()->View()));
        ASSERT_TRUE(session.TapToPlay());
        EXPECT_TRUE(IsActive(TestSupport::GameSession::Display()->View()));
        session.RunSeconds(1.0f);
        EXPECT_FALSE(IsActive(TestSupport::GameSession::Lobby()->View())) << "the lobby slid away";

        // Esc: the window turns the key into a pause request.
        auto* pause = Controller<Brindle::PauseController>();
        ASSERT_NE(pause, nullptr);
        Engine::Application::RequestPause();
        session.StepFrame();
        ASSERT_TRUE(pause->IsPaused());
        EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 0.0f);
        EXPECT_TRUE(IsActive(pause->View()));
        EXPECT_TRUE(IsActive(TestSupport::GameSession::Display()->View())) << "the stage and display stay in view";
        const float pausedAt = Engine::Time::time();
        session.Script().AtFrame(Engine::Time::frameCount() + 1).Press(1, {540, 300}).Wait(1).Move(1, {540, 450});
        session.RunFrames(3);
        const Engine::GameObject* held = Engine::UICamera::pressedObject(1);
        EXPECT_TRUE(held != nullptr && held->transform().parent() == &pause->View()->transform())
            << "the panel's sheet takes a touch beside it";
        EXPECT_FALSE(TestSupport::GameSession::Stick()->IsTouched());
        session.Script().AtFrame(Engine::Time::frameCount() + 1).Release(1, {540, 450});
        session.RunFrames(2);

        Tap(session, pause->View()->btnSettings.Get()->transform());
        auto* settings = Controller<Brindle::SettingsController>();
        ASSERT_NE(settings, nullptr);
        ASSERT_TRUE(IsActive(settings->View())) << "the settings over the paused game";
        Brindle::SettingsToggle& sounds = *settings->View()->toggleSounds;
        EXPECT_TRUE(sounds.Value());
        Tap(session, sounds.transform());
        EXPECT_FALSE(sounds.Value());
        EXPECT_FALSE(Brindle::SaveBoxLoader::Load().enableSounds) << "the save box has it";
        EXPECT_EQ(Engine::PlayerPrefs::GetInt("enableSounds", -1), 0);
        EXPECT_TRUE(session.World().Service<Engine::AudioService>().isMuted()) << "the mixer has it";

        Tap(session, settings->View()->btnClose.Get()->transform());
        EXPECT_FALSE(IsActive(settings->View()));
        ASSERT_TRUE(IsActive(pause->View())) << "back to the panel";
        EXPECT_FLOAT_EQ(Engine::Time::time(), pausedAt) << "game time stood still throughout";

        Tap(session, pause->View()->btnResume.Get()->transform());
        EXPECT_FALSE(pause->IsPaused());
        EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 1.0f);
        session.RunSeconds(0.5f);
        EXPECT_GT(Engine::Time::time(), pausedAt + 0.4f) << "play goes on";
        EXPECT_TRUE(TestSupport::GameSession::Lobby()->IsPlaying());
    }
    {
        TestSupport::GameSession session{"data", Step, store};
        ASSERT_TRUE(session.IsReady());
        ASSERT_TRUE(session.RunUntil([] { return TestSupport::GameSession::IsLobbyUp(); }, 5.0f));
        EXPECT_TRUE(Engine::Sound::IsMuted()) << "the second run starts silent";
        EXPECT_FALSE(Brindle::SaveBoxLoader::Load().enableSounds);
        session.RunSeconds(0.6f);
        Tap(session, TestSupport::GameSession::Lobby()->View()->btnSettings.Get()->transform());
        auto* settings = Controller<Brindle::SettingsController>();
        ASSERT_TRUE(IsActive(settings->View()));
        EXPECT_FALSE(settings->View()->toggleSounds->Value()) << "the switch shows the stored choice";
    }
}

} // namespace
