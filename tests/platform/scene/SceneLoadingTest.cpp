/*
 * Loads scene files from the data folder beside this source and checks the live objects that
 * result. The fixture registers the component types and points the static resource root at that
 * folder before any load, then puts the old root back. Tests load through the world's
 * SceneManager, synchronously or spread over world steps, and reach the results by object path
 * with ComponentAt. They cover field values, references, copying, rejected files, and activation
 * and unloading.
 */
#include "SceneTestTypes.h"

#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/log/LogConsole.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/Resources.h"
#include "platform/scene/SceneManager.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace Engine;

namespace {

class SceneLoadingTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The files refer to component types by name, so the names must be registered before the
        // first scene or template is read.
        RegisterSceneTestTypes();
        // The root is shared static state, so the value found here is kept for TearDown to
        // restore.
        _previousRoot = Resources::Root();
        Resources::SetRoot(std::filesystem::path(__FILE__).parent_path() / "data");
    }
    void TearDown() override { Resources::SetRoot(_previousRoot); }

    World world;
    // Initialised from world, so it has to stay declared after it.
    SceneManager& scenes = world.Service<SceneManager>();

private:
    std::filesystem::path _previousRoot;
};

// Uses EXPECT instead of ASSERT because the fatal form works only in functions returning void.
// Call it for paths that the loaded scene is known to hold.
template <typename T>
T& ComponentAt(const char* aPath)
{
    GameObject* object = GameObject::Find(aPath);
    EXPECT_NE(object, nullptr) << aPath;
    T* component = object != nullptr ? object->GetComponent<T>() : nullptr;
    EXPECT_NE(component, nullptr) << aPath;
    return *component;
}

} // namespace

TEST_F(SceneLoadingTest, LoadsObjectsTemplatesOverridesAndEveryFieldKind)
{
    Scene* scene = scenes.LoadScene("Scenes/Farm");
    ASSERT_NE(scene, nullptr);

    // Expected values are chosen to differ from the defaults in the test types: _delayTime starts
    // at 1, _capacity at 0, _isUnlocked at true and _kind at Farm. A field the loader passed over
    // would therefore show.
    auto& wheat = ComponentAt<TestSource>("Stage/Wheat");
    EXPECT_FLOAT_EQ(wheat._delayTime, 6.0f) << "override on the instance root";
    EXPECT_EQ(wheat._label, "wheat") << "template value kept";
    EXPECT_EQ(wheat.awakes, 1);
    ASSERT_NE(wheat._tray, nullptr);
    EXPECT_EQ(&wheat._tray->gameObject(), GameObject::Find("Stage/Wheat/Tray")) << "template's own reference remapped";
    // Tray and source point at each other, so both directions must lead to this instance and not
    // to the template or another bed.
    EXPECT_EQ(wheat._tray->_owner, &wheat);
    EXPECT_NE(GameObject::Find("Stage/Wheat/Visual"), nullptr) << "object override turned the visual on";
    EXPECT_EQ(wheat.transform().position(), Vector3(4, 0, -6));

    auto& bedA = ComponentAt<TestSource>("Stage/Fields/BedA");
    auto& bedB = ComponentAt<TestSource>("Stage/Fields/BedB");
    // The two beds are compared side by side to show that an override on one instance does not
    // reach the other.
    EXPECT_FLOAT_EQ(bedA._delayTime, 2.5f);
    EXPECT_FLOAT_EQ(bedB._delayTime, 9.0f) << "nested template override";
    EXPECT_EQ(bedB._tray->_capacity, 8);
    EXPECT_EQ(bedA._tray->_capacity, 4);
    EXPECT_EQ(bedB.transform().position(), Vector3(2, 0, 10));

    auto& area = ComponentAt<TestArea>("Stage/Area");
    EXPECT_EQ(area._price, 150);
    EXPECT_FALSE(area._isUnlocked);
    EXPECT_EQ(area._offset, Vector3(1, 2, 3));
    EXPECT_NEAR(area._tint.g, 128.0f / 255.0f, 1e-6f);
    EXPECT_EQ(area._kind, TestKind::Bakery);
    ASSERT_NE(area._costs, nullptr);
    EXPECT_EQ(area._costs->prices, (std::vector<int>{10, 25, 60}));
    // The size is asserted first because the next lines index the list. The order of the
    // references matters as well as their targets.
    ASSERT_EQ(area._beds.size(), 2u);
    EXPECT_EQ(area._beds[0].Get(), &wheat);
    EXPECT_EQ(area._beds[1].Get(), &bedB);
    ASSERT_NE(area._gate, nullptr);
    EXPECT_EQ(area._gate->name(), "Gate");
    EXPECT_EQ(area._attrs.start, Vector3(0, -1, 0));
    EXPECT_EQ(area.gameObject().layer(), 3);
    EXPECT_TRUE(area.CompareTag("Area"));

    // The gate must start inactive, or the check after Invoke would prove nothing. One Invoke
    // makes both calls: boosts starts at 0 and Boost adds its argument, so 3 also shows that it
    // ran exactly once.
    EXPECT_FALSE(area._gate->activeSelf());
    area._eventsOnUnlock.Invoke();
    EXPECT_TRUE(area._gate->activeSelf()) << "event call SetActive(true)";
    EXPECT_EQ(wheat.boosts, 3) << "event call with an argument";
}

