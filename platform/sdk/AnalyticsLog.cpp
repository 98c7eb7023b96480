/*
 * Turns each analytics event into one JSON line on the caller's thread and appends it to a file
 * from a single background thread. Record queues the text under the shared mutex and wakes
 * WriterLoop, which takes the whole queue and writes it with the mutex released. Open starts that
 * thread; Close lets it finish the queue, then joins it. Flush waits by comparing running counts
 * of queued and written lines.
 */
#include "platform/sdk/AnalyticsLog.h"

#include "platform/log/LogConsole.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <thread>
#include <vector>

namespace Engine {
namespace {

/// The writer's state: lines wait in `queue` until the thread takes the whole batch.
struct LogState {
    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable drained;
    std::vector<std::string> queue;
    std::thread writer;
    std::filesystem::path path;
    // While the writer runs, only it touches the stream and `written`; Open and Close use them
    // before it starts or after it is joined.
    std::ofstream file;
    uintmax_t rotateBytes = AnalyticsLog::kRotateBytes;
    uintmax_t written = 0;
    // Running totals that Open and Close leave alone, so Flush can compare them across reopenings.
    uint64_t queuedCount = 0;
    uint64_t writtenCount = 0;
    bool isOpen = false;
    bool isStopping = false;
};

// Close must join the writer before this object is destroyed at exit, as destroying a joinable
// std::thread terminates the program.
LogState& State()
{
    static LogState state;
    return state;
}

// UTC time with the milliseconds as the remainder of a second: 1234567 ms since the epoch ends in
// ".567Z".
std::string NowText()
{
    const auto now = std::chrono::system_clock::now();
    const auto milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday,
                  utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(milliseconds));
    return text;
}

// A number is converted only when strtoll consumes the whole text: "42" becomes 42, while "4.5"
// stops at the dot and stays a string.
nlohmann::ordered_json ParameterValue(const AnalyticsParameter& aParameter)
{
    if (!aParameter.isNumber)
        return aParameter.value;
    char* end = nullptr;
    const long long number = std::strtoll(aParameter.value.c_str(), &end, 10);
    if (end == aParameter.value.c_str() || *end != '\0')
        return aParameter.value;
    return number;
}

/// Writer thread side: renames the full file aside and begins a new one.
void Rotate(LogState& aState)
{
    aState.file.close();
    std::error_code error;
    std::filesystem::path previous = aState.path;
    previous += ".1";
    // The error_code overload doesn't throw; an exception leaving the writer thread would
    // terminate the program.
    std::filesystem::rename(aState.path, previous, error);
    aState.file.open(aState.path, std::ios::out | std::ios::trunc | std::ios::binary);
    aState.written = 0;
}

// Holds the mutex except while writing. It ends only when stopping with an empty queue, so lines
// queued before Close still reach the file.
void WriterLoop(LogState& aState)
{
    std::vector<std::string> batch;
    std::unique_lock lock(aState.mutex);
    while (true) {
        aState.wake.wait(lock, [&] { return aState.isStopping || !aState.queue.empty(); });
        if (aState.queue.empty() && aState.isStopping)
            break;
        batch.swap(aState.queue);
        lock.unlock();
        for (const std::string& line : batch) {
            aState.file << line << '\n';
            // The newline counts too. With a limit of 250, lines of 99 characters bring the count
            // to 100, 200, then 300, so the file rotates after the third, never inside a line.
            aState.written += line.size() + 1;
            if (aState.written >= aState.rotateBytes) {
                aState.file.flush();
                Rotate(aState);
            }
        }
        // Flushed before the lines are counted, so Flush can't return while they are still in the
        // stream's buffer.
        aState.file.flush();
        const size_t count = batch.size();
        batch.clear();
        lock.lock();
        aState.writtenCount += count;
        aState.drained.notify_all();
    }
}

} // namespace

// The copy gives getenv the terminating null that a string_view may lack. A variable set to
// nothing gives an empty string, not nullopt.
std::optional<std::string> AnalyticsLog::SystemEnvironment(std::string_view aName)
{
    const char* value = std::getenv(std::string(aName).c_str());
    if (value == nullptr)
        return std::nullopt;
    return std::string(value);
}

