/*
 * Lays out a label's text on demand. The setters only mark the label dirty; reading the lines,
 * printed size or final font size runs ProcessText, which breaks the text with BuildLines and then
 * applies the overflow mode by shrinking the font, dropping lines or resizing the widget. Lines
 * are offsets into the stored text, so they hold only until that text changes.
 */
#include "platform/ui/UILabel.h"

#include "platform/scene/TypeRegistry.h"
#include "platform/ui/UITextMetrics.h"

#include <algorithm>
#include <limits>

namespace Engine {
namespace {

/// Widths are sums of floats: a line that fits exactly must not wrap to rounding.
constexpr float kFitTolerance = 1e-3f;

} // namespace

template <>
struct EnumNames<UITextAlignment> {
    static constexpr std::array<std::string_view, 3> names{"Left", "Center", "Right"};
};

template <>
struct EnumNames<UITextOverflow> {
    static constexpr std::array<std::string_view, 4> names{"ShrinkContent", "ClampContent", "ResizeFreely", "ResizeHeight"};
};

void UILabel::Describe(TypeBuilder<UILabel>& aType)
{
    // fontSize: UI units; font: the renderer's font name, empty for its default.
    aType.Field("text", &UILabel::_text)
        .Field("fontSize", &UILabel::_fontSize)
        .Field("font", &UILabel::_font)
        .Field("alignment", &UILabel::_alignment)
        .Field("overflow", &UILabel::_overflow)
        .Field("outline", &UILabel::_outline)
        .Method("SetText", &UILabel::SetCaption);
}

void UILabel::SetText(std::string_view aText)
{
    if (aText == _text)
        return;
    _text.assign(aText);
    _isDirty = true;
}

void UILabel::SetFontSize(int aSize)
{
    // Clamped before the comparison, so asking for 0 on a label already at 1 changes nothing.
    const int size = std::max(aSize, 1);
    if (size == _fontSize)
        return;
    _fontSize = size;
    _isDirty = true;
}

void UILabel::SetOverflow(UITextOverflow aOverflow)
{
    if (aOverflow == _overflow)
        return;
    _overflow = aOverflow;
    _isDirty = true;
}

const std::vector<UITextLine>& UILabel::lines()
{
    ProcessText();
    return _lines;
}

Vector2 UILabel::printedSize()
{
    ProcessText();
    return _printedSize;
}

float UILabel::finalFontSize()
{
    ProcessText();
    return _finalFontSize;
}

void UILabel::ProcessText()
{
    // Data may have changed the fields directly, so the size is compared as well.
    if (!_isDirty && _processedSize == size())
        return;
    _isDirty = false;
    const UITextMetrics& metrics = UITextMetrics::Current();
    const bool wraps = _overflow != UITextOverflow::ResizeFreely;
    // ResizeFreely gets no width limit, so in practice only a newline character starts a new line.
    const float maxWidth = wraps ? width() : std::numeric_limits<float>::max();
    float fontSize = static_cast<float>(std::max(_fontSize, 1));
    // Repeats only for ShrinkContent, one unit smaller each time, until the text fits or the size
    // reaches 1: starting at 20 with a fit at 17, it lays out four times.
    for (;;) {
        BuildLines(fontSize, maxWidth);
        float widest = 0.0f;
        for (const UITextLine& line : _lines)
            widest = std::max(widest, line.width);
        const float textHeight = metrics.LineHeight(fontSize) * static_cast<float>(_lines.size());
        _printedSize = {widest, textHeight};
        const bool fits = textHeight <= height() + kFitTolerance && widest <= width() + kFitTolerance;
        if (_overflow != UITextOverflow::ShrinkContent || fits || fontSize <= 1.0f)
            break;
        fontSize -= 1.0f;
    }
    _finalFontSize = fontSize;
    switch (_overflow) {
    case UITextOverflow::ResizeFreely: SetSizeSilently(_printedSize.x, _printedSize.y); break;
    case UITextOverflow::ResizeHeight: SetSizeSilently(width(), _printedSize.y); break;
    case UITextOverflow::ClampContent: {
        const float lineHeight = metrics.LineHeight(fontSize);
        // Whole lines only: height 50 with line height 20 gives 2.5, cut to 2, and the printed
        // height becomes 40. A zero line height keeps every line instead of dividing by zero.
        const auto fitting = lineHeight > 0.0f ? static_cast<size_t>((height() + kFitTolerance) / lineHeight) : _lines.size();
        if (_lines.size() > fitting)
            _lines.resize(fitting);
        _printedSize.y = lineHeight * static_cast<float>(_lines.size());
        break;
    }
    case UITextOverflow::ShrinkContent: break;
    }
    // Read after the switch, so a size the label has just given itself does not count as a change
    // and cause another layout.
    _processedSize = size();
}

void UILabel::PushLine(size_t aBegin, size_t aEnd, float aFontSize)
{
    const std::string_view run = std::string_view(_text).substr(aBegin, aEnd - aBegin);
    _lines.push_back({static_cast<uint32_t>(aBegin), static_cast<uint32_t>(aEnd - aBegin),
                      UITextMetrics::Current().MeasureLine(run, aFontSize)});
}

// Fills each line greedily. With glyphs one unit wide and a limit of 5, "aa bb cc" gives "aa bb"
// and "cc"; the space at the break belongs to neither line.
void UILabel::BuildLines(float aFontSize, float aMaxWidth)
{
    _lines.clear();
    const UITextMetrics& metrics = UITextMetrics::Current();
    const std::string_view text = _text;
    size_t paragraph = 0;
    for (;;) {
        // When no newline is left, find returns npos, which min turns into the end of the text.
        const size_t end = std::min(text.find('\n', paragraph), text.size());
        size_t lineBegin = paragraph;
        size_t lineEnd = paragraph; // end of the last word that fits
        size_t cursor = paragraph;
        while (cursor < end) {
            size_t wordBegin = cursor;
            while (wordBegin < end && text[wordBegin] == ' ')
                ++wordBegin;
            if (wordBegin >= end)
                break; // trailing spaces print nothing
            size_t wordEnd = wordBegin;
            while (wordEnd < end && text[wordEnd] != ' ')
                ++wordEnd;
            // Measured from the line's start, so the spaces between words count towards the width.
            const float candidate = metrics.MeasureLine(text.substr(lineBegin, wordEnd - lineBegin), aFontSize);
            if (candidate <= aMaxWidth + kFitTolerance) {
                lineEnd = wordEnd;
                cursor = wordEnd;
                continue;
            }
            if (lineEnd > lineBegin) {
                PushLine(lineBegin, lineEnd, aFontSize);
                // The word that did not fit is tried again as the start of the next line.
                lineBegin = lineEnd = cursor = wordBegin;
                continue;
            }
            // A word wider than a whole line: break it between code points (one at least).
            size_t cut = wordBegin;
            float widthSoFar = metrics.MeasureLine(text.substr(lineBegin, wordBegin - lineBegin), aFontSize);
            for (size_t next = cut; next < wordEnd;) {
                size_t probe = next;
                const float advance = metrics.Advance(NextCodePoint(text, probe), aFontSize);
                // The first code point is taken even when too wide; otherwise the cut would not
                // move and the outer loop would never end. With one-unit glyphs and a limit of 3,
                // "abcdefg" gives "abc", "def" and "g".
                if (cut > wordBegin && widthSoFar + advance > aMaxWidth + kFitTolerance)
                    break;
                widthSoFar += advance;
                cut = next = probe;
            }
            PushLine(lineBegin, cut, aFontSize);
            lineBegin = lineEnd = cursor = cut;
        }
        PushLine(lineBegin, lineEnd, aFontSize); // an empty paragraph is an empty line
        if (end >= text.size())
            break;
        paragraph = end + 1;
    }
    // The loop pushes one empty line even for empty text; dropping it makes the printed height 0,
    // while a single newline still counts as two lines.
    if (text.empty())
        _lines.clear();
}

} // namespace Engine
