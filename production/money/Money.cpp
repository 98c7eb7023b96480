#include "production/money/Money.h"

#include "framework/core/KilnEngine.h"
#include "gameplay/core/GameManager.h"
#include "platform/audio/Sound.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/log/LogConsole.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "production/coins/FlyingCoinsController.h"
#include "production/labels/FlyingLabelsController.h"
#include "shell/screens/ingame/InGameController.h"
#include "shell/core/Menu.h"

#include <string>

void Money::Describe(Engine::TypeBuilder<Money>& aType)
{
    aType.Field("_rigidbody", &Money::_rigidbody)
        .Field("_collider", &Money::_collider)
        .Field("_value", &Money::_value)
        .Field("_delayBeforePickup", &Money::_delayBeforePickup)
        .Field("_sleepThreshold", &Money::_sleepThreshold)
        .Field("_flyingCoins", &Money::_flyingCoins);
}

void Money::Awake() { TakeParts(); }

void Money::TakeParts()
{
    if (_isPartsTaken)
        return;
    _isPartsTaken = true;
    // A template that leaves the references out still works with the parts on its object.
    if (_rigidbody == nullptr)
        _rigidbody = GetComponent<Engine::Rigidbody>();
    if (_collider == nullptr)
        _collider = GetComponent<Engine::BoxCollider>();
    if (_rigidbody == nullptr || _collider == nullptr)
        Engine::LogConsole::LogError("Money: " + gameObject().name() + " needs a Rigidbody and a BoxCollider");
}

void Money::Start()
{
    if (_rigidbody != nullptr)
        _rigidbody->SetSleepThreshold(_sleepThreshold);
}

void Money::Launch(Engine::Vector3 aDirection, float aPower)
{
    const float now = Engine::Time::time();
    // A pooled pickup is launched before its object first wakes.
    TakeParts();
    if (_collider != nullptr)
        _collider->SetEnabled(false);
    _launchTimestamp = now + ColliderOffDelay;
    _pickupTimestamp = now + _delayBeforePickup;
    _canBePickedUp = false;
    _launchPosition = transform().position();
    SetFrozen(false);
    gameObject().SetActive(true);
    if (_rigidbody != nullptr)
        _rigidbody->AddForce(aDirection * aPower, Engine::ForceMode::Force);
}

void Money::Update()
{
    const float now = Engine::Time::time();
    // A pickup thrown over the stage's edge or through a gap would fall for ever, out of
    // every magnet's reach: it comes back to where it was thrown from, value and all.
    if (_rigidbody != nullptr && transform().position().y < _launchPosition.y - FallLimit) {
        _rigidbody->SetVelocity(Engine::Vector3::zero());
        transform().SetPosition(_launchPosition);
    }
    if (_launchTimestamp > 0.0f && now >= _launchTimestamp && _collider != nullptr && !_collider->enabled())
        _collider->SetEnabled(true);
    if (_pickupTimestamp <= 0.0f || now < _pickupTimestamp)
        return;
    _canBePickedUp = true;
    // At rest means asleep: the body's speed is then exactly zero.
    if (_rigidbody != nullptr && !IsFrozen() && _rigidbody->velocity() == Engine::Vector3::zero())
        SetFrozen(true);
}

bool Money::IsFrozen() const
{
    return _rigidbody != nullptr && _rigidbody->constraints() == Engine::RigidbodyConstraints::FreezeAll;
}

void Money::SetFrozen(bool aIsFrozen)
{
    if (_rigidbody == nullptr)
        return;
    // Frozen by locking every axis rather than by turning kinematic: the physics layer
    // re-files a simulated body that changes between dynamic and kinematic, and that path
    // faults in Bullet's broadphase today. A locked body neither falls nor is pushed, and
    // moving its transform still places it, which is all a frozen pickup needs.
    _rigidbody->SetConstraints(aIsFrozen ? Engine::RigidbodyConstraints::FreezeAll : Engine::RigidbodyConstraints::None);
}

void Money::Magnetize(Engine::Transform& aTarget)
{
    if (!_canBePickedUp)
        return;
    _canBePickedUp = false;
    _launchTimestamp = 0.0f;
    _pickupTimestamp = 0.0f;
    SetFrozen(true);

    Engine::Transform* self = &transform();
    _tweenMove.Kill();
    _tweenScale.Kill();
    _tweenMove = Engine::Tween::To([self] { return self->position(); },
                                   [self](Engine::Vector3 aPosition) { self->SetPosition(aPosition); },
                                   aTarget.position(), MagnetDuration)
                     .SetEase(Engine::Ease::InSine)
                     .SetLink(this)
                     .OnComplete([this] { Pickup(); });
    _tweenScale = Engine::Tween::To([self] { return self->localScale(); },
                                    [self](Engine::Vector3 aScale) { self->SetLocalScale(aScale); },
                                    Engine::Vector3::zero(), MagnetDuration)
                      .SetEase(Engine::Ease::InSine)
                      .SetLink(this)
                      .OnComplete([self] { self->SetLocalScale(Engine::Vector3::one()); });
}

void Money::Pickup()
{
    ShowLabel();
    AddToCash();
    Engine::Sound::Play(Engine::SoundId::MoneyCollected);
    gameObject().SetActive(false);
}

void Money::ShowLabel()
{
    // Without the shell's menu (a stage run on its own) the cash still counts, unannounced.
    auto* labels = Brindle::Menu::Find<FlyingLabelsController>();
    if (labels != nullptr)
        labels->SpawnLabel(_value, transform().position(), LabelKind::Dollar, FlyingLabelsController::ValueMode::Add);
    auto* coins = _flyingCoins > 0 ? Brindle::Menu::Find<FlyingCoinsController>() : nullptr;
    auto* inGame = coins != nullptr ? Brindle::Menu::Find<Brindle::InGameController>() : nullptr;
    if (inGame != nullptr)
        coins->SpawnCoinsWorld(_flyingCoins, transform().position(), inGame->GetCashBarPosition());
}

void Money::AddToCash()
{
    GameManager* manager = GameManager::Instance();
    if (manager == nullptr) {
        Engine::LogConsole::LogWarning("Money: no GameManager to add " + std::to_string(_value) + " to");
        return;
    }
    manager->SetMoney(manager->Money() + _value);
}
