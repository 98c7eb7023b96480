#pragma once

#include <string>
#include <string_view>
#include <utility>

namespace Kiln::Prefs {

/// Marks a field for KilnPlayerPrefs: the key it is stored under, used verbatim (no prefix).
class PlayerPrefsAttribute {
public:
    explicit PlayerPrefsAttribute(std::string aKey) : _key(std::move(aKey)) {}

    [[nodiscard]] const std::string& Key() const noexcept { return _key; }

private:
    std::string _key;
};

} // namespace Kiln::Prefs
