#pragma once

#include "platform/math/Vector3.h"
#include "platform/tween/Tween.h"

namespace Engine {
class UIWidget;
}

namespace Brindle {

class UIElement;

/// The slide of the in-game bars (cash bar, buttons bar, level progress): in from 60 units
/// above with a fade in, out the same way. Each bar keeps its own two tweens; a slide kills
/// them before starting new ones.
class BarSlide {
public:
    BarSlide() = delete;

    static constexpr Engine::Vector3 HiddenOffset{0.0f, 60.0f, 0.0f}; ///< the container's local position when out
    static constexpr float Duration = 0.25f;                          ///< seconds of either slide

    /// Activates aElement, puts aContainer at HiddenOffset with alpha 0 and tweens both to
    /// rest (local origin, alpha 1), sine ease-out.
    static void In(UIElement& aElement, Engine::UIWidget* aContainer, Engine::Tween& aTweenPosition,
                   Engine::Tween& aTweenAlpha);
    /// Tweens aContainer from where it is to HiddenOffset and its alpha to 0, sine ease-in;
    /// when the fade ends aElement's object is deactivated.
    static void Out(UIElement& aElement, Engine::UIWidget* aContainer, Engine::Tween& aTweenPosition,
                    Engine::Tween& aTweenAlpha);
};

} // namespace Brindle
