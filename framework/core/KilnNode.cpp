/*
 * Supplies the entity slot that KilnNode puts first in its slot list, and the check a family runs
 * on a node type's slots when it is built.
 */
#include "framework/core/KilnNode.h"

#include "framework/core/KilnEntity.h"
#include "framework/core/KilnFamily.h"
#include "framework/core/KilnTypeName.h"

#include <stdexcept>

namespace Kiln::Core::Detail {

std::type_index EntitySlotType() noexcept { return typeid(KilnEntity); }

void* FindEntitySlot(KilnEntity& aEntity) { return &aEntity; }

void FillEntitySlot(KilnNode<>& aNode, void* aComponent) { aNode.SetEntity(static_cast<KilnEntity*>(aComponent)); }

void CheckNodeSlots(std::span<const KilnNodeSlot> aSlots, const std::type_info& aNodeType, size_t aMaxSlots)
{
    // KilnFamily collects the found components in an array of aMaxSlots entries, which a longer
    // list would overrun.
    if (aSlots.size() > aMaxSlots)
        throw std::invalid_argument("node type " + KilnTypeName(aNodeType) + " lists " + std::to_string(aSlots.size()) +
                                    " slots; a family takes at most " + std::to_string(aMaxSlots));
    // Compares each pair once. A node type that names KilnEntity as its first component fails at i
    // = 1, j = 0, because slot 0 already has that type.
    for (size_t i = 0; i < aSlots.size(); ++i)
        for (size_t j = 0; j < i; ++j)
            if (aSlots[i].type == aSlots[j].type)
                throw std::invalid_argument("node type " + KilnTypeName(aNodeType) + " has two slots of type " +
                                            KilnTypeName(aSlots[i].type));
}

} // namespace Kiln::Core::Detail
