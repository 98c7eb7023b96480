#pragma once

#include "platform/core/Object.h"

#include <filesystem>
#include <string_view>

namespace Engine {

class DataValue;
class GameObject;

/// Templates and data assets by resource path: "UI/LobbyView/LobbyView" is the file
/// `<assets>/UI/LobbyView/LobbyView.json`. Loaded once and cached for the world's life;
/// templates are stored objects that never run (clone them with Instantiate).
class Resources {
public:
    /// A template's root object or a data asset; nullptr (with an error line) when the
    /// file is missing or bad.
    [[nodiscard]] static Object* Load(std::string_view aPath);
    template <typename T>
    [[nodiscard]] static T* Load(std::string_view aPath)
    {
        return dynamic_cast<T*>(Load(aPath));
    }
    /// A template's root object; nullptr with an error line when the path is no template.
    [[nodiscard]] static GameObject* LoadTemplate(std::string_view aPath);

    /// The assets folder: HARVESTLINE_ASSETS when set, else the source tree's assets/.
    [[nodiscard]] static const std::filesystem::path& Root();
    static void SetRoot(std::filesystem::path aRoot);
    /// Adds a folder searched before the assets folder (the last added first), so tests and
    /// tools can replace or add single files. Remove it with PopOverlay.
    static void PushOverlay(std::filesystem::path aFolder);
    static void PopOverlay();

    /// Reads and parses `<assets>/<aPath>.json`; false with an error line naming the file.
    static bool ReadDataFile(std::string_view aPath, DataValue& aResult);
    /// Whether a resource path is well-formed: relative, without "." or ".." segments.
    [[nodiscard]] static bool IsValidPath(std::string_view aPath) noexcept;
};

} // namespace Engine
