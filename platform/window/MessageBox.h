#pragma once

#include <span>
#include <string>

namespace Engine {

/// Modal message boxes in the system's own style, for what a player must read in the window
/// (a saved game that cannot be written, a level that failed to load). Main thread only.
/// Boxes are shown only while enabled and a real display is present; otherwise nothing is shown
/// and the caller's console line is all the player gets. Tests and headless runs disable them:
/// the environment variable HARVESTLINE_NO_DIALOGS (any value) disables them for the process.
class MessageBox {
public:
    enum class Kind { Information, Warning, Error };

    /// Whether boxes may be shown at all (default: on, unless HARVESTLINE_NO_DIALOGS is set).
    [[nodiscard]] static bool IsEnabled();
    static void SetIsEnabled(bool aIsEnabled);

    /// Shows aMessage under aTitle with one OK button and waits for it; false when no box
    /// could be shown (disabled, no display, SDL failed).
    static bool Show(Kind aKind, const std::string& aTitle, const std::string& aMessage);

    /// Asks with the given buttons (left to right); returns the index of the one chosen,
    /// aDefaultButton when Return is pressed, aEscapeButton when Esc is pressed or the box is
    /// closed, and -1 when no box could be shown.
    [[nodiscard]] static int Ask(Kind aKind, const std::string& aTitle, const std::string& aMessage,
                                 std::span<const std::string> aButtons, int aDefaultButton, int aEscapeButton);
};

} // namespace Engine
