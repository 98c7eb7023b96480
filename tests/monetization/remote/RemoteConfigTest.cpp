/*
 * Checks where a remote value comes from: the entry's default, a JSON file in the test folder that
 * is delivered some frames after creation, or a debug key. Plain values and A/B decisions rank
 * these sources differently, which is why both kinds are covered. A test that needs a remote file
 * writes it before creating the RemoteConfig and steps frames before reading delivered values. Log
 * lines and the captured error channel show which path was taken.
 */
#include "monetization/MonetizationTestWorld.h"

#include "monetization/remote/Decision.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/SceneManager.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using namespace Brindle;

class RemoteConfigTest : public MonetizationTest::MonetizationWorld {
protected:
    /// The real entries and defaults, as the bootstrap scene has them.
    RemoteConfig& CreateRemoteConfig()
    {
        const Engine::GameObject* original = Engine::Resources::LoadTemplate("Brindle/RemoteConfig");
        EXPECT_NE(original, nullptr);
        Engine::GameObject& object = Engine::Instantiate(*original);
        return *object.GetComponent<RemoteConfig>();
    }

    void WriteRemoteFile(const std::string& aText) const
    {
        // The temporary stream closes at the end of this statement, so the text is in the file
        // before the caller goes on.
        std::ofstream(folder / "remote-config.json") << aText;
    }

    /// An A/B entry "InterDebrief" with decisions "a" and "b" and default aDefault.
    RemoteConfig& CreateAbTest(const std::string& aDefault)
    {
        Engine::GameObject& object = Engine::GameObject::Create("Remote");
        auto& remote = object.AddComponent<RemoteConfig>();
        auto& first = Engine::GameObject::Create("A", object.transform()).AddComponent<DecisionA>();
        auto& second = Engine::GameObject::Create("B", object.transform()).AddComponent<DecisionB>();
        // The entry holds plain pointers to components on child objects, so the decisions exist as
        // long as the object tree does.
        remote.configs.push_back({Kind::ABTest, "InterDebrief", aDefault, "", false, false, {{"a", &first}, {"b", &second}}});
        decisionA = &first;
        decisionB = &second;
        return remote;
    }

    // Set by CreateAbTest and null before it, to compare with what GetDecision returns.
    Decision* decisionA = nullptr;
    Decision* decisionB = nullptr;
};

TEST_F(RemoteConfigTest, WithoutARemoteFileTheDefaultsStand)
{
    CreateRemoteConfig();
    StepFrames(3);
    EXPECT_EQ(RemoteConfig::GetConfig(ConfigId::InterDebrief), "before");
    EXPECT_EQ(RemoteConfig::GetConfigAsInt(ConfigId::InterFromLvl), 2);
    EXPECT_EQ(RemoteConfig::GetConfig(ConfigId::InterTutor), "0390");
    // The array is both input and output: its length says how many parts are expected and its
    // values stay where none is read. The 20 differs from the stored 25, so a skipped read would
    // show.
    std::vector<int> setup{1, 20};
    RemoteConfig::GetConfigAsInt(ConfigId::InterSetup, '/', setup);
    EXPECT_EQ(setup, (std::vector<int>{1, 25}));
}

TEST_F(RemoteConfigTest, ARemoteFileIsDeliveredOnTheNextFrameAndWins)
{
    WriteRemoteFile(R"({"InterSetup": "0/15", "InterFromLvl": 4, "Unrelated": true})");
    RemoteConfig& remote = CreateRemoteConfig();
    int updates = 0;
    remote.EventConfigUpdate.Add([&] { ++updates; });
    int callbacks = 0;
    RemoteConfig::OnConfigUpdate([&] { ++callbacks; });
    EXPECT_EQ(RemoteConfig::GetConfigAsInt(ConfigId::InterFromLvl), 2) << "not delivered yet";
    StepFrames(3);
    // Three frames were stepped but one delivery is announced, so the event does not repeat each
    // frame.
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(RemoteConfig::GetConfigAsInt(ConfigId::InterFromLvl), 4);
    EXPECT_EQ(RemoteConfig::GetConfig(ConfigId::InterDebrief), "before") << "names the file lacks keep their default";
    std::vector<int> setup{1, 20};
    RemoteConfig::GetConfigAsInt(ConfigId::InterSetup, '/', setup);
    EXPECT_EQ(setup, (std::vector<int>{0, 15}));
    EXPECT_GE(FindLine("JSON: {"), 0);
}