TEST_F(SceneLoadingTest, InstantiateRemapsInternalReferencesAndKeepsExternalOnes)
{
    ASSERT_NE(scenes.LoadScene("Scenes/Farm"), nullptr);
    auto& area = ComponentAt<TestArea>("Stage/Area");
    GameObject& copy = Instantiate(area.gameObject());
    auto* copied = copy.GetComponent<TestArea>();
    ASSERT_NE(copied, nullptr);
    // The gate is not part of the copied subtree, so original and copy share it. The bed template
    // below shows the opposite case, where the target is copied too and the reference must follow
    // the copy.
    EXPECT_EQ(copied->_gate, area._gate) << "a reference outside the copy stays";
    EXPECT_EQ(copied->_beds[0].Get(), area._beds[0].Get());

    GameObject* bedTemplate = Resources::LoadTemplate("Templates/Bed");
    ASSERT_NE(bedTemplate, nullptr);
    EXPECT_FALSE(bedTemplate->activeInHierarchy()) << "templates never run";
    GameObject& bed = Instantiate(*bedTemplate, Vector3(7, 0, 7), Quaternion::identity());
    auto* source = bed.GetComponent<TestSource>();
    ASSERT_NE(source->_tray, nullptr);
    EXPECT_EQ(&source->_tray->gameObject(), &bed.transform().GetChild(0).gameObject());
    EXPECT_EQ(source->_tray->_owner, source);
    EXPECT_EQ(source->awakes, 1) << "the copy wakes in the live scene";
    // The child sits at (0, 0.5, 1) from its parent, so placing the copy at (7, 0, 7) puts it at
    // (7, 0.5, 8).
    EXPECT_EQ(bed.transform().GetChild(0).position(), Vector3(7, 0.5f, 8));
    EXPECT_FALSE(bed.transform().GetChild(1).gameObject().activeSelf()) << "activation is copied";
}

