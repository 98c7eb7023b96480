/*
 * Measures lines of UTF-8 text by decoding one code point at a time and summing an advance for
 * each. Advance can be overridden, so the metrics set by SetCurrent decide the widths, and the
 * fixed-advance object stands in while none are set.
 */
#include "platform/ui/UITextMetrics.h"

namespace Engine {
namespace {

const UITextMetrics gFixedAdvance;
const UITextMetrics* gCurrent = nullptr;

} // namespace

float UITextMetrics::Advance(char32_t aCodePoint, float aFontSize) const
{
    (void)aCodePoint;
    return aFontSize * 0.5f;
}

float UITextMetrics::LineHeight(float aFontSize) const { return aFontSize; }

float UITextMetrics::MeasureLine(std::string_view aText, float aFontSize) const
{
    float width = 0.0f;
    for (size_t i = 0; i < aText.size();)
        width += Advance(NextCodePoint(aText, i), aFontSize);
    return width;
}

void UITextMetrics::SetCurrent(const UITextMetrics* aMetrics) noexcept { gCurrent = aMetrics; }

const UITextMetrics& UITextMetrics::Current() noexcept { return gCurrent != nullptr ? *gCurrent : gFixedAdvance; }

char32_t NextCodePoint(std::string_view aText, size_t& aIndex) noexcept
{
    // The index must lie inside the text, as MeasureLine's loop condition ensures.
    const auto lead = static_cast<unsigned char>(aText[aIndex++]);
    int extra = 0;
    char32_t value = 0;
    if (lead < 0x80)
        return lead;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        value = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        value = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        value = lead & 0x07;
    } else {
        return 0xFFFD;
    }
    for (int i = 0; i < extra; ++i) {
        // Stops before the byte that breaks the sequence, so the next call starts decoding at that
        // byte.
        if (aIndex >= aText.size() || (static_cast<unsigned char>(aText[aIndex]) & 0xC0) != 0x80)
            return 0xFFFD;
        // Each continuation byte adds six bits: C3 A9 starts as 3 and becomes 3 * 64 + 41 = 233.
        value = (value << 6) | (static_cast<unsigned char>(aText[aIndex++]) & 0x3F);
    }
    return value;
}

} // namespace Engine
