/*
 * Adds the UI records and components to a TypeRegistry, each under the name given as a string.
 * Each component is added together with a base type, and the list runs from base to derived.
 */
#include "platform/ui/UiTypes.h"

#include "platform/scene/TypeRegistry.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIOpacityGroup.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UISprite.h"

namespace Engine {

void RegisterUiTypes(TypeRegistry& aRegistry)
{
    // Records before the components whose fields hold them.
    aRegistry.AddRecord<UIAnchorPoint>("UIAnchorPoint");
    aRegistry.AddRecord<UISpriteBorder>("UISpriteBorder");
    aRegistry.AddComponent<UIWidget, Behaviour>("UIWidget");
    aRegistry.AddComponent<UIRoot, UIWidget>("UIRoot");
    aRegistry.AddComponent<UISprite, UIWidget>("UISprite");
    // UISprite is added above, so the base is already registered when this line names it.
    aRegistry.AddComponent<UIFilledImage, UISprite>("UIFilledImage");
    aRegistry.AddComponent<UILabel, UIWidget>("UILabel");
    aRegistry.AddComponent<UIPanel, Behaviour>("UIPanel");
    aRegistry.AddComponent<UIOpacityGroup, Behaviour>("UIOpacityGroup");
    aRegistry.AddComponent<UIButton, Behaviour>("UIButton");
    aRegistry.AddComponent<UICamera, Behaviour>("UICamera");
}

} // namespace Engine
