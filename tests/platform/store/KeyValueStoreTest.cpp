/*
 * Exercises KeyValueStore and its static front PlayerPrefs against real files in a temporary
 * folder. Most tests write through one store, let it close by Close or by its destructor, and then
 * read through a second one, so they check the file and not just memory. Others use plain SQLite
 * connections or raw bytes to damage the file while no store has it open, then check what Open
 * logs, moves aside or recovers. Closing first matters throughout, because an open store keeps its
 * file locked.
 */
#include "platform/store/KeyValueStore.h"

#include "platform/log/LogConsole.h"
#include "platform/store/PlayerPrefs.h"
#include "support/AllocationCounter.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <limits>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace Engine;

namespace {

// Sizes the buffer from the file first; file_size throws if the file is missing, which fails the
// test.
std::string ReadBytes(const std::filesystem::path& aPath)
{
    std::string bytes(std::filesystem::file_size(aPath), '\0');
    std::ifstream file(aPath, std::ios::binary);
    file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

// Replaces the whole content of an existing file, since an ofstream truncates by default.
void WriteBytes(const std::filesystem::path& aPath, const std::string& aBytes)
{
    std::ofstream file(aPath, std::ios::binary);
    file << aBytes;
}

/// Files in aFolder whose names start with aPrefix.
std::vector<std::filesystem::path> FilesStartingWith(const std::filesystem::path& aFolder, const std::string& aPrefix)
{
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(aFolder))
        if (entry.path().filename().string().starts_with(aPrefix))
            found.push_back(entry.path());
    // The order is whatever the directory iterator gives, so callers must sort or expect a single
    // file.
    return found;
}

/// Runs SQL on a database file with a connection of its own.
void RunSql(const std::filesystem::path& aPath, const char* aSql)
{
    sqlite3* db = nullptr;
    // A failed ASSERT returns from this helper only; the caller runs on unless it checks
    // HasFatalFailure.
    ASSERT_EQ(sqlite3_open(aPath.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, aSql, nullptr, nullptr, &error), SQLITE_OK) << (error != nullptr ? error : "");
    // Freeing a null message is a no-op, so the successful case needs no test.
    sqlite3_free(error);
    sqlite3_close(db);
}

class KeyValueStoreTest : public ::testing::Test {
protected:
    TestSupport::TempDir _folder;
    // Built from _folder, so it must be declared after it. Nothing here creates the "saves"
    // folder: a plain Open has to, and tests that write the file themselves create it first.
    std::filesystem::path _path = _folder / "saves" / "store.sqlite";
};

TEST_F(KeyValueStoreTest, KeepsEveryKindAcrossCloseAndReopen)
{
    // The length is given because construction from a plain literal would stop at the nul after
    // three characters. Eleven characters up to the space plus the two UTF-8 bytes of the last
    // letter make 13.
    const std::string binary("nul\0inside \xc3\xa9", 13);
    {
        KeyValueStore store;
        ASSERT_TRUE(store.Open(_path));
        store.SetInt("Money", std::numeric_limits<int32_t>::min());
        store.SetInt("Level", 12);
        store.SetFloat("Volume", 0.1f);
        // The smallest positive float, which would come back as 0 if any step on the way flushed
        // denormals or rounded to a few decimals.
        store.SetFloat("Tiny", std::numeric_limits<float>::denorm_min());
        store.SetString("Name", "Farmer");
        store.SetString("Binary", binary);
        store.SetString("", "empty key");
        store.SetString("Empty", "");
        // No commit is made by hand, so Close has to write the pending changes.
        store.Close();
    }
    KeyValueStore store;
    ASSERT_TRUE(store.Open(_path));
    EXPECT_EQ(store.GetInt("Money"), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(store.GetInt("Level"), 12);
    EXPECT_EQ(store.GetFloat("Volume"), 0.1f);
    EXPECT_EQ(store.GetFloat("Tiny"), std::numeric_limits<float>::denorm_min());
    EXPECT_EQ(store.GetString("Name"), "Farmer");
    EXPECT_EQ(store.GetString("Binary"), binary);
    EXPECT_EQ(store.GetString(""), "empty key");
    EXPECT_TRUE(store.HasKey("Empty"));
    EXPECT_EQ(store.GetString("Empty", "default"), "");
}

TEST_F(KeyValueStoreTest, ReturnsTheDefaultForAMissingKeyOrAnotherKind)
{
    KeyValueStore store;
    ASSERT_TRUE(store.Open(_path));
    store.SetInt("Int", 5);
    store.SetFloat("Float", 2.5f);
    store.SetString("String", "7");
    // The default -1 differs from each stored value and from the built-in 0. The string "7" must
    // not be parsed into a number, nor 2.5 cut down to 2.
    for (const char* key : {"Missing", "Float", "String"})
        EXPECT_EQ(store.GetInt(key, -1), -1) << key;
    for (const char* key : {"Missing", "Int", "String"})
        EXPECT_EQ(store.GetFloat(key, -1.0f), -1.0f) << key;
    for (const char* key : {"Missing", "Int", "Float"})
        EXPECT_EQ(store.GetString(key, "none"), "none") << key;
    EXPECT_EQ(store.GetInt("Missing"), 0);
    EXPECT_EQ(store.GetString("Missing"), "");
    // A null result also covers a key that exists but holds another kind.
    EXPECT_EQ(store.FindString("Int"), nullptr);
}

TEST_F(KeyValueStoreTest, ASetOfAnotherKindReplacesTheValueAndItsKind)
{
    {
        KeyValueStore store;
        ASSERT_TRUE(store.Open(_path));
        store.SetString("Key", "text");
        // Puts the text row in the file first, so the integer has to replace a stored row and not
        // just a value in memory. The integer itself is left to the destructor to commit.
        store.Save();
        store.SetInt("Key", 3);
    }
    KeyValueStore store;
    ASSERT_TRUE(store.Open(_path));
    EXPECT_EQ(store.GetInt("Key"), 3);
    EXPECT_EQ(store.GetString("Key", "none"), "none");
}

TEST_F(KeyValueStoreTest, KeepsDeletionsAcrossReopen)
{
    {
        KeyValueStore store;
        ASSERT_TRUE(store.Open(_path));
        store.SetInt("A", 1);
        store.SetInt("B", 2);
        store.SetInt("C", 3);
        store.Save();
        store.DeleteKey("B");
        // D is created and deleted between two commits, so it must leave no row behind even though
        // the file never held it.
        store.SetInt("D", 4);
        store.DeleteKey("D");
        EXPECT_FALSE(store.HasKey("B"));
    }
    {
        KeyValueStore store;
        ASSERT_TRUE(store.Open(_path));
        EXPECT_TRUE(store.HasKey("A"));
        EXPECT_FALSE(store.HasKey("B"));
        EXPECT_FALSE(store.HasKey("D"));
        EXPECT_EQ(store.GetInt("C"), 3);
        // The order of these two calls has to survive the commit: a clear applied after the write
        // would remove AfterClear as well.
        store.DeleteAll();
        store.SetInt("AfterClear", 9);
        EXPECT_FALSE(store.HasKey("A"));
    }
    KeyValueStore store;
    ASSERT_TRUE(store.Open(_path));
    EXPECT_FALSE(store.HasKey("A"));
    EXPECT_FALSE(store.HasKey("C"));
    EXPECT_EQ(store.GetInt("AfterClear"), 9);
}

TEST_F(KeyValueStoreTest, WritesNothingUntilACommit)
{
    // A child process stands in for a game killed mid-frame: it exits without destructors.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        KeyValueStore store;
        if (!store.Open(_path))
            _exit(2);
        store.SetInt("Committed", 1);
        if (!store.CommitIfChanged())
            _exit(3);
        // Both writes stay in memory, because _exit gives the store no chance to commit on
        // destruction. The parent must therefore find 1 and not 2.
        store.SetInt("Committed", 2);
        store.SetInt("Uncommitted", 3);
        _exit(0);
    }
    int status = 0;
    // The child has to be gone before the parent opens the file, as a store in use holds a lock on
    // it.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;

    KeyValueStore store;
    ASSERT_TRUE(store.Open(_path));
    EXPECT_EQ(store.GetInt("Committed"), 1);
    EXPECT_FALSE(store.HasKey("Uncommitted"));
}

TEST_F(KeyValueStoreTest, HasNothingToCommitAfterACommitOrWhenNothingChanged)
{
    KeyValueStore store;
    ASSERT_TRUE(store.Open(_path));
    EXPECT_FALSE(store.HasPendingChanges());
    store.SetInt("A", 1);
    store.DeleteKey("Missing");
    EXPECT_TRUE(store.HasPendingChanges());
    EXPECT_TRUE(store.CommitIfChanged());
    EXPECT_FALSE(store.HasPendingChanges());
    // With nothing to write, a commit still reports success, so callers can call it freely and
    // treat false as a failure.
    EXPECT_TRUE(store.CommitIfChanged());
}

// Each case starts from the same three committed values, applies one write and asks whether the
// store sees a change. Setters must compare with the value held, including its kind, before they
// mark anything as pending.
TEST_F(KeyValueStoreTest, RewritingTheValueAKeyHoldsLeavesNothingToCommit)
{
    struct Case {
        const char* write;
        std::function<void(KeyValueStore&)> apply;
        bool isChange;
    };
    // The case "-0 over 0" counts as a change although -0.0f == 0.0f holds, so comparing floats
    // with == is not enough. The string "5" over the integer 5 changes only the kind.
    const Case cases[] = {
        {"the same integer", [](KeyValueStore& aStore) { aStore.SetInt("Int", 5); }, false},
        {"the same float", [](KeyValueStore& aStore) { aStore.SetFloat("Float", 0.0f); }, false},
        {"the same string", [](KeyValueStore& aStore) { aStore.SetString("String", "text"); }, false},
        {"another integer", [](KeyValueStore& aStore) { aStore.SetInt("Int", 6); }, true},
        {"-0 over 0", [](KeyValueStore& aStore) { aStore.SetFloat("Float", -0.0f); }, true},
        {"a longer string", [](KeyValueStore& aStore) { aStore.SetString("String", "text2"); }, true},
        {"the same digits as a string", [](KeyValueStore& aStore) { aStore.SetString("Int", "5"); }, true},
        {"a key deleted and set back", [](KeyValueStore& aStore) {
             // The value ends up equal to the committed one, yet a change is expected: the delete
             // is already pending when the value is set back.
             aStore.DeleteKey("Int");
             aStore.SetInt("Int", 5);
         }, true},
    };
    for (const Case& c : cases) {
        // Gives each case a new file. The store of the previous case was destroyed at the end of
        // its loop pass, and removing a missing file in the first pass is not an error.
        std::filesystem::remove(_path);
        KeyValueStore store;
        ASSERT_TRUE(store.Open(_path));
        store.SetInt("Int", 5);
        store.SetFloat("Float", 0.0f);
        store.SetString("String", "text");
        ASSERT_TRUE(store.CommitIfChanged());
        c.apply(store);
        EXPECT_EQ(store.HasPendingChanges(), c.isChange) << c.write;
        store.Close();
        ASSERT_TRUE(store.Open(_path));
        // Reads the sign after a reopen, since == cannot tell -0 from 0. Just the "-0 over 0" case
        // expects a set sign bit; the default 1.0f has none, so a lost key fails that case too.
        EXPECT_EQ(std::signbit(store.GetFloat("Float", 1.0f)), std::string_view(c.write) == "-0 over 0") << c.write;
    }
}

TEST_F(KeyValueStoreTest, RewritingAStringKeyWithATextOfAboutTheSameLengthAllocatesNothing)
{
    // Both texts are built before any counting starts, so their own allocations stay out of the
    // result. They are 3000 and 3002 characters long.
    const std::string text(3000, 'a');
    std::string longer = text + "12";
    {
        KeyValueStore store;
        ASSERT_TRUE(store.Open(_path));
        store.SetString("Record", text);
        ASSERT_TRUE(store.CommitIfChanged());
        // Counting starts after the first write and commit, which may allocate. From here the
        // value's buffer must have room for two more characters, and the commits must reuse what
        // the first one set up.
        TestSupport::AllocationCounter counter;
        store.SetString("Record", longer);
        ASSERT_TRUE(store.CommitIfChanged());
        store.SetString("Record", text);
        ASSERT_TRUE(store.CommitIfChanged());
        EXPECT_EQ(counter.Count(), 0u) << "after a write";
    }
    KeyValueStore store;
    ASSERT_TRUE(store.Open(_path));
    // The file holds the 3000-character text again. The store has to load it with some spare room,
    // or writing 3002 characters over it would allocate.
    longer.back() = '3';
    TestSupport::AllocationCounter counter;
    store.SetString("Record", longer);
    EXPECT_EQ(counter.Count(), 0u) << "after a read from the file";
    ASSERT_TRUE(store.CommitIfChanged());
    EXPECT_EQ(*store.FindString("Record"), longer);
}

TEST_F(KeyValueStoreTest, AppliesChangesMadeInMemoryOverTheFileItOpensLater)
{
    {
        KeyValueStore store;
        ASSERT_TRUE(store.Open(_path));
        store.SetInt("Kept", 1);
        store.SetInt("Overwritten", 2);
        store.SetInt("Deleted", 3);
    }
    {
        KeyValueStore store;
        store.SetInt("Overwritten", 20);
        // The store has not seen the file yet and knows no such key, so it must remember the
        // deletion instead of dropping it as a no-op.
        store.DeleteKey("Deleted");
        store.SetString("New", "n");
        EXPECT_TRUE(store.CommitIfChanged());
        // Without a file the commit succeeds but keeps the changes pending; clearing them would
        // lose them before Open can apply them.
        EXPECT_TRUE(store.HasPendingChanges());
        // Loads the file and lays the pending changes over it: Overwritten goes from 2 to 20,
        // Deleted disappears and Kept stays 1.
        ASSERT_TRUE(store.Open(_path));
        EXPECT_EQ(store.GetInt("Kept"), 1);
        EXPECT_EQ(store.GetInt("Overwritten"), 20);
        EXPECT_FALSE(store.HasKey("Deleted"));
    }
    KeyValueStore store;
    ASSERT_TRUE(store.Open(_path));
    EXPECT_EQ(store.GetInt("Kept"), 1);
    EXPECT_EQ(store.GetInt("Overwritten"), 20);
    EXPECT_FALSE(store.HasKey("Deleted"));
    EXPECT_EQ(store.GetString("New"), "n");
}

/// How a damaged store file is made, and the reason its error line must give.
struct DamagedFile {
    const char* name;
    // Writes the damaged file at aPath, whose folder must already exist.
    void (*make)(const std::filesystem::path& aPath);
    const char* reason;
};

void MakeGarbage(const std::filesystem::path& aPath)
{
    std::string bytes;
    // A fixed pattern that begins 7, 138, 18, so the file lacks the header text that SQLite
    // databases start with, and each run gets the same bytes.
    for (int i = 0; i < 8192; ++i)
        bytes.push_back(static_cast<char>((i * 131 + 7) % 251));
    WriteBytes(aPath, bytes);
}

void MakeForeignDatabase(const std::filesystem::path& aPath)
{
    // This is a valid SQLite database, so SQLite opens it without complaint and only a look at its
    // tables shows that it is not a store.
    RunSql(aPath, "CREATE TABLE players (name TEXT, score INTEGER); INSERT INTO players VALUES ('ann', 3);");
}

void MakeNewerFormat(const std::filesystem::path& aPath)
{
    {
        KeyValueStore store;
        ASSERT_TRUE(store.Open(aPath));
        store.SetInt("A", 1);
    }
    // Leaving a write-ahead log mode moves the log's content into the main file, so the bytes
    // compared later are complete. The user_version of 2 is what the expected reason quotes.
    RunSql(aPath, "PRAGMA journal_mode = DELETE; PRAGMA user_version = 2;");
}

void MakeScrambledPages(const std::filesystem::path& aPath)
{
    {
        KeyValueStore store;
        ASSERT_TRUE(store.Open(aPath));
        for (int i = 0; i < 200; ++i)
            store.SetString("Key" + std::to_string(i), std::string(100, 'x'));
    }
    RunSql(aPath, "PRAGMA journal_mode = DELETE;");
    std::string bytes = ReadBytes(aPath);
    // The 200 values of 100 bytes need at least 20000 bytes, so with 4096-byte pages the third
    // one, at offsets 8192 to 12287, exists. Page 1 with the header stays intact, which leaves the
    // damage for the integrity check to find.
    ASSERT_GT(bytes.size(), 4096u * 3);
    // Page 2 onwards hold the table's b-tree; overwrite the start of page 3.
    for (size_t i = 4096 * 2; i < 4096 * 2 + 64; ++i)
        bytes[i] = static_cast<char>(0xA5);
    WriteBytes(aPath, bytes);
}

class KeyValueStoreDamageTest : public KeyValueStoreTest, public ::testing::WithParamInterface<DamagedFile> {};

TEST_P(KeyValueStoreDamageTest, MovesADamagedFileAsideAndStartsEmpty)
{
    std::filesystem::create_directories(_path.parent_path());
    GetParam().make(_path);
    // The make functions use ASSERT, which ends just the helper, so the test has to stop itself
    // here.
    if (HasFatalFailure())
        return;
    // Taken before Open, to prove below that the moved file is the damaged one byte for byte,
    // neither repaired nor rewritten.
    const std::string original = ReadBytes(_path);

    ScopedLogCapture capture;
    KeyValueStore store;
    ASSERT_TRUE(store.Open(_path));
    EXPECT_TRUE(store.IsOpen());
    // MakeNewerFormat stored A and MakeScrambledPages stored Key0; neither may be carried over
    // into the fresh store.
    EXPECT_FALSE(store.HasKey("A"));
    EXPECT_FALSE(store.HasKey("Key0"));

    // One damaged file gives one log line, which must name the original path, the reason and the
    // new place of the file. The ASSERT also protects the index below.
    ASSERT_EQ(capture.Lines().size(), 1u);
    const std::string& line = capture.Lines()[0].text;
    EXPECT_EQ(capture.Lines()[0].channel, LogChannel::Error);
    EXPECT_NE(line.find(_path.string()), std::string::npos) << line;
    EXPECT_NE(line.find(GetParam().reason), std::string::npos) << line;

    const auto moved = FilesStartingWith(_path.parent_path(), "store.sqlite.damaged-");
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_NE(line.find(moved[0].string()), std::string::npos) << line;
    EXPECT_EQ(ReadBytes(moved[0]), original);

    // The fresh file at the original path is a working store.
    store.SetInt("Fresh", 1);
    store.Close();
    capture.Clear();
    // The second Open has to be silent, which shows that the replacement file passes the same
    // checks.
    ASSERT_TRUE(store.Open(_path));
    EXPECT_EQ(store.GetInt("Fresh"), 1);
    EXPECT_TRUE(capture.Lines().empty());
}

INSTANTIATE_TEST_SUITE_P(Files, KeyValueStoreDamageTest,
                         ::testing::Values(DamagedFile{"GarbageBytes", MakeGarbage, "not a database"},
                                           DamagedFile{"ForeignSchema", MakeForeignDatabase, "foreign schema"},
                                           DamagedFile{"NewerFormat", MakeNewerFormat, "format version 2, expected 1"},
                                           DamagedFile{"ScrambledPages", MakeScrambledPages, "integrity check failed"}),
                         [](const auto& aInfo) { return std::string(aInfo.param.name); });

TEST_F(KeyValueStoreTest, NeverOverwritesAnEarlierMovedFile)
{
    std::filesystem::create_directories(_path.parent_path());
    for (int i = 0; i < 3; ++i) {
        // The previous pass left a fresh store file at this path; the new garbage replaces it, so
        // each Open has another damaged file to move. Names based on a coarse clock alone would
        // collide here.
        WriteBytes(_path, "garbage number " + std::to_string(i) + std::string(600, '!'));
        ScopedLogCapture capture;
        KeyValueStore store;
        ASSERT_TRUE(store.Open(_path));
    }
    const auto moved = FilesStartingWith(_path.parent_path(), "store.sqlite.damaged-");
    ASSERT_EQ(moved.size(), 3u);
    std::vector<std::string> contents;
    for (const auto& file : moved)
        contents.push_back(ReadBytes(file).substr(0, 16));
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"garbage number 0", "garbage number 1", "garbage number 2"}));
}

