/*
 * Runs the autoplay for a range of seeds as child processes and turns their report files into a
 * summary, a table and a chart. Run lists a Job per variant and seed and hands those without a
 * readable report to RunAll, which keeps a limited number of children going and reaps them with
 * waitpid. Results come back only through the files: after RunAll, Run reads the report of every
 * listed job, including those it did not start. The names from VariantNames and ReportPath must
 * therefore stay stable between sweeps that share an output folder.
 */
#include "app/Sweep.h"

#include "app/BalanceChart.h"
#include "app/SweepReport.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

/// One seed of one variant, to run or already reported.
struct Job {
    size_t variant = 0;
    uint64_t seed = 0;
    std::filesystem::path report;
};

std::filesystem::path ReportPath(const std::filesystem::path& aFolder, uint64_t aSeed)
{
    return aFolder / ("seed-" + std::to_string(aSeed) + ".json");
}

std::string ClockText(double aSeconds)
{
    // Rounds to whole seconds before splitting, so 119.6 becomes 120 and prints as 2:00, not 1:60.
    const auto whole = static_cast<long long>(aSeconds + 0.5);
    char text[32];
    std::snprintf(text, sizeof text, "%lld:%02lld", whole / 60, whole % 60);
    return text;
}

/// The environment of a run: this process's, with HARVESTLINE_ASSETS set to aAssets when given.
std::vector<std::string> EnvironmentFor(const std::filesystem::path& aAssets)
{
    // An inherited HARVESTLINE_ASSETS is dropped only when a new value follows, which leaves the
    // child one entry to find. With an empty aAssets it is passed on unchanged.
    std::vector<std::string> environment;
    for (char** entry = environ; *entry != nullptr; ++entry)
        if (aAssets.empty() || std::string_view(*entry).rfind("HARVESTLINE_ASSETS=", 0) != 0)
            environment.emplace_back(*entry);
    if (!aAssets.empty())
        environment.push_back("HARVESTLINE_ASSETS=" + std::filesystem::absolute(aAssets).string());
    return environment;
}

/// Starts one run: its output and errors go to the report's .log; -1 (with the reason) when it cannot start.
pid_t Start(const Job& aJob, const SimCommandLine::Options& aOptions, const std::filesystem::path& aExecutable,
            const std::filesystem::path& aAssets, std::string& aError)
{
    char minutes[32];
    std::snprintf(minutes, sizeof minutes, "%g", aOptions.minutes);
    // argv and envp hold bare pointers into this vector and the next, so both must stay alive and
    // unchanged until posix_spawn returns.
    const std::vector<std::string> arguments = {aExecutable.string(), "autoplay", "--seed", std::to_string(aJob.seed),
                                                "--minutes", minutes, "--report", aJob.report.string()};
    const std::vector<std::string> environment = EnvironmentFor(aAssets);
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (const std::string& entry : environment)
        envp.push_back(const_cast<char*>(entry.c_str()));
    envp.push_back(nullptr);

    std::filesystem::path log = aJob.report;
    log.replace_extension(".log");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // The actions run in the order they were added: stderr duplicates the log already opened as
    // stdout, so both streams share one file offset and do not overwrite each other.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t child = -1;
    // posix_spawn returns the error number itself instead of setting errno, which is why the
    // result goes to strerror.
    const int failed = posix_spawn(&child, aExecutable.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) {
        aError = "cannot start " + aExecutable.string() + ": " + std::strerror(failed);
        return -1;
    }
    return child;
}

bool WriteFile(const std::filesystem::path& aPath, const std::string& aText)
{
    std::ofstream file(aPath, std::ios::binary | std::ios::trunc);
    file << aText;
    // Closing flushes the buffer, so a full disk shows in the stream state tested next.
    file.close();
    if (file)
        return true;
    std::fprintf(stderr, "harvestline-sim: sweep: %s could not be written\n", aPath.string().c_str());
    return false;
}