TEST_F(SceneLoadingTest, EveryKindOfBadFileIsAClearErrorAndLoadsNothing)
{
    // Each entry pairs a scene with a fragment of its message, which names the file and, where it
    // applies, the object path and the component field. A fragment is enough: the BadJson entry
    // stops before the column number.
    const struct {
        const char* scene;
        const char* expected;
    } cases[] = {
        {"Broken/UnknownType", "Broken/UnknownType.json: /Stage/Mill: components[0]: unknown component type \"NoSuchThing\""},
        {"Broken/WrongKind", "Broken/WrongKind.json: /Stage/Bed: components[0]._delayTime: expected a number, found a string"},
        {"Broken/Dangling", "Broken/Dangling.json: /Stage/Bed: components[0]._tray: reference \"/Stage/Nowhere#TestTray\" does "
                            "not resolve: no object \"Nowhere\" under Stage"},
        {"Broken/MissingTemplate", "Broken/MissingTemplate.json: /Stage/Barn: template \"Templates/NoBarn\" could not be loaded"},
        {"Broken/BadJson", "Broken/BadJson.json: parse error at line 1, column"},
        {"Broken/HugeNumber", "Broken/HugeNumber.json: parse error: number overflow parsing '1e400'"},
        {"Broken/DeepNesting", "Broken/DeepNesting.json: parse error at line 1, column 293: nested deeper than 256 levels"},
        {"Broken/NoSuchFile", "Broken/NoSuchFile.json: file not found"},
        {"Broken/DuplicateKey", "Broken/DuplicateKey.json: parse error: the key \"components\" appears twice in "
                                "objects[0].children[0]"},
        {"Broken/UnknownMethod", "Broken/UnknownMethod.json: /Stage: components[0]._eventsOnUnlock[0]: type TestArea has no "
                                 "bindable method \"Explode\""},
    };
    for (const auto& testCase : cases) {
        // A new capture for each case keeps a message logged by an earlier one from satisfying
        // this check. The scene count is likewise taken afresh, since the world may already hold
        // scenes.
        ScopedLogCapture capture;
        const size_t scenesBefore = world.Scenes().size();
        EXPECT_EQ(scenes.LoadScene(testCase.scene), nullptr) << testCase.scene;
        // The failure text guards against an empty capture, because calling front on an empty list
        // is undefined.
        EXPECT_TRUE(capture.Contains(LogChannel::Error, testCase.expected))
            << testCase.scene << ": " << (capture.Lines().empty() ? "no line" : capture.Lines().front().text);
        EXPECT_EQ(world.Scenes().size(), scenesBefore) << "a failed load leaves no scene behind";
        EXPECT_EQ(GameObject::Find("Stage"), nullptr);
    }
    ScopedLogCapture capture;
    EXPECT_EQ(Resources::Load("../outside"), nullptr);
    EXPECT_TRUE(capture.Contains("not a valid resource path"));
}

TEST_F(SceneLoadingTest, AsyncLoadReportsProgressHoldsActivationAndUnloads)
{
    // The load test reaches at least nine objects in this scene, so at three a frame the first
    // step cannot finish building it.
    scenes.SetObjectsPerFrame(3);
    auto operation = scenes.LoadSceneAsync("Scenes/Farm");
    // Set before the first step, so that the load has no chance to activate on its own.
    operation->SetAllowSceneActivation(false);
    std::vector<float> progress;
    for (int frame = 0; frame < 20 && progress.size() < 20; ++frame) {
        world.Step(0.016f);
        progress.push_back(operation->progress());
    }
    EXPECT_GT(progress.size(), 2u);
    EXPECT_LT(progress.front(), 0.9f) << "building is spread over frames";
    // Progress may stand still between frames but must never go back.
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_FLOAT_EQ(progress.back(), 0.9f) << "held at 0.9 until activation is allowed";
    EXPECT_FALSE(operation->isDone());
    EXPECT_EQ(GameObject::Find("Stage"), nullptr) << "objects sleep until activation";

    operation->SetAllowSceneActivation(true);
    // Allowing activation changes nothing by itself here; the step that follows carries it out,
    // and the single Awake shows that the held frames did not wake the objects early.
    world.Step(0.016f);
    EXPECT_TRUE(operation->isDone());
    EXPECT_FLOAT_EQ(operation->progress(), 1.0f);
    EXPECT_EQ(ComponentAt<TestSource>("Stage/Wheat").awakes, 1);

    // Unloading takes the scene's short name, not the path it was loaded by, and is complete after
    // one step.
    auto unload = scenes.UnloadSceneAsync("Farm");
    world.Step(0.016f);
    EXPECT_TRUE(unload->isDone());
    EXPECT_EQ(GameObject::Find("Stage"), nullptr);
    EXPECT_EQ(scenes.GetSceneByName("Farm"), nullptr);
}
