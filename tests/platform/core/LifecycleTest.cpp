/*
 * Pins down when the engine calls each behaviour hook. Recorder appends its label and the hook's
 * name to the shared gEvents, and the tests drive a World with Step and compare that list with an
 * exact sequence. A frame runs fixed steps first, then Start, Update and LateUpdate, and pending
 * destruction comes last. Step lengths matter: a fixed step is due for each 0.02 s accumulated, so
 * a first frame of 0.01 s brings none.
 */
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Engine;

namespace {

// Shared by the recording behaviours and cleared in SetUp, since it outlives a single test; tests
// also clear it midway to look at one phase at a time.
std::vector<std::string> gEvents;

class Recorder : public Behaviour {
public:
    explicit Recorder(std::string aLabel) : _label(std::move(aLabel)) {}
    void Awake() override { Record("Awake"); }
    void OnEnable() override { Record("OnEnable"); }
    void Start() override { Record("Start"); }
    void Update() override { Record("Update"); }
    void FixedUpdate() override { Record("FixedUpdate"); }
    void LateUpdate() override { Record("LateUpdate"); }
    void OnDisable() override { Record("OnDisable"); }
    void OnDestroy() override { Record("OnDestroy"); }

private:
    void Record(const char* aHook) { gEvents.push_back(_label + "." + aHook); }
    std::string _label;
};

class LifecycleTest : public testing::Test {
protected:
    void SetUp() override { gEvents.clear(); }
    World world;
};

using Events = std::vector<std::string>;

} // namespace

