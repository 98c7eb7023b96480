#pragma once

#include "framework/core/Event.h"
#include "monetization/analytics/ICurrencyTracker.h"
#include "monetization/analytics/IAdapter.h"
#include "monetization/analytics/ITracker.h"
#include "monetization/analytics/IUserProperty.h"
#include "monetization/analytics/StatsSettings.h"
#include "monetization/analytics/TrackName.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Routine.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Brindle {

/// The analytics facade: game code reports an event once, here, and every tracking
/// adapter (Firebase, GameAnalytics, AppMetrica) receives it. Until every adapter
/// (Facebook too) reports its service ready, events are held in arrival order and sent
/// once, in that order, when the last one is; afterwards they go out at once. Spending and
/// user properties are never held (adapters drop them while not ready).
///
/// All operations are class-wide and may be called before the component exists. The
/// adapters are registered once per process: a second component (a new world in the same
/// process) reuses them, so no event is delivered twice. Main thread only.
class StatsWrapper : public Engine::Behaviour {
public:
    /// Raised once, when every adapter is ready.
    static Kiln::Core::Event<>& EventReady();

    [[nodiscard]] static std::string_view Version() noexcept { return "2.0"; }
    [[nodiscard]] static bool IsReady() noexcept;
    [[nodiscard]] static StatsWrapper* Current() noexcept;

    template <typename E>
        requires std::is_enum_v<E>
    static void Track(E aId)
    {
        TrackNamed(TrackName(aId));
    }
    template <typename E>
        requires std::is_enum_v<E>
    static void Track(E aId, std::string_view aName, std::string_view aValue)
    {
        TrackNamed(TrackName(aId), aName, aValue);
    }
    template <typename E>
        requires std::is_enum_v<E>
    static void Track(E aId, std::string_view aName, long long aValue)
    {
        TrackNamed(TrackName(aId), aName, std::to_string(aValue));
    }
    template <typename E>
        requires std::is_enum_v<E>
    static void Track(E aId, std::vector<TrackProperty> aProperties)
    {
        TrackNamed(TrackName(aId), std::move(aProperties));
    }

    static void TrackNamed(const std::string& aEvent);
    static void TrackNamed(const std::string& aEvent, std::string_view aName, std::string_view aValue);
    static void TrackNamed(const std::string& aEvent, std::vector<TrackProperty> aProperties);

    static void Spent(std::string_view aItemName, int aCost, std::string_view aCurrency);
    static void SetUserProperty(std::string_view aKey, std::string_view aValue);
    /// The first registered adapter with aAdapterId, or nullptr.
    [[nodiscard]] static IAdapter* GetAdapter(AdapterId aAdapterId);

    /// Loads "Brindle/StatsSettings" on first use; asserts when it can't be loaded.
    [[nodiscard]] static StatsSettings* Settings();
    static void SetSettings(StatsSettings* aSettings);

    /// Number of events held back; for inspection.
    [[nodiscard]] static size_t PendingCount();
    /// Forgets the adapters, the readiness and the held events; between tests only.
    static void ResetForTests();

    void Awake() override;
    void OnDestroy() override;

private:
    struct PendingItem {
        std::string event;
        std::optional<std::vector<TrackProperty>> properties;
    };
    struct State;
    static State& Shared();

    template <typename T>
    static void Register();
    static StatsSettings* Setup();
    static void ApplyPendingEvents();
    static void SendToTrackers(const std::string& aEvent, const std::vector<TrackProperty>* aProperties);
    Engine::Routine WaitForReadiness();
};

} // namespace Brindle
