/*
 * Fills the pools from presets in two ways: through a loader system stepped by hand with Execute,
 * and through a component stepped by the world's frames. The timing tests hook a loader with
 * Record before loading starts, since a later hook would miss the start announcements, and then
 * compare the collected calls and progress fractions. What was loaded is read back from KilnPool,
 * the registry both loaders fill.
 */
#include "../KilnTestWorld.h"

#include "framework/pools/KilnPool.h"
#include "framework/pools/KilnPoolLoader.h"
#include "framework/pools/KilnPoolLoaderSystem.h"
#include "framework/pools/KilnPoolPreset.h"
#include "platform/core/GameObject.h"
#include "platform/scene/Resources.h"

#include <string>
#include <vector>

using namespace Kiln::Pools;
using Engine::GameObject;

namespace {

class KilnPoolLoaderTest : public KilnTest::KilnWorld {
protected:
    // Fits both loader types because it relies on the event and callback members they share.
    // Handlers added to the events stay for later runs, while those given to OnStart and
    // OnComplete serve one run. The completion callback logs IsStarted() because the system and
    // the component differ at that moment.
    template <typename TLoader>
    void Record(TLoader& aLoader)
    {
        aLoader.EventStart.Add([this](TLoader&) { calls.push_back("start"); });
        aLoader.EventProcess.Add([this](TLoader&, float aProgress) { progress.push_back(aProgress); });
        aLoader.EventComplete.Add([this](TLoader&) { calls.push_back("complete"); });
        aLoader.OnStart([this](TLoader&) { calls.push_back("start once"); });
        aLoader.OnComplete([this](TLoader& aSelf) { calls.push_back(aSelf.IsStarted() ? "complete once, started" : "complete once, idle"); });
    }

    std::vector<std::string> calls;
    std::vector<float> progress;
};

} // namespace

TEST_F(KilnPoolLoaderTest, TheSystemLoadsTwelveItemsFiveAtATimeInThreeSteps)
{
    KilnPoolLoaderSystem system;
    system.AddPreset("Pools/Seven").AddPreset("Pools/Empty").AddPreset("Pools/Five");
    Record(system);
    system.StartLoading();
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "start once"})) << "the system starts at once";
    EXPECT_TRUE(KilnPool::GetPoolNames().empty());

    // Twelve items at five a step give 5, 10 and 12 loaded, so the third step brings the last two.
    // The second step crosses from one preset into the next.
    system.Execute();
    EXPECT_EQ(KilnPool::GetPoolNames().size(), 5u);
    system.Execute();
    system.Execute();
    EXPECT_EQ(progress, (std::vector<float>{5.0f / 12.0f, 10.0f / 12.0f, 1.0f}));
    EXPECT_EQ(calls.back(), "complete once, idle") << "the system is idle before it announces completion";
    const std::vector<std::string> names = KilnPool::GetPoolNames();
    // Has to be fatal: the next checks index the list at 6 and 7.
    ASSERT_EQ(names.size(), 12u);
    EXPECT_EQ(names[6], "Crate");
    EXPECT_EQ(names[7], "Barrel") << "the empty preset between them is passed over";
    EXPECT_NE(GameObject::Find("Pools/Barrel"), nullptr) << "pools are placed under the loader's \"Pools\" object";

    system.Execute();
    EXPECT_EQ(progress.size(), 3u) << "an idle system does nothing";
}

TEST_F(KilnPoolLoaderTest, TheSystemRefusesBadStarts)
{
    KilnPoolLoaderSystem system;
    system.AddPreset("Pools/Missing");
    EXPECT_TRUE(log.Contains(Engine::LogChannel::Error, "Can't load `Pools/Missing` pool asset!"));
    EXPECT_TRUE(system.pools.empty());
    system.StartLoading();
    EXPECT_TRUE(log.Contains(Engine::LogChannel::Error, "Nothig for loading!"));
    EXPECT_FALSE(system.IsStarted());

    // The failed preset left nothing behind, so the same system can still take a good one and
    // start. The second start meets a run in progress and gets a warning.
    system.AddPreset("Pools/Five").StartLoading();
    system.StartLoading();
    EXPECT_TRUE(log.Contains(Engine::LogChannel::Warning, "Already started!"));
}

TEST_F(KilnPoolLoaderTest, TheComponentStartsAFrameLaterStepsOncePerFrameAndCanLoadAgain)
{
    auto& loader = GameObject::Create("Loader").AddComponent<KilnPoolLoader>();
    loader.pools = {Engine::Resources::Load<KilnPoolPreset>("Pools/Seven"), Engine::Resources::Load<KilnPoolPreset>("Pools/Five")};
    Record(loader);
    loader.StartLoading();
    EXPECT_TRUE(calls.empty());
    StepFrames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "start once"}));
    EXPECT_EQ(progress, (std::vector<float>{5.0f / 12.0f})) << "the first step follows the start in the same frame";
    StepFrames(2);
    EXPECT_EQ(progress, (std::vector<float>{5.0f / 12.0f, 10.0f / 12.0f, 1.0f}));
    EXPECT_EQ(calls.back(), "complete once, started") << "the component marks itself idle after its announcements";
    EXPECT_FALSE(loader.IsStarted());

    calls.clear();
    loader.StartLoading();
    // Start and first step share a frame, so three frames finish the load and the fourth is spare.
    // Loading again adds twelve more pools under the same names, hence 24.
    StepFrames(4);
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "complete"})) << "one-shot callbacks are gone";
    EXPECT_EQ(KilnPool::GetPoolNames().size(), 24u);
}

TEST_F(KilnPoolLoaderTest, TheComponentAssertsWithoutPresetsAndLoadsOnStartWhenAsked)
{
    auto& idle = GameObject::Create("Idle").AddComponent<KilnPoolLoader>();
    idle.StartLoading();
    EXPECT_TRUE(log.Contains(Engine::LogChannel::Error, "Nothing for pooling!"));

    GameObject& holder = GameObject::Create("Auto");
    // The holder is inactive while the presets and the flag are set, so the component's start runs
    // after both are in place.
    holder.SetActive(false);
    auto& loader = holder.AddComponent<KilnPoolLoader>();
    loader.pools = {Engine::Resources::Load<KilnPoolPreset>("Pools/Props")};
    loader.loadOnStart = true;
    holder.SetActive(true);
    StepUntil([&] { return KilnPool::GetContainer("Barrel") != nullptr; }, 5);
    EXPECT_EQ(KilnPool::GetPoolNames(), (std::vector<std::string>{"Crate", "Barrel"}));
}
