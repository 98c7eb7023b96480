/*
 * Kills a writer process at random moments and checks that the store file then holds exactly one
 * committed state. A forked child writes a counter and values derived from it, committing after
 * each step, while the parent waits for one byte on a pipe, sleeps a seeded delay and sends
 * SIGKILL. The parent then opens the same file and recomputes the values from the stored counter.
 * The file is kept between rounds, so the counter must also grow.
 */
#include "platform/store/KeyValueStore.h"

#include "platform/log/LogConsole.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <array>
#include <csignal>
#include <random>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

using namespace Engine;

namespace {

constexpr std::array<const char*, 4> kPayloadKeys{"PayloadA", "PayloadB", "PayloadC", "PayloadD"};

/// A kilobyte that names its counter, so every key shows which commit wrote it.
std::string Payload(int aCounter, size_t aKeyIndex)
{
    const std::string head = std::to_string(aCounter) + ":";
    // Counter 27 with key index 2 gives "27:" and 1536 times 'b', since 27 % 26 is 1.
    return head + std::string(1024 + aKeyIndex * 256, static_cast<char>('a' + aCounter % 26));
}

/// The child: continues the counter from the file and commits every step until killed.
[[noreturn]] void RunWriter(const std::filesystem::path& aPath, int aReadyPipe)
{
    KeyValueStore store;
    // _exit skips the destructors and exit handlers that the fork copied from the test process.
    if (!store.Open(aPath))
        _exit(2);
    for (int counter = store.GetInt("Counter") + 1;; ++counter) {
        store.SetInt("Counter", counter);
        store.SetFloat("Half", static_cast<float>(counter) * 0.5f);
        for (size_t i = 0; i < kPayloadKeys.size(); ++i)
            store.SetString(kPayloadKeys[i], Payload(counter, i));
        if (!store.CommitIfChanged())
            _exit(3);
        // Signals once, after the first successful commit; the -1 makes later steps skip this
        // block.
        if (aReadyPipe >= 0) {
            const char ready = 1;
            if (write(aReadyPipe, &ready, 1) != 1)
                _exit(4);
            close(aReadyPipe);
            aReadyPipe = -1;
        }
    }
}

/// Kills and reaps the child when a failed assertion leaves the round early.
struct ChildGuard {
    pid_t pid = -1;
    ChildGuard() = default;
    ChildGuard(const ChildGuard&) = delete;
    ChildGuard& operator=(const ChildGuard&) = delete;
    ~ChildGuard()
    {
        // A pid of 0 or -1 would make kill signal a whole group of processes.
        if (pid <= 0)
            return;
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
};

TEST(KeyValueStoreCrash, AWriterKilledAtAnyMomentLeavesExactlyOneCommittedState)
{
    TestSupport::TempDir folder;
    const std::filesystem::path path = folder / "store.sqlite";
    std::mt19937 random(20240611u);
    std::uniform_int_distribution<int> delayMicroseconds(0, 15000);

    int lastCounter = 0;
    for (int round = 0; round < 15; ++round) {
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(ready[0]);
            RunWriter(path, ready[1]);
        }
        ChildGuard guard;
        guard.pid = child;
        // With this write end open, the read below would block forever if the child died before
        // its commit.
        close(ready[1]);
        // Kill only once the child has committed at least once, then at a seeded moment.
        char signal = 0;
        ASSERT_EQ(read(ready[0], &signal, 1), 1) << "the writer stopped before its first commit";
        close(ready[0]);
        usleep(static_cast<useconds_t>(delayMicroseconds(random)));
        ASSERT_EQ(kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // The child is reaped, so its pid may be reused and the guard must not signal it.
        guard.pid = -1;
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "round " << round << " status " << status;

        ScopedLogCapture capture;
        KeyValueStore store;
        ASSERT_TRUE(store.Open(path)) << "round " << round;
        EXPECT_TRUE(capture.Lines().empty()) << "round " << round << ": " << capture.Lines()[0].text;
        const int counter = store.GetInt("Counter");
        // The child starts at the stored counter plus one and commits before it signals, so
        // equality would mean a lost commit.
        EXPECT_GT(counter, lastCounter) << "round " << round;
        EXPECT_EQ(store.GetFloat("Half"), static_cast<float>(counter) * 0.5f) << "round " << round;
        for (size_t i = 0; i < kPayloadKeys.size(); ++i)
            EXPECT_EQ(store.GetString(kPayloadKeys[i]), Payload(counter, i)) << "round " << round << " key " << i;
        lastCounter = counter;
    }
}

} // namespace
