#include "progression/widgets/UnlockableAreaTest.h"

#include "platform/core/GameObject.h"

void UnlockableAreaTest::Describe(Engine::TypeBuilder<UnlockableAreaTest>& aType)
{
    aType.Field("overCurve", &UnlockableAreaTest::overCurve)
        .Field("outCurve", &UnlockableAreaTest::outCurve)
        .Field("container", &UnlockableAreaTest::container)
        .Method("Enter", &UnlockableAreaTest::Enter)
        .Method("Exit", &UnlockableAreaTest::Exit);
}

void UnlockableAreaTest::Awake() { _t = &transform(); }

void UnlockableAreaTest::Enter() { ScaleTo(1.2f, 0.25f, overCurve); }

void UnlockableAreaTest::Exit() { ScaleTo(1.0f, 0.5f, outCurve); }

void UnlockableAreaTest::ScaleTo(float aScale, float aDuration, const Engine::AnimationCurve& aEase)
{
    _tweenScale.Kill();
    if (container == nullptr)
        return;
    // The tween borrows this component's curve, so it lives no longer than the component;
    // the container is reached through a handle in case it goes first.
    const Engine::Handle<Engine::Transform> target(container);
    _tweenScale = Engine::Tween::To(
                      [target] { return target ? target->localScale() : Engine::Vector3::one(); },
                      [target](Engine::Vector3 aValue) {
                          if (Engine::Transform* scaled = target.Get())
                              scaled->SetLocalScale(aValue);
                      },
                      Engine::Vector3(aScale, aScale, aScale), aDuration)
                      .SetLink(this);
    // A curve without keys would flatten the tween to 0; such a widget keeps the default ease.
    if (aEase.KeyCount() > 0)
        _tweenScale.SetEase(aEase);
}
