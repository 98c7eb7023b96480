/*
 * Offers the widget tweens under a label-typed name. Each method passes its arguments unchanged to
 * the UIWidgetExtension overload of the same shape, so a change of tween behaviour there reaches
 * labels too.
 */
#pragma once

#include "platform/ui/UILabel.h"
#include "shell/ui/UIWidgetExtension.h"

namespace Brindle {

/// The tween helpers of UIWidgetExtension for a toolkit label: its alpha, local position
/// and local scale, linked to the label.
class UILabelExtension {
public:
    // The class holds only static functions, so creating an object of it is a compile error.
    UILabelExtension() = delete;

    // The number of floats picks the overload: (label, 0.5, 0.25) means alpha 0.5 in 0.25 s, while
    // (label, 0, 1, 0.25) means 0 to 1 in 0.25 s.
    static Engine::Tween DoAlpha(Engine::UILabel& aTarget, float aAlpha, float aDuration)
    {
        return UIWidgetExtension::DoAlpha(aTarget, aAlpha, aDuration);
    }
    static Engine::Tween DoAlpha(Engine::UILabel& aTarget, float aFromAlpha, float aToAlpha, float aDuration)
    {
        return UIWidgetExtension::DoAlpha(aTarget, aFromAlpha, aToAlpha, aDuration);
    }
    static Engine::Tween DoPosition(Engine::UILabel& aTarget, Engine::Vector3 aPosition, float aDuration)
    {
        return UIWidgetExtension::DoPosition(aTarget, aPosition, aDuration);
    }
    static Engine::Tween DoPosition(Engine::UILabel& aTarget, Engine::Vector3 aFromPosition, Engine::Vector3 aToPosition,
                                    float aDuration)
    {
        return UIWidgetExtension::DoPosition(aTarget, aFromPosition, aToPosition, aDuration);
    }
    static Engine::Tween DoScale(Engine::UILabel& aTarget, Engine::Vector3 aScale, float aDuration)
    {
        return UIWidgetExtension::DoScale(aTarget, aScale, aDuration);
    }
    static Engine::Tween DoScale(Engine::UILabel& aTarget, Engine::Vector3 aFromScale, Engine::Vector3 aToScale,
                                 float aDuration)
    {
        return UIWidgetExtension::DoScale(aTarget, aFromScale, aToScale, aDuration);
    }
};

} // namespace Brindle
