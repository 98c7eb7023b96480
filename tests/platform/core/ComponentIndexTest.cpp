/*
 * Checks ComponentIndex::Collect against a plain walk of the live scenes, which serves as the
 * reference answer. Indexed and Walked fill a vector for the same type and flag, and
 * ExpectAsWalked compares them for an interface, two concrete components and Transform, with and
 * without inactive objects. The test builds a hierarchy out of order, then moves, deactivates,
 * destroys and unloads parts of it, repeating the comparison along the way so that a stale index
 * shows up as a mismatch.
 */
#include "platform/core/Behaviour.h"
#include "platform/core/ComponentIndex.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Engine;

namespace {

// Not derived from Component, so a lookup by IProbe has to match components by interface; Probe
// and OtherProbe reach it from different bases.
class IProbe {
public:
    virtual ~IProbe() = default;
    [[nodiscard]] virtual int Tag() const = 0;
};
class Probe : public Behaviour, public IProbe {
public:
    [[nodiscard]] int Tag() const override { return 1; }
};
class OtherProbe : public Component, public IProbe {
public:
    [[nodiscard]] int Tag() const override { return 2; }
};
class Unrelated : public Behaviour {};

/// What a walk of the live scenes finds, in scene order: the answer the index must give.
template <typename T>
std::vector<T*> Walked(bool aIncludeInactive)
{
    std::vector<T*> found;
    for (const auto& scene : World::Current().Scenes()) {
        // Objects in a scene that is not live must stay out of the reference answer even when
        // inactive ones are asked for.
        if (!scene->isLive())
            continue;
        for (int i = 0; i < scene->rootCount(); ++i)
            scene->GetRoot(i).GetComponentsInChildren(found, aIncludeInactive);
    }
    return found;
}

template <typename T>
std::vector<T*> Indexed(bool aIncludeInactive)
{
    std::vector<T*> found;
    ComponentIndex::Collect(found, aIncludeInactive);
    return found;
}

std::vector<std::string> Names(const std::vector<IProbe*>& aProbes)
{
    std::vector<std::string> names;
    // IProbe has no path to gameObject(), so the dynamic_cast crosses over to the Component side
    // of the same object; each probe passed in must therefore be a Component too.
    for (const IProbe* probe : aProbes)
        names.push_back(std::string(dynamic_cast<const Component*>(probe)->gameObject().name()) + ":" + std::to_string(probe->Tag()));
    return names;
}

class ComponentIndexTest : public testing::Test {
protected:
    void ExpectAsWalked()
    {
        for (const bool includeInactive : {false, true}) {
            SCOPED_TRACE(includeInactive ? "inactive included" : "active only");
            EXPECT_EQ(Names(Indexed<IProbe>(includeInactive)), Names(Walked<IProbe>(includeInactive)));
            EXPECT_EQ(Indexed<Probe>(includeInactive), Walked<Probe>(includeInactive));
            EXPECT_EQ(Indexed<OtherProbe>(includeInactive), Walked<OtherProbe>(includeInactive));
            EXPECT_EQ(Indexed<Transform>(includeInactive), Walked<Transform>(includeInactive)) << "every object has one";
        }
    }

    World world;
};

} // namespace

TEST_F(ComponentIndexTest, FindsWhatAWalkFindsInSceneOrderWhateverTheOrderOfCreation)
{
    // Built out of order: children before parents' components, a second scene, a late root.
    GameObject& stage = GameObject::Create("Stage");
    GameObject& b = GameObject::Create("B", stage.transform());
    GameObject& a = GameObject::Create("A", stage.transform());
    GameObject& b1 = GameObject::Create("B1", b.transform());
    b1.AddComponent<Probe>();
    b.AddComponent<OtherProbe>();
    a.AddComponent<Probe>();
    stage.AddComponent<Unrelated>();
    stage.AddComponent<Probe>();
    b.AddComponent<Probe>();
    b1.AddComponent<OtherProbe>();
    Scene& second = world.CreateScene("Second");
    GameObject& other = GameObject::Create("Other", &second);
    other.AddComponent<Probe>();
    GameObject& late = GameObject::Create("Late");
    late.AddComponent<OtherProbe>();
    GameObject& stored = GameObject::Create("Stored", &world.StorageScene());
    stored.AddComponent<Probe>();
    world.Step(1.0f / 60.0f);

    // Scene order, then depth first, then the order in which components were added: B lists 2
    // before 1 because its OtherProbe came first, Late precedes Other because its scene does, and
    // Stored is absent.
    EXPECT_EQ(Names(Indexed<IProbe>(false)),
              (std::vector<std::string>{"Stage:1", "B:2", "B:1", "B1:1", "B1:2", "A:1", "Late:2", "Other:1"}));
    ExpectAsWalked();

    // Moves, inactive branches and objects that go change the answer as they change a walk.
    a.transform().SetSiblingIndex(0);
    b.SetActive(false);
    ExpectAsWalked();
    b.SetActive(true);
    b1.transform().SetParent(&a.transform(), false);
    ExpectAsWalked();
    // Destroy takes effect at the end of a frame, so the Step makes B really leave; B1 has moved
    // under A by now and survives it.
    GameObject::Destroy(&b);
    world.Step(1.0f / 60.0f);
    ExpectAsWalked();
    world.UnloadScene(second);
    ExpectAsWalked();
    EXPECT_EQ(Names(Indexed<IProbe>(true)), (std::vector<std::string>{"Stage:1", "A:1", "B1:1", "B1:2", "Late:2"}));
}
