/*
 * Translates a press or release into movement of the button top, effects and boosts. Both methods
 * check the pressed flag first and then run the same steps in opposite directions. MoveTop owns
 * the single tween that moves the top, and SetBoost reaches the wired objects.
 */
#include "production/lines/FloorButton.h"

#include "platform/log/LogConsole.h"
#include "production/conveyors/IBoostable.h"

void FloorButton::Awake()
{
    if (_buttonOrigin == nullptr) {
        Engine::LogConsole::LogError("FloorButton " + gameObject().name() + ": _buttonOrigin is not set; the button itself sinks");
        _buttonOrigin = &transform();
    }
}

// The tween's callbacks hold a raw pointer to the top, so it ends with the button.
void FloorButton::OnDestroy() { _moveTween.Kill(); }

void FloorButton::Press()
{
    if (_isPressed)
        return;
    _isPressed = true;
    MoveTop(PressedHeight);
    for (Engine::ParticleSystem* effect : _particleSystem)
        if (effect != nullptr)
            effect->Play();
    for (Engine::ParticleSystem* effect : _boostParticle)
        if (effect != nullptr)
            effect->SetSimulationSpeed(2.0f);
    SetBoost(true);
}

void FloorButton::Release()
{
    if (!_isPressed)
        return;
    _isPressed = false;
    MoveTop(0.0f);
    for (Engine::ParticleSystem* effect : _particleSystem)
        if (effect != nullptr)
            effect->Stop();
    for (Engine::ParticleSystem* effect : _boostParticle)
        if (effect != nullptr)
            effect->SetSimulationSpeed(1.0f);
    SetBoost(false);
}

void FloorButton::MoveTop(float aHeight)
{
    // Two live tweens would both write the top's position. The new one starts from the current
    // height: released at -0.15, the top rises from there to 0 over the full MoveDuration.
    _moveTween.Kill();
    Engine::Transform* top = _buttonOrigin;
    Engine::Vector3 target = top->localPosition();
    target.y = aHeight;
    _moveTween = Engine::Tween::To([top] { return top->localPosition(); }, [top](Engine::Vector3 aPosition) { top->SetLocalPosition(aPosition); },
                                   target, MoveDuration)
                     .SetLink(&top->gameObject());
}

void FloorButton::SetBoost(bool aIsOn)
{
    for (Engine::GameObject* affected : _affectedObjects) {
        if (affected == nullptr)
            continue;
        // Null entries and objects whose first behaviour is not boostable are skipped, so one
        // wrong entry does not keep the others from their boost.
        auto* boostable = dynamic_cast<IBoostable*>(affected->GetComponent<Engine::Behaviour>());
        if (boostable == nullptr)
            continue;
        if (aIsOn)
            boostable->EnableBoost();
        else
            boostable->DisableBoost();
    }
}
