#pragma once

#include <string_view>

namespace Brindle {

/// The template's name and version, as the start-up line shows them.
struct GameTemplate {
    static constexpr std::string_view Name = "Game Template";
    static constexpr std::string_view Version = "1.3.2";
};

} // namespace Brindle
