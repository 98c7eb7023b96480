#pragma once

#include <string_view>

namespace Engine {

/// Hands a web address to the system's browser.
class UrlOpener {
public:
    UrlOpener() = delete;

    /// True when the system took aUrl. Only http and https addresses are passed on (any
    /// other is refused with a warning), and only from a game in an on-screen window: a
    /// headless or offscreen run, or one with HARVESTLINE_NO_DIALOGS set, passes on nothing.
    static bool Open(std::string_view aUrl);
    /// The last address Open did not pass on (tests).
    [[nodiscard]] static std::string_view LastRefused();
};

} // namespace Engine
