#pragma once

#include "platform/scene/TypeRegistry.h"
#include "platform/tween/Tween.h"
#include "shell/ui/UIElement.h"

#include <cstdint>

namespace Engine {
class UILabel;
class UISprite;
class UIWidget;
} // namespace Engine

namespace Brindle {

/// The level progress bar: the current and next level numbers, a fill sprite and a
/// roller that moves along the bar. Progress 0..1 maps to a fill of fillOffset ..
/// 1 - fillOffset and a roller x of rollerStartPosition .. rollerEndPosition.
class LevelProgress : public UIElement {
public:
    /// Within this of the target the animation lands on it.
    static constexpr float SnapDistance = 0.01f;
    /// Fraction of the remaining gap closed per second of game time.
    static constexpr float AnimateRate = 4.0f;

    Engine::UIWidget* container = nullptr;   ///< editor: the part that slides and fades
    Engine::UILabel* currentLevel = nullptr; ///< editor
    Engine::UILabel* nextLevel = nullptr;    ///< editor
    Engine::UISprite* fill = nullptr;        ///< editor: a sprite drawn by fill amount
    Engine::UISprite* roller = nullptr;      ///< editor: moves along the bar
    float fillOffset = 0.125f;               ///< editor: fill amount at progress 0 (and 1 minus it at 1)
    float rollerStartPosition = -198.0f;     ///< editor: roller local x at progress 0 (UI units)
    float rollerEndPosition = 198.0f;        ///< editor: roller local x at progress 1

    [[nodiscard]] int32_t CurrentLevel() const noexcept { return _currentLevel; }
    /// Stores the number and shows it in currentLevel.
    void SetCurrentLevel(int32_t aLevel);
    [[nodiscard]] int32_t NextLevel() const noexcept { return _nextLevel; }
    void SetNextLevel(int32_t aLevel);

    /// The target progress.
    [[nodiscard]] float Progress() const noexcept { return _progress; }
    /// Jumps to aValue (target and shown) and redraws at once.
    void SetProgressImmediately(float aValue);
    /// Animates the shown progress towards aValue while the bar is active.
    void SetProgress(float aValue);
    /// Slides the bar in (true) or out (false); every call replays its slide.
    void Show(bool aVisible);

    [[nodiscard]] float DisplayProgress() const noexcept { return _displayProgress; }

    void Update() override;

    static void Describe(Engine::TypeBuilder<LevelProgress>& aType);

private:
    void Redraw();

    float _progress = 0.0f;
    float _displayProgress = 0.0f;
    bool _isAnimate = false;
    int32_t _currentLevel = 0;
    int32_t _nextLevel = 0;
    Engine::Tween _tweenPosition;
    Engine::Tween _tweenAlpha;
};

} // namespace Brindle
