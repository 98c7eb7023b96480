/*
 * Checks how a component is copied to another object through the fields its type registers, and
 * how ancestor state such as base-class fields comes along. Two crate types are registered once
 * for the suite, while two others stay unregistered to drive the error path. Each test builds a
 * fresh world with a source and a destination object, copies between them, and inspects the
 * returned component. Tests that ask for the original's removal also step the world, since
 * destruction is deferred until then.
 */
#include "framework/extensions/ComponentExtension.h"

#include "platform/core/Behaviour.h"
#include "platform/core/World.h"
#include "platform/log/LogConsole.h"
#include "platform/scene/TypeRegistry.h"

#include <gtest/gtest.h>

namespace {

using Engine::GameObject;
using CopyMode = Kiln::Extensions::ComponentExtension::CopyMode;
using Kiln::Extensions::ComponentExtension;

// Base component with a number, a string and an object reference as registered fields, so a copy
// can be checked for each kind. It isn't final because the tests also need derived types.
class Crate : public Engine::Behaviour {
public:
    void Awake() override { ++awakeCount; }
    int awakeCount = 0; ///< not a registered field: never copied

    static void Describe(Engine::TypeBuilder<Crate>& aType)
    {
        aType.Field("_capacity", &Crate::_capacity).Field("_label", &Crate::_label).Field("_target", &Crate::_target);
    }

    int _capacity = 1;
    std::string _label;
    GameObject* _target = nullptr;
};

class ColdCrate final : public Crate {
public:
    // Names only the field this class adds; the inherited ones are reached through the base given
    // at registration.
    static void Describe(Engine::TypeBuilder<ColdCrate>& aType) { aType.Field("_temperature", &ColdCrate::_temperature); }
    float _temperature = 0.0f;
};

// Inherits from a registered type without being registered itself, which separates "only the base
// is known" from "nothing is known" in the error test.
class UnregisteredCrate final : public Crate {};
class NeverRegistered final : public Engine::Behaviour {};

class ComponentExtensionTest : public ::testing::Test {
protected:
    // GoogleTest runs this once before the first test of the suite, so the types are registered a
    // single time and not once per fixture. Crate goes in before ColdCrate, which names it as its
    // base.
    static void SetUpTestSuite()
    {
        auto& registry = Engine::TypeRegistry::Instance();
        registry.AddComponent<Crate, Engine::Behaviour>("ComponentExtensionTest.Crate");
        registry.AddComponent<ColdCrate, Crate>("ComponentExtensionTest.ColdCrate");
    }

    // Points the target at the owning object, so a copy on another object reveals whether the
    // reference was kept or remapped.
    Crate& MakeCrate(GameObject& aObject, int aCapacity, std::string aLabel)
    {
        Crate& crate = aObject.AddComponent<Crate>();
        crate._capacity = aCapacity;
        crate._label = std::move(aLabel);
        crate._target = &aObject;
        return crate;
    }

    // Members are initialised in declaration order, so the world must stay above the two objects
    // that are created after it.
    Engine::World world;
    GameObject& source = GameObject::Create("Source");
    GameObject& destination = GameObject::Create("Destination");
};

TEST_F(ComponentExtensionTest, CopyToAddsANewComponentWithEveryRegisteredField)
{
    Crate& original = MakeCrate(source, 7, "wheat");
    // The enabled flag is not among the fields Crate describes, so this checks that it is carried
    // over as well.
    original.SetEnabled(false);
    // A component of the same type already on the destination must be left alone by the default
    // mode.
    Crate& existing = MakeCrate(destination, 2, "old");

    Crate* copy = ComponentExtension::CopyTo(original, destination);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, &existing);
    EXPECT_EQ(&copy->gameObject(), &destination);
    EXPECT_EQ(copy->_capacity, 7);
    EXPECT_EQ(copy->_label, "wheat");
    EXPECT_EQ(copy->_target, &source) << "references are kept, not remapped";
    EXPECT_FALSE(copy->enabled());
    EXPECT_EQ(copy->awakeCount, 1) << "the new component awoke on the active object";
    EXPECT_EQ(existing._label, "old");
    // The object's own transform, the existing crate and the copy make three.
    EXPECT_EQ(destination.components().size(), 3u);
}

TEST_F(ComponentExtensionTest, CopyToWithAddIfMissingReusesAComponentOfTheSameType)
{
    Crate& original = MakeCrate(source, 7, "wheat");
    Crate& existing = MakeCrate(destination, 2, "old");

    Crate* copy = ComponentExtension::CopyTo(original, destination, CopyMode::AddIfMissing);
    EXPECT_EQ(copy, &existing);
    EXPECT_EQ(existing._capacity, 7);
    EXPECT_EQ(existing._label, "wheat");
    // Still the transform and one crate, so the values were written into the existing component
    // and nothing was added.
    EXPECT_EQ(destination.components().size(), 2u);

    // With no crate to reuse, the same mode falls back to adding one.
    GameObject& empty = GameObject::Create("Empty");
    Crate* added = ComponentExtension::CopyTo(original, empty, CopyMode::AddIfMissing);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(&added->gameObject(), &empty);
    EXPECT_EQ(added->_capacity, 7);
}

