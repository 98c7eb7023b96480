#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

/// Stand-in of the analytics service's remote configuration: a flat JSON object of
/// entry names and values (strings, or numbers and booleans taken as their text) read
/// from `$XDG_CONFIG_HOME/harvestline/remote-config.json` (an unset, empty or relative
/// XDG_CONFIG_HOME means `$HOME/.config`).
///
/// Without the file the service never becomes ready and callers keep their defaults. A
/// file that can't be read or isn't such an object is reported on the error channel with
/// its path and ignored the same way. A good file is delivered by `Deliver()`: the
/// service becomes ready and its update subscribers run. Main thread only.
class RemoteConfigSource {
public:
    using EnvironmentLookup = std::function<std::optional<std::string>(std::string_view aName)>;
    using UpdateCallback = std::function<void()>;

    static constexpr std::string_view kFileName = "remote-config.json";

    [[nodiscard]] static std::filesystem::path DefaultPath(const EnvironmentLookup& aEnvironment);
    /// Reads from aPath instead of the default (tests); empty: the default again.
    static void SetPath(std::filesystem::path aPath);
    [[nodiscard]] static std::filesystem::path Path();

    /// Reads the file; a good one waits for Deliver. True when there is something to deliver.
    static bool Fetch();
    /// Makes a fetched configuration current and runs the update subscribers.
    static void Deliver();

    [[nodiscard]] static bool IsRemoteConfigsReady();
    [[nodiscard]] static std::string GetRemoteConfigsValueAsString(std::string_view aKey, std::string_view aDefault);
    /// The whole configuration as JSON text; "{}" when not ready.
    [[nodiscard]] static std::string GetRemoteConfigsContentAsString();

    static int Subscribe(UpdateCallback aCallback);
    static void Unsubscribe(int aId);
    /// Not ready, nothing fetched, no subscribers, the default path (tests).
    static void Reset();
};

} // namespace Engine
