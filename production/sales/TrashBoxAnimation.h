#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Transform.h"
#include "platform/scene/TypeRegistry.h"
#include "production/containers/AnimationAttrs.h"

/// The trash box's bounce: from `actionAnimation.start` to `.end` (local scales) along
/// its curve over its duration, replayed from the start by every `Animate`.
class TrashBoxAnimation : public Engine::Behaviour {
public:
    /// Starts (or restarts) the bounce: local scale = start, time 0.
    void Animate();

    [[nodiscard]] bool IsAnimation() const noexcept { return _isAnimation; }

    void Awake() override { _t = &transform(); }
    void Update() override;

    static void Describe(Engine::TypeBuilder<TrashBoxAnimation>& aType)
    {
        aType.Field("actionAnimation", &TrashBoxAnimation::actionAnimation).Method("Animate", &TrashBoxAnimation::Animate);
    }

    AnimationAttrs actionAnimation; ///< local scales; the curve maps time / duration to the blend

private:
    Engine::Transform* _t = nullptr;
    bool _isAnimation = false;
    float _time = 0.0f; ///< seconds into the running bounce
};
