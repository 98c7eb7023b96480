#pragma once

#include "platform/animation/AnimationCurve.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/tween/Tween.h"
#include "shell/ui/UIElement.h"

#include <cstdint>
#include <random>

/// One coin icon that flies across the screen: a short random delay, a burst outward from
/// the start to a random waiting place, a short wait, a flight to the target. Pooled by the
/// FlyingCoinsController; its object also carries a KilnEntity, registered with the Kiln
/// engine while the coin flies. Positions are the coin's local position in the coins'
/// panel (UI units, origin at the screen's centre).
///
/// The random draws come from the coin's own generator, so coins never shift the game's
/// seeded random sequence.
class FlyingCoin : public Brindle::UIElement {
public:
    enum class State : int32_t { Delay = 0, Spawn = 1, Wait = 2, Fly = 3, Finish = 4 };

    static constexpr float FadeInDuration = 0.25f; ///< seconds, sine ease-out, when the burst begins

    Engine::Vector2 randomScale{0.5f, 1.0f};    ///< editor: range of the uniform scale
    float spawnDelay = 0.15f;                   ///< editor: seconds before the burst
    float spawnRandomness = 0.1f;               ///< editor: seconds the delay varies by, either way
    float spawnAngle = 360.0f;                  ///< editor: degrees; the burst direction is drawn from [0, this]
    Engine::Vector2 spawnDistance{5.0f, 20.0f}; ///< editor: UI units, range of the burst's length
    float spawnDuration = 1.0f;                 ///< editor: seconds of the burst
    Engine::AnimationCurve spawnCurve;          ///< editor: share of the burst's way over normalised time
    float waitTime = 0.25f;                     ///< editor: seconds at the waiting place
    float waitTimeRandomness = 0.2f;            ///< editor: seconds the wait varies by, either way
    float flyingDuration = 5.0f;                ///< editor: seconds of the flight
    Engine::AnimationCurve flyCurve;            ///< editor: share of the flight's way over normalised time

    /// Active at aPosition, not free, in Delay with opacity 0 and fresh random draws.
    void Spawn(Engine::Vector3 aPosition, Engine::Vector3 aTarget);
    /// One step of the phases (see State); allocates nothing.
    void UpdateLogic(float aDeltaTime);
    /// Inactive and free.
    void Free();

    [[nodiscard]] bool IsFree() const noexcept { return _isFree; }
    [[nodiscard]] State CurrentState() const noexcept { return _currentState; }
    [[nodiscard]] State PrevState() const noexcept { return _prevState; }
    void SetPrevState(State aState) noexcept { _prevState = aState; }
    [[nodiscard]] Engine::Vector3 WaitPlace() const noexcept { return _waitPlace; }
    [[nodiscard]] Engine::Vector3 TargetPlace() const noexcept { return _targetPlace; }
    /// Reseeds the coin's own generator (tests, seeded runs).
    void Seed(uint32_t aSeed) { _random.seed(aSeed); }

    /// A coin frees itself at creation.
    void Awake() override;

    static void Describe(Engine::TypeBuilder<FlyingCoin>& aType);

private:
    [[nodiscard]] float Range(float aLower, float aUpper);
    void Place(Engine::Vector3 aFrom, Engine::Vector3 aTo, float aShare);

    float _delay = 0.0f;
    Engine::Vector3 _initialPos;
    Engine::Vector3 _targetPlace;
    Engine::Vector3 _waitPlace;
    float _waitTime = 0.0f;
    float _spawnTime = 0.0f;
    float _flyTime = 0.0f;
    bool _isFree = true;
    State _currentState = State::Delay;
    State _prevState = State::Delay;
    Engine::Tween _tweenAlpha;
    std::minstd_rand _random{0x48564C43u};
};
