#pragma once

#include "platform/core/Behaviour.h"
#include "platform/scene/TypeRegistry.h"
#include "progression/areas/IUnlockable.h"

#include <vector>

namespace Engine {
class BoxCollider;
class NavMeshObstacle;
}

/// A passage that opens when bought. Locked: the blocking collider and the navigation
/// obstacle are on (walking agents route around it), the leaves' colliders off. Unlocked:
/// the reverse. Not saved: it always starts from the state set in the editor, and it never
/// marks itself for saving.
class Doors : public Engine::Behaviour, public IUnlockable {
public:
    void Start() override;
    void Unlock(bool aSaveData) override;
    void Lock(bool aSaveData) override;

    /// Set in the editor; not handed out by the identifier installer.
    [[nodiscard]] int ID() const noexcept { return _id; }
    [[nodiscard]] bool IsUnlocked() const noexcept { return _isUnlocked; }
    void SetIsUnlocked(bool aIsUnlocked) noexcept { _isUnlocked = aIsUnlocked; }

    static void Describe(Engine::TypeBuilder<Doors>& aType);

private:
    void Switch(bool aIsUnlocked);

    int _id = 0;
    bool _isUnlocked = false;
    Engine::BoxCollider* _lockCollider = nullptr;
    std::vector<Engine::BoxCollider*> _doorColliders;
    Engine::NavMeshObstacle* _navMeshObstacle = nullptr;
};
