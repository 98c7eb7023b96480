#pragma once

#include "platform/core/Behaviour.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/tween/Tween.h"

namespace Engine {
class UIOpacityGroup;
}

/// The panel of an upgrade station: fades in while the player stands at it.
class UI_UpgradeStation : public Engine::Behaviour {
public:
    void Start() override { Hide(); }
    void Show() { FadeTo(1.0f); }
    void Hide() { FadeTo(0.0f); }

    static void Describe(Engine::TypeBuilder<UI_UpgradeStation>& aType);

private:
    void FadeTo(float aAlpha);

    Engine::UIOpacityGroup* _canvasGroup = nullptr;
    Engine::Tween _fadeTween;
};
