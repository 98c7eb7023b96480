/*
 * Keeps the engine's registry, namely the root scenario, the registered entities and the node
 * families, in one state object. Registering an entity offers it to the families, subscribes to
 * its component events, lists it and only then announces it; later component changes reach the
 * families through that subscription. The hierarchy functions only choose which entities go to the
 * single-entity forms. Entities are held as raw pointers, so ForgetEntity takes out one that is
 * destroyed while still marked as added.
 */
#include "framework/core/KilnEngine.h"

#include "framework/A.h"
#include "framework/core/KilnScenario.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

#include <algorithm>
#include <string>
#include <utility>

namespace Kiln::Core {

namespace {

// Members are destroyed in reverse order, so the root scenario goes while the entity list and the
// families still exist.
struct EngineState {
    std::vector<std::pair<std::type_index, std::shared_ptr<IFamily>>> families; ///< in creation order
    std::vector<KilnEntity*> entities;
    std::unique_ptr<KilnBaseScenario> scenario = std::make_unique<KilnScenario>("Systems");
    // Starts at 1 because the version KilnLazyScenario remembers starts at 0, which must not match
    // a real root.
    uint64_t scenarioVersion = 1;
};

// Built on first use, so systems and entities may be registered from static initialisers.
EngineState& State()
{
    static EngineState state;
    return state;
}

// Tags the engine's subscriptions to entity events, so they can be taken off again.
const char kEngineSubscription = 0;

} // namespace

KilnBaseScenario& KilnEngine::Scenario() { return *State().scenario; }

std::unique_ptr<KilnBaseScenario> KilnEngine::SetScenario(std::unique_ptr<KilnBaseScenario> aScenario)
{
    EngineState& state = State();
    if (aScenario == nullptr)
        aScenario = std::make_unique<KilnScenario>("Systems");
    // After the swap aScenario owns the previous root, which the return hands to the caller.
    // Raising the version, say from 1 to 2, makes a KilnLazyScenario that remembered 1 add its
    // scenario to the new root instead of using its old pointer.
    std::swap(state.scenario, aScenario);
    ++state.scenarioVersion;
    return aScenario;
}

uint64_t KilnEngine::ScenarioVersion() noexcept { return State().scenarioVersion; }

const std::vector<KilnEntity*>& KilnEngine::Entities() noexcept { return State().entities; }

size_t KilnEngine::FamilyCount() noexcept { return State().families.size(); }

std::shared_ptr<IFamily> KilnEngine::FindFamily(std::type_index aKey)
{
    for (const auto& [key, family] : State().families)
        if (key == aKey)
            return family;
    return nullptr;
}

void KilnEngine::StoreFamily(std::type_index aKey, std::shared_ptr<IFamily> aFamily)
{
    State().families.emplace_back(aKey, std::move(aFamily));
}

void KilnEngine::EraseFamily(std::type_index aKey)
{
    auto& families = State().families;
    const auto found = std::find_if(families.begin(), families.end(), [aKey](const auto& aEntry) { return aEntry.first == aKey; });
    if (found != families.end())
        families.erase(found);
}

// Families may be created or released by the handlers the calls raise, so the list is
// read again before every step and each family is held while it is called.
template <typename TCall>
void KilnEngine::ForEachFamily(TCall aCall)
{
    auto& families = State().families;
    for (size_t i = 0; i < families.size(); ++i) {
        const std::shared_ptr<IFamily> family = families[i].second;
        aCall(*family);
    }
}

void KilnEngine::AddEntity(KilnEntity& aEntity)
{
    // The entity is not listed yet, so a family that a handler creates during this pass is built
    // without it; that family is appended to the list, and the pass still reaches it.
    ForEachFamily([&aEntity](IFamily& aFamily) { aFamily.EntityAdded(aEntity); });
    aEntity.EventComponentAdded.Add(
        [](KilnEntity& aChanged, std::type_index aType) { OnComponentAdded(aChanged, aType); }, &kEngineSubscription);
    aEntity.EventComponentRemoved.Add(
        [](KilnEntity& aChanged, std::type_index aType) { OnComponentRemoved(aChanged, aType); }, &kEngineSubscription);
    // Listed before the announcement, so a handler of EventEntityAddedToEngine that asks for a new
    // node list finds this entity in it.
    State().entities.push_back(&aEntity);
    aEntity.OnAddedToEngine();
}

void KilnEngine::RemoveEntity(KilnEntity& aEntity)
{
    ForEachFamily([&aEntity](IFamily& aFamily) { aFamily.EntityRemoved(aEntity); });
    aEntity.EventComponentAdded.RemoveOwner(&kEngineSubscription);
    aEntity.EventComponentRemoved.RemoveOwner(&kEngineSubscription);
    auto& entities = State().entities;
    const auto found = std::find(entities.begin(), entities.end(), &aEntity);
    if (found != entities.end())
        entities.erase(found);
    aEntity.OnRemovedFromEngine();
}

void KilnEngine::ForgetEntity(KilnEntity& aEntity)
{
    // Runs from the entity's destructor, so it does not raise the removal event, and the
    // subscriptions go with the entity's own event members. Every occurrence is erased, since one
    // left behind would dangle.
    ForEachFamily([&aEntity](IFamily& aFamily) { aFamily.EntityRemoved(aEntity); });
    std::erase(State().entities, &aEntity);
    aEntity._isAddedToEngine = false;
}

void KilnEngine::AddEntity(Engine::GameObject& aGameObject, bool aIncludeChildren)
{
    AddEntity(aGameObject.transform(), aIncludeChildren);
}

void KilnEngine::AddEntity(Engine::Transform& aTransform, bool aIncludeChildren)
{
    Engine::GameObject& object = aTransform.gameObject();
    if (!object.activeSelf())
        return;
    KilnEntity* entity = object.GetComponent<KilnEntity>();
    if (entity == nullptr)
        return;
    AddEntity(*entity);
    if (!aIncludeChildren)
        return;
    for (int i = 0; i < aTransform.childCount(); ++i)
        AddEntity(aTransform.GetChild(i), true);
}

namespace {

Engine::GameObject* FindHierarchyRoot(std::string_view aTransformName)
{
    Engine::GameObject* object = Engine::GameObject::Find(aTransformName);
    // Assert reports when its first argument is true, hence the test for null; the callers then do
    // nothing with the null returned.
    A::Assert(object == nullptr, "Can't find `" + std::string(aTransformName) + "` object on scene.", nullptr, nullptr,
              true);
    return object;
}

// The child count is read once, as the walk's contract says; the bound is checked again
// because a handler of the registration may have taken children away.
template <typename TVisit>
void WalkHierarchy(Engine::Transform& aParent, TVisit aVisit)
{
    const int count = aParent.childCount();
    for (int i = 0; i < count && i < aParent.childCount(); ++i) {
        Engine::Transform& child = aParent.GetChild(i);
        Engine::GameObject& object = child.gameObject();
        if (!object.activeSelf())
            continue;
        if (KilnEntity* entity = object.GetComponent<KilnEntity>())
            aVisit(*entity);
        // Reached even when the child has no KilnEntity, unlike in AddEntity with children, which
        // stops at such an object.
        if (child.childCount() > 0)
            WalkHierarchy(child, aVisit);
    }
}

} // namespace

void KilnEngine::AddEntitiesFromHierarchy(std::string_view aTransformName)
{
    if (Engine::GameObject* object = FindHierarchyRoot(aTransformName))
        AddEntitiesFromHierarchy(object->transform());
}

void KilnEngine::RemoveEntitiesFromHierarchy(std::string_view aTransformName)
{
    if (Engine::GameObject* object = FindHierarchyRoot(aTransformName))
        RemoveEntitiesFromHierarchy(object->transform());
}

void KilnEngine::AddEntitiesFromHierarchy(Engine::Transform& aParent)
{
    WalkHierarchy(aParent, [](KilnEntity& aEntity) { AddEntity(aEntity); });
}

void KilnEngine::RemoveEntitiesFromHierarchy(Engine::Transform& aParent)
{
    WalkHierarchy(aParent, [](KilnEntity& aEntity) { RemoveEntity(aEntity); });
}

void KilnEngine::OnComponentAdded(KilnEntity& aEntity, std::type_index aComponentType)
{
    ForEachFamily([&](IFamily& aFamily) { aFamily.ComponentAdded(aEntity, aComponentType); });
}

void KilnEngine::OnComponentRemoved(KilnEntity& aEntity, std::type_index aComponentType)
{
    ForEachFamily([&](IFamily& aFamily) { aFamily.ComponentRemoved(aEntity, aComponentType); });
}

void KilnEngine::Shutdown()
{
    EngineState& state = State();
    // Emptiness is tested anew each time because handlers may change the list. Families are
    // dropped after the entities, so node lists held elsewhere lose their nodes before they
    // freeze.
    while (!state.entities.empty())
        RemoveEntity(*state.entities.back());
    state.families.clear();
    // The old root comes back as a discarded result and is destroyed here, after its replacement
    // is in place.
    SetScenario(nullptr);
}

} // namespace Kiln::Core
