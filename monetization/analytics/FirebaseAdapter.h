#pragma once

#include "monetization/analytics/AdapterSession.h"
#include "monetization/analytics/IAdapter.h"
#include "monetization/analytics/ICurrencyTracker.h"
#include "monetization/analytics/ITracker.h"

#include <atomic>
#include <mutex>
#include <string>

namespace Brindle {

/// Firebase analytics: an event with one string parameter per pair, in order; spending as
/// the predefined spend-virtual-currency event. Ready once the SDK's dependency check,
/// answered on a worker thread, finds everything available (hence the atomic flag).
class FirebaseAdapter final : public IAdapter, public ITracker, public ICurrencyTracker {
public:
    [[nodiscard]] AdapterId Id() const override { return AdapterId::Firebase; }
    /// Main thread: also writes the log line of the check's answer, once it has come.
    [[nodiscard]] bool IsReady() const override;
    [[nodiscard]] int64_t SessionId() const override { return RandomSessionId(); }
    [[nodiscard]] std::string DeviceId() const override { return "<Undefined>"; }
    void Initialize() override;

    void Track(std::string_view aEvent) override;
    void Track(std::string_view aEvent, std::string_view aName, std::string_view aValue) override;
    void Track(std::string_view aEvent, std::span<const TrackProperty> aProperties) override;
    void Spent(std::string_view aItemName, int aCost, std::string_view aCurrency) override;

private:
    std::atomic<bool> _isReady{false};
    // The answer comes on the SDK's thread but the logger is main-thread only: its line
    // waits here for the next readiness check.
    mutable std::mutex _answerMutex;
    mutable std::string _answerLine;
    mutable bool _isAnswerError = false;
};

} // namespace Brindle
