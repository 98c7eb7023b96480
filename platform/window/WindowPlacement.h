#pragma once

#include "platform/core/Application.h"

#include <filesystem>
#include <optional>

namespace Engine {

/// Where the window was and how large, remembered between runs in
/// `$XDG_CONFIG_HOME/harvestline/window.json` (an unset, empty or relative
/// XDG_CONFIG_HOME means `$HOME/.config`), for example
/// {"x": 120, "y": 40, "width": 540, "height": 1170, "fullscreen": false, "uiScale": 1,
/// "masterVolume": 1} (the last two optional).
/// Sizes are in the system's window units (not drawable pixels).
struct WindowPlacement {
    bool hasPosition = false; ///< false: the system places the window
    int x = 0;
    int y = 0;
    int width = 540;
    int height = 1170;
    bool isFullscreen = false;
    float uiScale = 1.0f;      ///< "uiScale": the player's UI scale, 0.25..4
    float masterVolume = 1.0f; ///< "masterVolume": 0..1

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