/// Runs aJobs aOptions.jobs at a time; returns the jobs whose run failed (by index).
std::set<size_t> RunAll(const std::vector<Job>& aJobs, const std::vector<std::filesystem::path>& aAssets,
                        const SimCommandLine::Options& aOptions, const std::filesystem::path& aExecutable,
                        const std::function<bool()>& aShouldStop)
{
    std::set<size_t> failed;
    std::map<pid_t, size_t> running;
    // At the top of the loop next equals done plus running.size(): a started job goes into
    // running, and one that ended or could not start counts in done. The loop ends when done
    // reaches the number of jobs, so a path that drops a job has to count it.
    size_t next = 0;
    size_t done = 0;
    const auto started = Clock::now();
    bool isStopping = false;
    const auto stopIfAsked = [&] {
        if (isStopping || !aShouldStop || !aShouldStop())
            return;
        isStopping = true;
        for (const auto& [child, index] : running)
            kill(child, SIGTERM);
        // Jobs not yet started count as failed and done at once, which prevents new starts while
        // the loop goes on reaping children. With 10 jobs, next at 6 and 2 running, done goes from
        // 4 to 8, and the last two waits bring it to 10.
        for (size_t i = next; i < aJobs.size(); ++i)
            failed.insert(i);
        done += aJobs.size() - next;
        next = aJobs.size();
    };
    bool hasEnded = false;
    // The line after a run ends, once the next has started: seeds done, running, time left.
    const auto printProgress = [&] {
        const double elapsed = std::chrono::duration<double>(Clock::now() - started).count();
        // Wall time per finished run already includes the runs going on side by side: 10 of 30
        // done after 50 s gives 5 s each and 1:40 for the other 20. The max avoids dividing by
        // zero.
        const double perRun = elapsed / static_cast<double>(std::max<size_t>(done, 1));
        const double left = perRun * static_cast<double>(aJobs.size() - done);
        std::fprintf(stderr, "sweep: %zu of %zu seeds done, %zu running, about %s left\n", done, aJobs.size(),
                     running.size(), ClockText(left).c_str());
        hasEnded = false;
    };
    while (done < aJobs.size()) {
        while (!isStopping && next < aJobs.size() && running.size() < static_cast<size_t>(aOptions.jobs)) {
            std::string error;
            const pid_t child = Start(aJobs[next], aOptions, aExecutable, aAssets[aJobs[next].variant], error);
            if (child < 0) {
                std::fprintf(stderr, "harvestline-sim: sweep: seed %llu: %s\n",
                             static_cast<unsigned long long>(aJobs[next].seed), error.c_str());
                failed.insert(next);
                ++done;
            } else {
                running.emplace(child, next);
            }
            ++next;
        }
        // Printed only after the freed slot has been refilled, so the running count is the one
        // that holds during the next wait.
        if (hasEnded)
            printProgress();
        if (running.empty())
            break;
        int status = 0;
        const pid_t ended = waitpid(-1, &status, 0);
        if (ended < 0 && errno == EINTR) {
            stopIfAsked();
            continue;
        }
        if (ended < 0)
            break;
        // waitpid(-1) reaps any child of this process, so a pid that was not started here is
        // passed over without being counted.
        const auto found = running.find(ended);
        if (found == running.end())
            continue;
        const Job& job = aJobs[found->second];
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            std::fprintf(stderr, "harvestline-sim: sweep: seed %llu failed (%s); see %s\n",
                         static_cast<unsigned long long>(job.seed), WIFEXITED(status) ? "exit code" : "killed by a signal",
                         std::filesystem::path(job.report).replace_extension(".log").string().c_str());
            failed.insert(found->second);
        }
        running.erase(found);
        ++done;
        stopIfAsked();
        hasEnded = true;
    }
    if (hasEnded)
        printProgress();
    return failed;
}

} // namespace

std::vector<std::string> Sweep::VariantNames(const std::vector<std::filesystem::path>& aVariants)
{
    std::vector<std::string> names;
    std::map<std::string, int> uses;
    for (const std::filesystem::path& variant : aVariants) {
        // A trailing slash leaves no file name, so data/hard/ gets hard from its parent path.
        // Paths such as . or / yield no usable name and become variant.
        std::string name = std::filesystem::path(variant).lexically_normal().filename().string();
        if (name.empty())
            name = std::filesystem::path(variant).lexically_normal().parent_path().filename().string();
        if (name.empty() || name == "." || name == "..")
            name = "variant";
        // The first use keeps the plain name: a/hard and b/hard become hard and hard-2.
        const int use = ++uses[name];
        names.push_back(use == 1 ? name : name + "-" + std::to_string(use));
    }
    if (names.empty())
        names.emplace_back("default");
    return names;
}

