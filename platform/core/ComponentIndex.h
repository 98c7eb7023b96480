#pragma once

#include "platform/core/Component.h"
#include "platform/core/ComponentCast.h"

#include <cstdint>
#include <vector>

namespace Engine {

/// Every attached component, listed by its concrete type as it is attached and removed, so
/// a search for a type visits the components that can be one instead of walking every
/// object of every scene.
///
/// `Collect` answers exactly as a walk would: the live scenes in the world's order, each
/// scene's objects depth first in hierarchy order (an object before its children), an
/// object's components in their order. Only the matching components are put in that order,
/// so a search costs the number of its candidates, not the size of the scenes. The lists
/// and scratch grow only when new types or more candidates show up: a steady game
/// allocates nothing. Not thread-safe: the world's thread only.
class ComponentIndex {
public:
    /// Lists aComponent under its concrete type (called once it is attached to its object).
    static void Add(Component& aComponent);
    /// Takes aComponent off its list (called when it goes); a component never listed is ignored.
    static void Remove(Component& aComponent) noexcept;

    /// Appends every T on an object of a live scene, in the order above: only those on
    /// objects whose every ancestor (and the object) is active, unless aIncludeInactive.
    template <typename T>
    static void Collect(std::vector<T*>& aResult, bool aIncludeInactive = false)
    {
        static std::vector<uint8_t> answers; // per listed type: 0 not asked yet, 1 a T, 2 not a T
        std::vector<Component*>& found = Scratch();
        found.clear();
        const size_t types = TypeCount();
        if (answers.size() < types)
            answers.resize(types, 0);
        for (size_t type = 0; type < types; ++type) {
            const std::vector<Component*>& members = Members(type);
            if (members.empty())
                continue;
            if (answers[type] == 0)
                answers[type] = ComponentCast<T>(members.front()) != nullptr ? 1 : 2;
            if (answers[type] == 1)
                found.insert(found.end(), members.begin(), members.end());
        }
        KeepInSceneOrder(found, aIncludeInactive);
        for (Component* component : found)
            aResult.push_back(ComponentCast<T>(component));
    }

private:
    [[nodiscard]] static size_t TypeCount() noexcept;
    [[nodiscard]] static const std::vector<Component*>& Members(size_t aType) noexcept;
    [[nodiscard]] static std::vector<Component*>& Scratch() noexcept;
    /// Drops from aFound what a walk would not reach and sorts the rest in scene order.
    static void KeepInSceneOrder(std::vector<Component*>& aFound, bool aIncludeInactive);
};

} // namespace Engine
