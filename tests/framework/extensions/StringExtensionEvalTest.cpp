/*
 * Member paths given as text are evaluated against a small component hierarchy and against a
 * registered static getter, and both the value and the logged text are checked. The fixture
 * registers the types once per suite, then builds a new world, object and component for each test,
 * so a path such as `_stats.level` leads to a known value. With an object the path starts at its
 * members; with null it starts with a type name. A failed evaluation logs and returns a default
 * value, so the failure tests read the log through a scoped capture.
 */
#include "framework/extensions/StringExtension.h"

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/log/LogConsole.h"
#include "platform/scene/TypeRegistry.h"

#include <gtest/gtest.h>

namespace {

using Engine::DataValue;
using Engine::GameObject;
using Kiln::Extensions::StringExtension;

// A nested value that paths step into. The strings passed to Field are the names a path must use,
// and they return as the keys of the record's JSON text.
struct SiloStats {
    int level = 0;
    Engine::Vector3 spot;
    static void Describe(Engine::TypeBuilder<SiloStats>& aType)
    {
        aType.Field("level", &SiloStats::level).Field("spot", &SiloStats::spot);
    }
};

// Holds `_label` so that reading it through a Silo exercises lookup in a base type; Silo's own
// Describe does not list it.
class Store : public Engine::Behaviour {
public:
    static void Describe(Engine::TypeBuilder<Store>& aType) { aType.Field("_label", &Store::_label); }
    std::string _label;
};

class Silo final : public Store {
public:
    static void Describe(Engine::TypeBuilder<Silo>& aType)
    {
        aType.Field("_capacity", &Silo::_capacity)
            .Field("_fill", &Silo::_fill)
            .Field("_target", &Silo::_target)
            .Field("_stats", &Silo::_stats);
    }
    int _capacity = 0;
    float _fill = 0.0f;
    GameObject* _target = nullptr;
    SiloStats _stats;
};

class StringExtensionEvalTest : public ::testing::Test {
protected:
    // GoogleTest runs this once before the first test of the suite, while the fixture constructor
    // runs for each test. Store is registered before Silo, which names it as its base. The
    // registered names also appear in the expected error texts, so a change here must be repeated
    // there.
    static void SetUpTestSuite()
    {
        auto& registry = Engine::TypeRegistry::Instance();
        registry.AddRecord<SiloStats>("StringExtensionEvalTest.SiloStats");
        registry.AddComponent<Store, Engine::Behaviour>("StringExtensionEvalTest.Store");
        registry.AddComponent<Silo, Store>("StringExtensionEvalTest.Silo");
    }

    // The members declared below are already initialised when this body runs, so `silo` and
    // `object` can be used here.
    StringExtensionEvalTest()
    {
        silo._label = "grain";
        silo._capacity = 40;
        silo._fill = 0.25f;
        silo._target = &GameObject::Create("Mill");
        silo._stats = {3, {1, 2, 3}};
        object.SetTag("Farm");
        object.SetLayer(8);
    }

