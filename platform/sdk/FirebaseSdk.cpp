/*
 * Answers each dependency check from its own thread and forwards events to the analytics log. The
 * check threads share one mutex, hold flag and condition variable: a held check sleeps until
 * SetCheckHeld(false), Shutdown or the destruction of the state releases it.
 */
#include "platform/sdk/FirebaseSdk.h"

#include <condition_variable>
#include <mutex>
#include <thread>

namespace Engine {
namespace {

struct CheckState {
    // The process may end with a check still answering: its thread is waited for here
    // rather than left running into the destruction of what it writes to.
    ~CheckState()
    {
        {
            std::lock_guard lock(mutex);
            isHeld = false;
        }
        released.notify_all();
        for (std::thread& worker : workers)
            if (worker.joinable())
                worker.join();
    }

    std::mutex mutex;
    std::condition_variable released;
    std::vector<std::thread> workers;
    bool isHeld = false;
};

CheckState& State()
{
    static CheckState state;
    return state;
}

constexpr std::string_view Service = "firebase";

} // namespace

void FirebaseSdk::CheckAndFixDependenciesAsync(DependencyCallback aCallback)
{
    CheckState& state = State();
    // Guards the worker list; the new thread takes the same mutex, so it can't answer before it is
    // listed.
    std::lock_guard lock(state.mutex);
    state.workers.emplace_back([callback = std::move(aCallback), &state] {
        {
            std::unique_lock wait(state.mutex);
            state.released.wait(wait, [&] { return !state.isHeld; });
        }
        // Runs with the mutex released, so the callback may itself change the hold or start
        // another check.
        callback(true, "Available");
    });
}

void FirebaseSdk::SetCheckHeld(bool aIsHeld)
{
    CheckState& state = State();
    {
        std::lock_guard lock(state.mutex);
        state.isHeld = aIsHeld;
    }
    state.released.notify_all();
}

void FirebaseSdk::Shutdown()
{
    SetCheckHeld(false);
    std::vector<std::thread> workers;
    {
        std::lock_guard lock(State().mutex);
        // Moved out under the lock but joined outside it, because a waking worker needs the mutex
        // to leave its wait.
        workers.swap(State().workers);
    }
    for (std::thread& worker : workers)
        worker.join();
}

void FirebaseSdk::LogEvent(std::string_view aName, const std::vector<AnalyticsParameter>& aParameters)
{
    AnalyticsLog::Record(Service, aName, aParameters);
}

void FirebaseSdk::LogSpendVirtualCurrency(std::string_view aItemName, int aValue, std::string_view aCurrency)
{
    // Marked as a number, so a value of 50 is logged as 50, not "50".
    const AnalyticsParameter parameters[] = {{"item_name", std::string(aItemName)},
                                             {"value", std::to_string(aValue), true},
                                             {"virtual_currency_name", std::string(aCurrency)}};
    AnalyticsLog::Record(Service, "spend_virtual_currency", parameters);
}

} // namespace Engine
