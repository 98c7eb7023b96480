/*
 * Supplies the types that scene files can name in the loading tests. Each Describe binds the names
 * used in the files to C++ members, and RegisterSceneTestTypes adds the types to the shared
 * registry, which must happen before a scene using them is loaded. TestArea brings the others
 * together: it holds a record by value, an asset by pointer and a list of handles to sources,
 * while sources and trays point at each other.
 */
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/scene/TypeRegistry.h"

#include <string>
#include <vector>

// Small component types exercising every field kind the scene files use.

enum class TestKind { Farm, Bakery, Dairy };

// The names follow the order of the enumerators, so a name's index equals the enumerator's value:
// Bakery is 1 and names[1]. Change both lists together.
template <>
struct Engine::EnumNames<TestKind> {
    static constexpr std::array<std::string_view, 3> names{"Farm", "Bakery", "Dairy"};
};

struct TestAttrs {
    Engine::Vector3 start;
    float duration = 0.0f;
    static void Describe(Engine::TypeBuilder<TestAttrs>& aType)
    {
        aType.Field("start", &TestAttrs::start).Field("duration", &TestAttrs::duration);
    }
};

// Registered as an asset, not a component, and held by pointer in TestArea, whereas TestAttrs is
// embedded there by value.
class TestPrices : public Engine::Object {
public:
    std::vector<int> prices;
    std::string currency;
    [[nodiscard]] std::string_view DisplayName() const override { return "TestPrices"; }
    static void Describe(Engine::TypeBuilder<TestPrices>& aType)
    {
        aType.Field("prices", &TestPrices::prices).Field("currency", &TestPrices::currency);
    }
};

// Declared ahead because TestSource and TestTray each hold a pointer to the other.
class TestTray;

class TestSource : public Engine::Behaviour {
public:
    float _delayTime = 1.0f;
    TestTray* _tray = nullptr;
    std::string _label;
    // These two counters are left out of Describe on purpose of the counting: they change only
    // when Boost or Awake runs, so tests can read them as call counts.
    int boosts = 0;
    int awakes = 0;
    void Awake() override { ++awakes; }
    void Boost(int aTimes) { boosts += aTimes; }
    static void Describe(Engine::TypeBuilder<TestSource>& aType)
    {
        aType.Field("_delayTime", &TestSource::_delayTime)
            .Field("_tray", &TestSource::_tray)
            .Field("_label", &TestSource::_label)
            .Method("Boost", &TestSource::Boost);
    }
};

class TestTray : public Engine::Behaviour {
public:
    int _capacity = 0;
    TestSource* _owner = nullptr;
    static void Describe(Engine::TypeBuilder<TestTray>& aType)
    {
        aType.Field("_capacity", &TestTray::_capacity).Field("_owner", &TestTray::_owner);
    }
};

// One field for each sort of value the loader has to convert: numbers, flags, vectors, colours,
// enums, assets, lists, objects, records and event calls. A new member stays unknown to the files
// until Describe lists it.
class TestArea : public Engine::Behaviour {
public:
    int _price = 0;
    bool _isUnlocked = true;
    Engine::Vector3 _offset;
    Engine::Color _tint;
    TestKind _kind = TestKind::Farm;
    TestPrices* _costs = nullptr;
    std::vector<Engine::Handle<TestSource>> _beds;
    Engine::GameObject* _gate = nullptr;
    TestAttrs _attrs;
    Engine::EventList _eventsOnUnlock;
    static void Describe(Engine::TypeBuilder<TestArea>& aType)
    {
        aType.Field("_price", &TestArea::_price)
            .Field("_isUnlocked", &TestArea::_isUnlocked)
            .Field("_offset", &TestArea::_offset)
            .Field("_tint", &TestArea::_tint)
            .Field("_kind", &TestArea::_kind)
            .Field("_costs", &TestArea::_costs)
            .Field("_beds", &TestArea::_beds)
            .Field("_gate", &TestArea::_gate)
            .Field("_attrs", &TestArea::_attrs)
            .Field("_eventsOnUnlock", &TestArea::_eventsOnUnlock);
    }
};

// Inline so that several sources can include this header without clashing definitions. The strings
// are the type names written in the files, independent of the C++ names.
inline void RegisterSceneTestTypes()
{
    auto& registry = Engine::TypeRegistry::Instance();
    registry.AddRecord<TestAttrs>("TestAttrs");
    registry.AddAsset<TestPrices>("TestPrices");
    registry.AddComponent<TestSource, Engine::Behaviour>("TestSource");
    registry.AddComponent<TestTray, Engine::Behaviour>("TestTray");
    registry.AddComponent<TestArea, Engine::Behaviour>("TestArea");
}
