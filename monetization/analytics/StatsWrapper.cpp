/*
 * Fans events, spending and user properties out to the registered adapters, with all state in one
 * process-wide object. The first component to wake creates and initializes the adapters, and a
 * routine polls them frame by frame. When the last one is ready, the routine sets the shared flag,
 * replays the held events and then raises the ready event. The TrackNamed overloads test that flag
 * to choose between queueing and sending.
 */
#include "monetization/analytics/StatsWrapper.h"

#include "framework/A.h"
#include "monetization/analytics/AppMetricaAdapter.h"
#include "monetization/analytics/FacebookAdapter.h"
#include "monetization/analytics/FirebaseAdapter.h"
#include "monetization/analytics/GameAnalyticsAdapter.h"
#include "platform/scene/Resources.h"
#include "platform/sdk/FacebookSdk.h"
#include "platform/sdk/FirebaseSdk.h"
#include "platform/sdk/GameAnalyticsSdk.h"

#include <exception>

namespace Brindle {
namespace {
constexpr const char* Sender = "[StatsWrapper]";
}

// The adapters vector owns the services; the three lists after it hold raw pointers to the same
// objects, sorted by interface, and must never outlive it.
struct StatsWrapper::State {
    Kiln::Core::Event<> eventReady;
    StatsWrapper* current = nullptr;
    // Null means that no settings were written, and Settings() then loads the asset.
    StatsSettings* settings = nullptr;
    bool isReady = false;
    std::vector<std::unique_ptr<IAdapter>> adapters;
    std::vector<ITracker*> trackers;
    std::vector<ICurrencyTracker*> currencyTrackers;
    std::vector<IUserProperty*> userProperties;
    std::vector<PendingItem> pendingList;
};

StatsWrapper::State& StatsWrapper::Shared()
{
    // Built on first use, so the static operations work before any component exists.
    static State state;
    return state;
}

Kiln::Core::Event<>& StatsWrapper::EventReady() { return Shared().eventReady; }
bool StatsWrapper::IsReady() noexcept { return Shared().isReady; }
StatsWrapper* StatsWrapper::Current() noexcept { return Shared().current; }
size_t StatsWrapper::PendingCount() { return Shared().pendingList.size(); }

// Creates an adapter and files it under each interface it implements, decided at compile time:
// FirebaseAdapter joins the trackers and currency trackers, FacebookAdapter none of the lists. The
// raw pointers stay valid when the adapters vector grows, since only the unique_ptrs move.
template <typename T>
void StatsWrapper::Register()
{
    State& state = Shared();
    auto adapter = std::make_unique<T>();
    T* raw = adapter.get();
    state.adapters.push_back(std::move(adapter));
    if constexpr (std::is_base_of_v<ITracker, T>)
        state.trackers.push_back(raw);
    if constexpr (std::is_base_of_v<ICurrencyTracker, T>)
        state.currencyTrackers.push_back(raw);
    if constexpr (std::is_base_of_v<IUserProperty, T>)
        state.userProperties.push_back(raw);
}

void StatsWrapper::Awake()
{
    State& state = Shared();
    state.current = this;
    // An empty adapter list marks the first component in the process. Registration order is also
    // the order in which trackers receive each event.
    const bool isFirst = state.adapters.empty();
    if (isFirst) {
        Register<FacebookAdapter>();
        Register<FirebaseAdapter>();
        Register<GameAnalyticsAdapter>();
        Register<AppMetricaAdapter>();
    }
    // Started for later components too; the isReady check inside the routine keeps the replay and
    // the ready event from happening twice.
    StartRoutine(WaitForReadiness());
    if (!isFirst)
        return;
    for (const auto& adapter : state.adapters)
        adapter->Initialize();
}

void StatsWrapper::OnDestroy()
{
    // A newer component may already have made itself current, and an older one that goes away must
    // not clear it.
    if (Shared().current == this)
        Shared().current = nullptr;
}

Engine::Routine StatsWrapper::WaitForReadiness()
{
    State& state = Shared();
    // The adapter list is re-read after every wait: a reset between tests may empty it.
    for (size_t i = 0; i < state.adapters.size(); ++i)
        while (i < state.adapters.size() && !state.adapters[i]->IsReady())
            co_await Engine::NextFrame{};
    // Emptying the list also ends the loop above, and that does not count as readiness.
    if (state.adapters.empty())
        co_return;
    if (state.isReady)
        co_return;
    // Has to come before the replay: ApplyPendingEvents returns while the flag is false, and
    // TrackNamed would queue the items again. The ready event comes last, so events tracked by its
    // handlers follow the held ones.
    state.isReady = true;
    ApplyPendingEvents();
    state.eventReady.Invoke();
}

void StatsWrapper::ApplyPendingEvents()
{
    State& state = Shared();
    if (!state.isReady || state.pendingList.empty())
        return;
    // Taking the whole list first leaves the shared one empty, so nothing is sent twice and no
    // change to it can disturb this loop.
    std::vector<PendingItem> pending;
    pending.swap(state.pendingList);
    for (PendingItem& item : pending) {
        if (item.properties)
            TrackNamed(item.event, std::move(*item.properties));
        else
            TrackNamed(item.event);
    }
}

// A null aProperties means an event tracked without pairs and selects the one-argument Track; an
// empty vector still goes through the overload with properties.
void StatsWrapper::SendToTrackers(const std::string& aEvent, const std::vector<TrackProperty>* aProperties)
{
    for (ITracker* tracker : Shared().trackers) {
        if (aProperties != nullptr)
            tracker->Track(aEvent, std::span<const TrackProperty>(*aProperties));
        else
            tracker->Track(aEvent);
    }
}

void StatsWrapper::TrackNamed(const std::string& aEvent)
{
    State& state = Shared();
    if (!state.isReady) {
        state.pendingList.push_back({aEvent, std::nullopt});
        return;
    }
    SendToTrackers(aEvent, nullptr);
    A::Verbose("Sent <b>" + aEvent + "</b>.", Sender);
}

void StatsWrapper::TrackNamed(const std::string& aEvent, std::string_view aName, std::string_view aValue)
{
    State& state = Shared();
    if (!state.isReady) {
        // The views may not outlive this call, so a held event stores its own strings. It is later
        // replayed through the vector overload as a list of one pair.
        state.pendingList.push_back({aEvent, std::vector<TrackProperty>{{std::string(aName), std::string(aValue)}}});
        return;
    }
    for (ITracker* tracker : state.trackers)
        tracker->Track(aEvent, aName, aValue);
    A::Verbose("Sent <b>" + aEvent + "</b> (" + std::string(aName) + "=" + std::string(aValue) + ")", Sender);
}

void StatsWrapper::TrackNamed(const std::string& aEvent, std::vector<TrackProperty> aProperties)
{
    State& state = Shared();
    if (!state.isReady) {
        state.pendingList.push_back({aEvent, std::move(aProperties)});
        return;
    }
    SendToTrackers(aEvent, &aProperties);
    // Skips building the text when it would not be logged. For line=2 and sector=1 the pairs read
    // "line=2,sector=1".
    if (A::verbosity() != Verbosity::Verbose)
        return;
    std::string pairs;
    for (const TrackProperty& property : aProperties)
        pairs += (pairs.empty() ? "" : ",") + property.first + "=" + property.second;
    A::Verbose("Sent <b>" + aEvent + "</b> (" + pairs + ")", Sender);
}

void StatsWrapper::Spent(std::string_view aItemName, int aCost, std::string_view aCurrency)
{
    for (ICurrencyTracker* tracker : Shared().currencyTrackers)
        tracker->Spent(aItemName, aCost, aCurrency);
    A::Verbose("Spent: " + std::to_string(aCost) + " (" + std::string(aCurrency) + ") on <b>" + std::string(aItemName) + "</b>.",
               Sender);
}

void StatsWrapper::SetUserProperty(std::string_view aKey, std::string_view aValue)
{
    for (IUserProperty* sink : Shared().userProperties)
        sink->SetUserProperty(aKey, aValue);
    A::Verbose("SetUserProperty: `" + std::string(aKey) + "`=`" + std::string(aValue) + "`", Sender);
}

// The adapter stays owned by the shared state, so the pointer must not be deleted or kept across
// ResetForTests.
IAdapter* StatsWrapper::GetAdapter(AdapterId aAdapterId)
{
    for (const auto& adapter : Shared().adapters)
        if (adapter->Id() == aAdapterId)
            return adapter.get();
    return nullptr;
}

StatsSettings* StatsWrapper::Setup()
{
    // A load that throws is logged and becomes null, which Settings() then has to deal with.
    try {
        return Engine::Resources::Load<StatsSettings>(StatsSettings::ResourcePath);
    } catch (const std::exception& aError) {
        A::Error(std::string("Error getting Settings: ") + aError.what(), Sender);
    }
    return nullptr;
}

StatsSettings* StatsWrapper::Settings()
{
    // Loaded assets live as long as their world, so only a written asset is kept here.
    StatsSettings* settings = Shared().settings != nullptr ? Shared().settings : Setup();
    A::Assert(settings == nullptr, "Can't load StatsSettings!", Sender);
    return settings;
}

void StatsWrapper::SetSettings(StatsSettings* aSettings) { Shared().settings = aSettings; }

void StatsWrapper::ResetForTests()
{
    // The Firebase answer may still be on its way to an adapter about to be destroyed.
    Engine::FirebaseSdk::Shutdown();
    Engine::FacebookSdk::Reset();
    Engine::GameAnalyticsSdk::Reset();
    State& state = Shared();
    state.eventReady.Clear();
    state.current = nullptr;
    state.settings = nullptr;
    state.isReady = false;
    // The lists of raw pointers are emptied before the adapters they point to are destroyed.
    state.trackers.clear();
    state.currencyTrackers.clear();
    state.userProperties.clear();
    state.adapters.clear();
    state.pendingList.clear();
}

} // namespace Brindle
