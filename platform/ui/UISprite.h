#pragma once

#include "platform/ui/UIWidget.h"

#include <string>

namespace Engine {

enum class UISpriteType : uint8_t {
    Simple, ///< the image stretched over the rectangle
    Sliced, ///< corners kept at their border size, edges and centre stretched
    Filled, ///< only `fillAmount` of the image drawn, along `fillDirection`
};

enum class UIFillDirection : uint8_t {
    Horizontal, ///< from the left edge (the right one when inverted)
    Vertical,   ///< from the bottom edge (the top one when inverted)
    Radial90,   ///< a quarter sweep around the bottom-left corner
    Radial180,  ///< a half sweep around the bottom edge's middle
    Radial360,  ///< a full sweep around the centre, clockwise from the top (counter-clockwise when inverted)
};

/// Border sizes of a sliced sprite in UI units.
struct UISpriteBorder {
    float left = 0.0f;
    float bottom = 0.0f;
    float right = 0.0f;
    float top = 0.0f;

    static void Describe(TypeBuilder<UISpriteBorder>& aType);
};

/// A widget that draws an image by name from the renderer's sprite set, tinted by its
/// colour. Filled sprites draw a fraction `fillAmount` (0..1) of it: progress bars, rings.
class UISprite : public UIWidget {
public:
    UISprite() = default;

    [[nodiscard]] const std::string& spriteName() const noexcept { return _spriteName; }
    void SetSpriteName(std::string_view aName) { _spriteName.assign(aName); }
    [[nodiscard]] UISpriteType type() const noexcept { return _type; }
    void SetType(UISpriteType aType) noexcept { _type = aType; }
    [[nodiscard]] UIFillDirection fillDirection() const noexcept { return _fillDirection; }
    void SetFillDirection(UIFillDirection aDirection) noexcept { _fillDirection = aDirection; }
    /// The drawn fraction; clamped to 0..1 on write. Drawn only by Filled sprites.
    [[nodiscard]] float fillAmount() const noexcept { return _fillAmount; }
    void SetFillAmount(float aAmount) noexcept;
    [[nodiscard]] bool invertFill() const noexcept { return _invertFill; }
    void SetInvertFill(bool aInvert) noexcept { _invertFill = aInvert; }
    [[nodiscard]] const UISpriteBorder& border() const noexcept { return _border; }
    void SetBorder(const UISpriteBorder& aBorder) noexcept { _border = aBorder; }

    [[nodiscard]] UIDrawKind drawKind() const noexcept override { return UIDrawKind::Sprite; }

    static void Describe(TypeBuilder<UISprite>& aType);

protected:
    UISprite(UISpriteType aType, UIFillDirection aDirection) : _type(aType), _fillDirection(aDirection) {}

private:
    std::string _spriteName;
    UISpriteType _type = UISpriteType::Simple;
    UIFillDirection _fillDirection = UIFillDirection::Horizontal;
    float _fillAmount = 1.0f;
    bool _invertFill = false;
    UISpriteBorder _border;
};

/// The filled image of the in-world bars (the action bar, rings): a sprite that starts
/// Filled with a radial sweep and an empty fill.
class UIFilledImage final : public UISprite {
public:
    UIFilledImage() : UISprite(UISpriteType::Filled, UIFillDirection::Radial360) { SetFillAmount(0.0f); }
};

} // namespace Engine
