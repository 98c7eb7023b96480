#pragma once

#include "persistence/IStoredUnlockable.h"
#include "platform/core/Behaviour.h"
#include "platform/scene/TypeRegistry.h"
#include "progression/areas/IInstallableID.h"
#include "progression/areas/IStoredObject.h"
#include "progression/areas/IUnlockable.h"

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
class Doors : public Engine::Behaviour, public IUnlockable, public IInstallableID, public IStoredObject, public IStoredDoors {
public:
    /// Applies the (loaded) state: Unlock(false) when unlocked, else Lock(false).
    void Start() override;
    /// Opens the passage; marks it for saving only when aSaveData is true.
    void Unlock(bool aSaveData) override;
    /// Blocks the passage; marks it for saving only when aSaveData is true.
    void Lock(bool aSaveData) override;

    [[nodiscard]] bool IsUnlocked() const noexcept override { return _isUnlocked; }
    void SetIsUnlocked(bool aIsUnlocked) noexcept override { _isUnlocked = aIsUnlocked; }
    /// Handed out by the identifier installer when the stage wakes; a scene's `_id` is
    /// overwritten then (it stays only on an object inactive at that moment).
    [[nodiscard]] int ID() const override { return _id; }
    void SetID(int aId) override { _id = aId; }
    [[nodiscard]] bool NeedSaveObject() const override { return _needSaveObject; }
    void SetNeedSaveObject(bool aNeedSave) override { _needSaveObject = aNeedSave; }

    static void Describe(Engine::TypeBuilder<Doors>& aType);

private:
    void Switch(bool aIsUnlocked, bool aSaveData);

    int _id = 0;
    bool _isUnlocked = false;
    bool _needSaveObject = false;
    Engine::BoxCollider* _lockCollider = nullptr;
    std::vector<Engine::BoxCollider*> _doorColliders;
    Engine::NavMeshObstacle* _navMeshObstacle = nullptr;
};
