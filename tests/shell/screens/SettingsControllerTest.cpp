// The settings pop-up: the switches go through the save box, the version line and the
// desktop's choices.

#include "MenuScreensTestWorld.h"

#include "platform/audio/Sound.h"
#include "platform/core/Application.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "platform/window/DesktopSettings.h"
#include "shell/save/SaveBoxLoader.h"
#include "shell/screens/settings/SettingsToggle.h"

#include <string>

namespace {

class SettingsControllerTest : public MenuScreensTest::MenuScreensWorld {
protected:
    // The tests change the process-wide desktop settings, which must be back at their defaults for
    // the next test.
    ~SettingsControllerTest() override { Engine::DesktopSettings::Current() = {}; }

    [[nodiscard]] Brindle::SettingsView& View() const { return *settings->View(); }
    [[nodiscard]] static float KnobX(const Brindle::SettingsToggle& aToggle)
    {
        return aToggle.sprToggle->transform().localPosition().x;
    }
    // Looks the position up by state, not by index, so the order of the entries does not matter. A
    // state with no entry gives 0.
    [[nodiscard]] static float StateX(const Brindle::SettingsToggle& aToggle, Brindle::SettingsToggleState aState)
    {
        for (const auto& state : aToggle.states)
            if (state.state == aState)
                return state.togglePosition;
        return 0.0f;
    }
};

TEST_F(SettingsControllerTest, TogglingSoundsTwiceWritesTheSaveBoxEachTimeAndReachesTheMixer)
{
    settings->Show();
    Brindle::SettingsToggle& sounds = *View().toggleSounds;
    EXPECT_TRUE(sounds.Value());
    EXPECT_FLOAT_EQ(KnobX(sounds), StateX(sounds, Brindle::SettingsToggleState::On)) << "drawn without animation";

    sounds.GetComponent<Brindle::UIButtonTrigger>()->OnClick();
    EXPECT_FALSE(sounds.Value());
    // The default of -1 tells a missing key from a stored 0.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("enableSounds", -1), 0) << "written at once";
    EXPECT_TRUE(Engine::Sound::IsMuted());
    StepFrames(1);
    // One frame is too short for the slide, and 0.3 s more are enough; the preference and the
    // mixer have changed already, without waiting for the animation.
    EXPECT_NE(KnobX(sounds), StateX(sounds, Brindle::SettingsToggleState::Off)) << "the knob slides";
    RunSeconds(0.3f);
    EXPECT_FLOAT_EQ(KnobX(sounds), StateX(sounds, Brindle::SettingsToggleState::Off));
    EXPECT_EQ(sounds.sprIcon->spriteName(), "sound_off_icon");

    View().toggleVibro->GetComponent<Brindle::UIButtonTrigger>()->OnClick();
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("enableVibro", -1), 0);
    // Both switches are saved through the same save box, so writing one must carry the other's
    // value along.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("enableSounds", -1), 0) << "the other switch is kept";

    sounds.GetComponent<Brindle::UIButtonTrigger>()->OnClick();
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("enableSounds", -1), 1);
    EXPECT_FALSE(Engine::Sound::IsMuted());

    Click(View().btnClose);
    RunSeconds(1.0f);
    EXPECT_FALSE(View().gameObject().activeSelf());
    // Reopening must read one switch as on and the other as off, so a view that fell back to
    // defaults or gave both the same value would fail. No frame passes before the knob is checked.
    settings->Show();
    EXPECT_TRUE(View().toggleSounds->Value());
    EXPECT_FALSE(View().toggleVibro->Value());
    EXPECT_FLOAT_EQ(KnobX(*View().toggleVibro), StateX(*View().toggleVibro, Brindle::SettingsToggleState::Off))
        << "reopening shows the stored value at once";
}

TEST_F(SettingsControllerTest, TheVersionLineNamesTheApplicationAndTheBuildOrAQuestionMark)
{
    settings->Show();
    EXPECT_EQ(View().lblVersion->text(), "Ver " + std::string(Engine::Application::version()) + " (build 1)");
    const std::string build = "42";
    // Calling the static function directly reaches the case with no build number, which the
    // running application, at build 1, does not show.
    EXPECT_EQ(Brindle::SettingsController::VersionText("1.3.2", &build), "Ver 1.3.2 (build 42)");
    EXPECT_EQ(Brindle::SettingsController::VersionText("1.3.2", nullptr), "Ver 1.3.2 (build ?)");
}

TEST_F(SettingsControllerTest, TheDesktopChoicesStepWithinTheirRangesAndShowAsPercentages)
{
    settings->Show();
    // These are more clicks than the range has steps. The surplus must be dropped, not stored up,
    // so that a single click down at once gives 138 %.
    for (int i = 0; i < 10; ++i)
        Click(View().btnScaleUp);
    EXPECT_FLOAT_EQ(Engine::DesktopSettings::Current().uiScale, Engine::DesktopSettings::MaxUiScale);
    EXPECT_EQ(View().lblScale->text(), "150 %");
    Click(View().btnScaleDown);
    EXPECT_EQ(View().lblScale->text(), "138 %");
    // Two clicks more than the ten that lead from full volume to silence. The value must stop at
    // 0, so that one step up then reads 10 %.
    for (int i = 0; i < 12; ++i)
        Click(View().btnVolumeDown);
    EXPECT_FLOAT_EQ(Engine::DesktopSettings::Current().masterVolume, 0.0f) << "ten steps reach silence, no further";
    Click(View().btnVolumeUp);
    EXPECT_EQ(View().lblVolume->text(), "10 %");
    View().toggleFullscreen->GetComponent<Brindle::UIButtonTrigger>()->OnClick();
    EXPECT_TRUE(Engine::DesktopSettings::Current().isFullscreen);
    EXPECT_TRUE(View().toggleFullscreen->Value());
}

} // namespace
