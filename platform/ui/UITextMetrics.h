#pragma once

#include <string_view>

namespace Engine {

/// How wide text is: the label's layout asks this. The renderer installs its font's real
/// metrics; until then (and headless) every character advances half the font size and a
/// line is as high as the font size. Units are those of the font size (UI units).
class UITextMetrics {
public:
    virtual ~UITextMetrics() = default;
    /// Advance of one code point at aFontSize.
    [[nodiscard]] virtual float Advance(char32_t aCodePoint, float aFontSize) const;
    /// Distance between two baselines at aFontSize.
    [[nodiscard]] virtual float LineHeight(float aFontSize) const;
    /// Width of a run of UTF-8 text without line breaks.
    [[nodiscard]] float MeasureLine(std::string_view aText, float aFontSize) const;

    /// The metrics labels use. Borrowed; nullptr restores the fixed-advance default.
    static void SetCurrent(const UITextMetrics* aMetrics) noexcept;
    [[nodiscard]] static const UITextMetrics& Current() noexcept;
};

/// Decodes the code point at aIndex and moves aIndex past it; bad bytes read as one
/// replacement character each.
[[nodiscard]] char32_t NextCodePoint(std::string_view aText, size_t& aIndex) noexcept;

} // namespace Engine
