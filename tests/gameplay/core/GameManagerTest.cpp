#include "gameplay/core/CacheCore.h"
#include "gameplay/core/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

class GameManagerTest : public testing::Test {
protected:
    void TearDown() override { CacheCore::Clear(); }
    World world;
};

} // namespace

TEST_F(GameManagerTest, WritingTheSameMoneyMarksNothingAndANewValueMarksItForSaving)
{
    auto& manager = GameObject::Create("GameManager").AddComponent<GameManager>();
    EXPECT_EQ(GameManager::Instance(), &manager);
    manager.SetMoney(0);
    EXPECT_FALSE(manager.NeedSaveObject());
    manager.SetMoney(100);
    EXPECT_TRUE(manager.NeedSaveObject());
    EXPECT_EQ(manager.Money(), 100);
    manager.SetNeedSaveObject(false);
    manager.SetMoney(100);
    EXPECT_FALSE(manager.NeedSaveObject());

    GameObject& duplicate = GameObject::Create("Second");
    duplicate.AddComponent<GameManager>();
    Handle<GameObject> handle(&duplicate);
    world.Step(0.02f);
    EXPECT_FALSE(handle) << "a second manager destroys its own object";
    EXPECT_EQ(GameManager::Instance(), &manager);
}
