// harvestline-sim: Harvest Line without a window, played by the autoplay as fast as the
// machine allows. `autoplay` plays a game (fresh, or a saved one continued) and reports
// its purchases; `frames` measures what a headless frame costs. See SimCommandLine.

#include "app/AssetsLocation.h"
#include "app/AutoplayRun.h"
#include "app/GameHost.h"
#include "app/LoadFailureExit.h"
#include "app/SimCommandLine.h"
#include "app/StoreReset.h"
#include "app/Sweep.h"
#include "gameplay/core/GameManager.h"
#include "platform/core/Application.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/log/LogConsole.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/window/MessageBox.h"
#include "support/AllocationCounter.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <random>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Set by the signal handler and polled by the run loops. A volatile sig_atomic_t is a type a
// handler may write safely, so the handler does nothing but store 1 and leaves printing and saving
// to normal code.
volatile std::sig_atomic_t gStopRequested = 0;

void RequestStop(int) { gStopRequested = 1; }

/// A folder of its own under the system's temporary directory, removed with its content.
class TemporaryFolder {
public:
    TemporaryFolder()
    {
        std::random_device entropy;
        const auto base = std::filesystem::temp_directory_path();
        // create_directory returns false for a name that exists already, so another process's
        // folder is never adopted and later deleted; the loop then draws a new number. After 100
        // taken names the path stays empty, which main checks before it uses the folder.
        for (int attempt = 0; attempt < 100 && _path.empty(); ++attempt) {
            const auto candidate = base / ("harvestline-sim-" + std::to_string(entropy()));
            if (std::filesystem::create_directory(candidate))
                _path = candidate;
        }
    }
    ~TemporaryFolder()
    {
        // The error_code overload keeps the destructor from throwing; a folder that cannot be
        // removed is left where it is.
        std::error_code ignored;
        if (!_path.empty())
            std::filesystem::remove_all(_path, ignored);
    }
    // A copy would name the same folder, and the first of the two to go would delete it under the
    // other.
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    [[nodiscard]] const std::filesystem::path& Path() const noexcept { return _path; }

private:
    std::filesystem::path _path;
};

double Milliseconds(Clock::duration aDuration) { return std::chrono::duration<double, std::milli>(aDuration).count(); }

// Takes its own copy because nth_element reorders the values. The index is rounded to the nearest
// rank: five values and a share of 0.5 give 0.5 * 4 + 0.5 = 2.5, cut to 2, the third smallest. No
// interpolation takes place between neighbours.
[[nodiscard]] double Percentile(std::vector<double> aValues, double aShare)
{
    if (aValues.empty())
        return 0.0;
    const auto index = static_cast<size_t>(aShare * static_cast<double>(aValues.size() - 1) + 0.5);
    std::nth_element(aValues.begin(), aValues.begin() + static_cast<std::ptrdiff_t>(index), aValues.end());
    return aValues[index];
}

