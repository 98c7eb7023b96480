// The desktop's pause: game time stands still under the panel, the stick lets go, and
// everything comes back as it was; the settings open from the panel and return to it.

#include "MenuScreensTestWorld.h"

#include "platform/core/Application.h"
#include "platform/window/DesktopSettings.h"
#include "shell/screens/settings/SettingsToggle.h"

namespace {

class PauseControllerTest : public MenuScreensTest::MenuScreensWorld {
protected:
    // The desktop settings and the application's requests live in statics that outlast a fixture,
    // so a fullscreen choice or a quit request made here would otherwise reach the next test.
    ~PauseControllerTest() override
    {
        Engine::DesktopSettings::Current() = {};
        Engine::Application::Reset();
    }
    [[nodiscard]] bool IsPanelShown() const { return pause->View()->gameObject().activeSelf(); }
};

TEST_F(PauseControllerTest, APauseRequestStopsGameTimeUnderThePanelAndASecondOneRestoresIt)
{
    ASSERT_NE(pause->View(), nullptr);
    // A scale other than 1 tells restoring the earlier value from merely resetting to normal
    // speed.
    Engine::Time::SetTimeScale(0.5f);
    stick->SetEnable(true);
    Engine::Application::RequestPause();
    // The request is acted on by the next frame, so a frame must pass before the checks; Toggle,
    // Show and Hide in the tests below work at once.
    StepFrames(1);
    EXPECT_TRUE(pause->IsPaused());
    EXPECT_TRUE(IsPanelShown());
    EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 0.0f);
    EXPECT_FALSE(stick->isEnabled) << "no steering under the panel";
    const float before = Engine::Time::time();
    StepFrames(10);
    EXPECT_FLOAT_EQ(Engine::Time::time(), before) << "game time stands still";

    Engine::Application::RequestPause();
    StepFrames(1);
    EXPECT_FALSE(pause->IsPaused());
    EXPECT_FALSE(IsPanelShown());
    EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 0.5f) << "the scale it had";
    EXPECT_TRUE(stick->isEnabled);
}

TEST_F(PauseControllerTest, ResumingKeepsADisabledStickDisabled)
{
    // The stick is off before the pause, so resuming must put back the remembered state and not
    // simply enable it.
    stick->SetEnable(false);
    pause->Toggle();
    Click(pause->View()->btnResume);
    EXPECT_FALSE(pause->IsPaused());
    EXPECT_FALSE(stick->isEnabled);
    EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 1.0f);
}

TEST_F(PauseControllerTest, TheSettingsOpenFromThePanelAtOnceAndClosingThemBringsThePanelBack)
{
    pause->Show();
    Click(pause->View()->btnSettings);
    EXPECT_TRUE(pause->IsInSettings());
    EXPECT_FALSE(IsPanelShown());
    Brindle::SettingsView& panel = *settings->View();
    EXPECT_TRUE(panel.gameObject().activeSelf());
    EXPECT_FLOAT_EQ(panel.popup->transform().localScale().x, 1.0f) << "no tween can run while time stands still";
    EXPECT_FALSE(panel.btnRateUs.Get()->gameObject().activeSelf()) << "rate-us waits on game time: not offered";
    // Called directly, past the hidden button, to check that the handler itself also does nothing
    // while paused and leaves the settings open.
    settings->RateUsHandler();
    EXPECT_TRUE(panel.gameObject().activeSelf());

    panel.toggleSounds->GetComponent<Brindle::UIButtonTrigger>()->OnClick();
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("enableSounds", -1), 0);
    // No frame has passed since the click, so the knob must have jumped. Entry 1 of the states is
    // the off position, matching the stored 0.
    EXPECT_FLOAT_EQ(panel.toggleSounds->sprToggle->transform().localPosition().x, panel.toggleSounds->states[1].togglePosition);

    Engine::Application::RequestPause(); // Esc in the settings goes back to the panel
    StepFrames(1);
    EXPECT_FALSE(panel.gameObject().activeSelf());
    EXPECT_TRUE(IsPanelShown());
    EXPECT_TRUE(pause->IsPaused());
    // The request above stepped back one level only, so time still stands until the panel itself
    // is hidden.
    pause->Hide();
    EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 1.0f);
}

TEST_F(PauseControllerTest, FullscreenFlipsTheDesktopChoiceAndQuitAsksTheProgramToEnd)
{
    pause->Show();
    Click(pause->View()->btnFullscreen);
    EXPECT_TRUE(Engine::DesktopSettings::Current().isFullscreen);
    EXPECT_FALSE(Engine::Application::isQuitRequested());
    // The quit is only a recorded request, which is why the test can go on to read the exit code.
    Click(pause->View()->btnQuit);
    EXPECT_TRUE(Engine::Application::isQuitRequested());
    EXPECT_EQ(Engine::Application::quitExitCode(), 0) << "a clean exit";
}

} // namespace
