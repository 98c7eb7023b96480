/*
 * Exposes the group's alpha and interactable flag to the type description, and clamps an alpha
 * given to SetAlpha: 1.5 becomes 1.
 */
#include "platform/ui/UIOpacityGroup.h"

#include "platform/math/Mathf.h"
#include "platform/scene/TypeRegistry.h"

namespace Engine {

void UIOpacityGroup::Describe(TypeBuilder<UIOpacityGroup>& aType)
{
    aType.Field("alpha", &UIOpacityGroup::_alpha)
        .Field("interactable", &UIOpacityGroup::_interactable)
        .Method("SetAlpha", &UIOpacityGroup::SetAlpha);
}

void UIOpacityGroup::SetAlpha(float aAlpha) noexcept { _alpha = Mathf::Clamp01(aAlpha); }

} // namespace Engine
