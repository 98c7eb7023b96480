#pragma once

#include "platform/animation/AnimationCurve.h"
#include "platform/core/Behaviour.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/tween/Tween.h"

/// The pop of an area widget: grows a little when the player steps in, settles back when
/// they leave. Each call kills the running scale tween first.
class UnlockableAreaTest : public Engine::Behaviour {
public:
    void Awake() override;
    void Enter();
    void Exit();

    Engine::AnimationCurve overCurve; ///< ease of the enter pop (normalised time to fraction)
    Engine::AnimationCurve outCurve;  ///< ease of the exit
    Engine::Transform* container = nullptr;

    static void Describe(Engine::TypeBuilder<UnlockableAreaTest>& aType);

private:
    void ScaleTo(float aScale, float aDuration, const Engine::AnimationCurve& aEase);

    Engine::Transform* _t = nullptr;
    Engine::Tween _tweenScale;
};
