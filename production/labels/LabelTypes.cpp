/*
 * Registers the label and its view as components based on UIElement, and LabelItem as a plain
 * record for the view's list of pools.
 */
#include "production/labels/LabelTypes.h"

#include "platform/scene/TypeRegistry.h"
#include "production/labels/FlyingLabel.h"
#include "production/labels/FlyingLabelsView.h"
#include "shell/ui/UIElement.h"

void RegisterProductionLabelTypes(Engine::TypeRegistry& aRegistry)
{
    aRegistry.AddComponent<FlyingLabel, Brindle::UIElement>("FlyingLabel");
    aRegistry.AddRecord<LabelItem>("LabelItem");
    aRegistry.AddComponent<FlyingLabelsView, Brindle::UIElement>("FlyingLabelsView");
}
