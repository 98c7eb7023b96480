/*
 * Checks that the frame hooks run on a behaviour are those of the type it was really built as,
 * however it was created and attached. The small behaviours log each hook they run in one shared
 * list; the test builds each case, lets a first frame pass, clears the list and compares the calls
 * of the next frame.
 */
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace Engine;

namespace {

// Holds the calls in the order they happen, so comparing it checks the order of the hooks as well
// as which class ran them.
std::vector<std::string> gCalls;

class Walker : public Behaviour {
public:
    void FixedUpdate() override { gCalls.push_back("Walker.FixedUpdate"); }
    void Update() override { gCalls.push_back("Walker.Update"); }
    void LateUpdate() override { gCalls.push_back("Walker.LateUpdate"); }
};

/// Overrides one hook and inherits the other two from Walker.
class Runner : public Walker {
public:
    void Update() override { gCalls.push_back("Runner.Update"); }
};

/// Keeps its hook out of reach of callers outside it.
class Hidden final : public Behaviour {
private:
    void Update() override { gCalls.push_back("Hidden.Update"); }
};

struct BuildCase {
    const char* how;
    std::function<void(GameObject&)> build;
    std::vector<std::string> calls; ///< one frame with one fixed step, after the first
};

class BehaviourTest : public testing::Test {
protected:
    World world;
};

} // namespace

TEST_F(BehaviourTest, EveryWayOfBuildingABehaviourCallsTheHooksOfTheTypeItWasBuiltAs)
{
    const std::vector<BuildCase> cases = {
        {"by its type", [](GameObject& aObject) { aObject.AddComponent<Runner>(); },
         {"Walker.FixedUpdate", "Runner.Update", "Walker.LateUpdate"}},
        {"as its base type's object", [](GameObject& aObject) { aObject.AddComponent<Walker>(); },
         {"Walker.FixedUpdate", "Walker.Update", "Walker.LateUpdate"}},
        {"built elsewhere and added", [](GameObject& aObject) { aObject.AddComponent(std::make_unique<Runner>()); },
         {"Walker.FixedUpdate", "Runner.Update", "Walker.LateUpdate"}},
        {"bound to a base type it is not",
         [](GameObject& aObject) {
             auto runner = std::make_unique<Runner>();
             // Bound as a Walker, the object would be expected to run Walker.Update. The list
             // below still asks for Runner.Update, so adding the component must not keep the wrong
             // binding.
             runner->BindFrameHooks<Walker>();
             aObject.AddComponent(std::move(runner));
         },
         {"Walker.FixedUpdate", "Runner.Update", "Walker.LateUpdate"}},
        {"with a private hook", [](GameObject& aObject) { aObject.AddComponent<Hidden>(); }, {"Hidden.Update"}},
    };
    for (const BuildCase& buildCase : cases) {
        GameObject& object = GameObject::Create("Built");
        buildCase.build(object);
        world.Step(0.02f); // Start, and the hooks left as they are drop out
        gCalls.clear();
        world.Step(0.02f);
        EXPECT_EQ(gCalls, buildCase.calls) << buildCase.how;
        // Removed at once, since an object still alive in the next case would add its own calls to
        // that case's list.
        GameObject::DestroyImmediate(&object);
    }
}
