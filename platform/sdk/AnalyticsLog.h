#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace Engine {

/// One parameter of a delivered analytics event. Numbers are written as JSON numbers,
/// everything else as JSON strings.
struct AnalyticsParameter {
    std::string name;
    std::string value;
    bool isNumber = false;
};

/// Where the analytics stand-ins deliver: one JSON object per line and per service call,
/// {"time", "service", "event", "parameters"}, appended to a file. Lines are handed to a
/// writer thread, so recording never waits for the disk. When the file grows past the
/// rotation size it is renamed to "<name>.1" (replacing an older one) and a new file begins.
///
/// Closed (the default, and with --no-analytics) nothing is delivered and recording is a
/// no-op. Main thread only, except Record, which any thread may call.
class AnalyticsLog {
public:
    using EnvironmentLookup = std::function<std::optional<std::string>(std::string_view aName)>;

    static constexpr std::string_view kFileName = "analytics.jsonl";
    /// Default rotation size, in bytes.
    static constexpr uintmax_t kRotateBytes = 4u * 1024u * 1024u;

    /// `$XDG_STATE_HOME/harvestline/analytics.jsonl`; an unset, empty or relative
    /// XDG_STATE_HOME means `$HOME/.local/state`. Empty without HOME either.
    [[nodiscard]] static std::filesystem::path DefaultPath(const EnvironmentLookup& aEnvironment);
    [[nodiscard]] static std::optional<std::string> SystemEnvironment(std::string_view aName);

    /// Starts delivering to aPath (its folder is created). False, with the reason on the
    /// error channel, when the file can't be opened; delivery then stays off.
    static bool Open(const std::filesystem::path& aPath);
    /// Writes what is queued and stops the writer.
    static void Close();
    [[nodiscard]] static bool IsOpen();
    [[nodiscard]] static std::filesystem::path Path();
    /// The size past which the file rotates; for tests. 0 restores the default.
    static void SetRotateBytes(uintmax_t aBytes);

    /// Queues one line. aService is the delivering service ("firebase", "gameanalytics", ...).
    static void Record(std::string_view aService, std::string_view aEvent, std::span<const AnalyticsParameter> aParameters);
    /// Blocks until every line queued so far is on disk.
    static void Flush();
};

} // namespace Engine
