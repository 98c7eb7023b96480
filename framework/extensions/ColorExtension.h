#pragma once

#include "framework/extensions/Color32.h"
#include "platform/math/Color.h"

#include <optional>
#include <string>
#include <string_view>

namespace Kiln::Extensions {

/// Colour conversions. A float colour converts to 8 bits as round(clamp01(c) * 255).
class ColorExtension {
public:
    [[nodiscard]] static Color32 ToColor32(const Engine::Color& aColor) noexcept;
    /// Upper-case hexadecimal pairs red, green, blue (then alpha), no prefix.
    [[nodiscard]] static std::string ToHex(Color32 aColor, bool aIncludeAlpha);
    [[nodiscard]] static std::string ToHex(const Engine::Color& aColor, bool aIncludeAlpha);
    /// "#RRGGBB[AA]" (every "#" and "0x" removed first), or four floats separated by single
    /// spaces (a part that does not read counts as 1); fewer than four parts give (0, 0, 0, 0).
    /// Throws std::invalid_argument for hexadecimal text that is too short or not hexadecimal.
    [[nodiscard]] static Color32 ToColor(std::string_view aHex);
    /// Sets the channels from 0..255 values.
    static void Set(Engine::Color& aColor, float aRed, float aGreen, float aBlue, float aAlpha) noexcept;
    /// Value scaled in hue-saturation-value space and clamped; alpha aAlpha or 1.
    [[nodiscard]] static Engine::Color ChangeBrightness(const Engine::Color& aColor, float aBrightnessFactor,
                                                        std::optional<float> aAlpha = std::nullopt) noexcept;
    /// Saturation scaled in hue-saturation-value space and clamped; alpha aAlpha or 1.
    [[nodiscard]] static Engine::Color ChangeSaturation(const Engine::Color& aColor, float aSaturationFactor,
                                                        std::optional<float> aAlpha = std::nullopt) noexcept;
    [[nodiscard]] static Engine::Color SetAlpha(const Engine::Color& aColor, float aAlpha) noexcept;
};

} // namespace Kiln::Extensions
