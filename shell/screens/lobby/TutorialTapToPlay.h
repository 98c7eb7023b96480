#pragma once

#include "framework/tasks/KilnTaskManager.h"
#include "platform/animation/AnimationCurve.h"
#include "platform/math/Vector3.h"
#include "platform/scene/TypeRegistry.h"
#include "shell/ui/UIElement.h"

#include <memory>

namespace Engine {
class Transform;
class UISprite;
} // namespace Engine

namespace Brindle {

/// The lobby's tap hint: a hand that tips down (the tap), comes back while a ring spreads
/// and fades (the release), rests a moment, and again, for ever.
class TutorialTapToPlay : public UIElement {
public:
    static constexpr float PauseDuration = 0.5f; ///< seconds between taps

    Engine::Transform* handPivot = nullptr;  ///< editor
    float rotationDuration = 0.4f;           ///< editor, seconds of the tap and of the release
    Engine::Vector3 fromRotation;            ///< editor, Euler degrees
    Engine::Vector3 toRotation;              ///< editor, Euler degrees
    Engine::AnimationCurve rotationCurve;    ///< editor: step time 0..1 -> blend
    Engine::UISprite* handWave = nullptr;    ///< editor: the ring
    Engine::Vector3 fromScale{0.2f, 0.2f, 1.0f}; ///< editor
    Engine::Vector3 toScale{1.0f, 1.0f, 1.0f};   ///< editor

    void Start() override;
    /// The taps rest while the hint is hidden and go on where they were when it shows.
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    static void Describe(Engine::TypeBuilder<TutorialTapToPlay>& aType);

private:
    bool Tap();
    bool Release();
    /// Advances the step's time; true (and the time back at 0) when the step is over.
    bool Advance();

    float _time = 0.0f;
    std::shared_ptr<Kiln::Tasks::KilnTaskManager> _tm;
};

} // namespace Brindle
