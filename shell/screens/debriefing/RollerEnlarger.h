#pragma once

#include "framework/tasks/KilnTaskManager.h"
#include "platform/animation/AnimationCurve.h"
#include "platform/scene/TypeRegistry.h"
#include "shell/ui/UIElement.h"

#include <memory>
#include <string_view>
#include <vector>

namespace Engine {
class Transform;
class UILabel;
} // namespace Engine

namespace Brindle {

/// One stretch of the multiplier scale: `length` degrees that pay `coef` times.
struct RollerFactor {
    float length = 0.0f;
    float coef = 1.0f;

    static void Describe(Engine::TypeBuilder<RollerFactor>& aType)
    {
        aType.Field("length", &RollerFactor::length).Field("coef", &RollerFactor::coef);
    }
};

/// The needle that swings over the multiplier scale of the debriefing screen, back and
/// forth between `lowerAngle` and `upperAngle` along `curve`.
class RollerEnlarger : public UIElement {
public:
    float lowerAngle = -40.0f;              ///< editor, degrees
    float upperAngle = 40.0f;               ///< editor, degrees
    Engine::Transform* pivot = nullptr;     ///< editor: what turns (the needle)
    Engine::AnimationCurve curve;           ///< editor: sweep time 0..1 -> blend between the angles
    float animationSpeed = 4.0f;            ///< editor: sweep time units per second
    Engine::UILabel* lblValue = nullptr;    ///< editor: the reward under the needle
    std::vector<RollerFactor> factors;      ///< editor: the scale's stretches, from the lower end

    [[nodiscard]] bool IsAnimate() const noexcept { return _isAnimate; }
    /// Starts the endless sweep (nothing while it runs) or stops it where it is.
    void Animate(bool aValue);
    /// The needle to the middle of its sweep.
    void Reset();
    /// The multiplier under the needle.
    [[nodiscard]] float GetFactor() const;
    /// The multiplier at angle aAngle (degrees) for these factors.
    [[nodiscard]] float FactorAt(float aAngle) const;
    void SetValue(std::string_view aValue);
    /// The needle's angle now, degrees.
    [[nodiscard]] float Angle() const;

    void OnDestroy() override;

    static void Describe(Engine::TypeBuilder<RollerEnlarger>& aType);

private:
    void PlaceNeedle();
    bool Forward();
    bool Backward();

    bool _isAnimate = false;
    float _animationTime = 0.5f;
    std::shared_ptr<Kiln::Tasks::KilnTaskManager> _tm;
};

} // namespace Brindle
