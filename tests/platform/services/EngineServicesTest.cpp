/*
 * Runs a world with the engine services attached and checks what each frame does for them: it
 * moves a tween forward and commits changed preferences.
 */
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/services/EngineServices.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/tween/Tween.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using namespace Engine;

TEST(EngineServicesTest, TweensAdvanceOnGameTimeAndTheStoreCommitsAtTheEndOfAChangedFrame)
{
    TestSupport::TempDir folder;
    World world;
    // Asked for only so that the service exists before the first frame; the returned reference is
    // not needed.
    world.Service<EngineServices>();
    ASSERT_TRUE(PlayerPrefs::Open(folder / "store.sqlite"));

    GameObject& object = GameObject::Create("Mover");
    Transform* transform = &object.transform();
    Tween::To([transform] { return transform->localPosition(); }, [transform](Vector3 aValue) { transform->SetLocalPosition(aValue); },
              Vector3(10, 0, 0), 1.0f)
        .SetEase(Ease::Linear)
        .SetLink(&object);
    // Five frames of 0.1 s are half of the one second tween, and linear easing puts x at 5 of 10.
    world.RunFrames(5, 0.1f);
    EXPECT_NEAR(transform->localPosition().x, 5.0f, 1e-4f);

    PlayerPrefs::SetInt("money", 100);
    EXPECT_TRUE(PlayerPrefs::Main().HasPendingChanges());
    world.Step(0.1f);
    EXPECT_FALSE(PlayerPrefs::Main().HasPendingChanges()) << "committed at the end of the frame";
    // Reopening makes the value come from the file. The pending check came first, so the frame is
    // shown to have committed it, not the close.
    PlayerPrefs::Close();
    ASSERT_TRUE(PlayerPrefs::Open(folder / "store.sqlite"));
    EXPECT_EQ(PlayerPrefs::GetInt("money"), 100);
    PlayerPrefs::Close();
}
