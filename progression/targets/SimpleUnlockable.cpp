/*
 * Keeps the object's active state in step with the unlocked flag. Start replays the stored flag
 * through Unlock or Lock, and both set the flag, switch the object and, on request, raise the save
 * mark. The bounce is separate: it changes neither the flag nor the active state.
 */
#include "progression/targets/SimpleUnlockable.h"

#include "contracts/CacheCore.h"
#include "platform/core/GameObject.h"

void SimpleUnlockable::Describe(Engine::TypeBuilder<SimpleUnlockable>& aType)
{
    aType.Field("_id", IdField()).Field("_isUnlocked", IsUnlockedField());
    DescribeUnlockable(aType);
    aType.Method("PlayUnlockAnimation", &SimpleUnlockable::PlayUnlockAnimation);
}

void SimpleUnlockable::Start()
{
    // False is passed because applying a loaded state changes nothing that needs saving.
    if (_isUnlocked)
        Unlock(false);
    else
        Lock(false);
}

void SimpleUnlockable::OnDestroy() { RemoveCached(); }

void SimpleUnlockable::Unlock(bool aSaveData)
{
    _isUnlocked = true;
    gameObject().SetActive(true);
    if (aSaveData)
        _needSaveObject = true;
}

void SimpleUnlockable::Lock(bool aSaveData)
{
    _isUnlocked = false;
    gameObject().SetActive(false);
    if (aSaveData)
        _needSaveObject = true;
}

void SimpleUnlockable::PlayUnlockAnimation()
{
    // A bounce still running is finished first, so the scale remembered is the real one.
    _scaleTween.Complete();
    Engine::Transform* target = &transform();
    // The scale has to be read before it is zeroed, since it is the tween's end value.
    const Engine::Vector3 scale = target->localScale();
    target->SetLocalScale(Engine::Vector3());
    _scaleTween = Engine::Tween::To([target] { return target->localScale(); }, [target](Engine::Vector3 aScale) { target->SetLocalScale(aScale); },
                                    scale, 1.0f)
                      .SetEase(Engine::Ease::OutBounce)
                      .SetLink(this);
}

void SimpleUnlockable::AddCached() { CacheCore::AddCached(this); }

void SimpleUnlockable::RemoveCached() { CacheCore::RemoveCached(this); }
