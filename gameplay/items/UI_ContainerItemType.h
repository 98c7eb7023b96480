#pragma once

#include "platform/core/Behaviour.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/tween/Sequence.h"

namespace Engine {
class UISprite;
}

/// The badge over a container that shows which item it wants; it pops when shown.
class UI_ContainerItemType : public Engine::Behaviour {
public:
    /// Activates the badge and pops its scale 1.05, 0.95, 1 (0.2 s each) from where it is.
    UI_ContainerItemType& Show();
    UI_ContainerItemType& Hide();

    static void Describe(Engine::TypeBuilder<UI_ContainerItemType>& aType);

private:
    Engine::UISprite* _itemIcon = nullptr; ///< the wanted item's icon, set in data
    Engine::GameObject* _uiContainer = nullptr;
    Engine::Sequence _blobTween;
};
