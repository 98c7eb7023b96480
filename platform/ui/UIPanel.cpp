/*
 * Describes the panel's fields for data and keeps values written through its setters within range.
 */
#include "platform/ui/UIPanel.h"

#include "platform/math/Mathf.h"
#include "platform/scene/TypeRegistry.h"

namespace Engine {

// Names stand in the order of the enum's values: Rectangle, value 1, is names[1].
template <>
struct EnumNames<UIClipping> {
    static constexpr std::array<std::string_view, 2> names{"None", "Rectangle"};
};

void UIPanel::Describe(TypeBuilder<UIPanel>& aType)
{
    // clipOffset, clipSize: the clip region's centre and size in the panel's space, UI units.
    aType.Field("alpha", &UIPanel::_alpha)
        .Field("depth", &UIPanel::_depth)
        .Field("clipping", &UIPanel::_clipping)
        .Field("clipOffset", &UIPanel::_clipOffset)
        .Field("clipSize", &UIPanel::_clipSize)
        .Method("SetAlpha", &UIPanel::SetAlpha);
}

void UIPanel::SetAlpha(float aAlpha) noexcept { _alpha = Mathf::Clamp01(aAlpha); }

void UIPanel::SetClipRegion(Vector2 aCenter, Vector2 aSize) noexcept
{
    _clipOffset = aCenter;
    // A negative extent becomes 0, so the region is never inside out: {-5, 40} is stored as {0,
    // 40}.
    _clipSize = {aSize.x < 0.0f ? 0.0f : aSize.x, aSize.y < 0.0f ? 0.0f : aSize.y};
}

} // namespace Engine
