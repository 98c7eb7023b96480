#pragma once

#include "framework/json/KilnJSONItem.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace Kiln::Json {

/// Entry points of the Kiln JSON module: text and stream form from memory, resources and
/// files. Readers throw KilnJSONException on bad input (see KilnJSONParser and
/// KilnJSONItem::Deserialize); nothing is caught here.
class KilnJSON {
public:
    /// The root item, or nullptr for empty text.
    [[nodiscard]] static KilnJSONItemPtr Parse(std::string_view aJSON);
    /// A data asset's bytes read as the stream form.
    [[nodiscard]] static KilnJSONItemPtr LoadFromAsStream(std::span<const uint8_t> aAsset);
    /// A data asset's text parsed.
    [[nodiscard]] static KilnJSONItemPtr LoadFromAsText(std::string_view aAsset);
    /// The file `<assets>/<aFileName>` (any extension given in the name) read as the stream
    /// form / parsed as text; throws when it is missing.
    [[nodiscard]] static KilnJSONItemPtr LoadFromResourcesAsStream(std::string_view aFileName);
    [[nodiscard]] static KilnJSONItemPtr LoadFromResourcesAsText(std::string_view aFileName);
    [[nodiscard]] static KilnJSONItemPtr LoadFromFileAsStream(const std::string& aFileName);
    [[nodiscard]] static KilnJSONItemPtr LoadFromFileAsText(const std::string& aFileName);
};

} // namespace Kiln::Json
