/*
 * Shows and hides a screen built from three optional widgets: a top part that slides in from
 * above, a pop-up that fades and grows, and a background that fades. Show and Hide first kill the
 * tweens still running, then start new ones, or set the end state directly while time is stopped.
 * Handlers are attached by Show and removed at the start of Hide, before the closing animation.
 * The resize subscription lasts from Awake to OnDestroy and keeps the top part in place.
 */
#include "shell/screens/ScreenPopupView.h"

#include "framework/A.h"
#include "framework/inject/InjectException.h"
#include "framework/inject/KilnInject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UIWidget.h"
#include "shell/ui/ResizeScreenHandler.h"
#include "shell/ui/UIWidgetExtension.h"

#include <string>

namespace Brindle {
namespace {

constexpr const char* Sender = "[ScreenPopupView]";
constexpr float FadeDuration = 0.25f;
constexpr float SlideDuration = 0.5f;

[[nodiscard]] bool IsTimeStopped() { return Engine::Time::timeScale() <= 0.0f; }

} // namespace

void ScreenPopupView::Describe(Engine::TypeBuilder<ScreenPopupView>& aType)
{
    aType.Field("top", &ScreenPopupView::top)
        .Field("popup", &ScreenPopupView::popup)
        .Field("background", &ScreenPopupView::background);
}

void ScreenPopupView::Awake()
{
    UIElement::Awake();
    // A failed injection is logged and does not stop the set-up; without a watcher the screen does
    // not follow size changes.
    try {
        Kiln::Inject::KilnInject::InjectMono(this);
    } catch (const Kiln::Inject::InjectException& aError) {
        A::Error(std::string("No screen-size watcher for a pop-up: ") + aError.what(), Sender, this);
    }
    if (_resizeScreenHandler != nullptr) {
        // The handle lets OnDestroy find out whether the watcher still exists before it removes
        // the subscription.
        _resizeSubscriber = Engine::Handle<Brindle::ResizeScreenHandler>(_resizeScreenHandler);
        _resizeSubscription = _resizeScreenHandler->OnResizeEvent(
            [this](Engine::Vector2 aScreenSize, float aScale) { UpdateVisual(aScreenSize, aScale); });
    }
    UpdateVisual({}, 1.0f);
}

void ScreenPopupView::OnDestroy()
{
    // The completion of Hide's slide captures this, so that tween must not outlive the view.
    KillTweens();
    _buttons.Clear();
    RemoveHandlers();
    if (Brindle::ResizeScreenHandler* handler = _resizeSubscriber.Get())
        handler->EventResized.Remove(_resizeSubscription);
    _resizeSubscriber.Reset();
}

float ScreenPopupView::RestingTopY() const
{
    const Engine::UIWidget* view = _widget;
    if (top == nullptr || view == nullptr)
        return 0.0f;
    // With a view 1000 high and a top 200 high this is 400 plus TopOverhang.
    return view->height() / 2.0f - top->height() / 2.0f + TopOverhang;
}

float ScreenPopupView::HiddenTopY() const
{
    const Engine::UIWidget* view = _widget;
    if (top == nullptr || view == nullptr)
        return 0.0f;
    // The same sizes give 600, which puts the top's lower edge at 500, the view's upper edge.
    return view->height() / 2.0f + top->height() / 2.0f;
}

void ScreenPopupView::UpdateVisual(Engine::Vector2, float)
{
    if (top != nullptr && Widget() != nullptr)
        top->transform().SetLocalPosition({0.0f, RestingTopY(), 0.0f});
}

void ScreenPopupView::KillTweens()
{
    _tweenBgAlpha.Kill();
    _tweenTopPosition.Kill();
    _tweenTopAlpha.Kill();
    _tweenPopupAlpha.Kill();
    _tweenPopupScale.Kill();
}

void ScreenPopupView::Show()
{
    // The flag keeps a second Show, with no Hide in between, from attaching the handlers twice.
    if (!_isHasHandlers) {
        _isHasHandlers = true;
        AddHandlers();
    }
    SetActive(true);
    OnShowing();
    // Ends a hide still under way, whose completion would deactivate the view just activated.
    KillTweens();
    const Timings timings = PopupTimings();
    const Engine::Vector3 resting{0.0f, RestingTopY(), 0.0f};
    if (IsTimeStopped()) {
        if (background != nullptr)
            background->SetAlpha(timings.backgroundAlpha);
        if (popup != nullptr) {
            popup->SetAlpha(1.0f);
            popup->transform().SetLocalScale(Engine::Vector3::one());
        }
        if (top != nullptr) {
            top->SetAlpha(1.0f);
            top->transform().SetLocalPosition(resting);
        }
        return;
    }
    if (background != nullptr)
        _tweenBgAlpha = UIWidgetExtension::DoAlpha(*background, 0.0f, timings.backgroundAlpha, FadeDuration)
                            .SetEase(Engine::Ease::OutSine);
    if (popup != nullptr) {
        _tweenPopupAlpha = UIWidgetExtension::DoAlpha(*popup, 0.0f, 1.0f, FadeDuration)
                               .SetDelay(timings.popupDelay)
                               .SetEase(Engine::Ease::OutSine);
        _tweenPopupScale = UIWidgetExtension::DoScale(*popup, Engine::Vector3::one() * PopupStartScale,
                                                      Engine::Vector3::one(), FadeDuration)
                               .SetDelay(timings.popupDelay)
                               .SetEase(Engine::Ease::OutBack);
    }
    if (top != nullptr) {
        // The slide ends after 0.5 s, while the fade starts at 0.25 s and runs until 0.75 s.
        _tweenTopAlpha = UIWidgetExtension::DoAlpha(*top, 0.0f, 1.0f, SlideDuration).SetDelay(0.25f).SetEase(Engine::Ease::OutSine);
        _tweenTopPosition = UIWidgetExtension::DoPosition(*top, {0.0f, HiddenTopY(), 0.0f}, resting, SlideDuration)
                                .SetEase(Engine::Ease::OutCubic);
    }
}

void ScreenPopupView::Hide()
{
    _isHasHandlers = false;
    _buttons.Clear();
    RemoveHandlers();
    KillTweens();
    // The deferred SetActive(false) hangs on the top's slide, so without a top nothing would
    // switch the view off later.
    if (IsTimeStopped() || top == nullptr) {
        SetActive(false);
        return;
    }
    const Timings timings = PopupTimings();
    if (background != nullptr)
        _tweenBgAlpha = UIWidgetExtension::DoAlpha(*background, 0.0f, FadeDuration)
                            .SetDelay(timings.hideDelay)
                            .SetEase(Engine::Ease::InSine);
    if (popup != nullptr) {
        _tweenPopupAlpha = UIWidgetExtension::DoAlpha(*popup, 0.0f, FadeDuration).SetEase(Engine::Ease::OutSine);
        _tweenPopupScale = UIWidgetExtension::DoScale(*popup, Engine::Vector3::one() * PopupStartScale, FadeDuration)
                               .SetEase(Engine::Ease::InSine);
    }
    // Top and background wait for hideDelay while the pop-up leaves at once. With a hideDelay of
    // 0.1 s, the top has faded at 0.35 s and the view is deactivated at 0.6 s.
    _tweenTopAlpha = UIWidgetExtension::DoAlpha(*top, 0.0f, FadeDuration).SetDelay(timings.hideDelay).SetEase(Engine::Ease::InSine);
    _tweenTopPosition = UIWidgetExtension::DoPosition(*top, {0.0f, HiddenTopY(), 0.0f}, SlideDuration)
                            .SetDelay(timings.hideDelay)
                            .SetEase(Engine::Ease::InCubic)
                            .OnComplete([this] { SetActive(false); });
}

void ScreenPopupView::FadeButton(UIButtonTrigger* aButton, bool aVisible, Engine::Tween& aTween)
{
    // Killed even when the button is null. A fade-out left running would deactivate a button that
    // is being shown again.
    aTween.Kill();
    if (aButton == nullptr)
        return;
    Engine::UIWidget* widget = aButton->Widget();
    if (aVisible) {
        aButton->SetActive(true);
        // An earlier fade-out leaves the alpha at 0, so the branch without a tween has to restore
        // it.
        if (widget != nullptr && !IsTimeStopped())
            aTween = UIWidgetExtension::DoAlpha(*widget, 0.0f, 1.0f, FadeDuration).SetEase(Engine::Ease::OutSine);
        else
            aButton->SetAlpha(1.0f);
        return;
    }
    if (widget == nullptr || IsTimeStopped()) {
        aButton->SetActive(false);
        return;
    }
    // The completion holds the raw button pointer, so the owner of aTween has to kill it before
    // the button is destroyed.
    aTween = UIWidgetExtension::DoAlpha(*widget, 0.0f, FadeDuration).SetEase(Engine::Ease::InSine).OnComplete([aButton] {
        aButton->SetActive(false);
    });
}

// Undoes a finished fade-out at once. It kills no tween, so a running fade must be killed first.
void ScreenPopupView::ResetButton(UIButtonTrigger* aButton)
{
    if (aButton == nullptr)
        return;
    aButton->SetAlpha(1.0f);
    aButton->SetActive(true);
}

} // namespace Brindle