TEST_F(KeyValueStoreTest, RunsInMemoryWhenThePathCannotHoldAFile)
{
    // A directory now stands where the file should be, so no database can be opened or created
    // there.
    std::filesystem::create_directories(_path);
    ScopedLogCapture capture;
    KeyValueStore store;
    EXPECT_FALSE(store.Open(_path));
    EXPECT_FALSE(store.IsOpen());
    EXPECT_TRUE(capture.Contains(LogChannel::Error, _path.string()));
    EXPECT_TRUE(capture.Contains("running in memory only"));
    // The directory must stay in place and not be moved aside like a damaged file.
    EXPECT_TRUE(std::filesystem::is_directory(_path));
    store.SetInt("A", 1);
    EXPECT_EQ(store.GetInt("A"), 1);
}

TEST_F(KeyValueStoreTest, AFileThatCannotBeWrittenIsReportedAsSuchAndLeftAlone)
{
    {
        KeyValueStore store;
        ASSERT_TRUE(store.Open(_path));
        store.SetInt("A", 1);
    }
    // Marked immutable (root only) or, for anyone else, without write permission.
    const bool isImmutable = std::system(("chattr +i " + _path.string() + " 2>/dev/null").c_str()) == 0;
    // Root ignores permission bits, hence the immutable flag above; other users cannot set that
    // flag and get a read-only file instead.
    if (!isImmutable)
        std::filesystem::permissions(_path, std::filesystem::perms::owner_read);
    // Reached by root on a file system that refuses the flag: nothing can then block the write, so
    // there is nothing to test.
    if (access(_path.c_str(), W_OK) == 0)
        GTEST_SKIP() << "this user may write any file";
    ScopedLogCapture capture;
    KeyValueStore store;
    EXPECT_FALSE(store.Open(_path));
    EXPECT_TRUE(capture.Contains(LogChannel::Error, "the file cannot be written"));
    EXPECT_FALSE(capture.Contains("disk I/O error"));
    // The flag has to go first, because an immutable file refuses the permission change below. The
    // checks before this are EXPECTs, so the flag is cleared even if one of them fails.
    if (isImmutable)
        (void)std::system(("chattr -i " + _path.string()).c_str());
    std::filesystem::permissions(_path, std::filesystem::perms::owner_all);
    // The same store object can open the file after its failed attempt.
    ASSERT_TRUE(store.Open(_path));
    EXPECT_EQ(store.GetInt("A"), 1) << "left as it was";
}

