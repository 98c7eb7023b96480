#pragma once

#include "platform/ui/UITextMetrics.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

/// One character of the atlas. Lengths are in units of the font size (multiply by the size
/// in pixels); y grows upwards from the baseline.
struct FontGlyph {
    char32_t codePoint = 0;
    float advance = 0.0f;
    float left = 0.0f;   ///< quad edges around the pen position
    float bottom = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float u0 = 0.0f;     ///< atlas coordinates of the quad's bottom-left (0..1, v down the image)
    float v0 = 0.0f;
    float u1 = 0.0f;     ///< and of its top-right
    float v1 = 0.0f;
    bool hasImage = false; ///< false for blanks (space)
};

/// A TrueType font rasterised once into a single-channel atlas of signed distances
/// (value 128 on the outline, higher inside), so one image draws crisp text at every
/// size. Holds printable ASCII, Latin-1, Cyrillic and a few symbols; other code points
/// draw and measure as '?'. Also the font's real metrics for label layout.
/// CPU only: the GL renderer uploads `pixels()` once.
class FontAtlas final : public UITextMetrics {
public:
    /// Rasterises the font file; nullptr and aError naming the file when it cannot be
    /// read or is not a TrueType font.
    [[nodiscard]] static std::unique_ptr<FontAtlas> Load(const std::filesystem::path& aPath, std::string& aError);
    /// The bundled font, assets/Fonts/DejaVuSans.ttf.
    [[nodiscard]] static std::filesystem::path DefaultFontPath();

    [[nodiscard]] float Advance(char32_t aCodePoint, float aFontSize) const override;
    [[nodiscard]] float LineHeight(float aFontSize) const override;
    /// Height above the baseline of the tallest letters.
    [[nodiscard]] float Ascent(float aFontSize) const noexcept { return _ascent * aFontSize; }
    /// The glyph of a code point, or the '?' glyph when the atlas lacks it.
    [[nodiscard]] const FontGlyph& Glyph(char32_t aCodePoint) const noexcept;

    [[nodiscard]] int width() const noexcept { return _width; }
    [[nodiscard]] int height() const noexcept { return _height; }
    /// width x height bytes, rows from the top.
    [[nodiscard]] const std::vector<uint8_t>& pixels() const noexcept { return _pixels; }
    [[nodiscard]] size_t glyphCount() const noexcept { return _glyphs.size(); }

private:
    FontAtlas() = default;
    bool Build(const std::vector<uint8_t>& aFontData, std::string& aError);

    std::vector<FontGlyph> _glyphs;     ///< sorted by code point
    std::vector<int32_t> _asciiIndex;   ///< glyph index by code point below 128, -1 when absent
    size_t _fallback = 0;
    float _ascent = 0.0f;
    float _lineHeight = 1.0f;
    int _width = 0;
    int _height = 0;
    std::vector<uint8_t> _pixels;
};

} // namespace Engine
