#pragma once

#include "platform/ui/UIWidget.h"

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class UITextAlignment : uint8_t { Left, Center, Right };

/// What a label does with text that does not fit its rectangle.
enum class UITextOverflow : uint8_t {
    ShrinkContent, ///< wraps, then lowers the font size a step at a time until it fits (down to 1)
    ClampContent,  ///< wraps and drops the lines below the rectangle
    ResizeFreely,  ///< no wrapping: the rectangle takes the text's size
    ResizeHeight,  ///< wraps to the width; the height takes the text's
};

/// One printed line: a byte range of the label's text and its width in UI units.
struct UITextLine {
    uint32_t begin = 0;
    uint32_t length = 0;
    float width = 0.0f;
};

/// A widget that draws text (UTF-8) in its colour. Lines break at '\n' and, except when
/// resizing freely, wrap at spaces to the width (a word longer than a line breaks
/// between characters). Text is measured with `UITextMetrics::Current()`; the layout is
/// recomputed only when the text, the font size, the overflow or the size changes.
class UILabel final : public UIWidget {
public:
    [[nodiscard]] const std::string& text() const noexcept { return _text; }
    /// Setting the same text again costs nothing.
    void SetText(std::string_view aText);
    /// For event lists in data.
    void SetCaption(const std::string& aText) { SetText(aText); }
    /// In UI units; at least 1.
    [[nodiscard]] int fontSize() const noexcept { return _fontSize; }
    void SetFontSize(int aSize);
    /// The font's name for the renderer (empty: its default font).
    [[nodiscard]] const std::string& font() const noexcept { return _font; }
    void SetFont(std::string_view aFont) { _font.assign(aFont); }
    [[nodiscard]] UITextAlignment alignment() const noexcept { return _alignment; }
    void SetAlignment(UITextAlignment aAlignment) noexcept { _alignment = aAlignment; }
    [[nodiscard]] UITextOverflow overflow() const noexcept { return _overflow; }
    /// Strength of a dark rim drawn around the glyphs, 0 (none, the default) to 1; it keeps
    /// light text readable over any background.
    [[nodiscard]] float outline() const noexcept { return _outline; }
    void SetOutline(float aOutline) noexcept { _outline = aOutline < 0.0f ? 0.0f : (aOutline > 1.0f ? 1.0f : aOutline); }
    void SetOverflow(UITextOverflow aOverflow);

    /// The printed lines, the size they take and the font size they were printed at.
    [[nodiscard]] const std::vector<UITextLine>& lines();
    [[nodiscard]] Vector2 printedSize();
    [[nodiscard]] float finalFontSize();
    /// Lays the text out now if anything changed (resizing labels take their size here).
    void ProcessText();

    [[nodiscard]] UIDrawKind drawKind() const noexcept override { return UIDrawKind::Label; }

    static void Describe(TypeBuilder<UILabel>& aType);

private:
    void OnSizeChanged() override { _isDirty = true; }
    void BuildLines(float aFontSize, float aMaxWidth);
    void PushLine(size_t aBegin, size_t aEnd, float aFontSize);

    std::string _text;
    int _fontSize = 32;
    std::string _font;
    UITextAlignment _alignment = UITextAlignment::Center;
    UITextOverflow _overflow = UITextOverflow::ShrinkContent;
    float _outline = 0.0f;

    std::vector<UITextLine> _lines;
    Vector2 _printedSize;
    float _finalFontSize = 32.0f;
    Vector2 _processedSize{-1.0f, -1.0f}; ///< the size the layout was made for
    bool _isDirty = true;
};

} // namespace Engine
