// The tutorial as a new player first sees it, drawn offscreen: the marker over the first
// purchase and the arrow at the player's feet pointing there. With HARVESTLINE_SCREENSHOT_DIR
// set the picture is kept there as tutorial.png (docs/screenshots.sh does so).

#include "app/GameSession.h"

#include "platform/camera/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/window/WindowedLoop.h"
#include "support/TempDir.h"
#include "tutorial/TutorialManager.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wshadow"
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

constexpr float Step = 1.0f / 60.0f;

/// Pixels of the marker's and the arrow's colours within aRadius pixels of aCentre.
int CountNear(const unsigned char* aPixels, int aWidth, int aHeight, Engine::Vector3 aCentre, int aRadius,
              bool (*aIsColour)(const unsigned char*))
{
    int count = 0;
    const int cx = static_cast<int>(aCentre.x);
    const int cy = aHeight - 1 - static_cast<int>(aCentre.y); // PNG rows from the top
    for (int y = cy - aRadius; y <= cy + aRadius; ++y)
        for (int x = cx - aRadius; x <= cx + aRadius; ++x)
            if (x >= 0 && y >= 0 && x < aWidth && y < aHeight)
                count += aIsColour(aPixels + (static_cast<size_t>(y) * aWidth + x) * 4) ? 1 : 0;
    return count;
}

bool IsMarkerOrange(const unsigned char* aRgba) { return aRgba[0] > 200 && aRgba[1] > 70 && aRgba[1] < 150 && aRgba[2] < 110; }
bool IsArrowYellow(const unsigned char* aRgba) { return aRgba[0] > 200 && aRgba[1] > 160 && aRgba[2] < 90; }

TEST(TutorialScreenshotTest, TheMarkerStandsOverTheFirstPurchaseAndTheArrowPointsThere)
{
    TestSupport::TempDir folder;
    TestSupport::GameSession session{"data-real", Step, folder / "game.sqlite"};
    ASSERT_TRUE(session.IsReady());
    ASSERT_TRUE(session.RunUntil([] { return TutorialManager::Instance() != nullptr; }, 5.0f));
    session.RunSeconds(1.0f);
    TutorialManager::Instance()->ShowTutorial();
    session.RunSeconds(5.5f); // the camera swing over and back

    const auto shot = folder / "tutorial.png";
    if (Engine::RunOffscreenFrames(session.World(), 1, shot) != 0)
        GTEST_SKIP() << "no offscreen OpenGL here";
    int width = 0;
    int height = 0;
    int channels = 0;
    unsigned char* pixels = stbi_load(shot.string().c_str(), &width, &height, &channels, 4);
    ASSERT_NE(pixels, nullptr);
    const Engine::Camera* camera = Engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    const Engine::Transform* target = TutorialManager::Instance()->CurrentTarget();
    ASSERT_NE(target, nullptr);
    const Engine::Vector3 markerTop = camera->WorldToScreenPoint(target->position() + Engine::Vector3{0.0f, 3.0f, 0.0f});
    const Engine::Transform* arrow = Engine::GameObject::Find("Stage/Player/Arrow") != nullptr
                                         ? &Engine::GameObject::Find("Stage/Player/Arrow")->transform()
                                         : nullptr;
    ASSERT_NE(arrow, nullptr);
    const Engine::Vector3 arrowHead = camera->WorldToScreenPoint(arrow->TransformPoint({0.0f, 0.06f, 1.5f}));
    EXPECT_GT(CountNear(pixels, width, height, markerTop, 40, IsMarkerOrange), 30) << "the marker floats over its target";
    EXPECT_GT(CountNear(pixels, width, height, arrowHead, 30, IsArrowYellow), 20) << "the arrow lies at the player's feet";
    stbi_image_free(pixels);

    if (const char* keep = std::getenv("HARVESTLINE_SCREENSHOT_DIR"); keep != nullptr && *keep != '\0')
        std::filesystem::copy_file(shot, std::filesystem::path(keep) / "tutorial.png",
                                   std::filesystem::copy_options::overwrite_existing);
}

} // namespace
