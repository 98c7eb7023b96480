#include "SaveTestStage.h"

#include "support/AllocationCounter.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <array>
#include <functional>
#include <regex>
#include <string>
#include <string_view>

using namespace SaveTest;
using Engine::PlayerPrefs;

namespace {

/// SQLite's own heap allocations, which bypass operator new. SQLite takes an allocator
/// only while it is shut down, so the counting one (a pass-through over its default) is
/// put in once, at a moment no connection is open, and stays for the rest of the process.
class SqliteAllocations {
public:
    /// False when it cannot be put in because SQLite still holds memory (an open connection).
    [[nodiscard]] static bool Install()
    {
        if (_isInstalled)
            return true;
        if (sqlite3_memory_used() != 0)
            return false;
        sqlite3_shutdown();
        sqlite3_config(SQLITE_CONFIG_GETMALLOC, &_default);
        sqlite3_mem_methods counting = _default;
        counting.xMalloc = [](int aSize) {
            ++_count;
            return _default.xMalloc(aSize);
        };
        counting.xRealloc = [](void* aMemory, int aSize) {
            ++_count;
            return _default.xRealloc(aMemory, aSize);
        };
        _isInstalled = sqlite3_config(SQLITE_CONFIG_MALLOC, &counting) == SQLITE_OK && sqlite3_initialize() == SQLITE_OK;
        return _isInstalled;
    }
    [[nodiscard]] static size_t Count() noexcept { return _count; }

private:
    static inline sqlite3_mem_methods _default{};
    static inline size_t _count = 0;
    static inline bool _isInstalled = false;
};

/// Keeps the last logged line in a fixed buffer, so logging costs the test no allocation.
class LastLine {
public:
    LastLine()
    {
        _previous = Engine::LogConsole::SetSink([this](Engine::LogChannel, std::string_view aText) {
            _size = aText.copy(_text.data(), _text.size());
        });
    }
    ~LastLine() { Engine::LogConsole::SetSink(std::move(_previous)); }
    LastLine(const LastLine&) = delete;
    LastLine& operator=(const LastLine&) = delete;

    [[nodiscard]] std::string Text() const { return std::string(_text.data(), _size); }

private:
    std::array<char, 128> _text{};
    size_t _size = 0;
    Engine::LogConsole::Sink _previous;
};

class SaveManagerAllocationTest : public StoreTest {
protected:
    void SetUp() override
    {
        StoreTest::SetUp();
        ASSERT_TRUE(SqliteAllocations::Install()) << "a database connection is still open";
    }
};

TEST_F(SaveManagerAllocationTest, AnAutosaveAfterWarmUpAllocatesNothingOutsideSqlite)
{
    // SQLite allocates a cursor and the row's record for every row it writes, and the
    // system's build of it has no lookaside that could serve them from memory we own: two
    // allocations per changed key here (a text longer than a page, such as the whole stage's
    // areas, takes a few more for its overflow pages). An unchanged key is not written at all.
    constexpr size_t kSqliteAllocationsPerChangedKey = 2;
    struct Case {
        const char* change;
        std::function<void(GameRun&)> apply;
        const char* key;          ///< the key the change rewrites; null when none
        const char* storedRecord; ///< a part of its stored text afterwards
        size_t changedKeys;
    };
    const Case cases[] = {
        {"nothing changed", [](GameRun&) {}, nullptr, nullptr, 0},
        {"the bread line bought", [](GameRun& aRun) { aRun.lineBread->Unlock(); }, "lines",
         R"({"ID":2,"IsUnlocked":true})", 1},
        {"money paid into the mill, its text two digits longer", [](GameRun& aRun) { aRun.areaMill->Deposit(120); },
         "unlockableAreas", R"("DepositedMoney":120,)", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        TestSupport::TempDir folder;
        ASSERT_TRUE(PlayerPrefs::Open(folder / "store.sqlite"));
        {
            GameRun run;
            run.Start();
            for (int i = 0; i < 3; ++i) {
                run.Save();
                PlayerPrefs::Save();
            }
            const LastLine line;
            c.apply(run);

            TestSupport::AllocationCounter allocations;
            const size_t sqliteBefore = SqliteAllocations::Count();
            run.Save();
            PlayerPrefs::Save();
            const size_t sqlite = SqliteAllocations::Count() - sqliteBefore;
            EXPECT_EQ(allocations.Count(), 0u);
            EXPECT_LE(sqlite, c.changedKeys * kSqliteAllocationsPerChangedKey);
            EXPECT_TRUE(std::regex_match(line.Text(), std::regex(R"([0-9]+(\.[0-9]+)?(e[-+][0-9]+)?ms \+ SaveManager)")))
                << line.Text();
        }
        // The commit reached the file.
        PlayerPrefs::Close();
        ASSERT_TRUE(PlayerPrefs::Open(folder / "store.sqlite"));
        if (c.key != nullptr) {
            EXPECT_NE(PlayerPrefs::GetString(c.key).find(c.storedRecord), std::string::npos) << PlayerPrefs::GetString(c.key);
        }
        PlayerPrefs::Close();
    }
}

} // namespace