TEST_F(RemoteConfigTest, ADamagedRemoteFileIsReportedWithItsPathAndTheDefaultsStand)
{
    // An object cut off before its closing brace, an array at the top level, and an entry whose
    // value is itself an object.
    const char* files[] = {R"({"InterFromLvl": 4)", R"(["InterFromLvl", 4])", R"({"InterFromLvl": {"nested": 1}})"};
    for (const char* text : files) {
        WriteRemoteFile(text);
        Engine::GameObject& object = CreateRemoteConfig().gameObject();
        StepFrames(3);
        EXPECT_TRUE(_quiet.Contains(Engine::LogChannel::Error, (folder / "remote-config.json").string())) << text;
        EXPECT_EQ(RemoteConfig::GetConfigAsInt(ConfigId::InterFromLvl), 2) << text;
        EXPECT_FALSE(Engine::RemoteConfigSource::IsRemoteConfigsReady());
        // Removes this round's RemoteConfig before the next one is created.
        Engine::GameObject::DestroyImmediate(&object);
        // Without this, the error from an earlier file would satisfy the check for the next one.
        _quiet.Clear();
    }
}

TEST_F(RemoteConfigTest, MultiPartValuesFillOnlyMatchingArraysAndOnlyNumbersParse)
{
    struct Case {
        const char* value;
        std::vector<int> expected;
        bool isWarned;
    };
    // A wrong number of parts leaves the whole array alone and warns, as "3" and "1/2/3" do. With
    // the right number each part is taken by itself: "2/x" writes the 2, keeps the 20 and gives no
    // warning.
    const Case cases[] = {{"0/15", {0, 15}, false}, {"3", {1, 20}, true}, {"2/x", {2, 20}, false}, {"1/2/3", {1, 20}, true}};
    CreateRemoteConfig();
    for (const Case& testCase : cases) {
        RemoteConfig::SetDebugKey(ConfigId::InterSetup, testCase.value);
        std::vector<int> setup{1, 20};
        _quiet.Clear();
        RemoteConfig::GetConfigAsInt(ConfigId::InterSetup, '/', setup);
        EXPECT_EQ(setup, testCase.expected) << testCase.value;
        EXPECT_EQ(FindLine("Length of config values is not equals to server version!") >= 0, testCase.isWarned) << testCase.value;
    }
    RemoteConfig::SetDebugKey(ConfigId::InterFromLvl, "abc");
    // -1 is the result for text that is no number, so it cannot be told apart from a stored -1.
    EXPECT_EQ(RemoteConfig::GetConfigAsInt(ConfigId::InterFromLvl), -1);
}

TEST_F(RemoteConfigTest, ADebugKeyIsIgnoredForValuesOnceDeliveredButWinsForDecisions)
{
    // The file says "b" and the default is "a", so the first decision below can only come from the
    // file.
    WriteRemoteFile(R"({"InterDebrief": "b", "InterFromLvl": "7"})");
    CreateAbTest("a");
    StepFrames(2);
    ASSERT_TRUE(Engine::RemoteConfigSource::IsRemoteConfigsReady());
    EXPECT_EQ(RemoteConfig::GetDecision(ConfigId::InterDebrief), decisionB) << "the service's key";
    RemoteConfig::SetDebugKey(ConfigId::InterDebrief, "a");
    EXPECT_EQ(RemoteConfig::GetKey(ConfigId::InterDebrief), "a");
    EXPECT_EQ(RemoteConfig::GetDecision(ConfigId::InterDebrief), decisionA);
    EXPECT_GE(FindLine("Select decision `a` by debug key."), 0);
    // The debug key "a" is still set here, and the decision just followed it; the plain value
    // comes from the file all the same.
    EXPECT_EQ(RemoteConfig::GetConfig(ConfigId::InterDebrief), "b") << "values ignore debug keys once delivered";
    EXPECT_EQ(RemoteConfig::GetKeys(ConfigId::InterDebrief), (std::vector<std::string>{"a", "b"}));
}

TEST_F(RemoteConfigTest, AnUnknownDecisionFallsBackToTheDefaultsOneOrNothing)
{
    CreateAbTest("b");
    RemoteConfig::SetDebugKey(ConfigId::InterDebrief, "zzz");
    // "zzz" names no decision, so the lookup is repeated with the entry's default, "b".
    EXPECT_EQ(RemoteConfig::GetDecision(ConfigId::InterDebrief), decisionB);
    EXPECT_GE(FindLine("Can't find `zzz` decision! Try to select default decision."), 0);

    // The debug key is still "zzz", so now both the key and the default miss and nothing is left
    // to select.
    RemoteConfig::Current()->configs[0].defaultValue = "missing";
    EXPECT_EQ(RemoteConfig::GetDecision(ConfigId::InterDebrief), nullptr);
    EXPECT_EQ(RemoteConfig::GetDecision(ConfigId::InterSetup), nullptr) << "not an entry";
    EXPECT_GE(FindLine("Can't find `InterSetup` test! (-1)"), 0);
}

} // namespace
