#pragma once

#include "contracts/IStoredUnlockable.h"
#include "contracts/IUnlockable.h"
#include "contracts/SavedUnlockable.h"
#include "platform/core/Behaviour.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/tween/Tween.h"

namespace Engine {
class ParticleSystem;
class Transform;
}

namespace Kiln::Cameras {
class KilnCameraShakePreset;
}

/// A large gate opened by a key: the key flies into the lock and turns, the lock drops, the
/// leaves swing open and the sign rises, then the whole gate is removed. Unlocked means
/// gone (its object inactive). Saved: ID and IsUnlocked; the gate counts as open from the
/// first step of its animation, so a save taken meanwhile already holds it open. When the
/// leaves start to swing, the current camera shake (if any) plays `_openingShake` (if set):
/// it moves only the view, never the stage.
class BigDoors : public Engine::Behaviour, public IUnlockable, public SavedUnlockable, public IStoredBigDoors {
public:
    void Start() override;

    /// Removes the gate (its object inactive); always marks it for saving.
    void Unlock(bool aSaveData) override;
    /// Shows the gate with its key hidden; always marks it for saving.
    void Lock(bool aSaveData) override;
    /// The opening chain, each step started when the previous one completes; ends in Unlock(false).
    void PlayUnlockAnimation();

    static void Describe(Engine::TypeBuilder<BigDoors>& aType);

private:
    void KillTweens();
    void InsertKey();
    void TurnKey();
    void TurnKeyBack();
    void PullKey();
    void OpenLeaves();

    Engine::Transform* _doorL = nullptr;
    Engine::Transform* _doorR = nullptr;
    Engine::Transform* _key = nullptr;
    Engine::Transform* _lock = nullptr;
    Engine::Transform* _logoOrigin = nullptr;
    Engine::ParticleSystem* _particleSystem = nullptr; ///< may be absent
    Kiln::Cameras::KilnCameraShakePreset* _openingShake = nullptr; ///< may be absent: no shake

    Engine::Tween _keyTween; ///< the running key step
    Engine::Tween _logoTween;
    Engine::Tween _doorLTween;
    Engine::Tween _doorRTween;
};
