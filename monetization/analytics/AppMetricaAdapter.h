#pragma once

#include "monetization/analytics/AdapterSession.h"
#include "monetization/analytics/IAdapter.h"
#include "monetization/analytics/ITracker.h"

namespace Brindle {

/// AppMetrica: an event with a map from each name to its value. Ready at Initialize; the
/// service's own set-up activates it.
class AppMetricaAdapter final : public IAdapter, public ITracker {
public:
    [[nodiscard]] AdapterId Id() const override { return AdapterId::AppMetrica; }
    [[nodiscard]] bool IsReady() const override { return _isReady; }
    [[nodiscard]] int64_t SessionId() const override { return RandomSessionId(); }
    [[nodiscard]] std::string DeviceId() const override { return "<Undefined>"; }
    void Initialize() override { _isReady = true; }

    void Track(std::string_view aEvent) override;
    void Track(std::string_view aEvent, std::string_view aName, std::string_view aValue) override;
    void Track(std::string_view aEvent, std::span<const TrackProperty> aProperties) override;

private:
    bool _isReady = false;
};

} // namespace Brindle
