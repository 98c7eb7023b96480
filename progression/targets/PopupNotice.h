#pragma once

#include "platform/core/Behaviour.h"
#include "platform/scene/TypeRegistry.h"

#include <string>

/// A notice a stage event shows on the pop-up layer of the shell, for news a player wants
/// to see: a purchase that opens a new sector. Bound in the unlock events of the areas.
class PopupNotice : public Engine::Behaviour {
public:
    std::string text; ///< editor: the notice's line

    /// Shows `text` on the shell's pop-up notice; nothing without the shell's menu (a stage
    /// run on its own) or with an empty text.
    void Show();

    static void Describe(Engine::TypeBuilder<PopupNotice>& aType);
};