TEST_F(ComponentExtensionTest, CopyToMatchesTheExactTypeAndCopiesBaseFieldsToo)
{
    ColdCrate& original = source.AddComponent<ColdCrate>();
    original._capacity = 4;
    original._temperature = -18.0f;
    Crate& plain = MakeCrate(destination, 2, "plain");

    // The static type is only Crate here, so the copy must take its type from the object at run
    // time.
    Crate& asBase = original;
    Crate* copy = ComponentExtension::CopyTo(asBase, destination, CopyMode::AddIfMissing);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, &plain) << "a Crate is not a ColdCrate";
    auto* cold = dynamic_cast<ColdCrate*>(copy);
    ASSERT_NE(cold, nullptr);
    EXPECT_EQ(cold->_capacity, 4);
    EXPECT_FLOAT_EQ(cold->_temperature, -18.0f);
}

TEST_F(ComponentExtensionTest, CopyToRemovesTheOriginalAtTheEndOfTheFrameWhenAsked)
{
    Crate& original = MakeCrate(source, 7, "wheat");
    // The handle tests false once its component is destroyed, which a raw reference could not
    // show.
    const Engine::Handle<Crate> handle(&original);

    Crate* copy = ComponentExtension::CopyTo(original, destination, CopyMode::Add, true);
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(handle) << "destruction is deferred";
    // One step reaches the end of the frame, where the pending destruction is carried out.
    world.Step(0.02f);
    EXPECT_FALSE(handle);
    EXPECT_EQ(source.GetComponent<Crate>(), nullptr);
    EXPECT_EQ(destination.GetComponent<Crate>()->_capacity, 7);
}

TEST_F(ComponentExtensionTest, CopyToItsOwnObjectWithAddIfMissingKeepsTheOriginal)
{
    Crate& original = MakeCrate(source, 7, "wheat");
    const Engine::Handle<Crate> handle(&original);

    // The only match on the object is the original itself, so source and result are the same
    // component and the removal request has to be ignored.
    EXPECT_EQ(ComponentExtension::CopyTo(original, source, CopyMode::AddIfMissing, true), &original);
    world.Step(0.02f);
    EXPECT_TRUE(handle) << "removing the original would destroy the copy it returned";
}

TEST_F(ComponentExtensionTest, CopyToOfATransformCopiesTheLocalPoseOntoTheTargetsOwn)
{
    source.transform().SetLocalPosition({1, 2, 3});
    source.transform().SetLocalScale({2, 2, 2});
    const Engine::Handle<GameObject> sourceHandle(&source);

    // The copy goes onto the destination's existing transform even in Add mode. Removal is
    // requested too, yet the source object must outlive the step below.
    Engine::Transform* copy = ComponentExtension::CopyTo(source.transform(), destination, CopyMode::Add, true);
    EXPECT_EQ(copy, &destination.transform());
    EXPECT_EQ(destination.transform().localPosition(), Engine::Vector3(1, 2, 3));
    EXPECT_EQ(destination.transform().localScale(), Engine::Vector3(2, 2, 2));
    world.Step(0.02f);
    EXPECT_TRUE(sourceHandle);
}

TEST_F(ComponentExtensionTest, CopyToOfATypeWithoutItsOwnRegistrationFailsWithAnError)
{
    UnregisteredCrate& subclass = source.AddComponent<UnregisteredCrate>();
    NeverRegistered& unknown = source.AddComponent<NeverRegistered>();

    // Captures the log so that the errors expected here can be read back and counted.
    Engine::ScopedLogCapture capture;
    EXPECT_EQ(ComponentExtension::CopyTo(subclass, destination), nullptr);
    EXPECT_TRUE(capture.Contains(Engine::LogChannel::Error,
                                 "Can't copy a component of `Source` to `Destination`: its type is not registered, only "
                                 "its base ComponentExtensionTest.Crate"));
    EXPECT_EQ(ComponentExtension::CopyTo(unknown, destination), nullptr);
    EXPECT_TRUE(capture.Contains(Engine::LogChannel::Error, "its type is not registered"));
    // One error per failed call, with nothing further logged.
    EXPECT_EQ(capture.Lines().size(), 2u);
    // Only the transform is left, so neither failure leaves a half-made component behind.
    EXPECT_EQ(destination.components().size(), 1u);
}

} // namespace
