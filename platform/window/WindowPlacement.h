#pragma once

#include "platform/core/Application.h"
#include "platform/window/KeyBindings.h"

#include <filesystem>
#include <optional>
#include <span>

namespace Engine {

/// Where the window was and how large, remembered between runs in
/// `$XDG_CONFIG_HOME/harvestline/window.json` (an unset, empty or relative
/// XDG_CONFIG_HOME means `$HOME/.config`), for example
/// {"x": 120, "y": 40, "width": 540, "height": 1170, "fullscreen": false, "uiScale": 1,
///  "masterVolume": 1, "bindings": {"drop": {"keys": ["Space"], "buttons": ["x"]}, ...}}
/// ("uiScale" and "masterVolume" optional). Sizes are in the system's window units (not
/// drawable pixels). A command missing from "bindings" keeps its default keys and buttons.
struct WindowPlacement {
    /// A display's usable area (without task bars and docks), in the system's window units.
    struct DisplayArea {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
    };
    /// The first window fills this share of the usable height (room for its title bar).
    static constexpr float kFirstWindowShare = 0.9f;
    static constexpr int kMinSide = 64;

    bool hasPosition = false; ///< false: the system places the window
    int x = 0;
    int y = 0;
    int width = 540;
    int height = 1170;
    bool isFullscreen = false;
    float uiScale = 1.0f;      ///< "uiScale": the player's UI scale, 0.25..4
    float masterVolume = 1.0f; ///< "masterVolume": 0..1
    KeyBindings bindings;

    /// The first window on aArea: the largest of aWidth x aHeight's shape within
    /// kFirstWindowShare of the area, centred on it.
    [[nodiscard]] static WindowPlacement FirstOn(const DisplayArea& aArea, int aWidth, int aHeight);
    /// This placement fitted to the displays present now (the first is the primary): the
    /// display holding the window's centre, else the primary, unplaced; the size shrunk
    /// (shape kept) to fit that display and the position moved so the window lies on it.
    /// Unchanged without displays.
    [[nodiscard]] WindowPlacement FittedTo(std::span<const DisplayArea> aDisplays) const;

    /// The file's place; empty when neither variable gives one.
    [[nodiscard]] static std::filesystem::path DefaultPath(const Application::EnvironmentLookup& aEnvironment);
    [[nodiscard]] static std::filesystem::path DefaultPath() { return DefaultPath(Application::SystemEnvironment); }

    /// The saved placement; nothing when the file is missing. A file that cannot be
    /// read, or a value out of range, logs a warning naming the file and gives nothing.
    [[nodiscard]] static std::optional<WindowPlacement> Load(const std::filesystem::path& aPath);
    /// Writes the placement (creating the folder); false and a warning on failure.
    bool Save(const std::filesystem::path& aPath) const;
};

} // namespace Engine
