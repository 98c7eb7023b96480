/*
 * Describes sprites and their borders for data, with the enum names in use there, and limits the
 * fill fraction set through SetFillAmount.
 */
#include "platform/ui/UISprite.h"

#include "platform/math/Mathf.h"
#include "platform/scene/TypeRegistry.h"

namespace Engine {

// The order follows the enum: Filled, value 2, is names[2]. A new sprite type needs its name at
// the matching position.
template <>
struct EnumNames<UISpriteType> {
    static constexpr std::array<std::string_view, 3> names{"Simple", "Sliced", "Filled"};
};

// Five names for five directions, again in enum order, so Radial360 is names[4].
template <>
struct EnumNames<UIFillDirection> {
    static constexpr std::array<std::string_view, 5> names{"Horizontal", "Vertical", "Radial90", "Radial180", "Radial360"};
};

void UISpriteBorder::Describe(TypeBuilder<UISpriteBorder>& aType)
{
    aType.Field("left", &UISpriteBorder::left)
        .Field("bottom", &UISpriteBorder::bottom)
        .Field("right", &UISpriteBorder::right)
        .Field("top", &UISpriteBorder::top);
}

void UISprite::Describe(TypeBuilder<UISprite>& aType)
{
    // spriteName: the image's name in the renderer's sprite set; fillAmount: 0..1.
    aType.Field("spriteName", &UISprite::_spriteName)
        .Field("spriteType", &UISprite::_type) // "type" names the component in data
        .Field("fillDirection", &UISprite::_fillDirection)
        .Field("fillAmount", &UISprite::_fillAmount)
        .Field("invertFill", &UISprite::_invertFill)
        .Field("border", &UISprite::_border)
        .Method("SetFillAmount", &UISprite::SetFillAmount);
}

// 1.2 is stored as 1 and -0.3 as 0; the UIFilledImage constructor also comes through here to start
// empty.
void UISprite::SetFillAmount(float aAmount) noexcept { _fillAmount = Mathf::Clamp01(aAmount); }

} // namespace Engine
