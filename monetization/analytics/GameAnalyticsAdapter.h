#pragma once

#include "monetization/analytics/AdapterSession.h"
#include "monetization/analytics/IAdapter.h"
#include "monetization/analytics/ITracker.h"
#include "monetization/analytics/IUserProperty.h"

namespace Brindle {

/// GameAnalytics: design events whose identifier is the event name, then for each pair a
/// colon, the name and the value written together ("UnlockLine:line2:sector1"). User
/// properties "1", "2" and "3" set custom dimensions 01 to 03. Ready at Initialize (the
/// desktop has no tracking-authorization prompt).
class GameAnalyticsAdapter final : public IAdapter, public ITracker, public IUserProperty {
public:
    [[nodiscard]] AdapterId Id() const override { return AdapterId::GameAnalytics; }
    [[nodiscard]] bool IsReady() const override { return _isReady; }
    [[nodiscard]] int64_t SessionId() const override { return RandomSessionId(); }
    [[nodiscard]] std::string DeviceId() const override { return "<Undefined>"; }
    void Initialize() override;

    void Track(std::string_view aEvent) override;
    void Track(std::string_view aEvent, std::string_view aName, std::string_view aValue) override;
    void Track(std::string_view aEvent, std::span<const TrackProperty> aProperties) override;
    void SetUserProperty(std::string_view aKey, std::string_view aValue) override;

    /// The design-event identifier for an event and its pairs.
    [[nodiscard]] static std::string DesignEventId(std::string_view aEvent, std::span<const TrackProperty> aProperties);

private:
    static constexpr const char* _adapterName = "[GameAnalyticsAdapter]";
    bool _isReady = false;
};

} // namespace Brindle
