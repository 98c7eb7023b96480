/*
 * Looks up and removes an entity's components and keeps its registration flag in step with the
 * engine.
 */
#include "framework/core/KilnEntity.h"

#include "framework/A.h"
#include "framework/core/KilnEngine.h"
#include "framework/core/KilnTypeName.h"

namespace Kiln::Core {

KilnEntity::~KilnEntity()
{
    // A family must not keep a node whose components are going away with this object.
    if (_isAddedToEngine)
        KilnEngine::ForgetEntity(*this);
}

Engine::Component* KilnEntity::Get(std::type_index aType) const
{
    for (const auto& component : gameObject().components()) {
        if (component->IsDestroyRequested())
            continue;
        // Compares the dynamic type exactly, so a derived component does not match its base here,
        // unlike in Get<T>().
        if (std::type_index(typeid(*component)) == aType)
            return component.get();
    }
    return nullptr;
}

Engine::Component& KilnEntity::Remove(Engine::Component& aComponent)
{
    // Requested first, so handlers of the event no longer find the component through Get. An
    // override of DestroyComponent must not free it at once: its type is read next and the
    // reference is returned.
    DestroyComponent(aComponent);
    EventComponentRemoved(*this, std::type_index(typeid(aComponent)));
    return aComponent;
}

void KilnEntity::DestroyComponent(Engine::Component& aComponent) { Engine::GameObject::Destroy(&aComponent); }

void KilnEntity::OnAddedToEngine()
{
    // Set before the event, so handlers already see the entity as added.
    _isAddedToEngine = true;
    EventEntityAddedToEngine(*this);
}

void KilnEntity::OnRemovedFromEngine()
{
    _isAddedToEngine = false;
    EventEntityRemovedFromEngine(*this);
}

void KilnEntity::WarnMissing(const std::type_info& aType) const
{
    A::Warning("Can't remove " + KilnTypeName(aType) + " from `" + std::string(gameObject().name()) +
                   "`: the object has no such component.",
               "[KilnEntity]", this);
}

} // namespace Kiln::Core
