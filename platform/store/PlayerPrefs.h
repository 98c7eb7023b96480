#pragma once

#include "platform/store/KeyValueStore.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace Engine {

/// The process's main key-value store behind static calls. It works in memory until
/// `Open` attaches it to a file; changes made before then are written to the file at
/// its first commit. The world commits it at the end of every frame.
class PlayerPrefs {
public:
    /// The one main store (created on first use, lives until the process ends).
    [[nodiscard]] static KeyValueStore& Main();

    /// See KeyValueStore::Open: false when the store keeps running in memory.
    static bool Open(const std::filesystem::path& aPath) { return Main().Open(aPath); }
    /// Commits and closes the file; the store is empty and in memory afterwards.
    static void Close() { Main().Close(); }

    [[nodiscard]] static int32_t GetInt(std::string_view aKey, int32_t aDefault = 0) { return Main().GetInt(aKey, aDefault); }
    [[nodiscard]] static float GetFloat(std::string_view aKey, float aDefault = 0.0f) { return Main().GetFloat(aKey, aDefault); }
    [[nodiscard]] static std::string GetString(std::string_view aKey, std::string_view aDefault = {})
    {
        return Main().GetString(aKey, aDefault);
    }
    static void SetInt(std::string_view aKey, int32_t aValue) { Main().SetInt(aKey, aValue); }
    static void SetFloat(std::string_view aKey, float aValue) { Main().SetFloat(aKey, aValue); }
    static void SetString(std::string_view aKey, std::string_view aValue) { Main().SetString(aKey, aValue); }
    [[nodiscard]] static bool HasKey(std::string_view aKey) { return Main().HasKey(aKey); }
    static void DeleteKey(std::string_view aKey) { Main().DeleteKey(aKey); }
    static void DeleteAll() { Main().DeleteAll(); }
    /// Commits pending changes now.
    static void Save() { Main().Save(); }
};

} // namespace Engine
