#pragma once

#include "platform/math/Color.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace Engine {

/// How the UI shader fills a quad: the signed-distance shape evaluated per pixel.
enum class UIShapeKind : uint8_t { Rectangle, RoundedRectangle, Ring, Disc, Text, Triangle, Ellipse };

/// One shape of a drawn icon, in fractions of the sprite's rectangle (0,0 bottom-left,
/// 1,1 top-right). `parameter` is the corner radius (rounded rectangle) or the thickness
/// (ring) as a fraction of the sprite's shorter side; `angle` turns the shape about its
/// centre, degrees anticlockwise (a triangle at 0 points down); `tint` multiplies the
/// sprite's colour, so a white sprite shows the tints and a coloured one shades of itself.
struct UIIconPart {
    UIShapeKind kind = UIShapeKind::Rectangle;
    float x = 0.5f, y = 0.5f;
    float width = 1.0f, height = 1.0f;
    Color tint = Color::white();
    float parameter = 0.0f;
    float angle = 0.0f;
};

/// A named icon: its parts, drawn in order (later ones over earlier ones).
struct UIIcon {
    std::string_view name;
    std::span<const UIIconPart> parts;
};

/// The icons the UI draws from shapes instead of a bitmap: the coin, lock and drop arrow of
/// the play screen, one icon per item type ("item_" and the type's name, for example
/// "item_Agriculture_Wheat"), and the shell's buttons (gear, pause, play, close, sound on
/// and off, vibration, restart, fullscreen, star, ...). Built at compile time; nothing
/// allocates.
class UIIconSet {
public:
    /// The icon's parts, or an empty span when no icon has that name.
    [[nodiscard]] static std::span<const UIIconPart> Find(std::string_view aName) noexcept;
    /// Every icon, in a fixed order.
    [[nodiscard]] static std::span<const UIIcon> All() noexcept;
};

} // namespace Engine
