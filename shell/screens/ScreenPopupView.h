#pragma once

#include "framework/core/Event.h"
#include "framework/inject/MemberList.h"
#include "platform/core/Object.h"
#include "platform/math/Vector2.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/tween/Tween.h"
#include "shell/ui/ButtonSubscriptions.h"
#include "shell/ui/UIElement.h"

namespace Engine {
class UISprite;
class UIWidget;
} // namespace Engine

namespace Brindle {

class ResizeScreenHandler;

/// The common body of the shell's pop-up screens: a dimming background, a top strip that
/// slides in from above the screen and a popup that grows in. Subclasses add their buttons
/// (subscribed in AddHandlers, dropped in RemoveHandlers) and pick the timings.
///
/// When game time stands still (a paused game) the pop-up appears and leaves at once:
/// its tweens would never run.
class ScreenPopupView : public UIElement {
public:
    /// Units the top strip's upper edge reaches above the view's.
    static constexpr float TopOverhang = 10.0f;
    static constexpr float PopupStartScale = 0.5f;

    Engine::UIWidget* top = nullptr;         ///< editor: the strip with the title
    Engine::UIWidget* popup = nullptr;       ///< editor: the panel with the buttons
    Engine::UISprite* background = nullptr;  ///< editor: the dimming sheet

    /// Injected at creation.
    void SetResizeScreenHandler(Brindle::ResizeScreenHandler* aHandler) noexcept { _resizeScreenHandler = aHandler; }

    /// Places the top strip TopOverhang above the view's upper edge.
    void UpdateVisual(Engine::Vector2 aScreenSize, float aScale);
    /// Listens to the buttons (once), activates the view and plays the show.
    void Show();
    /// Stops listening and plays the hide, deactivating the view at its end.
    void Hide();
    /// True while the view listens to its buttons.
    [[nodiscard]] bool IsHasHandlers() const noexcept { return _isHasHandlers; }

    void Awake() override;
    void OnDestroy() override;

    static void InjectMembers(Kiln::Inject::MemberList<ScreenPopupView>& aList)
    {
        aList.Property(&ScreenPopupView::SetResizeScreenHandler);
    }
    static void Describe(Engine::TypeBuilder<ScreenPopupView>& aType);

protected:
    /// The timings of one kind of pop-up, seconds.
    struct Timings {
        float backgroundAlpha = 0.75f; ///< the dimming sheet's shown alpha
        float popupDelay = 0.25f;      ///< the popup grows in after it
        float hideDelay = 0.1f;        ///< the background and the top leave after it
    };
    [[nodiscard]] virtual Timings PopupTimings() const { return {}; }
    /// Subscribes the view's buttons to `_buttons`; the base clears them.
    virtual void AddHandlers() {}
    /// Drops what AddHandlers subscribed beyond `_buttons`.
    virtual void RemoveHandlers() {}
    /// Called at every Show, before the tweens start (the main button's alpha and so on).
    virtual void OnShowing() {}

    /// Shows (alpha 0 -> 1 in 0.25 s, sine ease-out) or hides (-> 0, sine ease-in, then
    /// deactivated) one button, killing aTween first.
    static void FadeButton(UIButtonTrigger* aButton, bool aVisible, Engine::Tween& aTween);
    /// Activates aButton at full alpha.
    static void ResetButton(UIButtonTrigger* aButton);

    ButtonSubscriptions _buttons;

private:
    [[nodiscard]] float HiddenTopY() const;
    [[nodiscard]] float RestingTopY() const;
    void KillTweens();

    Brindle::ResizeScreenHandler* _resizeScreenHandler = nullptr;
    Engine::Handle<Brindle::ResizeScreenHandler> _resizeSubscriber;
    Kiln::Core::Event<Engine::Vector2, float>::Id _resizeSubscription = 0;
    bool _isHasHandlers = false;
    Engine::Tween _tweenBgAlpha;
    Engine::Tween _tweenTopPosition;
    Engine::Tween _tweenTopAlpha;
    Engine::Tween _tweenPopupAlpha;
    Engine::Tween _tweenPopupScale;
};

} // namespace Brindle
