/*
 * Sets up the in-game view and keeps its top strip against the upper edge. Awake injects the
 * screen-size watcher, switches the two bars off and subscribes to resizes; UpdateVisual then
 * places the strip at once and after each resize. OnDestroy ends the subscription.
 */
#include "shell/screens/ingame/InGameView.h"

#include "framework/A.h"
#include "framework/inject/InjectException.h"
#include "framework/inject/KilnInject.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/UIWidget.h"
#include "shell/screens/ingame/ButtonsBar.h"
#include "shell/screens/ingame/CashBar.h"
#include "shell/screens/ingame/LevelProgress.h"
#include "shell/ui/ResizeScreenHandler.h"

#include <string>

namespace Brindle {
namespace {

constexpr const char* Sender = "[InGameView]";

} // namespace

void InGameView::Describe(Engine::TypeBuilder<InGameView>& aType)
{
    aType.Field("top", &InGameView::top)
        .Field("cashBar", &InGameView::cashBar)
        .Field("buttonsBar", &InGameView::buttonsBar)
        .Field("levelProgress", &InGameView::levelProgress);
}

void InGameView::Awake()
{
    UIElement::Awake();
    try {
        Kiln::Inject::KilnInject::InjectMono(this);
    } catch (const Kiln::Inject::InjectException& aError) {
        // The failure is only logged and set-up goes on: the strip is still placed once below, but
        // without a watcher it does not follow later resizes.
        A::Error(std::string("No screen-size watcher for the in-game view: ") + aError.what(), Sender, this);
    }
    if (cashBar != nullptr)
        cashBar->gameObject().SetActive(false);
    if (levelProgress != nullptr)
        levelProgress->gameObject().SetActive(false);
    if (_resizeScreenHandler != nullptr) {
        _resizeSubscriber = Engine::Handle<Brindle::ResizeScreenHandler>(_resizeScreenHandler);
        _resizeSubscription = _resizeScreenHandler->OnResizeEvent(
            [this](Engine::Vector2 aScreenSize, float aScale) { UpdateVisual(aScreenSize, aScale); });
    }
    // Places the strip without waiting for a first resize event. The arguments are placeholders,
    // as UpdateVisual ignores them.
    UpdateVisual({}, 1.0f);
}

void InGameView::OnDestroy()
{
    // The handle yields null if the watcher was destroyed first, which the raw injected pointer
    // could not tell.
    if (Brindle::ResizeScreenHandler* handler = _resizeSubscriber.Get())
        handler->EventResized.Remove(_resizeSubscription);
    _resizeSubscriber.Reset();
}

void InGameView::UpdateVisual(Engine::Vector2, float)
{
    Engine::UIWidget* view = Widget();
    if (top == nullptr || view == nullptr)
        return;
    // Measured from centre to centre. With a view 1000 high and a strip 100 high, y is 500 - 50 +
    // 10 = 460, so the strip's upper edge is at 510, ten above the view's.
    const float y = view->height() / 2.0f - top->height() / 2.0f + TopOverhang;
    top->transform().SetLocalPosition({0.0f, y, 0.0f});
}

InGameView& InGameView::Show()
{
    SetActive(true);
    return *this;
}

InGameView& InGameView::Hide()
{
    SetActive(false);
    return *this;
}

} // namespace Brindle
