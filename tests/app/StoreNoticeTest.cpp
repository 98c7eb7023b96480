// A commit that fails (the disk full, here a file-size limit on the process) keeps the
// changes, says so in the window while it lasts, and writes them once commits work again.

#include "app/GameHost.h"
#include "app/StoreNotice.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/log/LogConsole.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/UILabel.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <sys/resource.h>

namespace {

using namespace Engine;

/// While it lives, no file of the process may grow past its first byte (writes fail as on a full disk).
class FullDisk {
public:
    // The order matters. By default SIGXFSZ ends the process, so it is ignored before the limit
    // drops; a write past the limit then just fails with an error that the store can report.
    FullDisk()
    {
        _previousSignal = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &_previous);
        // Only the soft limit changes. The hard limit stays as read, so the destructor may raise
        // the soft one again without privileges.
        rlimit limit = _previous;
        limit.rlim_cur = 1;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Undone in reverse: the limit goes back up before the signal regains its old handling, so no
    // write can raise it in between.
    ~FullDisk()
    {
        setrlimit(RLIMIT_FSIZE, &_previous);
        std::signal(SIGXFSZ, _previousSignal);
    }
    // A copy's destructor would lift the limit while the original still lives.
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

private:
    rlimit _previous{};
    void (*_previousSignal)(int) = nullptr;
};

// Null stands for both a notice that does not exist and one that is hidden, so the tests ask again
// after each step instead of keeping the label.
const UILabel* ShownNotice()
{
    GameObject* notice = GameObject::Find("StoreNotice");
    if (notice == nullptr || !notice->activeInHierarchy())
        return nullptr;
    return notice->GetComponentInChildren<UILabel>();
}

TEST(StoreNoticeTest, AFailedCommitKeepsTheChangesAndShowsANoticeUntilACommitSucceeds)
{
    TestSupport::TempDir folder;
    const auto path = folder / "store.sqlite";
    GameHost host;
    ASSERT_TRUE(GameHost::OpenStore(path));
    StoreNotice::Watch(host.World(), true);
    PlayerPrefs::SetInt("money", 10);
    host.World().Step(0.02f);
    EXPECT_EQ(ShownNotice(), nullptr);

    {
        // The block bounds the failure: the limit is lifted at its closing brace, before the next
        // step.
        const FullDisk full;
        ScopedLogCapture capture;
        PlayerPrefs::SetString("lines", std::string(100000, 'x'));
        PlayerPrefs::SetInt("money", 20);
        host.World().Step(0.02f);
        EXPECT_TRUE(PlayerPrefs::Main().HasCommitFailure());
        EXPECT_TRUE(PlayerPrefs::Main().HasPendingChanges()) << "the changes wait";
        EXPECT_TRUE(capture.Contains(LogChannel::Error, "commit failed"));
        const UILabel* label = ShownNotice();
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), StoreNotice::kText);
        host.World().Step(0.02f);
        EXPECT_NE(ShownNotice(), nullptr) << "shown while it lasts";
    }
    // Nothing is set here, so this step has to commit the changes left pending by the failed ones.
    host.World().Step(0.02f);
    EXPECT_FALSE(PlayerPrefs::Main().HasCommitFailure());
    EXPECT_FALSE(PlayerPrefs::Main().HasPendingChanges());
    EXPECT_EQ(ShownNotice(), nullptr) << "gone once saved";

    EXPECT_TRUE(GameHost::SaveAndCloseStore());
    // Reopening reads the values back from the file. 20 and the full 100000 characters were set
    // only while commits failed, so finding them proves the late commit wrote them.
    ASSERT_TRUE(PlayerPrefs::Open(path));
    EXPECT_EQ(PlayerPrefs::GetInt("money"), 20);
    EXPECT_EQ(PlayerPrefs::GetString("lines").size(), 100000u);
    PlayerPrefs::Close();
}

TEST(StoreNoticeTest, ClosingWhileCommitsFailReportsTheChangesLost)
{
    TestSupport::TempDir folder;
    GameHost host;
    ASSERT_TRUE(GameHost::OpenStore(folder / "store.sqlite"));
    PlayerPrefs::SetInt("money", 10);
    // Held to the end of the test, so the close below meets the limit too. It is destroyed before
    // the host and the folder, which are torn down with normal limits.
    const FullDisk full;
    PlayerPrefs::SetString("lines", std::string(100000, 'x'));
    ScopedLogCapture capture;
    // No step ran since the values were set, so closing is what has to attempt the commit and
    // report its failure.
    EXPECT_FALSE(GameHost::SaveAndCloseStore());
    EXPECT_TRUE(capture.Contains(LogChannel::Error, "uncommitted changes lost"));
}

} // namespace

namespace {

TEST(StoreNoticeTest, AStoreFileThatCouldNotBeOpenedShowsTheNoticeForGood)
{
    TestSupport::TempDir folder;
    // A folder at that path makes the open itself fail, whatever rights the process has.
    std::filesystem::create_directories(folder / "store.sqlite"); // a folder where the file should be
    GameHost host;
    ScopedLogCapture capture;
    EXPECT_FALSE(GameHost::OpenStore(folder / "store.sqlite"));
    StoreNotice::Watch(host.World(), true);
    host.World().Step(0.02f);
    // The second step checks that the notice stays, with a text other than the one for failed
    // commits.
    host.World().Step(0.02f);
    ASSERT_NE(ShownNotice(), nullptr);
    EXPECT_EQ(ShownNotice()->text(), StoreNotice::kNoFileText);
    PlayerPrefs::Close();
}

} // namespace
