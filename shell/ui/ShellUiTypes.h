#pragma once

namespace Engine {
class TypeRegistry;
}

namespace Brindle {

/// Registers the shell's UI components (UIElement, UIButtonTrigger, ResizeScreenHandler,
/// StarButton) with their editor fields, after the toolkit's own. Safe to call more than once.
void RegisterShellUiTypes(Engine::TypeRegistry& aRegistry);

} // namespace Brindle
