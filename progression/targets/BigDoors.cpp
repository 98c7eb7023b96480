#include "progression/targets/BigDoors.h"

#include "framework/cameras/KilnCameraShake.h"
#include "framework/cameras/KilnCameraShakePreset.h"
#include "platform/animation/ParticleSystem.h"
#include "platform/core/GameObject.h"
#include "platform/math/Quaternion.h"

namespace {

Engine::Tween LocalZ(Engine::Transform* aTarget, float aEnd, float aDuration)
{
    return Engine::Tween::To([aTarget] { return aTarget->localPosition().z; },
                             [aTarget](float aZ) {
                                 Engine::Vector3 position = aTarget->localPosition();
                                 position.z = aZ;
                                 aTarget->SetLocalPosition(position);
                             },
                             aEnd, aDuration);
}

Engine::Tween LocalY(Engine::Transform* aTarget, float aEnd, float aDuration)
{
    return Engine::Tween::To([aTarget] { return aTarget->localPosition().y; },
                             [aTarget](float aY) {
                                 Engine::Vector3 position = aTarget->localPosition();
                                 position.y = aY;
                                 aTarget->SetLocalPosition(position);
                             },
                             aEnd, aDuration);
}

Engine::Tween LocalRotation(Engine::Transform* aTarget, Engine::Vector3 aEulerDegrees, float aDuration)
{
    return Engine::Tween::To([aTarget] { return aTarget->localRotation(); },
                             [aTarget](Engine::Quaternion aRotation) { aTarget->SetLocalRotation(aRotation); },
                             Engine::Quaternion::Euler(aEulerDegrees), aDuration);
}

void SetActive(Engine::Transform* aTarget, bool aActive)
{
    if (aTarget != nullptr)
        aTarget->gameObject().SetActive(aActive);
}

} // namespace

void BigDoors::Describe(Engine::TypeBuilder<BigDoors>& aType)
{
    aType.Field("_doorL", &BigDoors::_doorL)
        .Field("_doorR", &BigDoors::_doorR)
        .Field("_key", &BigDoors::_key)
        .Field("_lock", &BigDoors::_lock)
        .Field("_logoOrigin", &BigDoors::_logoOrigin)
        .Field("_particleSystem", &BigDoors::_particleSystem)
        .Field("_openingShake", &BigDoors::_openingShake)
        .Field("_id", IdField())
        .Field("_isUnlocked", IsUnlockedField());
    DescribeUnlockable(aType);
    aType.Method("PlayUnlockAnimation", &BigDoors::PlayUnlockAnimation);
}

void BigDoors::Start()
{
    if (_isUnlocked)
        Unlock(false);
    else
        Lock(false);
}

void BigDoors::Unlock(bool)
{
    _isUnlocked = true;
    gameObject().SetActive(false);
    _needSaveObject = true;
}

void BigDoors::Lock(bool)
{
    _isUnlocked = false;
    gameObject().SetActive(true);
    SetActive(_key, false);
    _needSaveObject = true;
}

void BigDoors::KillTweens()
{
    _keyTween.Kill();
    _logoTween.Kill();
    _doorLTween.Kill();
    _doorRTween.Kill();
}

void BigDoors::PlayUnlockAnimation()
{
    KillTweens();
    // Open from here on: a save taken during the animation already holds the gate open.
    _isUnlocked = true;
    _needSaveObject = true;
    if (_key == nullptr) {
        OpenLeaves();
        return;
    }
    SetActive(_key, true);
    InsertKey();
}

void BigDoors::InsertKey()
{
    _keyTween = LocalZ(_key, 0.0f, 1.0f).SetEase(Engine::Ease::OutSine).SetLink(this).OnComplete([this] { TurnKey(); });
}

void BigDoors::TurnKey()
{
    _keyTween = LocalRotation(_key, {0.0f, 0.0f, 90.0f}, 1.0f).SetEase(Engine::Ease::InSine).SetLink(this).OnComplete([this] {
        TurnKeyBack();
    });
}

void BigDoors::TurnKeyBack()
{
    _keyTween = LocalRotation(_key, {0.0f, 0.0f, 1.0f}, 0.5f).SetEase(Engine::Ease::OutSine).SetLink(this).OnComplete([this] {
        PullKey();
    });
}

void BigDoors::PullKey()
{
    _keyTween = LocalZ(_key, -1.0f, 0.5f).SetEase(Engine::Ease::OutSine).SetLink(this).OnComplete([this] { OpenLeaves(); });
}

void BigDoors::OpenLeaves()
{
    if (_particleSystem != nullptr)
        _particleSystem->Play();
    if (auto* shake = Kiln::Cameras::KilnCameraShake::Current(); shake != nullptr && _openingShake != nullptr)
        shake->Shake(*_openingShake);
    SetActive(_key, false);
    SetActive(_lock, false);
    if (_logoOrigin != nullptr)
        _logoTween = LocalY(_logoOrigin, 20.0f, 3.0f).SetEase(Engine::Ease::InSine).SetLink(this);
    if (_doorL != nullptr)
        _doorLTween = LocalRotation(_doorL, {0.0f, -90.0f, 0.0f}, 2.0f).SetEase(Engine::Ease::OutBounce).SetLink(this);
    if (_doorR == nullptr) {
        Unlock(false);
        return;
    }
    _doorRTween = LocalRotation(_doorR, {0.0f, 90.0f, 0.0f}, 2.0f).SetEase(Engine::Ease::OutBounce).SetLink(this).OnComplete([this] {
        Unlock(false);
    });
}
