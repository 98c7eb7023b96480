/*
 * Draws level progress as a fill and a roller, both computed from one shown value. SetProgress
 * only moves the target, and Update closes the gap frame by frame; SetProgressImmediately sets
 * both values and redraws. The level numbers are separate and go straight to their labels.
 */
#include "shell/screens/ingame/LevelProgress.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "shell/screens/ingame/BarSlide.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace Brindle {
namespace {

void ShowNumber(Engine::UILabel* aLabel, int32_t aNumber)
{
    if (aLabel == nullptr)
        return;
    // The longest int32_t, -2147483648, takes 11 characters, so the conversion always fits.
    // to_chars writes no terminator, hence the explicit length below.
    char digits[16];
    const auto result = std::to_chars(digits, digits + sizeof(digits), aNumber);
    aLabel->SetText(std::string_view(digits, static_cast<size_t>(result.ptr - digits)));
}

} // namespace

void LevelProgress::Describe(Engine::TypeBuilder<LevelProgress>& aType)
{
    aType.Field("container", &LevelProgress::container)
        .Field("currentLevel", &LevelProgress::currentLevel)
        .Field("nextLevel", &LevelProgress::nextLevel)
        .Field("fill", &LevelProgress::fill)
        .Field("roller", &LevelProgress::roller)
        .Field("fillOffset", &LevelProgress::fillOffset)
        .Field("rollerStartPosition", &LevelProgress::rollerStartPosition)
        .Field("rollerEndPosition", &LevelProgress::rollerEndPosition);
}

void LevelProgress::SetCurrentLevel(int32_t aLevel)
{
    _currentLevel = aLevel;
    ShowNumber(currentLevel, aLevel);
}

void LevelProgress::SetNextLevel(int32_t aLevel)
{
    _nextLevel = aLevel;
    ShowNumber(nextLevel, aLevel);
}

// Leaves a running animation flagged; the next Update finds no gap left and ends it.
void LevelProgress::SetProgressImmediately(float aValue)
{
    _progress = aValue;
    _displayProgress = aValue;
    Redraw();
}

void LevelProgress::SetProgress(float aValue)
{
    _progress = aValue;
    _isAnimate = true;
}

void LevelProgress::Show(bool aVisible)
{
    if (aVisible)
        BarSlide::In(*this, container, _tweenPosition, _tweenAlpha);
    else
        BarSlide::Out(*this, container, _tweenPosition, _tweenAlpha);
}

void LevelProgress::Update()
{
    if (!_isAnimate)
        return;
    // At 0.02 seconds a frame the step is 0.08 of the gap: from 0 towards 1 the shown value goes
    // to 0.08, then 0.1536. Steps shrink with the gap, so the snap below is what ends the
    // animation.
    _displayProgress += (_progress - _displayProgress) * (AnimateRate * Engine::Time::deltaTime());
    if (std::fabs(_displayProgress - _progress) <= SnapDistance) {
        _displayProgress = _progress;
        _isAnimate = false;
    }
    Redraw();
}

void LevelProgress::Redraw()
{
    // With an offset of 0.125, progress 0 fills 0.125, 0.5 fills 0.5 and 1 fills 0.875.
    if (fill != nullptr)
        fill->SetFillAmount(fillOffset + _displayProgress * (1.0f - 2.0f * fillOffset));
    if (roller != nullptr) {
        // The absolute values add up to the travel when the start is at or below zero and the end
        // at or above it. From -198 to 198 that is 396, so progress 0.5 puts the roller at 0.
        const float x = rollerStartPosition + (std::fabs(rollerStartPosition) + std::fabs(rollerEndPosition)) * _displayProgress;
        roller->transform().SetLocalPosition({x, 0.0f, 0.0f});
    }
}

} // namespace Brindle
