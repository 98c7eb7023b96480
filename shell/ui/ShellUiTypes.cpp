/*
 * Registers the shell's components by name with the type registry, each together with its base
 * type. The toolkit's types go in first, and UIElement comes before StarButton, which names it as
 * its base. A new component needs its own line here.
 */
#include "shell/ui/ShellUiTypes.h"

#include "platform/core/Behaviour.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/UiTypes.h"
#include "shell/ui/ResizeScreenHandler.h"
#include "shell/ui/StarButton.h"
#include "shell/ui/UIButtonTrigger.h"
#include "shell/ui/UIElement.h"
#include "shell/ui/SafeAreaLift.h"

namespace Brindle {

void RegisterShellUiTypes(Engine::TypeRegistry& aRegistry)
{
    // The editor fields refer to toolkit labels and sprites.
    Engine::RegisterUiTypes(aRegistry);
    aRegistry.AddComponent<UIElement, Engine::Behaviour>("UIElement");
    aRegistry.AddComponent<UIButtonTrigger, Engine::Behaviour>("UIButtonTrigger");
    aRegistry.AddComponent<ResizeScreenHandler, Engine::Behaviour>("ResizeScreenHandler");
    aRegistry.AddComponent<SafeAreaLift, Engine::Behaviour>("SafeAreaLift");
    aRegistry.AddComponent<StarButton, UIElement>("StarButton");
}

} // namespace Brindle
