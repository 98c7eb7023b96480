#include "platform/core/Behaviour.h"
#include "platform/core/ComponentCast.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Engine;

namespace {

class IShape {
public:
    virtual ~IShape() = default;
    [[nodiscard]] virtual int Sides() const = 0;
};
class ITagged {
public:
    virtual ~ITagged() = default;
    int tag = 7; ///< gives the parts after it a place of their own
};
class IStored {
public:
    virtual ~IStored() = default;
    int id = 1; ///< not nearly empty, so it never shares a place with the class that holds it
};
class IStoredLine : public virtual IStored {};
class IStoredArea : public virtual IStored {};

class Plain : public Component {};
class Square : public Behaviour, public IShape {
public:
    [[nodiscard]] int Sides() const override { return 4; }
};
class SpecialSquare : public Square {};
class TaggedTriangle : public Behaviour, public ITagged, public IShape {
public:
    [[nodiscard]] int Sides() const override { return 3; }
};
class StoredLine : public Behaviour, public IStoredLine {};
class StoredLineAndArea : public Behaviour, public IStoredLine, public IStoredArea {};

/// Casts itself while it is being built, when a bigger object's layout is not yet its own.
class SelfCasting : public Behaviour, public virtual IStored {
public:
    SelfCasting()
    {
        Component* self = this;
        castWhileBuilt = ComponentCast<IStored>(self);
        expectedWhileBuilt = dynamic_cast<IStored*>(self);
    }
    IStored* castWhileBuilt = nullptr;
    IStored* expectedWhileBuilt = nullptr;
};
class SelfCastingPart : public ITagged, public SelfCasting, public IStoredArea {};

/// One object holding one of each kind above, in this order after its Transform.
class ComponentCastTest : public testing::Test {
protected:
    void SetUp() override
    {
        object.AddComponent<Plain>();
        object.AddComponent<Square>();
        object.AddComponent<SpecialSquare>();
        object.AddComponent<TaggedTriangle>();
        object.AddComponent<StoredLine>();
        object.AddComponent<StoredLineAndArea>();
        object.AddComponent<SelfCasting>();
        object.AddComponent<SelfCastingPart>();
    }

    /// Every component cast to T twice (the second answer comes from the table) against
    /// dynamic_cast.
    template <typename T>
    void ExpectCastsAsDynamicCastDoes(const char* aTarget)
    {
        for (int round = 0; round < 2; ++round) {
            for (size_t i = 0; i < object.components().size(); ++i) {
                Component* component = object.components()[i].get();
                SCOPED_TRACE(std::string(aTarget) + ", component " + std::to_string(i) + ", round " + std::to_string(round));
                EXPECT_EQ(ComponentCast<T>(component), dynamic_cast<T*>(component));
                EXPECT_EQ(ComponentCast<const T>(component), dynamic_cast<const T*>(component));
            }
        }
    }

    World world;
    GameObject& object = GameObject::Create("Holder");
};

} // namespace

TEST_F(ComponentCastTest, AnswersAsDynamicCastForClassesInterfacesAtAnOffsetAndVirtualBases)
{
    ExpectCastsAsDynamicCastDoes<Behaviour>("Behaviour");
    ExpectCastsAsDynamicCastDoes<Transform>("Transform");
    ExpectCastsAsDynamicCastDoes<Square>("Square");
    ExpectCastsAsDynamicCastDoes<IShape>("IShape");
    ExpectCastsAsDynamicCastDoes<ITagged>("ITagged");
    ExpectCastsAsDynamicCastDoes<IStored>("IStored");
    ExpectCastsAsDynamicCastDoes<IStoredLine>("IStoredLine");
    ExpectCastsAsDynamicCastDoes<IStoredArea>("IStoredArea");
    EXPECT_EQ(ComponentCast<IShape>(nullptr), nullptr);
    EXPECT_EQ(object.GetComponent<IShape>()->Sides(), 4);
    EXPECT_EQ(object.GetComponent<TaggedTriangle>()->GetComponent<ITagged>()->tag, 7);
}

TEST_F(ComponentCastTest, ACastDuringConstructionFindsThePartBeingBuiltNotTheFinishedObject)
{
    // SelfCasting alone was built first, so its finished layout is known; the one inside
    // SelfCastingPart keeps its virtual base elsewhere.
    const auto* alone = object.GetComponent<SelfCasting>();
    auto* part = object.GetComponent<SelfCastingPart>();
    ASSERT_NE(alone, nullptr);
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(alone->castWhileBuilt, alone->expectedWhileBuilt);
    EXPECT_EQ(part->castWhileBuilt, part->expectedWhileBuilt);
    EXPECT_NE(part->castWhileBuilt, nullptr);
    EXPECT_EQ(part->castWhileBuilt, ComponentCast<IStored>(part));
}

TEST_F(ComponentCastTest, OnlyBehavioursSayTheyAreBehaviours)
{
    for (const auto& component : object.components())
        EXPECT_EQ(component->IsBehaviour(), dynamic_cast<Behaviour*>(component.get()) != nullptr);
}
