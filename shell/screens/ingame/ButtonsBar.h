#pragma once

#include "framework/core/Event.h"
#include "platform/core/Object.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/tween/Tween.h"
#include "shell/ui/UIButtonTrigger.h"
#include "shell/ui/UIElement.h"

namespace Engine {
class UIWidget;
}

namespace Brindle {

/// The in-game buttons bar with a restart and a drop button. It listens to its buttons
/// only while shown: a click on a button raises the matching event then.
class ButtonsBar : public UIElement {
public:
    Kiln::Core::Event<> EventRestart;
    Kiln::Core::Event<> EventDrop;

    Engine::UIWidget* container = nullptr;   ///< editor: the part that slides and fades
    Engine::Handle<UIButtonTrigger> btnRestart; ///< editor
    Engine::Handle<UIButtonTrigger> btnDrop;    ///< editor

    /// Starts listening to the buttons, activates the bar and slides it in. Nothing while
    /// the bar is shown already; a bar still sliding out counts as hidden and comes back.
    void Show();
    /// Stops listening and slides the bar out, deactivating it at the end. Nothing while
    /// the bar is hidden or sliding out already.
    void Hide();

    /// True while the bar listens to its buttons.
    [[nodiscard]] bool IsHasHandlers() const noexcept { return _isHasHandlers; }

    void OnDestroy() override;

    static void Describe(Engine::TypeBuilder<ButtonsBar>& aType);

private:
    [[nodiscard]] bool IsShown() const;
    void AddHandlers();
    void RemoveHandlers();

    Engine::Tween _tweenPosition;
    Engine::Tween _tweenAlpha;
    bool _isHasHandlers = false;
    bool _isHiding = false;
    Kiln::Core::Event<>::Id _restartClick = 0;
    Kiln::Core::Event<>::Id _dropClick = 0;
};

} // namespace Brindle
