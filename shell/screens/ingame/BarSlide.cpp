/*
 * Runs the paired move and fade that bring a bar in or take it out. The caller owns both tweens
 * and passes them by reference, so a new slide can stop the previous one in either direction.
 */
#include "shell/screens/ingame/BarSlide.h"

#include "platform/core/GameObject.h"
#include "platform/ui/UIWidget.h"
#include "shell/ui/UIElement.h"
#include "shell/ui/UIWidgetExtension.h"

namespace Brindle {

void BarSlide::In(UIElement& aElement, Engine::UIWidget* aContainer, Engine::Tween& aTweenPosition,
                  Engine::Tween& aTweenAlpha)
{
    // A slide out that kept running would deactivate the element once its fade completed.
    aTweenPosition.Kill();
    aTweenAlpha.Kill();
    aElement.SetActive(true);
    if (aContainer == nullptr)
        return;
    aTweenPosition = UIWidgetExtension::DoPosition(*aContainer, HiddenOffset, Engine::Vector3::zero(), Duration)
                         .SetEase(Engine::Ease::OutSine);
    aTweenAlpha = UIWidgetExtension::DoAlpha(*aContainer, 0.0f, 1.0f, Duration).SetEase(Engine::Ease::OutSine);
}

void BarSlide::Out(UIElement& aElement, Engine::UIWidget* aContainer, Engine::Tween& aTweenPosition,
                   Engine::Tween& aTweenAlpha)
{
    aTweenPosition.Kill();
    aTweenAlpha.Kill();
    // Without a container no fade will complete, so the element is deactivated here.
    if (aContainer == nullptr) {
        aElement.SetActive(false);
        return;
    }
    aTweenPosition = UIWidgetExtension::DoPosition(*aContainer, HiddenOffset, Duration).SetEase(Engine::Ease::InSine);
    UIElement* element = &aElement;
    // Deactivation hangs on the fade rather than the move, and the callback uses aElement by
    // pointer, so it must still exist then.
    aTweenAlpha = UIWidgetExtension::DoAlpha(*aContainer, 0.0f, Duration)
                      .SetEase(Engine::Ease::InSine)
                      .OnComplete([element] { element->SetActive(false); });
}

} // namespace Brindle
