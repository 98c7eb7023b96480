/*
 * Groups components into one list per concrete type, told apart by vtable, so a search can go
 * through types instead of walking the scene. Each component stores its list and slot, which makes
 * removal a constant-time swap but leaves the lists in no useful order. KeepInSceneOrder therefore
 * filters and sorts what a search found. All calls share one process-wide state, including the
 * buffers.
 */
#include "platform/core/ComponentIndex.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

#include <algorithm>
#include <numeric>

namespace Engine {
namespace {

struct TypeList {
    const void* vtable = nullptr;
    std::vector<Component*> members;
};

struct IndexState {
    std::vector<TypeList> types;
    std::vector<Component*> scratch;
    // Scene-order keys of the candidates of one search, laid end to end.
    std::vector<uint32_t> keys;
    // A candidate's key is a range of offsets into keys, not a pointer, because keys may move its
    // storage while it grows.
    struct Candidate {
        Component* component;
        uint32_t from;
        uint32_t length;
    };
    std::vector<Candidate> candidates;
};

// Kept for the process: components may go in static destructors after the world.
IndexState& State()
{
    static auto* state = new IndexState;
    return *state;
}

[[nodiscard]] uint32_t IndexIn(const std::vector<std::unique_ptr<Scene>>& aScenes, const Scene* aScene)
{
    for (size_t i = 0; i < aScenes.size(); ++i)
        if (aScenes[i].get() == aScene)
            return static_cast<uint32_t>(i);
    return UINT32_MAX;
}

} // namespace

// The vtable must already be the final one, so this belongs after construction has finished. Type
// entries are never erased, which keeps each stored _indexType valid.
void ComponentIndex::Add(Component& aComponent)
{
    if (aComponent._indexType != Component::NotIndexed)
        return;
    IndexState& state = State();
    const void* vtable = Detail::VtableOf(&aComponent);
    size_t type = 0;
    while (type < state.types.size() && state.types[type].vtable != vtable)
        ++type;
    if (type == state.types.size())
        state.types.push_back({vtable, {}});
    std::vector<Component*>& members = state.types[type].members;
    aComponent._indexType = static_cast<uint32_t>(type);
    aComponent._indexSlot = static_cast<uint32_t>(members.size());
    members.push_back(&aComponent);
}

// Relies on the stored type, not the vtable, which no longer names the concrete type when
// ~Component calls this. Removing slot 1 of [A, B, C] gives [A, C] with C's slot now 1; a
// component that is itself last is simply popped.
void ComponentIndex::Remove(Component& aComponent) noexcept
{
    if (aComponent._indexType == Component::NotIndexed)
        return;
    std::vector<Component*>& members = State().types[aComponent._indexType].members;
    Component* last = members.back();
    members[aComponent._indexSlot] = last;
    last->_indexSlot = aComponent._indexSlot;
    members.pop_back();
    aComponent._indexType = Component::NotIndexed;
}

size_t ComponentIndex::TypeCount() noexcept { return State().types.size(); }

// The reference holds until Add meets a new type, which may move the lists.
const std::vector<Component*>& ComponentIndex::Members(size_t aType) noexcept { return State().types[aType].members; }

std::vector<Component*>& ComponentIndex::Scratch() noexcept { return State().scratch; }

void ComponentIndex::KeepInSceneOrder(std::vector<Component*>& aFound, bool aIncludeInactive)
{
    IndexState& state = State();
    state.keys.clear();
    state.candidates.clear();
    const auto* scenes = World::HasCurrent() ? &World::Current().Scenes() : nullptr;
    for (Component* component : aFound) {
        // Without a world no candidate is gathered, so aFound ends up empty.
        if (scenes == nullptr)
            break;
        // The key reads from the root down: scene, root, then per level (child index + 1),
        // then 0 and the component's place on its object. An object's own components (0)
        // thus come before anything in its children (1 and up).
        const GameObject& object = component->gameObject();
        // The key is gathered from the component upwards and reversed at the end. Component 2 on
        // the first child of root 3 in scene 1 is pushed as 2, 0, 1, 3, 1 and becomes 1, 3, 1, 0,
        // 2.
        const auto from = static_cast<uint32_t>(state.keys.size());
        const auto& components = object._components;
        const auto place = std::find_if(components.begin(), components.end(), [component](const auto& aOwned) { return aOwned.get() == component; });
        state.keys.push_back(static_cast<uint32_t>(place - components.begin()));
        state.keys.push_back(0);
        bool isReached = true;
        const Transform* current = &object.transform();
        for (; current->parent() != nullptr; current = current->parent()) {
            if (!aIncludeInactive && !current->gameObject()._activeSelf) {
                isReached = false;
                break;
            }
            state.keys.push_back(static_cast<uint32_t>(current->GetSiblingIndex()) + 1);
        }
        const GameObject& root = current->gameObject();
        const Scene* scene = root._scene;
        // The loop stops before testing the root's own switch, so it is tested here. A scene that
        // is not live rules the component out even when inactive objects are wanted.
        if (isReached && (scene == nullptr || !scene->isLive() || (!aIncludeInactive && !root._activeSelf)))
            isReached = false;
        if (!isReached) {
            // Drops the half-built key, so keys holds only those of accepted candidates.
            state.keys.resize(from);
            continue;
        }
        // No +1 here: a scene has no components of its own in the key that would need the 0.
        state.keys.push_back(static_cast<uint32_t>(current->GetSiblingIndex()));
        state.keys.push_back(IndexIn(*scenes, scene));
        std::reverse(state.keys.begin() + from, state.keys.end());
        state.candidates.push_back({component, from, static_cast<uint32_t>(state.keys.size()) - from});
    }
    // Read only after the last push_back, when the storage can no longer move.
    const uint32_t* keys = state.keys.data();
    std::sort(state.candidates.begin(), state.candidates.end(), [keys](const IndexState::Candidate& aLeft, const IndexState::Candidate& aRight) {
        return std::lexicographical_compare(keys + aLeft.from, keys + aLeft.from + aLeft.length, keys + aRight.from,
                                            keys + aRight.from + aRight.length);
    });
    aFound.clear();
    for (const IndexState::Candidate& candidate : state.candidates)
        aFound.push_back(candidate.component);
}

} // namespace Engine
