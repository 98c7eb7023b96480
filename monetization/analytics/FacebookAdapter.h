#pragma once

#include "monetization/analytics/AdapterSession.h"
#include "monetization/analytics/IAdapter.h"

namespace Brindle {

/// Takes part in readiness only: ready once the Facebook SDK has started.
class FacebookAdapter final : public IAdapter {
public:
    [[nodiscard]] AdapterId Id() const override { return AdapterId::Facebook; }
    [[nodiscard]] bool IsReady() const override { return _isReady; }
    [[nodiscard]] int64_t SessionId() const override { return RandomSessionId(); }
    [[nodiscard]] std::string DeviceId() const override { return "<Undefined>"; }
    void Initialize() override;

private:
    bool _isReady = false;
};

} // namespace Brindle
