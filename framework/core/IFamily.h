#pragma once

#include <typeindex>

namespace Kiln::Core {

class KilnEntity;

/// A family as the engine drives it: told about registered entities and about their
/// component changes, it keeps the node list of one node type up to date.
class IFamily {
public:
    virtual ~IFamily() = default;
    /// Tries to add the entity if it is not in the family yet (the type is not consulted).
    virtual void ComponentAdded(KilnEntity& aEntity, std::type_index aComponentType) = 0;
    /// Takes the entity out when it is in the family and aComponentType is one of the node
    /// type's slot types; its other components are not examined again.
    virtual void ComponentRemoved(KilnEntity& aEntity, std::type_index aComponentType) = 0;
    /// Tries to add the entity if it is not in the family yet.
    virtual void EntityAdded(KilnEntity& aEntity) = 0;
    /// Takes the entity out if it is in the family.
    virtual void EntityRemoved(KilnEntity& aEntity) = 0;
};

} // namespace Kiln::Core
