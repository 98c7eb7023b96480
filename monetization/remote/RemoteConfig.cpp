/*
 * Finds the value of a remotely tuned entry by its name, choosing between the service's value, a
 * debug key and the entry's default. The static getters work through one global handle that Awake
 * sets and OnDestroy clears, so before Awake they see only an empty record. Awake also subscribes
 * to the service, whose delivery raises the event and then the one-shot callback. Plain values go
 * through GetConfig and its splitting and integer forms, A/B tests through SelectKey; the two
 * paths rank debug keys differently.
 */
#include "monetization/remote/RemoteConfig.h"

#include "framework/A.h"
#include "monetization/remote/Decision.h"
#include "platform/core/Object.h"
#include "platform/sdk/RemoteConfigSource.h"

#include <charconv>

namespace Brindle {
namespace {

constexpr const char* Sender = "[RemoteConfig]";

Engine::Handle<RemoteConfig> gCurrent;

// Built on first use and separate from the component, so debug keys can be set before one exists
// and outlive it.
std::map<std::string, std::string>& DebugKeys()
{
    static std::map<std::string, std::string> keys;
    return keys;
}

// Accepts the text only when the whole of it is a number that fits an int: "12" gives 12, while
// "12abc", an empty text and an overflowing number fail. On failure aValue may still have been
// written, as "12abc" leaves 12 in it.
bool ParseInt(const std::string& aText, int& aValue)
{
    const char* begin = aText.data();
    const char* end = begin + aText.size();
    // std::from_chars takes a minus sign but no plus, so a leading plus is stepped over here.
    if (begin != end && *begin == '+')
        ++begin;
    const auto [last, error] = std::from_chars(begin, end, aValue);
    return error == std::errc() && last == end && begin != end;
}

} // namespace

void RemoteConfig::Describe(Engine::TypeBuilder<RemoteConfig>& aType) { aType.Field("configs", &RemoteConfig::configs); }

RemoteConfig* RemoteConfig::Current()
{
    RemoteConfig* current = gCurrent.Get();
    A::Assert(current == nullptr, "Not initialized yet!", Sender, nullptr, true);
    return current;
}

bool RemoteConfig::IsInitialized() noexcept { return gCurrent.Get() != nullptr; }

void RemoteConfig::OnConfigUpdate(std::function<void()> aCallback)
{
    if (RemoteConfig* current = gCurrent.Get())
        current->_configUpdateCallback = std::move(aCallback);
}

void RemoteConfig::Awake()
{
    gCurrent = this;
    A::Verbose("Initialized.", Sender);
    // The lambda holds a bare this, so OnDestroy must unsubscribe before the component goes.
    // Subscribing comes before Fetch so that a delivery finds its listener.
    _subscription = Engine::RemoteConfigSource::Subscribe([this] { OnServiceUpdate(); });
    if (Engine::RemoteConfigSource::Fetch())
        StartRoutine(AnswerLater());
}

Engine::Routine RemoteConfig::AnswerLater()
{
    // The one-frame wait gives code running in the same frame as Awake time to register through
    // OnConfigUpdate before the delivery.
    co_await Engine::NextFrame{};
    Engine::RemoteConfigSource::Deliver();
}

void RemoteConfig::OnDestroy()
{
    Engine::RemoteConfigSource::Unsubscribe(_subscription);
    _subscription = 0;
    // Another component may have taken the handle in its own Awake; it is cleared only while it
    // still points to this one.
    if (gCurrent.Get() == this)
        gCurrent = {};
}

void RemoteConfig::OnServiceUpdate()
{
    A::Verbose("Got configuration from GA.", Sender);
    A::Verbose("JSON: " + Engine::RemoteConfigSource::GetRemoteConfigsContentAsString(), Sender);
    // Event listeners run before the one-shot callback, so a callback that one of them registers
    // here is already called for this delivery.
    EventConfigUpdate.Invoke();
    if (_configUpdateCallback) {
        // The callback is moved out and the member cleared before the call, so a callback that
        // registers a new one through OnConfigUpdate does not have it erased afterwards.
        auto callback = std::move(_configUpdateCallback);
        _configUpdateCallback = nullptr;
        callback();
    }
}

// Returns a copy, so changes to it do not reach configs. The empty record has kind ABTest, an
// empty default and no decisions, and callers meet it both for an unknown name and before
// initialisation.
ConfigItem RemoteConfig::GetConfigItem(ConfigId aId)
{
    const RemoteConfig* current = gCurrent.Get();
    if (current == nullptr)
        return {};
    const std::string name = TrackName(aId);
    for (const ConfigItem& item : current->configs)
        if (item.name == name)
            return item;
    A::Error("Can't find `" + name + "` test! (-1)", Sender);
    return {};
}

// Takes the service's value once it is ready, else the debug key, else the default. A wrong kind
// only logs a warning and the value is still returned; the empty record of an unknown entry counts
// as ABTest and so warns too.
std::string RemoteConfig::GetConfig(ConfigId aId)
{
    const ConfigItem item = GetConfigItem(aId);
    if (item.kind != Kind::Config)
        A::Warning("Requesting `" + TrackName(aId) + "` as config value but it's a `" + TrackName(item.kind) + "` value.",
                   Sender);
    const std::string name = TrackName(aId);
    if (Engine::RemoteConfigSource::IsRemoteConfigsReady())
        return Engine::RemoteConfigSource::GetRemoteConfigsValueAsString(name, item.defaultValue);
    const auto debug = DebugKeys().find(name);
    return debug != DebugKeys().end() ? debug->second : item.defaultValue;
}

// Yields one part more than there are separators, keeping empty ones: "1/30" gives "1" and "30",
// "1/" gives "1" and an empty part, and an empty text gives one empty part.
std::vector<std::string> RemoteConfig::Split(const std::string& aValue, char aSeparator)
{
    std::vector<std::string> parts;
    size_t begin = 0;
    while (true) {
        const size_t end = aValue.find(aSeparator, begin);
        parts.push_back(aValue.substr(begin, end == std::string::npos ? std::string::npos : end - begin));
        if (end == std::string::npos)
            return parts;
        begin = end + 1;
    }
}

void RemoteConfig::GetConfig(ConfigId aId, char aSeparator, std::vector<std::string>& aResult)
{
    const std::string value = GetConfig(aId);
    std::vector<std::string> parts = Split(value, aSeparator);
    // The caller sizes aResult to the number of parts it expects and fills it with fallbacks,
    // which stay untouched on a mismatch.
    if (parts.size() != aResult.size()) {
        A::Warning("Length of config values is not equals to server version! (value=" + value + ")", Sender);
        return;
    }
    aResult = std::move(parts);
}

int RemoteConfig::GetConfigAsInt(ConfigId aId)
{
    int value = -1;
    return ParseInt(GetConfig(aId), value) ? value : -1;
}

void RemoteConfig::GetConfigAsInt(ConfigId aId, char aSeparator, std::vector<int>& aResult)
{
    const std::string value = GetConfig(aId);
    const std::vector<std::string> parts = Split(value, aSeparator);
    if (parts.size() != aResult.size()) {
        A::Warning("Length of config values is not equals to server version! (value=" + value + ")", Sender);
        return;
    }
    for (size_t i = 0; i < parts.size(); ++i) {
        // Parsed into a local because ParseInt can write a number before it fails. With aResult
        // holding 0 and 30, the value "1/x" gives 1 and 30.
        int number = 0;
        if (ParseInt(parts[i], number))
            aResult[i] = number;
    }
}

// Here a debug key is looked up last and beats the service's value, the reverse of GetConfig.
std::string RemoteConfig::SelectKey(const ConfigItem& aItem, const std::string& aName, bool& aIsDebug)
{
    std::string key = aItem.defaultValue;
    if (Engine::RemoteConfigSource::IsRemoteConfigsReady())
        key = Engine::RemoteConfigSource::GetRemoteConfigsValueAsString(aName, aItem.defaultValue);
    aIsDebug = false;
    if (const auto debug = DebugKeys().find(aName); debug != DebugKeys().end()) {
        key = debug->second;
        aIsDebug = true;
    }
    return key;
}

Decision* RemoteConfig::GetDecision(ConfigId aId)
{
    // Without this check the empty record, being of kind ABTest, would pass the kind test and go
    // on to a fruitless search with its warning.
    if (!IsInitialized())
        return nullptr;
    const ConfigItem item = GetConfigItem(aId);
    if (item.kind != Kind::ABTest) {
        A::Warning("Requesting `" + TrackName(aId) + "` as ABTest value but it's a `" + TrackName(item.kind) + "` value.", Sender);
        return nullptr;
    }
    bool isDebug = false;
    std::string key = SelectKey(item, TrackName(aId), isDebug);
    A::Verbose("Select decision `" + key + (isDebug ? "` by debug key." : "`."), Sender);
    // The first decision with the key wins, and its pointer is returned as it is, so a matching
    // entry with no decision set gives null without trying the default.
    for (const DecisionItem& decision : item.decisions)
        if (decision.key == key)
            return decision.decision;
    A::Warning("Can't find `" + key + "` decision! Try to select default decision.", Sender);
    key = item.defaultValue;
    for (const DecisionItem& decision : item.decisions)
        if (decision.key == key) {
            A::Verbose("Selected default `" + key + "` decision.", Sender);
            return decision.decision;
        }
    return nullptr;
}

// Gives the selected key without checking the entry's kind or that a decision with that key
// exists, so it can differ from the decision GetDecision falls back to.
std::string RemoteConfig::GetKey(ConfigId aId)
{
    bool isDebug = false;
    return SelectKey(GetConfigItem(aId), TrackName(aId), isDebug);
}

std::vector<std::string> RemoteConfig::GetKeys(ConfigId aId)
{
    std::vector<std::string> keys;
    if (!IsInitialized())
        return keys;
    for (const DecisionItem& decision : GetConfigItem(aId).decisions)
        keys.push_back(decision.key);
    return keys;
}

void RemoteConfig::SetDebugKey(ConfigId aId, std::string_view aValue)
{
    DebugKeys()[TrackName(aId)] = std::string(aValue);
    A::Verbose("Set debug key `" + std::string(aValue) + "` for `" + TrackName(aId) + "` test.", Sender);
}

void RemoteConfig::ClearDebugKeys() { DebugKeys().clear(); }

} // namespace Brindle
