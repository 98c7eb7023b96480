/*
 * Checks queries that walk up or down an object hierarchy by tag or component type, and the helper
 * that wakes an object and leaves it inactive. The fixture builds one small tree with an inactive
 * branch, and the tests ask the same question from different nodes to show where a walk starts,
 * what it skips and in which order it visits. Several checks repeat a query through a component,
 * which must give the same answer as its game object.
 */
#include "framework/extensions/GameObjectExtension.h"

#include "framework/extensions/ComponentExtension.h"
#include "platform/core/Behaviour.h"
#include "platform/core/World.h"

#include <gtest/gtest.h>

namespace {

using Engine::GameObject;
using Kiln::Extensions::ComponentExtension;
using Kiln::Extensions::GameObjectExtension;

// Tells the tests apart only by type: a query for Marker also matches SpecialMarker through
// inheritance, while Unused is never added and stands for a search without a match.
class Marker : public Engine::Behaviour {};
class SpecialMarker final : public Marker {};
class Unused final : public Engine::Behaviour {};

// Counts the lifecycle callbacks, so a test can tell a single activation from a repeated one.
class LifecycleCounter final : public Engine::Behaviour {
public:
    void Awake() override { ++awakeCount; }
    void OnEnable() override { ++enableCount; }
    void OnDisable() override { ++disableCount; }
    int awakeCount = 0;
    int enableCount = 0;
    int disableCount = 0;
};

/// Root (tag "Farm", Marker)
///   Middle (inactive)
///     Leaf (Marker)
///   Side (SpecialMarker, Marker)
///     SideLeaf (Marker)
class GameObjectExtensionTest : public ::testing::Test {
protected:
    // Each child takes its parent's transform, so parents must be created first. Initialisation
    // follows the order in which the members are declared, not the order of this list, so the
    // declarations have to keep parents above children.
    GameObjectExtensionTest()
        : root(GameObject::Create("Root")), middle(GameObject::Create("Middle", root.transform())),
          leaf(GameObject::Create("Leaf", middle.transform())), side(GameObject::Create("Side", root.transform())),
          sideLeaf(GameObject::Create("SideLeaf", side.transform()))
    {
        root.SetTag("Farm");
        rootMarker = &root.AddComponent<Marker>();
        leafMarker = &leaf.AddComponent<Marker>();
        // The special marker is added before the plain one, which makes it the first Marker match
        // on this object; several expectations depend on that order.
        sideSpecial = &side.AddComponent<SpecialMarker>();
        sideMarker = &side.AddComponent<Marker>();
        sideLeafMarker = &sideLeaf.AddComponent<Marker>();
        // Leaf stays active itself but becomes inactive in the hierarchy through this parent.
        middle.SetActive(false);
    }

