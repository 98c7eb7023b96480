/*
 * Forwards events and spending to Firebase after a successful dependency check and drops them
 * before it. The check's answer crosses threads in two parts: an atomic flag that opens the gate,
 * and a mutex-guarded log line. IsReady, which each sending method calls directly or through
 * another overload, collects that line.
 */
#include "monetization/analytics/FirebaseAdapter.h"

#include "framework/A.h"
#include "platform/sdk/FirebaseSdk.h"

#include <string>
#include <vector>

namespace Brindle {
namespace {
constexpr const char* Sender = "[FirebaseAdapter]";
}

void FirebaseAdapter::Initialize()
{
    Engine::FirebaseSdk::CheckAndFixDependenciesAsync([this](bool aAvailable, const std::string& aResult) {
        {
            std::lock_guard lock(_answerMutex);
            _isAnswerError = !aAvailable;
            _answerLine = aAvailable ? "Initialized!" : "Could not resolve all Firebase dependencies: " + aResult;
        }
        // A failed check leaves the flag false, so StatsWrapper's wait goes on.
        if (aAvailable)
            _isReady.store(true, std::memory_order_release);
    });
}

bool FirebaseAdapter::IsReady() const
{
    std::string line;
    bool isError = false;
    {
        std::lock_guard lock(_answerMutex);
        // Swapping with an empty string takes and clears the line in one step, so each answer is
        // logged once, after the lock is released.
        line.swap(_answerLine);
        isError = _isAnswerError;
    }
    if (!line.empty()) {
        if (isError)
            A::Error(line, Sender);
        else
            A::Verbose(line, Sender);
    }
    return _isReady.load(std::memory_order_acquire);
}

void FirebaseAdapter::Track(std::string_view aEvent)
{
    if (!IsReady())
        return;
    Engine::FirebaseSdk::LogEvent(aEvent);
}

void FirebaseAdapter::Track(std::string_view aEvent, std::string_view aName, std::string_view aValue)
{
    // The pair owns its copies and lives until the call returns, which keeps the one-element span
    // valid.
    const TrackProperty pair{std::string(aName), std::string(aValue)};
    Track(aEvent, std::span<const TrackProperty>(&pair, 1));
}

void FirebaseAdapter::Track(std::string_view aEvent, std::span<const TrackProperty> aProperties)
{
    if (!IsReady())
        return;
    std::vector<Engine::AnalyticsParameter> parameters;
    parameters.reserve(aProperties.size());
    for (const TrackProperty& property : aProperties)
        parameters.push_back({property.first, property.second});
    Engine::FirebaseSdk::LogEvent(aEvent, parameters);
}

void FirebaseAdapter::Spent(std::string_view aItemName, int aCost, std::string_view aCurrency)
{
    if (!IsReady())
        return;
    Engine::FirebaseSdk::LogSpendVirtualCurrency(aItemName, aCost, aCurrency);
}

} // namespace Brindle
