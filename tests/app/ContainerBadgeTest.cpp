// The badges over the real stage's trays and counters, which show the item each one wants:
// a world widget's UI units need the template's world scale, or a badge is some hundred
// units across. Such a badge crossing the camera's plane is not drawn at all, and one
// growing in a machine's unlock bounce covered much of the screen in white for a few frames.

#include "app/GameSession.h"

#include "gameplay/items/UI_ContainerItemType.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/UISprite.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Engine;

namespace {

std::string PathOf(const Transform& aTransform)
{
    std::string path = aTransform.gameObject().name();
    for (const Transform* parent = aTransform.parent(); parent != nullptr; parent = parent->parent())
        path = parent->gameObject().name() + "/" + path;
    return path;
}

TEST(ContainerBadgeTest, EveryBadgeOfTheStageIsAboutATraysWidthInTheWorld)
{
    TestSupport::GameSession session("data-real", 1.0f / 60.0f);
    ASSERT_TRUE(session.IsReady());
    ASSERT_TRUE(session.RunUntil([] { return GameObject::Find("Stage") != nullptr; }, 5.0f));
    std::vector<UI_ContainerItemType*> badges;
    GameObject::Find("Stage")->GetComponentsInChildren(badges, true); // bought or not
    ASSERT_FALSE(badges.empty());
    for (const UI_ContainerItemType* badge : badges) {
        std::vector<UISprite*> sprites;
        badge->GetComponentsInChildren(sprites, true);
        ASSERT_FALSE(sprites.empty()) << PathOf(badge->transform());
        for (const UISprite* sprite : sprites) {
            Vector3 corners[4];
            sprite->GetWorldCorners(corners);
            const float width = (corners[3] - corners[0]).magnitude();
            EXPECT_GT(width, 0.3f) << PathOf(sprite->transform());
            EXPECT_LT(width, 2.5f) << PathOf(sprite->transform());
        }
    }
}

} // namespace
