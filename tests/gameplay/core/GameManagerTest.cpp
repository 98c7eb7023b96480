/*
 * Runs GameManager in a live World and follows two results: the save flag raised when money
 * changes, and the amount that reaches PlayerPrefs once CacheCore saves its registered managers.
 * Both of those are static, so the fixture closes or clears them around each test. The World and
 * the log capture are members, new for each test.
 */
#include "contracts/CacheCore.h"
#include "gameplay/core/GameManager.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/log/LogConsole.h"
#include "platform/services/EngineServices.h"
#include "platform/store/PlayerPrefs.h"

#include <gtest/gtest.h>

#include <optional>

using namespace Engine;

namespace {

class GameManagerTest : public testing::Test {
protected:
    void SetUp() override
    {
        PlayerPrefs::Close();
        world.Service<EngineServices>();
    }
    void TearDown() override
    {
        CacheCore::Clear();
        PlayerPrefs::Close();
    }
    World world;
    ScopedLogCapture log;
};

} // namespace

TEST_F(GameManagerTest, WritingTheSameMoneyMarksNothingAndANewValueMarksItForSaving)
{
    auto& manager = GameObject::Create("GameManager").AddComponent<GameManager>();
    EXPECT_TRUE(log.Contains(LogChannel::Error, "no object named \"Stage\"")) << "no stage: nothing to save";
    EXPECT_TRUE(CacheCore::SavableManagers().empty());
    EXPECT_EQ(GameManager::Instance(), &manager);
    // Without a stage no starting money was loaded, so the manager still holds 0 and writing 0 is
    // no change.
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
    // The duplicate goes only when the world steps; its handle then tests false, while a raw
    // pointer would dangle.
    world.Step(0.02f);
    EXPECT_FALSE(handle) << "a second manager destroys its own object";
    EXPECT_EQ(GameManager::Instance(), &manager);
}

TEST_F(GameManagerTest, WakingOverAStageLoadsTheSavedMoneyOrStartsANewPlayerWithAHundred)
{
    struct Case {
        const char* name;
        std::optional<int> storedMoney;
        int money;
    };
    for (const Case& c : {Case{"a new installation", std::nullopt, 100}, Case{"a saved game", 250, 250}}) {
        SCOPED_TRACE(c.name);
        PlayerPrefs::Close();
        // The preferences must be in place before the manager is added: AddComponent wakes it, and
        // the amount is checked straight after.
        PlayerPrefs::SetString("applicationVersions", Application::version());
        if (c.storedMoney)
            PlayerPrefs::SetInt("money", *c.storedMoney);
        GameObject& stage = GameObject::Create("Stage");
        auto& manager = GameObject::Create("GameManager", stage.transform()).AddComponent<GameManager>();

        EXPECT_EQ(manager.Money(), c.money);
        EXPECT_EQ(PlayerPrefs::HasKey("money"), c.storedMoney.has_value()) << "money is written by the autosave only";
        ASSERT_EQ(CacheCore::SavableManagers().size(), 2u) << "the save manager and the player's spot joined the autosave";
        // For a new installation the 100 exists only in memory until this call; the fallback of -1
        // would show that nothing was written.
        CacheCore::SaveAllObjects();
        EXPECT_EQ(PlayerPrefs::GetInt("money", -1), c.money);

        GameObject::Destroy(&stage);
        world.Step(0.02f);
        EXPECT_TRUE(CacheCore::SavableManagers().empty()) << "the save manager goes with the game manager";
        CacheCore::Clear();
    }
    EXPECT_FALSE(log.Contains(LogChannel::Error, ""));
}
