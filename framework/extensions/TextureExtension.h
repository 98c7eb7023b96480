#pragma once

#include "framework/utils/KilnRect.h"

#include <concepts>

namespace Kiln::Extensions {

/// A texture as these operations see it: anything that reports its size in pixels.
template <typename T>
concept SizedTexture = requires(const T& aTexture) {
    { aTexture.width() } -> std::convertible_to<float>;
    { aTexture.height() } -> std::convertible_to<float>;
};

/// Rectangles from a texture's size.
class TextureExtension {
public:
    /// The rectangle at (aX, aY) of the texture's size times aScale.
    template <SizedTexture T>
    [[nodiscard]] static Utils::KilnRect GetRect(const T& aTexture, float aX, float aY, float aScale) noexcept
    {
        return {aX, aY, static_cast<float>(aTexture.width()) * aScale, static_cast<float>(aTexture.height()) * aScale};
    }
};

} // namespace Kiln::Extensions
