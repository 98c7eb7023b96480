#pragma once

#include "contracts/IStoredUnlockable.h"
#include "contracts/IUnlockable.h"
#include "contracts/SavedUnlockable.h"
#include "platform/core/Behaviour.h"
#include "platform/scene/TypeRegistry.h"

#include <vector>

namespace Engine {
class BoxCollider;
class NavMeshObstacle;
}

/// A passage that opens when bought. Locked: the blocking collider and the navigation
/// obstacle are on (walking agents route around it), the leaves' colliders off. Unlocked:
/// the reverse. Saved under "doors": ID and IsUnlocked, so a bought passage stays open
/// after a restart although the area that sold it is gone. A store without that key starts
/// it from `_isUnlocked` as set in the scene.
class Doors : public Engine::Behaviour, public IUnlockable, public SavedUnlockable, public IStoredDoors {
public:
    /// Applies the (loaded) state: Unlock(false) when unlocked, else Lock(false).
    void Start() override;
    /// Opens the passage; marks it for saving only when aSaveData is true.
    void Unlock(bool aSaveData) override;
    /// Blocks the passage; marks it for saving only when aSaveData is true.
    void Lock(bool aSaveData) override;

    static void Describe(Engine::TypeBuilder<Doors>& aType);

private:
    void Switch(bool aIsUnlocked, bool aSaveData);

    Engine::BoxCollider* _lockCollider = nullptr;
    std::vector<Engine::BoxCollider*> _doorColliders;
    Engine::NavMeshObstacle* _navMeshObstacle = nullptr;
};
