/*
 * Swings a hand between two Euler rotations as two steps, tap and release, that a task manager
 * runs with a pause after the release. Each step poses the hand and then returns what Advance
 * says: false while it runs, true once it is over. Both steps share one clock, _time, which goes
 * back to zero at the end of a step so that the next starts afresh. Hiding the hint only pauses
 * the manager, so neither the clock nor the current step is lost.
 */
#include "shell/screens/lobby/TutorialTapToPlay.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/math/Quaternion.h"
#include "platform/ui/UISprite.h"

namespace Brindle {
namespace {

[[nodiscard]] Engine::Vector3 Unclamped(Engine::Vector3 aFrom, Engine::Vector3 aTo, float aBlend)
{
    // The blend is not clamped, so a curve that overshoots carries through: from 0 to 30 degrees,
    // a blend of 1.1 gives 33.
    return aFrom + (aTo - aFrom) * aBlend;
}

} // namespace

void TutorialTapToPlay::Describe(Engine::TypeBuilder<TutorialTapToPlay>& aType)
{
    aType.Field("handPivot", &TutorialTapToPlay::handPivot)
        .Field("rotationDuration", &TutorialTapToPlay::rotationDuration)
        .Field("fromRotation", &TutorialTapToPlay::fromRotation)
        .Field("toRotation", &TutorialTapToPlay::toRotation)
        .Field("rotationCurve", &TutorialTapToPlay::rotationCurve)
        .Field("handWave", &TutorialTapToPlay::handWave)
        .Field("fromScale", &TutorialTapToPlay::fromScale)
        .Field("toScale", &TutorialTapToPlay::toScale);
}

void TutorialTapToPlay::Start()
{
    _tm = Kiln::Tasks::KilnTaskManager::Do(true);
    // The steps capture this, so the manager must not outlive the object; OnDestroy kills it.
    _tm->Task([this] { return Tap(); }).Task([this] { return Release(); }).Delay(PauseDuration);
}

void TutorialTapToPlay::OnEnable()
{
    // _tm is null until Start has run and again after OnDestroy.
    if (_tm)
        _tm->SetIsPaused(false);
}

void TutorialTapToPlay::OnDisable()
{
    if (_tm)
        _tm->SetIsPaused(true);
}

void TutorialTapToPlay::OnDestroy()
{
    if (_tm)
        _tm->Kill();
    _tm.reset();
}

bool TutorialTapToPlay::Advance()
{
    _time += Engine::Time::deltaTime();
    if (_time < rotationDuration)
        return false;
    // Time past the end is dropped, not carried over: with a duration of 0.4 and frames of 0.25 s,
    // the second call reaches 0.5, and the next step still starts at 0.
    _time = 0.0f;
    return true;
}

bool TutorialTapToPlay::Tap()
{
    // Sampled before Advance moves the clock, so a step's first call reads the curve at 0. A
    // duration of zero or less reads it at 1 instead of dividing by zero, and the step ends in
    // that same call.
    const float blend = rotationCurve.Evaluate(rotationDuration > 0.0f ? _time / rotationDuration : 1.0f);
    if (handPivot != nullptr)
        handPivot->SetLocalRotation(Engine::Quaternion::Euler(Unclamped(fromRotation, toRotation, blend)));
    return Advance();
}

bool TutorialTapToPlay::Release()
{
    const float blend = rotationCurve.Evaluate(rotationDuration > 0.0f ? _time / rotationDuration : 1.0f);
    if (handPivot != nullptr)
        handPivot->SetLocalRotation(Engine::Quaternion::Euler(Unclamped(toRotation, fromRotation, blend)));
    if (handWave != nullptr) {
        handWave->transform().SetLocalScale(fromScale + (toScale - fromScale) * blend);
        // The ring fades as it grows: with the default scales, a blend of 0.25 gives a width of
        // 0.4 and an alpha of 0.75.
        handWave->SetAlpha(1.0f - blend);
    }
    return Advance();
}

} // namespace Brindle
