/*
 * Swings a needle between two angles and tells which multiplier lies under it. The whole state is
 * _animationTime, from 0 to 1: Forward and Backward move it, Angle maps it through the curve to
 * degrees, and GetFactor looks that angle up in the factors.
 */
#include "shell/screens/debriefing/RollerEnlarger.h"

#include "framework/utils/KilnAngle.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/math/Quaternion.h"
#include "platform/ui/UILabel.h"

#include <algorithm>
#include <cmath>

namespace Brindle {

void RollerEnlarger::Describe(Engine::TypeBuilder<RollerEnlarger>& aType)
{
    aType.Field("lowerAngle", &RollerEnlarger::lowerAngle)
        .Field("upperAngle", &RollerEnlarger::upperAngle)
        .Field("pivot", &RollerEnlarger::pivot)
        .Field("curve", &RollerEnlarger::curve)
        .Field("animationSpeed", &RollerEnlarger::animationSpeed)
        .Field("lblValue", &RollerEnlarger::lblValue)
        .Field("factors", &RollerEnlarger::factors);
}

// The sweep's tasks capture this, so they must not outlive the object.
void RollerEnlarger::OnDestroy() { Animate(false); }

float RollerEnlarger::Angle() const
{
    return Kiln::Utils::KilnAngle::LerpDeg(lowerAngle, upperAngle, curve.Evaluate(_animationTime));
}

void RollerEnlarger::PlaceNeedle()
{
    if (pivot != nullptr)
        pivot->SetLocalRotation(Engine::Quaternion::Euler(0.0f, 0.0f, Angle()));
}

// Returns true once the sweep's end is reached. The needle is placed before the time advances, so
// the end position is drawn by the first Backward step. At a speed of 4 a full sweep takes 0.25 s.
bool RollerEnlarger::Forward()
{
    PlaceNeedle();
    _animationTime = std::min(1.0f, _animationTime + animationSpeed * Engine::Time::deltaTime());
    return _animationTime >= 1.0f;
}

bool RollerEnlarger::Backward()
{
    PlaceNeedle();
    _animationTime = std::max(0.0f, _animationTime - animationSpeed * Engine::Time::deltaTime());
    return _animationTime <= 0.0f;
}

// Stopping keeps _animationTime, so GetFactor still answers for the place where the needle halted.
// A new start goes Forward from there.
void RollerEnlarger::Animate(bool aValue)
{
    if (!aValue) {
        if (!_isAnimate)
            return;
        if (_tm)
            _tm->Kill();
        _tm.reset();
        _isAnimate = false;
        return;
    }
    if (_isAnimate)
        return;
    _isAnimate = true;
    _tm = Kiln::Tasks::KilnTaskManager::Do(true);
    _tm->Task([this] { return Forward(); }).Task([this] { return Backward(); });
}

void RollerEnlarger::Reset()
{
    _animationTime = 0.5f;
    PlaceNeedle();
}

float RollerEnlarger::FactorAt(float aAngle) const
{
    // Degrees from the lower end, which holds for a lowerAngle of 0 or less: with -40, an angle of
    // 0 is 40 along.
    const float distance = aAngle + std::abs(lowerAngle);
    float start = 0.0f;
    for (const RollerFactor& factor : factors) {
        // Both ends count, so a shared border pays the earlier stretch. With lengths 20, 40 and
        // 20, a distance of 20 takes the first and 40 the second. Outside them all the factor is
        // 1.
        if (distance >= start && distance <= start + factor.length)
            return factor.coef;
        start += factor.length;
    }
    return 1.0f;
}

float RollerEnlarger::GetFactor() const { return FactorAt(Angle()); }

void RollerEnlarger::SetValue(std::string_view aValue)
{
    if (lblValue != nullptr)
        lblValue->SetText(aValue);
}

} // namespace Brindle