    // Declared first so that it is constructed before the objects and destroyed after the other
    // members.
    Engine::World world;
    GameObject& root;
    GameObject& middle;
    GameObject& leaf;
    GameObject& side;
    GameObject& sideLeaf;
    Marker* rootMarker = nullptr;
    Marker* leafMarker = nullptr;
    SpecialMarker* sideSpecial = nullptr;
    Marker* sideMarker = nullptr;
    Marker* sideLeafMarker = nullptr;
};

TEST_F(GameObjectExtensionTest, AwakeAndDeactivateRunsAwakeOnceAndLeavesTheObjectInactive)
{
    GameObject& object = GameObject::Create("Pooled");
    // Deactivated before the component is added, so Awake is still pending when the helper is
    // called.
    object.SetActive(false);
    auto& counter = object.AddComponent<LifecycleCounter>();
    ASSERT_EQ(counter.awakeCount, 0);

    GameObjectExtension::AwakeAndDeactivate(object);
    EXPECT_FALSE(object.activeSelf());
    EXPECT_EQ(counter.awakeCount, 1);
    // One enable and one disable show that the object was switched on briefly and then off again.
    EXPECT_EQ(counter.enableCount, 1);
    EXPECT_EQ(counter.disableCount, 1);

    // The second call goes through the component, and Awake must not run again for a component
    // that has already awoken.
    ComponentExtension::AwakeAndDeactivate(counter);
    EXPECT_EQ(counter.awakeCount, 1);
    EXPECT_FALSE(object.activeSelf());
}

TEST_F(GameObjectExtensionTest, TagQueriesLookAtAncestorsAndOptionallyTheObjectItself)
{
    // Root carries the tag itself but has no ancestor, so only the variant that includes the
    // object finds it.
    EXPECT_FALSE(GameObjectExtension::IsChildOfTag(root, "Farm"));
    EXPECT_TRUE(GameObjectExtension::HasOrIsChildOfTag(root, "Farm"));
    // The tag is two levels up, past the inactive Middle, so the walk neither stops at the direct
    // parent nor at an inactive one.
    EXPECT_TRUE(GameObjectExtension::IsChildOfTag(leaf, "Farm"));
    EXPECT_TRUE(GameObjectExtension::HasOrIsChildOfTag(sideLeaf, "Farm"));
    EXPECT_FALSE(GameObjectExtension::HasOrIsChildOfTag(sideLeaf, "Mill"));
    EXPECT_TRUE(ComponentExtension::IsChildOfTag(*leafMarker, "Farm"));
    EXPECT_FALSE(ComponentExtension::IsChildOfTag(*rootMarker, "Farm"));
    EXPECT_TRUE(ComponentExtension::HasOrIsChildOfTag(*rootMarker, "Farm"));
}

TEST_F(GameObjectExtensionTest, ComponentQueriesLookAtAncestorsAndOptionallyTheObjectItself)
{
    EXPECT_FALSE(GameObjectExtension::IsChildOfComponent<Marker>(root));
    EXPECT_TRUE(GameObjectExtension::HasOrIsChildOfComponent<Marker>(root));
    EXPECT_TRUE(GameObjectExtension::IsChildOfComponent<SpecialMarker>(sideLeaf));
    // Side's own SpecialMarker doesn't count, and Root has only a plain Marker.
    EXPECT_FALSE(GameObjectExtension::IsChildOfComponent<SpecialMarker>(side));
    EXPECT_TRUE(GameObjectExtension::HasOrIsChildOfComponent<SpecialMarker>(side));
    EXPECT_FALSE(GameObjectExtension::HasOrIsChildOfComponent<Unused>(sideLeaf));
    EXPECT_TRUE(ComponentExtension::IsChildOfComponent<Marker>(*leafMarker));
    // The match sits on the same object as the component asked, which the inclusive variant
    // accepts.
    EXPECT_TRUE(ComponentExtension::HasOrIsChildOfComponent<SpecialMarker>(*sideMarker));
}

TEST_F(GameObjectExtensionTest, GetComponentInParentExtendedSkipsObjectsInactiveInTheHierarchy)
{
    // The search starts at the object itself, so its own marker wins over those further up.
    EXPECT_EQ(GameObjectExtension::GetComponentInParentExtended<Marker>(sideLeaf), sideLeafMarker);
    EXPECT_EQ(GameObjectExtension::GetComponentInParentExtended<SpecialMarker>(sideLeaf), sideSpecial);
    // Leaf is active itself but under an inactive parent, so the walk starts at the root.
    EXPECT_EQ(GameObjectExtension::GetComponentInParentExtended<Marker>(leaf), rootMarker);
    // With inactive objects included, the walk no longer skips Leaf and finds its marker at once.
    EXPECT_EQ(GameObjectExtension::GetComponentInParentExtended<Marker>(leaf, true), leafMarker);
    EXPECT_EQ(GameObjectExtension::GetComponentInParentExtended<Unused>(leaf, true), nullptr);
    EXPECT_EQ(ComponentExtension::GetComponentInParentExtended<SpecialMarker>(*sideLeafMarker), sideSpecial);
}

TEST_F(GameObjectExtensionTest, GetOnlyComponentInChildrenNeverReturnsTheObjectsOwn)
{
    // Root's own marker is left out and the inactive Middle branch is skipped, so the first match
    // is Side's SpecialMarker, found as a Marker.
    EXPECT_EQ(GameObjectExtension::GetOnlyComponentInChildren<Marker>(root), sideSpecial);
    // Including inactive objects brings in the Middle branch, which comes before Side in child
    // order.
    EXPECT_EQ(GameObjectExtension::GetOnlyComponentInChildren<Marker>(root, true), leafMarker);
    EXPECT_EQ(GameObjectExtension::GetOnlyComponentInChildren<Marker>(side), sideLeafMarker);
    EXPECT_EQ(GameObjectExtension::GetOnlyComponentInChildren<Marker>(sideLeaf), nullptr);
    EXPECT_EQ(GameObjectExtension::GetOnlyComponentInChildren<SpecialMarker>(root), sideSpecial);
    // Middle is inactive, which makes Leaf inactive in the hierarchy and hides its marker by
    // default.
    EXPECT_EQ(GameObjectExtension::GetOnlyComponentInChildren<Marker>(middle), nullptr);
    EXPECT_EQ(GameObjectExtension::GetOnlyComponentInChildren<Marker>(middle, true), leafMarker);
    EXPECT_EQ(ComponentExtension::GetOnlyComponentInChildren<Marker>(*rootMarker), sideSpecial);
}

TEST_F(GameObjectExtensionTest, GetOnlyComponentsInChildrenLeavesOutOnlyTheObjectsFirstMatch)
{
    using Markers = std::vector<Marker*>;
    // Results follow the hierarchy from parent to child, and within one object the order in which
    // components were added.
    EXPECT_EQ(GameObjectExtension::GetOnlyComponentsInChildren<Marker>(root),
              (Markers{sideSpecial, sideMarker, sideLeafMarker}));
    EXPECT_EQ(GameObjectExtension::GetOnlyComponentsInChildren<Marker>(root, true),
              (Markers{leafMarker, sideSpecial, sideMarker, sideLeafMarker}));
    // Side's second Marker is its own too, but only the first one is taken out.
    EXPECT_EQ(GameObjectExtension::GetOnlyComponentsInChildren<Marker>(side), (Markers{sideMarker, sideLeafMarker}));
    EXPECT_TRUE(GameObjectExtension::GetOnlyComponentsInChildren<Marker>(sideLeaf).empty());
    EXPECT_TRUE(GameObjectExtension::GetOnlyComponentsInChildren<Marker>(middle).empty());
    // Middle has no Marker of its own, so nothing is taken out and Leaf's marker stays in the
    // result.
    EXPECT_EQ(GameObjectExtension::GetOnlyComponentsInChildren<Marker>(middle, true), (Markers{leafMarker}));
    // Side's single SpecialMarker is the first match and is taken out, leaving nothing.
    EXPECT_EQ(GameObjectExtension::GetOnlyComponentsInChildren<SpecialMarker>(side), std::vector<SpecialMarker*>{});
    // Asking through the second marker changes nothing: the one left out is still the object's
    // first match, not the component asked.
    EXPECT_EQ(ComponentExtension::GetOnlyComponentsInChildren<Marker>(*sideMarker), (Markers{sideMarker, sideLeafMarker}));
}

} // namespace
