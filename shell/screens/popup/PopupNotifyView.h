#pragma once

#include "platform/ui/UILabel.h"
#include "platform/ui/UIWidget.h"
#include "framework/core/Event.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/tween/Tween.h"
#include "shell/ui/UIElement.h"

#include <string_view>


namespace Brindle {

/// One line of text that rises, lingers and fades out. One notice runs at a time: a Show
/// while one runs is dropped (a text set meanwhile still shows at once).
class PopupNotifyView : public UIElement {
public:
    static constexpr float FadeInDuration = 0.25f;  ///< seconds, sine ease-out
    static constexpr float RiseDuration = 1.5f;     ///< seconds, from RiseStart to rest (default ease)
    static constexpr float LeaveDuration = 0.25f;   ///< seconds of the last rise and the fade-out
    static constexpr float RiseStart = -100.0f;     ///< the container's start height, UI units
    static constexpr float LeaveHeight = 25.0f;     ///< where the notice leaves to, UI units

    /// Raised when a notice has faded out.
    Kiln::Core::Event<> EventComplete;

    Engine::UILabel* description = nullptr; ///< editor: the notice's text
    Engine::UIWidget* container = nullptr;  ///< editor: what rises and fades

    /// Plays the notice, unless one is running.
    void Show();
    /// Nothing: a notice always plays to its end.
    void Hide() {}
    void SetDescription(std::string_view aValue);
    /// True from Show until the fade-out has ended.
    [[nodiscard]] bool IsAnimate() const noexcept { return _isAnimate; }

    static void Describe(Engine::TypeBuilder<PopupNotifyView>& aType)
    {
        aType.Field("description", &PopupNotifyView::description).Field("container", &PopupNotifyView::container);
    }

private:
    void Leave();

    bool _isAnimate = false;
    Engine::Tween _tweenAlpha;
    Engine::Tween _tweenPosition;
};

} // namespace Brindle
