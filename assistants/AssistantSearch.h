#pragma once

#include "platform/core/Component.h"
#include "platform/core/ComponentIndex.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"

#include <algorithm>
#include <vector>

class Assistant;

/// Scene searches of the target finders. A search finds its candidates in the live scenes
/// in scene order and each scene's objects in hierarchy order, through the engine's index
/// of components by type: it costs the candidates, not the size of the stage.
namespace AssistantSearch {

/// Appends every T on an object active in the hierarchy of a live scene (or, with
/// aIncludeInactive, on any object of a live scene).
template <typename T>
void Collect(std::vector<T*>& aResult, bool aIncludeInactive = false)
{
    if (!Engine::World::HasCurrent())
        return;
    Engine::ComponentIndex::Collect(aResult, aIncludeInactive);
}

/// The active Ts for which aIsCandidate holds, in search order. The list is a buffer kept
/// per call site (per predicate type), so a steady game allocates nothing; it stays valid
/// until the same call site searches again.
template <typename T, typename Predicate>
[[nodiscard]] const std::vector<T*>& Find(Predicate aIsCandidate)
{
    static std::vector<T*> found;
    found.clear();
    Collect(found);
    std::erase_if(found, [&aIsCandidate](T* aCandidate) { return !aIsCandidate(*aCandidate); });
    return found;
}

/// An index drawn uniformly from 0 to aCount - 1 with the engine's generator.
[[nodiscard]] inline int Pick(int aCount) { return Engine::Random::Range(0, aCount); }

/// The object carrying a stage component reached through one of its interfaces, or
/// nullptr when the implementer is not a component (the finders then skip it).
template <typename Interface>
[[nodiscard]] Engine::GameObject* ObjectOf(const Interface* aTarget)
{
    const auto* component = dynamic_cast<const Engine::Component*>(aTarget);
    if (component == nullptr)
        return nullptr;
    return &component->gameObject();
}

/// Number of assistants active in the scene whose targets contain aTarget.
[[nodiscard]] int CountAssistantsTargeting(const Engine::GameObject& aTarget);

} // namespace AssistantSearch
