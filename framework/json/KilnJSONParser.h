#pragma once

#include "framework/json/KilnJSONItem.h"

#include <string_view>

namespace Kiln::Json {

/// Reads JSON text into a Kiln JSON tree, for text from anywhere: every input gives a tree
/// or a KilnJSONException naming the fault and its line and column. It walks the text
/// once with a stack of open containers (no recursion) and refuses nesting past
/// KilnJSONItem::MaxDepth.
///
/// What it takes: standard JSON, plus a UTF-8 byte order mark at the start, one trailing
/// comma before a closing bracket, a leading "+" on numbers and leading zeros. Line breaks
/// are dropped everywhere, also inside strings, so a document split over lines reads as
/// one. Every value is kept as text: numbers as written (sign, point and exponent kept),
/// true and false as "True" and "False", null as "". An empty key is kept as it stands.
class KilnJSONParser {
public:
    /// The root item; nullptr for empty or all-white-space text. A lone value is a data item.
    [[nodiscard]] static KilnJSONItemPtr Parse(std::string_view aText);
};

} // namespace Kiln::Json
