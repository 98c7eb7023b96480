#include "shell/screens/ingame/ButtonsBar.h"

#include "platform/core/GameObject.h"
#include "platform/ui/UIWidget.h"
#include "shell/screens/ingame/BarSlide.h"

namespace Brindle {

void ButtonsBar::Describe(Engine::TypeBuilder<ButtonsBar>& aType)
{
    aType.Field("container", &ButtonsBar::container)
        .Field("btnRestart", &ButtonsBar::btnRestart)
        .Field("btnDrop", &ButtonsBar::btnDrop);
}

// The bar's own switch, not its hierarchy: while the whole display is hidden the bar still
// knows whether it is up, so a hide there takes effect.
bool ButtonsBar::IsShown() const { return gameObject().activeSelf() && !_isHiding; }

void ButtonsBar::Show()
{
    // A bar sliding out is still active; treating it as shown would let the slide end
    // with the bar gone while its caller wants it up.
    if (IsShown())
        return;
    _isHiding = false;
    AddHandlers();
    BarSlide::In(*this, container, _tweenPosition, _tweenAlpha);
}

void ButtonsBar::Hide()
{
    if (!IsShown())
        return;
    _isHiding = true;
    RemoveHandlers();
    BarSlide::Out(*this, container, _tweenPosition, _tweenAlpha);
}

void ButtonsBar::OnDestroy() { RemoveHandlers(); }

void ButtonsBar::AddHandlers()
{
    if (_isHasHandlers)
        return;
    _isHasHandlers = true;
    if (UIButtonTrigger* button = btnRestart.Get())
        _restartClick = button->EventClick.Add([this] { EventRestart(); });
    if (UIButtonTrigger* button = btnDrop.Get())
        _dropClick = button->EventClick.Add([this] { EventDrop(); });
}

void ButtonsBar::RemoveHandlers()
{
    if (!_isHasHandlers)
        return;
    _isHasHandlers = false;
    if (UIButtonTrigger* button = btnRestart.Get(); button != nullptr && _restartClick != 0)
        button->EventClick.Remove(_restartClick);
    if (UIButtonTrigger* button = btnDrop.Get(); button != nullptr && _dropClick != 0)
        button->EventClick.Remove(_dropClick);
    _restartClick = 0;
    _dropClick = 0;
}

} // namespace Brindle