/// The process's resident memory now, in MB (0 when /proc cannot be read).
[[nodiscard]] double ResidentMegabytes()
{
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    if (statm == nullptr)
        return 0.0;
    unsigned long long pages = 0;
    unsigned long long resident = 0;
    // The second number in statm is the resident size, counted in pages, hence the multiplication
    // by the page size below.
    const int read = std::fscanf(statm, "%llu %llu", &pages, &resident);
    std::fclose(statm);
    if (read != 2)
        return 0.0;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

/// Frame times in whole microseconds, counted in bins made up front, so a run of hours
/// measures itself without growing. Times of 100 ms and more share the last bin.
class FrameHistogram {
public:
    FrameHistogram() : _bins(kBins, 0) {}
    void Add(double aMicros)
    {
        // The cast drops the fraction: 250.7 us lands in bin 250, and 130000 us is held to the
        // last bin, 99999. Zero and negative times go to bin 0, since a negative value must not
        // reach the unsigned cast.
        const auto bin = aMicros <= 0.0 ? size_t{0} : std::min(static_cast<size_t>(aMicros), kBins - 1);
        ++_bins[bin];
        ++_count;
    }
    /// The smallest whole microsecond at or below which aShare of the frames lie.
    [[nodiscard]] double Percentile(double aShare) const
    {
        if (_count == 0)
            return 0.0;
        // A rank counted from 1: with 200 frames and a share of 0.99, 0.99 * 199 = 197.01 gives
        // 197 + 1 = 198, so the answer is the bin holding the 198th smallest time. As the rank is
        // at least 1, empty bins before the first time cannot match.
        const auto wanted = static_cast<size_t>(aShare * static_cast<double>(_count - 1)) + 1;
        size_t seen = 0;
        for (size_t bin = 0; bin < kBins; ++bin) {
            seen += _bins[bin];
            if (seen >= wanted)
                return static_cast<double>(bin);
        }
        return static_cast<double>(kBins - 1);
    }
    [[nodiscard]] size_t Count() const noexcept { return _count; }

private:
    static constexpr size_t kBins = 100'000;
    std::vector<uint32_t> _bins;
    size_t _count = 0;
};

// Returns 1 only when the requested report cannot be written. A run stopped early still prints its
// summary and writes its report from what was played.
int RunAutoplay(const SimCommandLine::Options& aOptions, AutoplayRun& aRun)
{
    // The precision argument is needed because a string_view need not end in a null character.
    if (aOptions.isTraced)
        aRun.SetTrace([](std::string_view aLine) { std::printf("  %.*s\n", static_cast<int>(aLine.size()), aLine.data()); });
    std::printf("harvestline-sim: autoplay, seed %llu, up to %.1f simulated minutes\n",
                static_cast<unsigned long long>(aOptions.seed), aOptions.minutes);
    aRun.Play(aOptions.minutes * 60.0f, [] { return gStopRequested != 0 || Engine::Application::isQuitRequested(); },
              [](const AutoplayRun& aProgress) { std::printf("%s\n", aProgress.ProgressLine().c_str()); });
    std::fputs(aRun.Summary().c_str(), stdout);
    if (gStopRequested != 0)
        std::printf("  stopped by a signal\n");
    if (!aOptions.report.empty()) {
        std::ofstream report(aOptions.report, std::ios::binary | std::ios::trunc);
        report << aRun.ReportJson(aOptions.seed);
        // Closing flushes the buffered text, so a full disk shows in the stream state tested next.
        // A failed open sets the same state, and one test covers opening, writing and closing.
        report.close();
        if (!report) {
            std::fprintf(stderr, "harvestline-sim: the report could not be written to %s\n", aOptions.report.string().c_str());
            return 1;
        }
        std::printf("  report: %s\n", aOptions.report.string().c_str());
    }
    return 0;
}

int RunFrames(const SimCommandLine::Options& aOptions, AutoplayRun& aRun, double aColdStartMs)
{
    // Bought before the warm-up below, so that the settling time also covers the work the new
    // areas bring and the measurement starts from a steady game.
    if (aOptions.isEverythingUnlocked) {
        AutoplayRun::BuyEverything();
        if (GameManager* manager = GameManager::Instance())
            manager->SetMoney(1'000'000);
    }
    // Assistants set out, lines fill and pools grow to their working size first.
    aRun.StepFor(30.0f);

    // Adding 0.5 before the cast rounds to the nearest frame: a quotient of 3599.9998 gives 3600,
    // where plain truncation would lose a frame.
    const auto frames = static_cast<size_t>(static_cast<double>(aOptions.minutes) * 60.0 / AutoplayRun::kFrameTime + 0.5);
    const auto framesPerMinute = static_cast<size_t>(60.0f / AutoplayRun::kFrameTime + 0.5f);
    // A run below one minute never fills the per-minute buffer, so the table's heading is left out
    // as well.
    const bool perMinute = aOptions.minutes >= 1.0f;
    FrameHistogram all;
    std::vector<double> minute;
    // Room for a full minute is made once; clear() keeps it, so the buffer does not grow between
    // the measured frames.
    minute.reserve(framesPerMinute);
    double worst = 0.0;
    double allocationSum = 0.0;
    size_t allocating = 0;
    size_t measured = 0;
    if (perMinute)
        std::printf("  minute: median us, 99th percentile us, engine objects, resident MB\n");
    // A signal or a quit request ends the loop between frames, which is why the report divides by
    // the frames measured and not by the frames planned.
    for (size_t i = 0; i < frames && gStopRequested == 0 && !Engine::Application::isQuitRequested(); ++i) {
        // The counter is read outside the timed span and both readings sit right around Step, so
        // the bookkeeping below is charged neither to the frame's time nor to its allocations.
        const size_t allocated = TestSupport::AllocationCount();
        const auto started = Clock::now();
        aRun.Step();
        const double micros = Milliseconds(Clock::now() - started) * 1000.0;
        const size_t allocations = TestSupport::AllocationCount() - allocated;
        ++measured;
        all.Add(micros);
        worst = std::max(worst, micros);
        allocationSum += static_cast<double>(allocations);
        allocating += allocations > 0 ? 1 : 0;
        minute.push_back(micros);
        // The buffer is emptied each time it fills, so measured is an exact multiple here and the
        // division gives the minute's number. A last, partial minute gets no line, but its frames
        // are in the histogram.
        if (minute.size() == framesPerMinute) {
            if (perMinute) {
                std::printf("  minute %zu: %.1f, %.1f, %zu, %.1f\n", measured / framesPerMinute, Percentile(minute, 0.5),
                            Percentile(minute, 0.99), Engine::Object::LiveCount(), ResidentMegabytes());
                // Output to a pipe or a file is buffered in blocks; without the flush the minute
                // lines would arrive late.
                std::fflush(stdout);
            }
            minute.clear();
        }
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);

    std::printf("harvestline-sim: frames, %zu frames of %.1f ms measured over %.1f simulated minutes%s\n", measured,
                AutoplayRun::kFrameTime * 1000.0f, aOptions.minutes,
                aOptions.isEverythingUnlocked ? ", everything unlocked" : "");
    std::printf("  frame: median %.0f us, 99th percentile %.0f us, worst %.1f us\n", all.Percentile(0.5), all.Percentile(0.99), worst);
    // A run stopped before its first frame has measured 0, and the test avoids dividing by it.
    std::printf("  heap allocations: %.3f per frame, in %zu of %zu frames\n",
                measured == 0 ? 0.0 : allocationSum / static_cast<double>(measured), allocating, measured);
    // Linux gives ru_maxrss in kilobytes, so one division makes MB. It is the peak of the whole
    // process, loading and warm-up included.
    std::printf("  peak memory: %.1f MB\n", static_cast<double>(usage.ru_maxrss) / 1024.0);
    std::printf("  start to the first playable frame: %.1f ms\n", aColdStartMs);
    std::printf("  areas bought %d of %d, money %d\n", aRun.Progress().Bought(), aRun.Progress().Total(), aRun.Money());
    return 0;
}

} // namespace

