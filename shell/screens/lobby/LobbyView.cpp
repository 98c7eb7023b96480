/*
 * Places the lobby's bars and hints and slides the bars on and off the screen. TopAt and BottomAt
 * work out each bar's resting and hidden positions from the view's current height; UpdateVisual
 * snaps to the resting ones on Awake and on a resize, while Show and Hide animate between the two.
 * Both kill the running tweens first and skip the animation when the time scale is zero or less.
 * Settings clicks are passed on through EventSettings, from Show until Hide or OnDestroy.
 */
#include "shell/screens/lobby/LobbyView.h"

#include "framework/A.h"
#include "framework/inject/InjectException.h"
#include "framework/inject/KilnInject.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIWidget.h"
#include "shell/ui/ResizeScreenHandler.h"
#include "shell/ui/UIWidgetExtension.h"

#include <string>

namespace Brindle {
namespace {

constexpr const char* Sender = "[LobbyView]";

} // namespace

void LobbyView::Describe(Engine::TypeBuilder<LobbyView>& aType)
{
    aType.Field("top", &LobbyView::top)
        .Field("bottom", &LobbyView::bottom)
        .Field("hints", &LobbyView::hints)
        .Field("lblLevel", &LobbyView::lblLevel)
        .Field("btnSettings", &LobbyView::btnSettings);
}

void LobbyView::Awake()
{
    UIElement::Awake();
    try {
        Kiln::Inject::KilnInject::InjectMono(this);
    } catch (const Kiln::Inject::InjectException& aError) {
        A::Error(std::string("No screen-size watcher for the lobby: ") + aError.what(), Sender, this);
    }
    if (_resizeScreenHandler != nullptr) {
        // A handle is kept beside the injected pointer so that OnDestroy can ask whether the
        // handler still exists before it unsubscribes.
        _resizeSubscriber = Engine::Handle<Brindle::ResizeScreenHandler>(_resizeScreenHandler);
        _resizeSubscription = _resizeScreenHandler->OnResizeEvent(
            [this](Engine::Vector2 aScreenSize, float aScale) { UpdateVisual(aScreenSize, aScale); });
    }
    // UpdateVisual ignores both arguments and reads the widget's own height, so empty values do
    // here.
    UpdateVisual({}, 1.0f);
}

void LobbyView::OnDestroy()
{
    KillTweens();
    _buttons.Clear();
    // The resize callback captures this view, so it has to be removed before the view is gone.
    if (Brindle::ResizeScreenHandler* handler = _resizeSubscriber.Get())
        handler->EventResized.Remove(_resizeSubscription);
    _resizeSubscriber.Reset();
}

Engine::Vector3 LobbyView::TopAt(bool aIsResting)
{
    const Engine::UIWidget* view = Widget();
    if (top == nullptr || view == nullptr)
        return {};
    // Positions count from the view's centre and refer to the bar's centre. In a view 1000 high, a
    // bar 100 high rests at 500 - 50 + 10 = 460, its top edge 10 past the view's, and hides at 500
    // + 50 = 550, just outside.
    const float half = view->height() / 2.0f;
    return {0.0f, aIsResting ? half - top->height() / 2.0f + TopOverhang : half + top->height() / 2.0f, 0.0f};
}

Engine::Vector3 LobbyView::BottomAt(bool aIsResting)
{
    const Engine::UIWidget* view = Widget();
    if (bottom == nullptr || view == nullptr)
        return {};
    // For the same 1000 and 100, the bar rests at -500 + 50 - 20 = -470, which puts its lower edge
    // at -520, and hides at -500 - 50 = -550, just below the view.
    const float half = view->height() / 2.0f;
    return {0.0f, aIsResting ? -half + bottom->height() / 2.0f - BottomLift : -half - bottom->height() / 2.0f, 0.0f};
}

void LobbyView::UpdateVisual(Engine::Vector2, float)
{
    if (bottom != nullptr)
        bottom->transform().SetLocalPosition(BottomAt(true));
    if (top != nullptr)
        top->transform().SetLocalPosition(TopAt(true));
    // The hints keep their distance from the lower edge, not from the centre: a height of 1000
    // puts them at -500 + 566 = 66, a height of 1400 at -700 + 566 = -134.
    if (const Engine::UIWidget* view = Widget(); hints != nullptr && view != nullptr)
        hints->transform().SetLocalPosition({0.0f, -view->height() / 2.0f + HintsHeight, 0.0f});
}

void LobbyView::KillTweens()
{
    _tweenTop.Kill();
    _tweenBottom.Kill();
    _tweenAlpha.Kill();
}

void LobbyView::Show()
{
    if (!_isHasHandlers) {
        _isHasHandlers = true;
        _buttons.Add(btnSettings.Get(), [this] { EventSettings.Invoke(); });
    }
    SetActive(true);
    // The fade of an unfinished Hide would otherwise go on to deactivate the view that is now
    // being shown.
    KillTweens();
    Engine::UIWidget* view = Widget();
    if (view == nullptr)
        return;
    // A tween that follows the time scale would not advance here and would leave the bars off
    // screen, so the end state is set directly.
    if (Engine::Time::timeScale() <= 0.0f) {
        UpdateVisual({}, 1.0f);
        SetAlpha(1.0f);
        return;
    }
    if (bottom != nullptr)
        _tweenBottom = UIWidgetExtension::DoPosition(*bottom, BottomAt(false), BottomAt(true), SlideDuration)
                           .SetEase(Engine::Ease::OutCubic);
    if (top != nullptr)
        _tweenTop = UIWidgetExtension::DoPosition(*top, TopAt(false), TopAt(true), SlideDuration).SetEase(Engine::Ease::OutCubic);
    _tweenAlpha = UIWidgetExtension::DoAlpha(*view, 0.0f, 1.0f, SlideDuration).SetEase(Engine::Ease::OutSine);
}

void LobbyView::Hide()
{
    // Listening stops at the start of the slide, not at its end, so a click on the departing
    // button raises nothing and the next Show subscribes afresh.
    _isHasHandlers = false;
    _buttons.Clear();
    KillTweens();
    Engine::UIWidget* view = Widget();
    if (view == nullptr || Engine::Time::timeScale() <= 0.0f) {
        SetActive(false);
        return;
    }
    if (bottom != nullptr)
        _tweenBottom = UIWidgetExtension::DoPosition(*bottom, BottomAt(false), SlideDuration).SetEase(Engine::Ease::OutCubic);
    if (top != nullptr)
        _tweenTop = UIWidgetExtension::DoPosition(*top, TopAt(false), SlideDuration).SetEase(Engine::Ease::OutCubic);
    // Deactivation hangs on the alpha tween because it runs even when a bar is missing; it lasts
    // as long as the slides, so the bars are out by then.
    _tweenAlpha = UIWidgetExtension::DoAlpha(*view, 0.0f, SlideDuration).SetEase(Engine::Ease::OutCubic).OnComplete([this] {
        SetActive(false);
    });
}

void LobbyView::SetCurrentLevel(int32_t aLevel)
{
    // Stored even without a label, so CurrentLevel still answers. The number is shown with no
    // offset: 3 reads "Level 3".
    _currentLevel = aLevel;
    if (lblLevel != nullptr)
        lblLevel->SetText("Level " + std::to_string(aLevel));
}

} // namespace Brindle