std::filesystem::path AnalyticsLog::DefaultPath(const EnvironmentLookup& aEnvironment)
{
    const std::optional<std::string> state = aEnvironment("XDG_STATE_HOME");
    if (state && !state->empty() && std::filesystem::path(*state).is_absolute())
        return std::filesystem::path(*state) / "harvestline" / kFileName;
    const std::optional<std::string> home = aEnvironment("HOME");
    if (!home || home->empty())
        return {};
    return std::filesystem::path(*home) / ".local" / "state" / "harvestline" / kFileName;
}

bool AnalyticsLog::Open(const std::filesystem::path& aPath)
{
    // Joins an earlier writer first; assigning over a joinable std::thread below would terminate
    // the program.
    Close();
    LogState& state = State();
    std::error_code error;
    if (aPath.has_parent_path())
        std::filesystem::create_directories(aPath.parent_path(), error);
    state.file.open(aPath, std::ios::out | std::ios::app | std::ios::binary);
    if (!state.file) {
        LogConsole::LogError("Analytics log " + aPath.string() + " can't be opened for writing; analytics are not delivered");
        return false;
    }
    state.path = aPath;
    // Append mode keeps existing lines, so their size counts towards the rotation.
    state.written = std::filesystem::file_size(aPath, error);
    if (error)
        state.written = 0;
    // Cleared before the thread starts: a flag left from an earlier Close would end the new writer
    // at once.
    state.isStopping = false;
    state.isOpen = true;
    state.writer = std::thread(WriterLoop, std::ref(state));
    return true;
}

void AnalyticsLog::Close()
{
    LogState& state = State();
    {
        std::lock_guard lock(state.mutex);
        if (!state.isOpen)
            return;
        // Both flags change under one lock, so Record can't queue a line after the writer has seen
        // its last.
        state.isStopping = true;
        state.isOpen = false;
    }
    state.wake.notify_all();
    // Joined without the mutex, which the writer needs to finish.
    state.writer.join();
    state.file.close();
    state.queue.clear();
}

bool AnalyticsLog::IsOpen()
{
    std::lock_guard lock(State().mutex);
    return State().isOpen;
}

std::filesystem::path AnalyticsLog::Path()
{
    std::lock_guard lock(State().mutex);
    return State().path;
}

void AnalyticsLog::SetRotateBytes(uintmax_t aBytes)
{
    std::lock_guard lock(State().mutex);
    State().rotateBytes = aBytes == 0 ? kRotateBytes : aBytes;
}

void AnalyticsLog::Record(std::string_view aService, std::string_view aEvent, std::span<const AnalyticsParameter> aParameters)
{
    LogState& state = State();
    {
        std::lock_guard lock(state.mutex);
        if (!state.isOpen)
            return;
    }
    nlohmann::ordered_json line;
    line["time"] = NowText();
    line["service"] = aService;
    line["event"] = aEvent;
    // An explicit object makes an event without parameters write {} rather than null.
    nlohmann::ordered_json parameters = nlohmann::ordered_json::object();
    for (const AnalyticsParameter& parameter : aParameters)
        parameters[parameter.name] = ParameterValue(parameter);
    line["parameters"] = std::move(parameters);
    // Indent -1 keeps the text on one line; invalid UTF-8 is replaced instead of throwing.
    std::string text = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    {
        std::lock_guard lock(state.mutex);
        // Checked again because Close may have run while the line was built.
        if (!state.isOpen)
            return;
        state.queue.push_back(std::move(text));
        ++state.queuedCount;
    }
    state.wake.notify_one();
}

void AnalyticsLog::Flush()
{
    LogState& state = State();
    std::unique_lock lock(state.mutex);
    if (!state.isOpen)
        return;
    // Fixed on entry, so lines queued later by other threads don't prolong the wait.
    const uint64_t target = state.queuedCount;
    state.drained.wait(lock, [&] { return state.writtenCount >= target || !state.isOpen; });
}

} // namespace Engine