int main(int aArgc, char** aArgv)
{
    const auto started = Clock::now();
    const SimCommandLine::Result parsed = SimCommandLine::Parse(aArgc, aArgv);
    std::fputs(parsed.output.c_str(), stdout);
    std::fputs(parsed.error.c_str(), stderr);
    if (parsed.exitCode)
        return *parsed.exitCode;
    const SimCommandLine::Options& options = parsed.options;
    // A sweep leaves before the seed, the log sink and the store are set up, as none of these is
    // used by this process on that path. The handlers come first so that the stop callback can see
    // a signal.
    if (options.command == SimCommandLine::Command::Sweep) {
        std::signal(SIGINT, RequestStop);
        std::signal(SIGTERM, RequestStop);
        return Sweep::Run(options, AssetsLocation::CurrentExecutable(aArgc > 0 ? aArgv[0] : nullptr),
                          [] { return gStopRequested != 0; });
    }
    if (!options.isVerbose) {
        // The game's information lines (loading, saving times) would drown the progress lines.
        Engine::LogConsole::SetSink([](Engine::LogChannel aChannel, std::string_view aMessage) {
            // Warnings and errors go to stderr, which keeps stdout to the progress lines and
            // results.
            if (aChannel != Engine::LogChannel::Info)
                std::fprintf(stderr, "%s\n", Engine::LogConsole::StripMarkup(aMessage).c_str());
        });
    }
    // Seeded before the host and the scenes exist, so that random draws made while loading follow
    // the seed too.
    Engine::Random::InitState(options.seed);
    Engine::Application::SetHeadless(true);
    Engine::MessageBox::SetIsEnabled(false);
    AssetsLocation::Apply(aArgc > 0 ? aArgv[0] : nullptr);

    // Declared before the host, and so destroyed after it: the folder holding the store outlives
    // the game that uses it.
    TemporaryFolder temporary;
    std::filesystem::path store = options.store;
    if (store.empty()) {
        if (temporary.Path().empty()) {
            std::fprintf(stderr, "harvestline-sim: no temporary folder could be made for the store\n");
            return 1;
        }
        store = temporary.Path() / "game.sqlite";
    } else if (options.isFresh) {
        // Done before the store is opened, while this process does not yet hold the file. A
        // temporary store needs no such step, being new already.
        std::string error;
        const auto keptAs = StoreReset::SetAside(store, std::chrono::system_clock::now(), error);
        if (!error.empty()) {
            std::fprintf(stderr, "harvestline-sim: --fresh: %s\n", error.c_str());
            return 1;
        }
        if (keptAs)
            std::printf("harvestline-sim: new game; the old saved game is kept as %s\n", keptAs->string().c_str());
    }

    GameHost host;
    // Set up ahead of the first load, so that the bootstrap scene is watched as well as the level.
    LoadFailureExit::Watch(host.World(), "harvestline-sim");
    if (!GameHost::OpenStore(store)) {
        std::fprintf(stderr, "harvestline-sim: the store %s could not be opened (see the errors above)\n", store.string().c_str());
        return 1;
    }
    if (!host.LoadBootstrap()) {
        LoadFailureExit::End(host.World(), "harvestline-sim", "the bootstrap scene");
        // A failed load closes the store directly, without the save step that ends a normal run.
        Engine::PlayerPrefs::Close();
        return LoadFailureExit::kExitCode;
    }
    // Until here a signal has its default effect and ends the process at once. From here on it
    // only sets the flag, so a stopped run still reaches the save at the end.
    std::signal(SIGINT, RequestStop);
    std::signal(SIGTERM, RequestStop);
    AutoplayRun run(host.World());
    if (!run.WaitUntilPlayable() || LoadFailureExit::HasEnded()) {
        // The watch may have ended the run already; the test keeps End from being called a second
        // time.
        if (!LoadFailureExit::HasEnded())
            LoadFailureExit::End(host.World(), "harvestline-sim", "the level");
        Engine::PlayerPrefs::Close();
        return LoadFailureExit::kExitCode;
    }
    // Counted from the first line of main, so argument parsing and opening the store are part of
    // the figure.
    const double coldStartMs = Milliseconds(Clock::now() - started);
    const int exitCode = options.command == SimCommandLine::Command::Autoplay ? RunAutoplay(options, run)
                                                                             : RunFrames(options, run, coldStartMs);
    // A load failure during play takes precedence: its code replaces the command's, and the normal
    // save is skipped.
    if (LoadFailureExit::HasEnded())
        return LoadFailureExit::CloseStore();
    // Reached after a signal too. A failed save turns even a successful run into exit code 1.
    if (!GameHost::SaveAndCloseStore()) {
        std::fprintf(stderr, "harvestline-sim: the saved game could not be written to %s (see the errors above)\n", store.string().c_str());
        return 1;
    }
    return exitCode;
}
