#pragma once

#include "platform/animation/AnimationCurve.h"
#include "platform/core/Behaviour.h"
#include "platform/math/Vector3.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/tween/Tween.h"

namespace Engine {
class Transform;
}

/// An endless idle tween set in the editor: the target's local position bobs by `_offset`
/// and back (yoyo), eased by `_curve`, one way per `_duration` seconds. Starts before the
/// first frame; Pause holds it where it is and Play resumes it from there.
class IdleTweenAnimation : public Engine::Behaviour {
public:
    void Start() override;
    void OnDestroy() override;

    void Pause();
    void Play();
    [[nodiscard]] bool IsPlaying() const noexcept { return _tween.IsPlaying(); }

    static void Describe(Engine::TypeBuilder<IdleTweenAnimation>& aType);

private:
    Engine::Transform* _target = nullptr; ///< the object's own transform when unset
    Engine::Vector3 _offset{0.0f, 0.25f, 0.0f}; ///< local units, added to the start position
    float _duration = 1.0f;                    ///< seconds of one way
    Engine::AnimationCurve _curve = Engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    Engine::Tween _tween;
};