TEST_F(LifecycleTest, RuntimeObjectRunsHooksInFrameOrder)
{
    GameObject& object = GameObject::Create("A");
    object.AddComponent<Recorder>("a");
    EXPECT_EQ(gEvents, (Events{"a.Awake", "a.OnEnable"}));

    gEvents.clear();
    world.Step(0.02f);
    // The 0.02 s frame is long enough for a fixed step, but that phase comes before Start, and a
    // behaviour not yet started is left out of it.
    EXPECT_EQ(gEvents, (Events{"a.Start", "a.Update", "a.LateUpdate"})) << "no fixed step before Start";

    gEvents.clear();
    world.Step(0.02f);
    EXPECT_EQ(gEvents, (Events{"a.FixedUpdate", "a.Update", "a.LateUpdate"}));

    gEvents.clear();
    GameObject::Destroy(&object);
    EXPECT_TRUE(gEvents.empty()) << "destruction waits for the end of the frame";
    // A zero-length frame adds no time, so no FixedUpdate is due, yet Update and LateUpdate still
    // run before the pending destruction.
    world.Step(0.0f);
    EXPECT_EQ(gEvents, (Events{"a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(LifecycleTest, ObjectsOfAStoredSceneWakeWhenItGoesLiveInHierarchyOrder)
{
    Scene& scene = world.CreateScene("Level", false);
    GameObject& root = GameObject::Create("Root", &scene);
    root.AddComponent<Recorder>("root");
    GameObject& child = GameObject::Create("Child", root.transform());
    child.AddComponent<Recorder>("child");
    GameObject& sleeper = GameObject::Create("Sleeper", root.transform());
    sleeper.AddComponent<Recorder>("sleeper");
    // Switched off before its scene goes live, so SetLive passes it by and its Awake is still owed
    // when it is activated later.
    sleeper.SetActive(false);
    GameObject::Create("Second", &scene).AddComponent<Recorder>("second");
    EXPECT_TRUE(gEvents.empty()) << "a stored scene runs nothing";
    EXPECT_FALSE(root.activeInHierarchy());

    scene.SetLive();
    // Each object gets Awake and OnEnable together before the next one is woken, parent first;
    // Start waits for the next frame.
    EXPECT_EQ(gEvents, (Events{"root.Awake", "root.OnEnable", "child.Awake", "child.OnEnable", "second.Awake",
                               "second.OnEnable"}));
    gEvents.clear();
    world.Step(0.01f);
    EXPECT_EQ(gEvents, (Events{"root.Start", "child.Start", "second.Start", "root.Update", "child.Update",
                               "second.Update", "root.LateUpdate", "child.LateUpdate", "second.LateUpdate"}));

    gEvents.clear();
    sleeper.SetActive(true);
    EXPECT_EQ(gEvents, (Events{"sleeper.Awake", "sleeper.OnEnable"})) << "Awake waits for the first activation";
}

TEST_F(LifecycleTest, DeactivationPropagatesAndReactivationSkipsAwakeAndStart)
{
    GameObject& parent = GameObject::Create("Parent");
    parent.AddComponent<Recorder>("parent");
    GameObject& child = GameObject::Create("Child", parent.transform());
    child.AddComponent<Recorder>("child");
    world.Step(0.01f);

    gEvents.clear();
    parent.SetActive(false);
    EXPECT_EQ(gEvents, (Events{"parent.OnDisable", "child.OnDisable"}));
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());

    gEvents.clear();
    // Together with the previous frame this makes up 0.02 s, so the empty list also shows that
    // FixedUpdate skips inactive objects.
    world.Step(0.01f);
    EXPECT_TRUE(gEvents.empty()) << "inactive objects get no per-frame calls";

    // The child's own flag goes off while the parent is inactive, which records nothing, and the
    // parent's return must not bring it back.
    child.SetActive(false);
    parent.SetActive(true);
    EXPECT_EQ(gEvents, (Events{"parent.OnEnable"})) << "a child switched off itself stays off";
    gEvents.clear();
    child.SetActive(true);
    world.Step(0.01f);
    EXPECT_EQ(gEvents, (Events{"child.OnEnable", "parent.Update", "child.Update", "parent.LateUpdate", "child.LateUpdate"}));
}

TEST_F(LifecycleTest, DisabledBehaviourIsAwokenButNotEnabledOrUpdated)
{
    GameObject& object = GameObject::Create("A");
    auto& recorder = object.AddComponent<Recorder>("a");
    // AddComponent has already run Awake and OnEnable, so enabling it again later gives a new
    // OnEnable but no second Awake, and Start, still owed, follows in the next frame.
    recorder.SetEnabled(false);
    gEvents.clear();
    world.Step(0.01f);
    EXPECT_TRUE(gEvents.empty());
    recorder.SetEnabled(true);
    world.Step(0.01f);
    EXPECT_EQ(gEvents, (Events{"a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

namespace {

/// Creates an object during Update and destroys itself on the second frame.
class Spawner : public Behaviour {
public:
    void Update() override
    {
        ++updates;
        if (updates == 1)
            GameObject::Create("Spawned").AddComponent<Recorder>("spawned");
        if (updates == 2)
            GameObject::Destroy(&gameObject());
    }
    int updates = 0;
};

} // namespace

TEST_F(LifecycleTest, ObjectCreatedDuringUpdateStartsOnTheNextFrame)
{
    GameObject::Create("Spawner").AddComponent<Spawner>();
    world.Step(0.01f);
    EXPECT_EQ(gEvents, (Events{"spawned.Awake", "spawned.OnEnable"})) << "no Start, Update or LateUpdate yet";
    gEvents.clear();
    // The two 0.01 s frames complete a fixed step, but FixedUpdate is absent from the list because
    // spawned had not started when that step ran.
    world.Step(0.01f);
    EXPECT_EQ(gEvents, (Events{"spawned.Start", "spawned.Update", "spawned.LateUpdate"}));
    EXPECT_EQ(GameObject::Find("Spawner"), nullptr) << "destroyed at the end of the frame";
}

TEST_F(LifecycleTest, HandlesReadAsMissingAfterDestruction)
{
    GameObject& object = GameObject::Create("A");
    auto& recorder = object.AddComponent<Recorder>("a");
    // Handles can be tested after the object is freed, whereas the references object and recorder
    // must not be used once the Step below has run.
    Handle<GameObject> objectHandle(&object);
    Handle<Recorder> componentHandle(&recorder);
    GameObject::Destroy(&object);
    EXPECT_TRUE(objectHandle) << "still there until the frame ends";
    world.Step(0.01f);
    EXPECT_FALSE(objectHandle);
    EXPECT_FALSE(componentHandle);
    GameObject& reused = GameObject::Create("B");
    EXPECT_FALSE(objectHandle) << "a reused slot does not revive an old handle";
    EXPECT_NE(Handle<GameObject>(&reused), objectHandle);
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesItsObject)
{
    GameObject& object = GameObject::Create("A");
    auto& recorder = object.AddComponent<Recorder>("a");
    gEvents.clear();
    // Destroyed before its first frame, the component still gets Start, Update and LateUpdate,
    // because removal waits for the frame's end.
    GameObject::Destroy(&recorder);
    world.Step(0.01f);
    EXPECT_EQ(gEvents, (Events{"a.Start", "a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
    EXPECT_EQ(object.GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(GameObject::Find("A"), &object);
}

namespace {

/// Looks up an object that comes later in the scene, as stage discovery does.
class Finder : public Behaviour {
public:
    void Awake() override { found = GameObject::Find("Stage/Late") != nullptr; }
    bool found = false;
};

} // namespace

TEST_F(LifecycleTest, AnAwakeSeesEveryActiveObjectOfItsSceneEvenOnesNotWokenYet)
{
    Scene& scene = world.CreateScene("Level", false);
    // Systems is created first and so wakes first, before Stage and Late. Find sees active objects
    // only, so the scene must count as active as a whole before the first Awake runs.
    auto& finder = GameObject::Create("Systems", &scene).AddComponent<Finder>();
    GameObject& stage = GameObject::Create("Stage", &scene);
    GameObject::Create("Late", stage.transform()).AddComponent<Recorder>("late");
    scene.SetLive();
    EXPECT_TRUE(finder.found);
    EXPECT_EQ(gEvents, (Events{"late.Awake", "late.OnEnable"}));
}

namespace {

/// Overrides only Update; its other frame hooks are left as they are.
class UpdateOnly : public Behaviour {
public:
    explicit UpdateOnly(std::string aLabel) : _label(std::move(aLabel)) {}
    void Start() override { gEvents.push_back(_label + ".Start"); }
    void Update() override { gEvents.push_back(_label + ".Update"); }

private:
    std::string _label;
};

} // namespace

TEST_F(LifecycleTest, EachHookRunsInRegistrationOrderOverTheBehavioursThatHaveWorkForIt)
{
    GameObject& a = GameObject::Create("A");
    a.AddComponent<UpdateOnly>("a");
    GameObject& b = GameObject::Create("B");
    b.AddComponent<Recorder>("b");
    GameObject& c = GameObject::Create("C");
    c.AddComponent<UpdateOnly>("c");
    world.Step(0.02f);
    gEvents.clear();

    // A behaviour switched off and on again goes to the end of every walk it is in, as a
    // new one does; one made during the frame starts on the next.
    a.SetActive(false);
    a.SetActive(true);
    GameObject::Create("D").AddComponent<UpdateOnly>("d");
    gEvents.clear();
    world.Step(0.02f);
    // Registration order is now b, c, a, d: a went to the back when reactivated and gets no second
    // Start, and d was added after it. UpdateOnly records just Start and Update, so the
    // FixedUpdate and LateUpdate entries come from b alone.
    EXPECT_EQ(gEvents, (Events{"b.FixedUpdate", "d.Start", "b.Update", "c.Update", "a.Update", "d.Update", "b.LateUpdate"}));

    gEvents.clear();
    GameObject::Destroy(&c);
    world.Step(0.02f);
    EXPECT_EQ(gEvents, (Events{"b.FixedUpdate", "b.Update", "c.Update", "a.Update", "d.Update", "b.LateUpdate"}))
        << "a destroy waits for the frame's end";
    gEvents.clear();
    world.Step(0.02f);
    // With c gone, the others keep their relative order.
    EXPECT_EQ(gEvents, (Events{"b.FixedUpdate", "b.Update", "a.Update", "d.Update", "b.LateUpdate"}));
}
