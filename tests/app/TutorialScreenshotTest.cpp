// The tutorial as a new player first sees it, drawn offscreen: the marker over the first
// purchase and the arrow at the player's feet pointing there. With HARVESTLINE_SCREENSHOT_DIR
// set the picture is kept there as tutorial.png (docs/screenshots.sh does so).

#include "app/GameSession.h"

#include "platform/camera/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "app/OffscreenShot.h"
#include "support/TempDir.h"
#include "tutorial/TutorialManager.h"

#include <gtest/gtest.h>

namespace {

constexpr float Step = 1.0f / 60.0f;

/// Pixels of aIsColour within aRadius pixels of the screen point aCentre.
int CountNear(const TestSupport::OffscreenShot& aShot, Engine::Vector3 aCentre, int aRadius, bool (*aIsColour)(const unsigned char*))
{
    int count = 0;
    const int cx = static_cast<int>(aCentre.x);
    const int cy = static_cast<int>(aCentre.y);
    for (int y = cy - aRadius; y <= cy + aRadius; ++y)
        for (int x = cx - aRadius; x <= cx + aRadius; ++x)
            if (const unsigned char* pixel = aShot.At(x, y); pixel != nullptr && aIsColour(pixel))
                ++count;
    return count;
}

bool IsMarkerOrange(const unsigned char* aRgba) { return aRgba[0] > 200 && aRgba[1] > 70 && aRgba[1] < 150 && aRgba[2] < 110; }
bool IsArrowYellow(const unsigned char* aRgba) { return aRgba[0] > 200 && aRgba[1] > 160 && aRgba[2] < 90; }

TEST(TutorialScreenshotTest, TheMarkerStandsOverTheFirstPurchaseAndTheArrowPointsThere)
{
    TestSupport::TempDir folder;
    TestSupport::GameSession session{"data-real", Step, folder / "game.sqlite"};
    ASSERT_TRUE(session.IsReady());
    ASSERT_TRUE(session.RunUntil([] { return TestSupport::GameSession::IsLobbyUp(); }, 5.0f));
    ASSERT_TRUE(session.TapToPlay()) << "the lobby's first touch starts play and the tutorial";
    ASSERT_TRUE(TutorialManager::Instance() != nullptr && TutorialManager::Instance()->HasShown());
    session.RunSeconds(5.5f); // the camera swing over and back

    const auto shot = TestSupport::OffscreenShot::Draw(session.World(), folder / "tutorial.png");
    if (!shot)
        GTEST_SKIP() << "no offscreen OpenGL here";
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
    EXPECT_GT(CountNear(*shot, markerTop, 40, IsMarkerOrange), 30) << "the marker floats over its target";
    EXPECT_GT(CountNear(*shot, arrowHead, 30, IsArrowYellow), 20) << "the arrow lies at the player's feet";
    shot->KeepForDocs("tutorial.png");
}

} // namespace
