/*
 * Checks component and object lookups on one fixed tree of seven objects, with a Marker on each, a
 * second, derived marker on B1, and A2 switched off so that its child A2a is inactive through it.
 * Downward component searches return matches in hierarchy order and, like GameObject::Find, pass
 * over the inactive branch, unless the caller asks the component search to include it.
 */
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Engine;

namespace {

class Marker : public Behaviour {};
class SpecialMarker : public Marker {};

std::vector<std::string> Names(const std::vector<Marker*>& aMarkers)
{
    std::vector<std::string> names;
    for (const Marker* marker : aMarkers)
        names.push_back(marker->gameObject().name());
    return names;
}

/// Root ─ A ─ A1
///      │   └ A2 (inactive) ─ A2a
///      └ B ─ B1
class HierarchyTest : public testing::Test {
protected:
    void SetUp() override
    {
        for (GameObject* object : {&root, &a, &a1, &a2, &a2a, &b, &b1})
            object->AddComponent<Marker>();
        b1.AddComponent<SpecialMarker>();
        a2.SetActive(false);
    }

    // Members are initialised in declaration order, so world must stay first, and each parent
    // above its children, because the initialisers below call Create.
    World world;
    GameObject& root = GameObject::Create("Root");
    GameObject& a = GameObject::Create("A", root.transform());
    GameObject& a1 = GameObject::Create("A1", a.transform());
    GameObject& a2 = GameObject::Create("A2", a.transform());
    GameObject& a2a = GameObject::Create("A2a", a2.transform());
    GameObject& b = GameObject::Create("B", root.transform());
    GameObject& b1 = GameObject::Create("B1", b.transform());
};

} // namespace

TEST_F(HierarchyTest, ChildLookUpsWalkDepthFirstInHierarchyOrderOverActiveObjects)
{
    std::vector<Marker*> found;
    root.GetComponentsInChildren(found);
    // B1 appears twice because it holds both a Marker and a SpecialMarker, and each matching
    // component is reported.
    EXPECT_EQ(Names(found), (std::vector<std::string>{"Root", "A", "A1", "B", "B1", "B1"}));

    found.clear();
    root.GetComponentsInChildren(found, true);
    EXPECT_EQ(Names(found), (std::vector<std::string>{"Root", "A", "A1", "A2", "A2a", "B", "B1", "B1"}));

    EXPECT_EQ(a2.GetComponentInChildren<Marker>(), nullptr) << "an inactive object finds nothing";
    EXPECT_EQ(&a2.GetComponentInChildren<Marker>(true)->gameObject(), &a2);
    EXPECT_EQ(&root.GetComponentInChildren<SpecialMarker>()->gameObject(), &b1);
    // The Transform takes index 0, so 1 is the Marker added by the loop in SetUp and 2 the
    // SpecialMarker added after it.
    EXPECT_EQ(b1.GetComponent<Marker>(), b1.components()[1].get()) << "GetComponent takes the first match, derived included";
}

TEST_F(HierarchyTest, ParentLookUpAndFindByNameOrPath)
{
    EXPECT_EQ(&a1.GetComponentInParent<Marker>()->gameObject(), &a1);
    EXPECT_EQ(&b1.GetComponentInParent<SpecialMarker>()->gameObject(), &b1);
    EXPECT_EQ(a1.GetComponentInParent<SpecialMarker>(), nullptr);

    EXPECT_EQ(GameObject::Find("B1"), &b1);
    EXPECT_EQ(GameObject::Find("Root/A/A1"), &a1);
    EXPECT_EQ(GameObject::Find("/Root/B"), &b);
    EXPECT_EQ(GameObject::Find("A2a"), nullptr) << "Find sees active objects only";
    EXPECT_EQ(GameObject::Find("Root/A/A2/A2a"), nullptr);
    // The path starts below root here, whereas the GameObject::Find paths above begin with Root
    // itself.
    EXPECT_EQ(root.transform().Find("A/A2/A2a"), &a2a.transform()) << "Transform::Find sees inactive ones";
    EXPECT_EQ(GameObject::Find("Nope"), nullptr);
}
