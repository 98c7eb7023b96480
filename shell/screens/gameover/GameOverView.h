/*
 * Offers an owner two click events to subscribe to, and calls that fade each button and set the
 * level number. The overrides plug the view into the popup base, which is where its timings,
 * button handlers and showing step are picked up.
 */
#pragma once

#include "framework/core/Event.h"
#include "platform/core/Object.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/tween/Tween.h"
#include "shell/screens/ScreenPopupView.h"

#include <cstdint>

namespace Engine {
class UILabel;
}

namespace Brindle {

/// The lost-level screen: restart the level or skip to the next one.
class GameOverView : public ScreenPopupView {
public:
    Kiln::Core::Event<> EventRestart;
    Kiln::Core::Event<> EventSkip;

    // A plain pointer that stays null unless it is filled in; SetLevelValue checks it before use.
    Engine::UILabel* lblLevel = nullptr;          ///< editor
    Engine::Handle<UIButtonTrigger> btnRestart;  ///< editor
    Engine::Handle<UIButtonTrigger> btnSkip;     ///< editor

    void ShowSkipButton(bool aVisible);
    void ShowRestartButton(bool aVisible);
    /// Shows "level {n}".
    void SetLevelValue(int32_t aValue);
    [[nodiscard]] int32_t LevelValue() const noexcept { return _levelValue; }

    void OnDestroy() override;

    static void Describe(Engine::TypeBuilder<GameOverView>& aType);

protected:
    [[nodiscard]] Timings PopupTimings() const override { return {0.5f, 0.5f, 0.25f}; }
    void AddHandlers() override;
    void OnShowing() override;

private:
    // One tween per button, so fading one doesn't replace the other's fade.
    Engine::Tween _tweenSkipAlpha;
    Engine::Tween _tweenRestartAlpha;
    int32_t _levelValue = 0;
};

} // namespace Brindle
