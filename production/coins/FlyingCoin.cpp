/*
 * Moves one coin through a chain of timed phases. Spawn makes the random draws, places the coin
 * with opacity 0 and enters Delay; repeated UpdateLogic calls then lead through Spawn, Wait and
 * Fly to Finish, where the coin stays until Free hides it for reuse.
 */
#include "production/coins/FlyingCoin.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/UIWidget.h"
#include "shell/ui/UIWidgetExtension.h"

#include <cmath>
#include <numbers>

void FlyingCoin::Describe(Engine::TypeBuilder<FlyingCoin>& aType)
{
    aType.Field("randomScale", &FlyingCoin::randomScale)
        .Field("spawnDelay", &FlyingCoin::spawnDelay)
        .Field("spawnRandomness", &FlyingCoin::spawnRandomness)
        .Field("spawnAngle", &FlyingCoin::spawnAngle)
        .Field("spawnDistance", &FlyingCoin::spawnDistance)
        .Field("spawnDuration", &FlyingCoin::spawnDuration)
        .Field("spawnCurve", &FlyingCoin::spawnCurve)
        .Field("waitTime", &FlyingCoin::waitTime)
        .Field("waitTimeRandomness", &FlyingCoin::waitTimeRandomness)
        .Field("flyingDuration", &FlyingCoin::flyingDuration)
        .Field("flyCurve", &FlyingCoin::flyCurve);
}

void FlyingCoin::Awake()
{
    UIElement::Awake();
    Free();
}

float FlyingCoin::Range(float aLower, float aUpper)
{
    // Equal or reversed bounds give aLower without a draw, as the distribution needs ordered
    // bounds.
    if (aUpper <= aLower)
        return aLower;
    return std::uniform_real_distribution<float>(aLower, aUpper)(_random);
}

void FlyingCoin::Spawn(Engine::Vector3 aPosition, Engine::Vector3 aTarget)
{
    SetActive(true);
    _initialPos = aPosition;
    _targetPlace = aTarget;
    transform().SetLocalPosition(aPosition);
    const float scale = Range(randomScale.x, randomScale.y);
    transform().SetLocalScale({scale, scale, scale});
    _isFree = false;
    // With the defaults of 0.15 and 0.1 the delay lies between 0.05 and 0.25 s.
    _delay = spawnDelay + Range(-spawnRandomness, spawnRandomness);
    const float radians = Range(0.0f, spawnAngle) * std::numbers::pi_v<float> / 180.0f;
    const float distance = Range(spawnDistance.x, spawnDistance.y);
    // An angle of 90 degrees and a distance of 10 put the waiting place 10 units from the start
    // along y.
    _waitPlace = {aPosition.x + std::cos(radians) * distance, aPosition.y + std::sin(radians) * distance, 0.0f};
    _waitTime = waitTime + Range(-waitTimeRandomness, waitTimeRandomness);
    _currentState = State::Delay;
    _prevState = State::Delay;
    _tweenAlpha.Kill();
    SetAlpha(0.0f);
    _spawnTime = 0.0f;
    _flyTime = 0.0f;
}

void FlyingCoin::Place(Engine::Vector3 aFrom, Engine::Vector3 aTo, float aShare)
{
    transform().SetLocalPosition({aFrom.x + (aTo.x - aFrom.x) * aShare, aFrom.y + (aTo.y - aFrom.y) * aShare, 0.0f});
}

void FlyingCoin::UpdateLogic(float aDeltaTime)
{
    switch (_currentState) {
    case State::Delay:
        _delay -= aDeltaTime;
        if (_delay > 0.0f)
            return;
        // The fade runs on its own beside the burst. Time left over from the delay is dropped, so
        // the burst starts from zero at the next step.
        _currentState = State::Spawn;
        if (Engine::UIWidget* widget = Widget())
            _tweenAlpha = Brindle::UIWidgetExtension::DoAlpha(*widget, 1.0f, FadeInDuration).SetEase(Engine::Ease::OutSine);
        return;
    case State::Spawn:
        _spawnTime += aDeltaTime;
        // The switch comes after the move, so the curve can be asked beyond 1: steps of 0.4 s in a
        // burst of 1 s evaluate 0.4, 0.8 and 1.2.
        Place(_initialPos, _waitPlace, spawnCurve.Evaluate(_spawnTime / spawnDuration));
        if (_spawnTime > spawnDuration)
            _currentState = State::Wait;
        return;
    case State::Wait:
        _waitTime -= aDeltaTime;
        if (_waitTime <= 0.0f)
            _currentState = State::Fly;
        return;
    case State::Fly:
        _flyTime += aDeltaTime;
        Place(_waitPlace, _targetPlace, flyCurve.Evaluate(_flyTime / flyingDuration));
        if (_flyTime > flyingDuration)
            _currentState = State::Finish;
        return;
    case State::Finish:
        return;
    }
}

void FlyingCoin::Free()
{
    // Stopped first, so an unfinished fade cannot go on changing the opacity of a freed coin.
    _tweenAlpha.Kill();
    SetActive(false);
    _isFree = true;
}
