/*
 * Checks the static registry that runs the game's loop objects, and the installer that fills and
 * drives it. An object registers itself through AddCached and is then listed under each loop
 * interface it implements, and a pass over a list calls its members. The registry outlives a
 * single test, so the fixture empties it around each one.
 */
#include "contracts/CacheCore.h"
#include "gameplay/core/CacheCoreInstaller.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

// Counts its calls in two kinds of pass. With spawnOnRun set, its next Run registers that object
// in the middle of the pass, and the pointer is then cleared so that this happens once.
class LoopObject : public Behaviour, public IUpdateRun, public IFixedRun {
public:
    void AddCached() override { CacheCore::AddCached(this); }
    void RemoveCached() override { CacheCore::RemoveCached(this); }
    void Run() override
    {
        ++runs;
        if (spawnOnRun != nullptr) {
            CacheCore::AddCached(spawnOnRun);
            spawnOnRun = nullptr;
        }
    }
    void FixedRun() override { ++fixedRuns; }
    int runs = 0;
    int fixedRuns = 0;
    ICached* spawnOnRun = nullptr;
};

class Saver : public Behaviour, public ICached, public ISavableManager {
public:
    void AddCached() override { CacheCore::AddCached(this); }
    void RemoveCached() override { CacheCore::RemoveCached(this); }
    void LoadMainData() override {}
    // Keeps the frame number and not just a count, so a test can check when each save came.
    void SaveMainData() override { savedAtFrame.push_back(Time::frameCount()); }
    std::vector<int64_t> savedAtFrame;
};

class CacheCoreTest : public testing::Test {
protected:
    void SetUp() override { CacheCore::Clear(); }
    // TearDown runs before the member world is destroyed, so the registry lets go of its pointers
    // while the objects still exist.
    void TearDown() override { CacheCore::Clear(); }
    World world;
};

} // namespace

TEST_F(CacheCoreTest, AnObjectOfSeveralInterfacesIsListedOnceAndRunInEach)
{
    auto& object = GameObject::Create("A").AddComponent<LoopObject>();
    object.AddCached();
    // Registering twice must not list the object twice, or it would run twice in a pass. Removing
    // it twice below must do no harm either.
    object.AddCached();
    EXPECT_EQ(CacheCore::Cacheds().size(), 1u);
    EXPECT_EQ(CacheCore::UpdateRuns().size(), 1u);
    EXPECT_EQ(CacheCore::FixedRuns().size(), 1u);
    EXPECT_TRUE(CacheCore::LateRuns().empty());
    CacheCore::Run();
    CacheCore::FixedRun();
    EXPECT_EQ(object.runs, 1);
    EXPECT_EQ(object.fixedRuns, 1);

    object.RemoveCached();
    object.RemoveCached();
    EXPECT_TRUE(CacheCore::Cacheds().empty());
    EXPECT_TRUE(CacheCore::FixedRuns().empty());
}

TEST_F(CacheCoreTest, AnObjectRegisteredDuringAPassRunsInThatPass)
{
    auto& first = GameObject::Create("A").AddComponent<LoopObject>();
    auto& second = GameObject::Create("B").AddComponent<LoopObject>();
    first.spawnOnRun = &second;
    first.AddCached();
    // The list grows while it is being run, and the pass must still reach the new entry at its
    // end.
    CacheCore::Run();
    EXPECT_EQ(second.runs, 1);
}

TEST_F(CacheCoreTest, InstallerRegistersActiveStageObjectsAndAutosavesOnTheSixtiethHalfSecondFrame)
{
    GameObject& stage = GameObject::Create("Stage");
    auto& bed = GameObject::Create("Bed", stage.transform()).AddComponent<LoopObject>();
    GameObject& hidden = GameObject::Create("Hidden", stage.transform());
    auto& hiddenBed = hidden.AddComponent<LoopObject>();
    hidden.SetActive(false);
    auto& saver = GameObject::Create("Saver").AddComponent<Saver>();
    // The saver stands outside Stage, so it registers itself. It has no Run and so does not add to
    // UpdateRuns.
    saver.AddCached();

    GameObject::Create("Loop").AddComponent<CacheCoreInstaller>();
    EXPECT_EQ(CacheCore::UpdateRuns().size(), 1u) << "inactive children of Stage are not registered";

    // 59 steps of 0.5 make 29.5 seconds and no save; the 60th reaches 30. Halves add up without
    // rounding, so the frame is exact.
    for (int frame = 1; frame <= 59; ++frame)
        world.Step(0.5f);
    EXPECT_TRUE(saver.savedAtFrame.empty());
    world.Step(0.5f);
    EXPECT_EQ(saver.savedAtFrame, (std::vector<int64_t>{60}));
    EXPECT_EQ(bed.runs, 60);
    EXPECT_EQ(hiddenBed.runs, 0);
    for (int frame = 61; frame <= 120; ++frame)
        world.Step(0.5f);
    EXPECT_EQ(saver.savedAtFrame, (std::vector<int64_t>{60, 120})) << "the next save comes a full delay later";
}
