#pragma once

#include "contracts/IStoredUnlockable.h"
#include "contracts/IUnlockable.h"
#include "contracts/LoopInterfaces.h"
#include "contracts/SavedUnlockable.h"
#include "platform/core/Behaviour.h"
#include "platform/math/Vector3.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/tween/Tween.h"

/// A prop or decoration that comes into view when bought: unlocked shows its object,
/// locked hides it. Saved: ID and IsUnlocked. It joins the stage loop's registry but has
/// no per-frame work.
class SimpleUnlockable : public Engine::Behaviour, public IUnlockable, public ICached, public SavedUnlockable, public IStoredSimpleUnlockable {
public:
    /// Applies the (loaded) state: Unlock(false) when unlocked, else Lock(false).
    void Start() override;
    void OnDestroy() override;

    /// Shows its object; marks it for saving only when aSaveData is true.
    void Unlock(bool aSaveData) override;
    /// Hides its object; marks it for saving only when aSaveData is true.
    void Lock(bool aSaveData) override;
    /// Bounces the object in: from zero scale back to its scale over 1 s (bounce ease-out).
    void PlayUnlockAnimation();

    void AddCached() override;
    void RemoveCached() override;

    static void Describe(Engine::TypeBuilder<SimpleUnlockable>& aType);

private:
    Engine::Tween _scaleTween;
};
