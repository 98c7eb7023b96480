/*
 * Loads a flat JSON file of settings in two steps. Fetch reads and checks the file and parks the
 * result; Deliver makes it current, marks the source ready and calls the subscribers. Until the
 * first delivery, lookups return the caller's default. A later failed Fetch leaves the delivered
 * values in place, since only Deliver and Reset replace them.
 */
#include "platform/sdk/RemoteConfigSource.h"

#include "platform/log/LogConsole.h"
#include "platform/sdk/AnalyticsLog.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>
#include <vector>

namespace Engine {
namespace {

struct SourceState {
    std::filesystem::path overridePath;
    std::map<std::string, std::string> values;
    // Empty optional means nothing to deliver; an empty map is a valid file holding {} and is
    // still delivered.
    std::optional<std::map<std::string, std::string>> fetched;
    std::string content = "{}";
    std::string fetchedContent;
    bool isReady = false;
    std::vector<std::pair<int, RemoteConfigSource::UpdateCallback>> subscribers;
    int nextId = 1;
};

SourceState& State()
{
    static SourceState state;
    return state;
}

void ReportBadFile(const std::filesystem::path& aPath, const std::string& aReason)
{
    LogConsole::LogError("Remote configuration " + aPath.string() + " ignored: " + aReason + "; the defaults stand");
}

} // namespace

std::filesystem::path RemoteConfigSource::DefaultPath(const EnvironmentLookup& aEnvironment)
{
    const std::optional<std::string> config = aEnvironment("XDG_CONFIG_HOME");
    if (config && !config->empty() && std::filesystem::path(*config).is_absolute())
        return std::filesystem::path(*config) / "harvestline" / kFileName;
    const std::optional<std::string> home = aEnvironment("HOME");
    if (!home || home->empty())
        return {};
    return std::filesystem::path(*home) / ".config" / "harvestline" / kFileName;
}

void RemoteConfigSource::SetPath(std::filesystem::path aPath) { State().overridePath = std::move(aPath); }

std::filesystem::path RemoteConfigSource::Path()
{
    if (!State().overridePath.empty())
        return State().overridePath;
    return DefaultPath(AnalyticsLog::SystemEnvironment);
}

bool RemoteConfigSource::Fetch()
{
    SourceState& state = State();
    // Dropped first, so a failed fetch can't leave an older undelivered result for Deliver.
    state.fetched.reset();
    const std::filesystem::path path = Path();
    std::error_code error;
    if (path.empty() || !std::filesystem::exists(path, error))
        return false;
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    // An empty file passes this test, as only `text` is marked failed, and is then reported as
    // invalid JSON.
    if (!file) {
        ReportBadFile(path, "it can't be read");
        return false;
    }
    // With exceptions turned off, malformed text gives a discarded value to test.
    const nlohmann::json document = nlohmann::json::parse(text.str(), nullptr, false);
    if (document.is_discarded()) {
        ReportBadFile(path, "it is not valid JSON");
        return false;
    }
    if (!document.is_object()) {
        ReportBadFile(path, "it must be one JSON object of names and values");
        return false;
    }
    // Gathered locally, so one unsuitable value, such as null or a nested object, rejects the
    // whole file and no part of it is kept.
    std::map<std::string, std::string> values;
    for (const auto& [key, value] : document.items()) {
        if (value.is_string())
            values[key] = value.get<std::string>();
        else if (value.is_number() || value.is_boolean())
            values[key] = value.dump();
        else {
            ReportBadFile(path, "the value of \"" + key + "\" must be a string, number or boolean");
            return false;
        }
    }
    state.fetched = std::move(values);
    state.fetchedContent = document.dump();
    return true;
}

void RemoteConfigSource::Deliver()
{
    SourceState& state = State();
    if (!state.fetched)
        return;
    state.values = std::move(*state.fetched);
    // A moved-from optional still holds a value; without the reset a second Deliver would replace
    // the values with the moved-from map.
    state.fetched.reset();
    state.content = state.fetchedContent;
    state.isReady = true;
    // A subscriber may unsubscribe itself while it runs.
    const auto subscribers = state.subscribers;
    // Values and the ready flag are already set, so callbacks read the new configuration. The loop
    // runs over a copy: a subscriber removed by an earlier callback is still called this round,
    // and one added waits for the next.
    for (const auto& [id, callback] : subscribers)
        if (callback)
            callback();
}

bool RemoteConfigSource::IsRemoteConfigsReady() { return State().isReady; }

// An entry present with an empty string is returned as it is; the default covers only a missing
// key or a source not yet ready.
std::string RemoteConfigSource::GetRemoteConfigsValueAsString(std::string_view aKey, std::string_view aDefault)
{
    const SourceState& state = State();
    if (!state.isReady)
        return std::string(aDefault);
    const auto found = state.values.find(std::string(aKey));
    return found != state.values.end() ? found->second : std::string(aDefault);
}

std::string RemoteConfigSource::GetRemoteConfigsContentAsString() { return State().isReady ? State().content : "{}"; }

int RemoteConfigSource::Subscribe(UpdateCallback aCallback)
{
    const int id = State().nextId++;
    State().subscribers.emplace_back(id, std::move(aCallback));
    return id;
}

// An unknown id removes nothing, so repeating the call does no harm.
void RemoteConfigSource::Unsubscribe(int aId)
{
    auto& subscribers = State().subscribers;
    std::erase_if(subscribers, [aId](const auto& aEntry) { return aEntry.first == aId; });
}

void RemoteConfigSource::Reset()
{
    SourceState& state = State();
    // Numbering restarts at 1 too, so an id kept from before may match a new subscriber.
    state = SourceState{};
}

} // namespace Engine