    // Members initialise in declaration order: the world exists before Create runs, and `object`
    // is bound before AddComponent is called on it. Keep the three in this order.
    Engine::World world;
    GameObject& object = GameObject::Create("SiloObject");
    Silo& silo = object.AddComponent<Silo>();
};

TEST_F(StringExtensionEvalTest, PathsReadFieldsOfTheTypeItsBasesAndItsRecords)
{
    EXPECT_EQ(StringExtension::EvalAsProperty<int>("_capacity", silo), 40);
    EXPECT_FLOAT_EQ(StringExtension::EvalAsProperty<float>("_fill", silo), 0.25f);
    EXPECT_EQ(StringExtension::EvalAsProperty<std::string>("_label", silo), "grain");
    // An object reference read as a string gives the object's name.
    EXPECT_EQ(StringExtension::EvalAsProperty<std::string>("_target", silo), "Mill");
    EXPECT_EQ(StringExtension::EvalAsProperty<int>("_stats.level", silo), 3);
    EXPECT_EQ(StringExtension::EvalAsProperty<Engine::Vector3>("_stats.spot", silo), Engine::Vector3(1, 2, 3));
    EXPECT_EQ(StringExtension::EvalAsProperty<DataValue>("_stats", silo).ToJson(), R"({"level":3,"spot":[1,2,3]})");
}

TEST_F(StringExtensionEvalTest, PropertiesComeBeforeFieldsAndLeadFromAComponentToItsObject)
{
    silo.SetEnabled(false);
    EXPECT_FALSE(StringExtension::EvalAsProperty<bool>("enabled", silo));
    EXPECT_EQ(StringExtension::EvalAsProperty<std::string>("gameObject.name", silo), "SiloObject");
    EXPECT_EQ(StringExtension::EvalAsProperty<std::string>("gameObject.tag", silo), "Farm");
    EXPECT_EQ(StringExtension::EvalAsProperty<int>("gameObject.layer", silo), 8);
    // The root here is the object itself, so the path needs no leading `gameObject`.
    EXPECT_TRUE(StringExtension::EvalAsProperty<bool>("activeInHierarchy", object));
    EXPECT_EQ(StringExtension::EvalAsProperty<std::string>("gameObject", silo), "SiloObject");
}

TEST_F(StringExtensionEvalTest, ANullValueGivesTheDefault)
{
    silo._target = nullptr;
    Engine::ScopedLogCapture capture;
    // A null reference counts as a value that was found: the result is the empty string and,
    // unlike a bad path, it logs nothing.
    EXPECT_EQ(StringExtension::EvalAsProperty<std::string>("_target", silo), "");
    EXPECT_TRUE(capture.Lines().empty());
}

// `error` is only the part inside the parentheses of the message; the test adds the fixed text
// around it.
struct FailureCase {
    const char* path;
    const char* error;
};

TEST_F(StringExtensionEvalTest, FailuresLogOneErrorNamingThePathAndGiveTheDefault)
{
    // The rows fail at different steps. `gameObject._capacity` moves on to the object, which does
    // not have the component's field. `_label` and `_fill` are found but do not convert: 0.25 is
    // refused, not cut to 0, and since the default is also 0 only the log shows the difference.
    const FailureCase cases[] = {
        {"_missing", "`SiloObject` (StringExtensionEvalTest.Silo) has no property or field \"_missing\""},
        {"_stats.rank", "\"_stats\" has no member \"rank\""},
        {"_capacity.value", "\"_capacity\" is a number and has no member \"value\""},
        {"gameObject._capacity", "`SiloObject` (GameObject) has no property or field \"_capacity\""},
        {"_stats..level", "the path \"_stats..level\" has an empty name"},
        {"_label", "the value is \"grain\", not an integer"},
        {"_fill", "the value is 0.25, not an integer"},
    };
    for (const FailureCase& c : cases) {
        // A new capture for each row, so the count of one line below belongs to this path alone.
        Engine::ScopedLogCapture capture;
        EXPECT_EQ(StringExtension::EvalAsProperty<int>(c.path, silo), 0) << c.path;
        // ASSERT ends the test here if the count is wrong, so the element access below never reads
        // an empty list.
        ASSERT_EQ(capture.Lines().size(), 1u) << c.path;
        EXPECT_EQ(capture.Lines()[0].channel, Engine::LogChannel::Error);
        const std::string expected = std::string("EvalAsProperty error (") + c.error + ")\nwhile evaluating \"" + c.path + "\"";
        EXPECT_TRUE(capture.Contains(expected))
            << capture.Lines()[0].text;
        EXPECT_TRUE(capture.Contains("StringExtension")) << c.path;
    }
}

TEST_F(StringExtensionEvalTest, FailuresAreSilentWhenErrorsAreNotLogged)
{
    Engine::ScopedLogCapture capture;
    EXPECT_EQ(StringExtension::EvalAsProperty<int>("_missing", silo, false), 0);
    EXPECT_EQ(StringExtension::EvalAsProperty<int>("Nowhere.value", nullptr, false), 0);
    EXPECT_TRUE(capture.Lines().empty());
}

TEST_F(StringExtensionEvalTest, WithoutAnObjectThePathNamesATypeAndOneOfItsStaticMembers)
{
    // The getter captures this local by reference, so it must be unregistered before the test
    // returns.
    int calls = 0;
    // The type name contains a dot itself. In `Farm.Config.maxSilos` the last name is the member
    // and everything before it is the type.
    StringExtension::RegisterStaticMember("Farm.Config", "maxSilos", [&calls] {
        ++calls;
        return DataValue::Number(6);
    });
    EXPECT_EQ(StringExtension::EvalAsProperty<int>("Farm.Config.maxSilos", nullptr), 6);
    EXPECT_EQ(StringExtension::EvalAsProperty<float>("Farm.Config.maxSilos", nullptr), 6.0f);
    EXPECT_EQ(calls, 2) << "the getter is read on every evaluation";

    // The Silo row names a type that the suite did register, so the error concerns the missing
    // static member and not the type. `maxSilos` alone has no type part at all.
    const FailureCase cases[] = {
        {"Farm.Other.maxSilos", "Type Farm.Other could not be found in any of the domain assemblies"},
        {"Farm.Config.minSilos", "Type Farm.Config has no static property or field \"minSilos\""},
        {"StringExtensionEvalTest.Silo.count",
         "Type StringExtensionEvalTest.Silo has no static property or field \"count\""},
        {"maxSilos", "without an object the path must be Type.member, found \"maxSilos\""},
    };
    for (const FailureCase& c : cases) {
        Engine::ScopedLogCapture capture;
        EXPECT_EQ(StringExtension::EvalAsProperty<int>(c.path, nullptr), 0) << c.path;
        EXPECT_TRUE(capture.Contains(Engine::LogChannel::Error, std::string("EvalAsProperty error (") + c.error + ")"))
            << c.path;
    }

    // Removes the getter while `calls` is still alive; the same path then gives the default again.
    StringExtension::UnregisterStaticMember("Farm.Config", "maxSilos");
    EXPECT_EQ(StringExtension::EvalAsProperty<int>("Farm.Config.maxSilos", nullptr, false), 0);
}

} // namespace