int Sweep::Run(const SimCommandLine::Options& aOptions, const std::filesystem::path& aExecutable,
               const std::function<bool()>& aShouldStop)
{
    std::vector<std::filesystem::path> assets = aOptions.variants;
    for (const std::filesystem::path& folder : assets)
        if (!std::filesystem::is_directory(folder)) {
            std::fprintf(stderr, "harvestline-sim: sweep: --assets %s is not a folder\n", folder.string().c_str());
            return 1;
        }
    if (assets.empty())
        assets.emplace_back();
    // Takes the given list, not assets: an empty list yields default, while the empty path just
    // added to assets would yield variant. Either way names and assets have the same length, so
    // one index fits both.
    const std::vector<std::string> names = VariantNames(aOptions.variants);

    std::vector<SweepVariant> variants(assets.size());
    std::vector<Job> jobs;
    std::vector<Job> all;
    for (size_t v = 0; v < assets.size(); ++v) {
        variants[v].name = names[v];
        variants[v].assets = assets[v];
        const std::filesystem::path folder = aOptions.out / names[v];
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        if (error) {
            std::fprintf(stderr, "harvestline-sim: sweep: %s could not be made: %s\n", folder.string().c_str(),
                         error.message().c_str());
            return 1;
        }
        // The end is tested for equality after the body, so the largest uint64_t works as last
        // seed without the counter wrapping. The first seed must not be above the last.
        for (uint64_t seed = aOptions.firstSeed;; ++seed) {
            const Job job{v, seed, ReportPath(folder, seed)};
            all.push_back(job);
            std::string ignored;
            if (aOptions.isRerun || !AutoplayReport::Read(job.report, ignored))
                jobs.push_back(job);
            if (seed == aOptions.lastSeed)
                break;
        }
    }
    std::printf("harvestline-sim: sweep of seeds %llu-%llu in %zu variant%s, %zu run%s to make (%zu reported already), "
                "%d at a time, up to %g simulated minutes each\n",
                static_cast<unsigned long long>(aOptions.firstSeed), static_cast<unsigned long long>(aOptions.lastSeed),
                variants.size(), variants.size() == 1 ? "" : "s", jobs.size(), jobs.size() == 1 ? "" : "s",
                all.size() - jobs.size(), aOptions.jobs, aOptions.minutes);
    // Redirected output is buffered in blocks; without the flush this line could appear long after
    // the first progress lines on stderr.
    std::fflush(stdout);
    (void)RunAll(jobs, assets, aOptions, aExecutable, aShouldStop);

    bool isWhole = true;
    // Walks all, not jobs, so that reports made by other sweeps into this folder count too. Its
    // order, by variant and then by rising seed, is what puts each runs list in seed order.
    for (const Job& job : all) {
        std::string error;
        if (std::optional<AutoplayReport> report = AutoplayReport::Read(job.report, error)) {
            variants[job.variant].runs.push_back(std::move(*report));
        } else {
            variants[job.variant].failedSeeds.push_back(job.seed);
            std::fprintf(stderr, "harvestline-sim: sweep: seed %llu of %s has no report: %s\n",
                         static_cast<unsigned long long>(job.seed), names[job.variant].c_str(), error.c_str());
            isWhole = false;
        }
    }
    const SweepSummary summary = SweepSummary::Of(variants);
    const bool isWritten = WriteFile(aOptions.out / "summary.json", Engine::RecordJson::ToJson(summary) + "\n")
                           && WriteFile(aOptions.out / "summary.csv", summary.Csv())
                           && WriteFile(aOptions.out / "balance.svg", BalanceChart::Svg(variants));
    if (!isWritten)
        return 1;
    // The completion figures stay at -1 when no seed completed, so a dash is printed in place of a
    // time.
    for (const SweepVariantSummary& variant : summary.variants)
        std::printf("  %s: %d of %d seeds complete the stage, median %s (10th-90th %s-%s)\n", variant.name.c_str(),
                    variant.completed, variant.seeds,
                    variant.completed > 0 ? ClockText(variant.medianCompletionSeconds).c_str() : "-",
                    variant.completed > 0 ? ClockText(variant.completionP10Seconds).c_str() : "-",
                    variant.completed > 0 ? ClockText(variant.completionP90Seconds).c_str() : "-");
    std::printf("  summary: %s, %s; chart: %s\n", (aOptions.out / "summary.json").string().c_str(),
                (aOptions.out / "summary.csv").string().c_str(), (aOptions.out / "balance.svg").string().c_str());
    return isWhole ? 0 : 1;
}
