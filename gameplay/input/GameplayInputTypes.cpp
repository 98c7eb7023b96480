/*
 * Adds TouchStickView to the registry as a component whose base is Brindle::UIElement.
 */
#include "gameplay/input/GameplayInputTypes.h"

#include "gameplay/input/TouchStickView.h"
#include "platform/scene/TypeRegistry.h"
#include "shell/ui/UIElement.h"

void RegisterGameplayInputTypes(Engine::TypeRegistry& aRegistry)
{
    aRegistry.AddComponent<TouchStickView, Brindle::UIElement>("TouchStickView");
}