TEST_F(KeyValueStoreTest, AnUnloadableRowIsKeptAsTextUnderAFreeKeyAndLeavesItsKey)
{
    {
        KeyValueStore store;
        ASSERT_TRUE(store.Open(_path));
        store.SetInt("money", 5);
        // Occupies the first name the store would pick for an unreadable "money" row, which forces
        // it on to the suffix ".2".
        store.SetString("money.unreadable", "earlier");
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(_path.c_str(), &db), SQLITE_OK);
    // Turns the integer into a two-byte blob, a kind the store does not load. The store above is
    // already closed, so its lock does not block this connection.
    ASSERT_EQ(sqlite3_exec(db, "UPDATE entries SET value = x'00ff' WHERE key = 'money'", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    {
        ScopedLogCapture capture;
        KeyValueStore store;
        ASSERT_TRUE(store.Open(_path));
        EXPECT_TRUE(capture.Contains(LogChannel::Error, "key 'money' holds a blob"));
        EXPECT_FALSE(store.HasKey("money"));
        EXPECT_EQ(store.GetString("money.unreadable"), "earlier") << "never replaced";
        // The bytes are kept as the text of an SQL blob literal, so the content is not lost.
        EXPECT_EQ(store.GetString("money.unreadable.2"), "x'00ff'");
    }
    KeyValueStore again;
    ASSERT_TRUE(again.Open(_path));
    EXPECT_FALSE(again.HasKey("money")) << "the row left its key at the commit";
    EXPECT_EQ(again.GetString("money.unreadable.2"), "x'00ff'");
    // A second rescue would have used ".3", so its absence shows that the row was moved once and
    // for good.
    EXPECT_FALSE(again.HasKey("money.unreadable.3"));
}

TEST_F(KeyValueStoreTest, ASecondStoreOnAFileInUseRunsInMemoryAndLeavesTheFileAlone)
{
    KeyValueStore first;
    ASSERT_TRUE(first.Open(_path));
    first.SetInt("A", 1);
    first.Save();

    ScopedLogCapture capture;
    KeyValueStore second;
    // The first store holds the lock. Open has to tell this from damage, since moving the file
    // aside would take it away from the store that is using it.
    EXPECT_FALSE(second.Open(_path));
    EXPECT_TRUE(capture.Contains(LogChannel::Error, "locked"));
    EXPECT_TRUE(FilesStartingWith(_path.parent_path(), "store.sqlite.damaged-").empty());

    // The failed second Open must not disturb the first store, which still commits and reads its
    // value back.
    first.SetInt("A", 2);
    EXPECT_TRUE(first.CommitIfChanged());
    first.Close();
    ASSERT_TRUE(first.Open(_path));
    EXPECT_EQ(first.GetInt("A"), 2);
}

class PlayerPrefsTest : public KeyValueStoreTest {
protected:
    // PlayerPrefs is static and outlives the fixture, so values would leak into the next test
    // without this. It also runs before _folder is destroyed, so the file is closed by then.
    void TearDown() override { PlayerPrefs::Close(); }
};

TEST_F(PlayerPrefsTest, WorksInMemoryUntilOpenedAndThenKeepsItsValuesInTheFile)
{
    // Set before any file is open; the value has to be carried into the file by the Open below and
    // still be there after the reopen.
    PlayerPrefs::SetInt("EarlyInt", 4);
    EXPECT_EQ(PlayerPrefs::GetInt("EarlyInt"), 4);
    EXPECT_FALSE(PlayerPrefs::Main().IsOpen());

    ASSERT_TRUE(PlayerPrefs::Open(_path));
    PlayerPrefs::SetFloat("Volume", 0.5f);
    PlayerPrefs::SetString("Name", "Farmer");
    PlayerPrefs::Main().CommitIfChanged();
    PlayerPrefs::Close();
    // Close drops the values from memory, so the reads after the next Open must come from the
    // file.
    EXPECT_FALSE(PlayerPrefs::HasKey("Name"));

    ASSERT_TRUE(PlayerPrefs::Open(_path));
    EXPECT_EQ(PlayerPrefs::GetInt("EarlyInt"), 4);
    EXPECT_EQ(PlayerPrefs::GetFloat("Volume"), 0.5f);
    EXPECT_EQ(PlayerPrefs::GetString("Name"), "Farmer");
    EXPECT_EQ(&PlayerPrefs::Main(), &PlayerPrefs::Main());
}

} // namespace
