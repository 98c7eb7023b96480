// The screens around play drawn offscreen over the real stage: the lobby, the settings
// opened from it, and the pause panel over play. With HARVESTLINE_SCREENSHOT_DIR set the pictures are
// kept there as lobby.png, pause-panel.png and settings.png (docs/screenshots.sh does so).

#include "app/GameSession.h"

#include "platform/core/Application.h"
#include "platform/window/WindowedLoop.h"
#include "shell/screens/pause/PauseController.h"
#include "shell/screens/settings/SettingsController.h"
#include "support/TempDir.h"
#include "tutorial/TutorialManager.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wshadow"
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>

namespace {

// Boots the game on a temporary store, steps it through the lobby, the settings and the pause
// panel, and draws one offscreen frame of each to a PNG. Each picture is read back and judged by
// comparing the brightness of single points, so the checks rest on relative shading and not on
// exact colours. The order matters: the lobby picture is the reference for the settings check, and
// the settings are closed before the touch that starts play.
constexpr float Step = 1.0f / 60.0f;

/// The colour at aX, aY (fractions of the picture, from its top left).
std::array<int, 3> ColourAt(const std::filesystem::path& aShot, float aX, float aY)
{
    // The last argument of stbi_load forces four bytes per pixel whatever the file holds, which is
    // why the offset below multiplies by 4 and ignores channels.
    int width = 0;
    int height = 0;
    int channels = 0;
    unsigned char* pixels = stbi_load(aShot.string().c_str(), &width, &height, &channels, 4);
    // A picture that cannot be read gives -1 in each channel, a value no real pixel has.
    if (pixels == nullptr)
        return {-1, -1, -1};
    // Scaling by width - 1 keeps the fraction 1.0 on the last column; 0.5 of a 1080 pixel wide
    // picture gives 539.5, cut to column 539.
    const int x = static_cast<int>(aX * static_cast<float>(width - 1));
    const int y = static_cast<int>(aY * static_cast<float>(height - 1));
    const unsigned char* rgba = pixels + (static_cast<size_t>(y) * width + x) * 4;
    const std::array<int, 3> colour{rgba[0], rgba[1], rgba[2]};
    stbi_image_free(pixels);
    return colour;
}

int Brightness(std::array<int, 3> aColour) { return aColour[0] + aColour[1] + aColour[2]; }

void Keep(const std::filesystem::path& aShot)
{
    // An unset and an empty variable both mean that nothing is kept. The directory must already
    // exist, since copy_file does not create it and throws on failure.
    if (const char* keep = std::getenv("HARVESTLINE_SCREENSHOT_DIR"); keep != nullptr && *keep != '\0')
        std::filesystem::copy_file(aShot, std::filesystem::path(keep) / aShot.filename(),
                                   std::filesystem::copy_options::overwrite_existing);
}

template <typename T>
T* Controller()
{
    return Brindle::Menu::Find<T>();
}

TEST(MenuScreensScreenshotTest, TheLobbyTheSettingsAndThePausePanelAreDrawnOverTheStage)
{
    // Declared before the session, so it is destroyed after the session whose store lies in it.
    TestSupport::TempDir folder;
    TestSupport::GameSession session{"data-real", Step, folder / "game.sqlite"};
    ASSERT_TRUE(session.IsReady());
    ASSERT_TRUE(session.RunUntil([] { return TestSupport::GameSession::IsLobbyUp(); }, 5.0f));
    session.RunSeconds(0.8f); // the bars have slid in

    const auto lobby = folder / "lobby.png";
    // Only this first draw may skip the test; once it has worked, a failure of the later draws is
    // a real failure and is asserted.
    if (Engine::RunOffscreenFrames(session.World(), 1, lobby) != 0)
        GTEST_SKIP() << "no offscreen OpenGL here";
    const int ground = Brightness(ColourAt(lobby, 0.5f, 0.25f));
    EXPECT_LT(Brightness(ColourAt(lobby, 0.5f, 0.01f)), ground) << "the lobby's top bar shades the stage";
    Keep(lobby);

    auto* settings = Controller<Brindle::SettingsController>();
    ASSERT_NE(settings, nullptr);
    TestSupport::GameSession::Lobby()->SettingsHandler(); // the lobby's gear button
    session.RunSeconds(0.8f);
    const auto settingsShot = folder / "settings.png";
    ASSERT_EQ(Engine::RunOffscreenFrames(session.World(), 1, settingsShot), 0);
    // The same point is compared in both pictures, so only what was drawn over it should count.
    // Brightness sums three channels, 0 to 765, so a margin of 30 means about 10 per channel.
    EXPECT_LT(Brightness(ColourAt(settingsShot, 0.02f, 0.98f)), Brightness(ColourAt(lobby, 0.02f, 0.98f)) - 30)
        << "the settings dim the whole stage";
    Keep(settingsShot);
    settings->CloseHandler();

    ASSERT_NE(TutorialManager::Instance(), nullptr);
    EXPECT_FALSE(TutorialManager::Instance()->HasShown()) << "the tutorial waits for play";
    ASSERT_TRUE(session.TapToPlay());
    EXPECT_TRUE(TutorialManager::Instance()->HasShown()) << "the lobby's first touch starts it";
    session.RunSeconds(1.0f);
    auto* pause = Controller<Brindle::PauseController>();
    ASSERT_NE(pause, nullptr);
    // The request is followed by one frame before the controller is asked whether it is paused.
    Engine::Application::RequestPause();
    session.StepFrame();
    ASSERT_TRUE(pause->IsPaused());
    const auto paused = folder / "pause-panel.png";
    ASSERT_EQ(Engine::RunOffscreenFrames(session.World(), 1, paused), 0);
    // Both points come from the same picture, one inside the panel and one near the top edge.
    EXPECT_LT(Brightness(ColourAt(paused, 0.5f, 0.38f)), Brightness(ColourAt(paused, 0.5f, 0.05f)))
        << "the panel darkens the middle most";
    Keep(paused);
    pause->Hide();
}

} // namespace
