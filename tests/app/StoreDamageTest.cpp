// A saved game damaged after the fact: the real stage is played headless by harvestline-sim
// into a real store file, the file or one of its values is damaged, and the program is run
// again over it. Each time it must start, say what happened, keep the damaged value (under
// "<key>.unreadable") or file aside, load everything else, and the kept copy must survive
// the saves that follow.

#include "app/ProgramRun.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace {

using TestSupport::ProgramRun;

/// One row of the store: its kind (0 integer, 1 float, 2 text) and its value as text.
struct Row {
    // Matches none of the three stored kinds, so a row that was never read cannot pass for an
    // integer.
    int kind = -1;
    std::string value;
};
using Rows = std::map<std::string, Row>;

// Each run is a separate process, and the tests open the store file just between runs. The rows of
// the first game stay in saved as the yardstick for what later runs must have kept.
class StoreDamageTest : public testing::Test {
protected:
    std::filesystem::path Store() const { return home / "store.sqlite"; }

    // The seed is the same for every run. The damage cases search the saved text for particular
    // records, such as "ID":8, and depend on the first game producing them.
    ProgramRun Play(const char* aMinutes)
    {
        return TestSupport::RunProgram(home, HARVESTLINE_SIM_EXECUTABLE,
                                       std::string("autoplay --seed 1 --minutes ") + aMinutes + " --store " + Store().string());
    }

    /// A first game of three simulated minutes, saved and closed.
    void MakeSavedGame()
    {
        const ProgramRun first = Play("3");
        ASSERT_EQ(first.exitCode, 0) << first.error;
        // The undamaged game must write nothing to the error output, so whatever appears there
        // later comes from the damage.
        ASSERT_TRUE(first.error.empty()) << first.error;
        saved = ReadRows();
        ASSERT_TRUE(saved.contains("unlockableAreas"));
    }

    /// Every row of the store file, read with SQLite itself.
    Rows ReadRows() const
    {
        Rows rows;
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(Store().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
            // SQLite hands out a connection even when opening fails, and it has to be closed as
            // well. The caller then gets an empty map and fails on the missing key.
            sqlite3_close(db);
            return rows;
        }
        sqlite3_stmt* select = nullptr;
        // The cast lets integers, floats and blobs be read as text too. If the statement cannot be
        // prepared, select stays null, the loop is skipped and finalizing null does nothing.
        sqlite3_prepare_v2(db, "SELECT key, kind, CAST(value AS TEXT) FROM entries", -1, &select, nullptr);
        while (select != nullptr && sqlite3_step(select) == SQLITE_ROW) {
            // SQLite's text pointers last until the next step, so they are copied into the map at
            // once. A NULL value comes back as a null pointer, which a std::string must not be
            // built from.
            const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(select, 2));
            rows[reinterpret_cast<const char*>(sqlite3_column_text(select, 0))] = {sqlite3_column_int(select, 1),
                                                                                  value != nullptr ? value : ""};
        }
        sqlite3_finalize(select);
        sqlite3_close(db);
        return rows;
    }

    /// Runs aSql (with ?1 bound to aText when given) on the closed store file.
    void Execute(const std::string& aSql, const std::optional<std::string>& aText = std::nullopt) const
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(Store().c_str(), &db), SQLITE_OK);
        sqlite3_stmt* statement = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db, aSql.c_str(), -1, &statement, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        // The length is passed explicitly, so the bytes are stored as they are, even when they are
        // not valid UTF-8; SQLITE_TRANSIENT makes SQLite take its own copy.
        if (aText)
            sqlite3_bind_text(statement, 1, aText->data(), static_cast<int>(aText->size()), SQLITE_TRANSIENT);
        // An UPDATE that matches no row also ends with SQLITE_DONE, so the key named in the
        // statement has to exist in the saved game.
        EXPECT_EQ(sqlite3_step(statement), SQLITE_DONE) << sqlite3_errmsg(db);
        sqlite3_finalize(statement);
        sqlite3_close(db);
    }

    /// Files beside the store whose name starts with the store's name plus aInfix (without
    /// the write-ahead logs that go with them).
    std::vector<std::filesystem::path> FilesBeside(const std::string& aInfix) const
    {
        std::vector<std::filesystem::path> found;
        for (const auto& entry : std::filesystem::directory_iterator(home.Path())) {
            const std::string name = entry.path().filename().string();
            // ".damaged-" matches names beginning "store.sqlite.damaged-" and not the store
            // itself. The logs are left out so that a count of one means one copy.
            if (name.starts_with("store.sqlite" + aInfix) && !name.ends_with("-wal") && !name.ends_with("-shm"))
                found.push_back(entry.path());
        }
        return found;
    }

    /// Every record unlocked in the saved game is still unlocked in aRows, for each list key
    /// but aExcept: the rest of the game was loaded, not started afresh.
    void ExpectProgressKept(const Rows& aRows, const std::string& aExcept) const
    {
        for (const char* key : {"unlockableAreas", "simpleUnlockables", "pickupPoints", "assistants", "lines", "bigDoors", "doors"}) {
            // A list that the first game never stored has nothing to compare.
            if (key == aExcept || !saved.contains(key))
                continue;
            const auto before = nlohmann::json::parse(saved.at(key).value);
            const auto after = nlohmann::json::parse(aRows.at(key).value);
            // The list's name is taken from the object's first member, "LineData" for the lines
            // for example, so one loop serves all the keys.
            const std::string list = before.begin().key();
            std::map<int, bool> unlocked;
            for (const auto& record : after[list])
                unlocked[record["ID"].get<int>()] = record["IsUnlocked"].get<bool>();
            for (const auto& record : before[list]) {
                if (record["IsUnlocked"].get<bool>()) {
                    // Looking up an identifier that has gone yields false, so a missing record
                    // fails just like a locked one. Records unlocked since then are fine: the
                    // check runs from before to after only.
                    EXPECT_TRUE(unlocked[record["ID"].get<int>()]) << key << " record " << record.dump() << " was lost";
                }
            }
        }
    }

    TestSupport::TempDir home;
    Rows saved;
};

/// The first occurrence of aFrom in aText replaced by aTo.
std::string ReplaceFirst(std::string aText, const std::string& aFrom, const std::string& aTo)
{
    // Text without aFrom comes back unchanged. A damage case would then do no damage and fail
    // later, when no report of it is found.
    const size_t at = aText.find(aFrom);
    return at == std::string::npos ? aText : aText.replace(at, aFrom.size(), aTo);
}

TEST_F(StoreDamageTest, ADamagedValueIsReportedKeptAsideAndOnlyItsPartStartsAfresh)
{
    // A case damages its row in one of two ways: damage computes a new text from the saved one,
    // or, when that is null, sql changes the row directly, which can also alter its kind.
    struct Case {
        const char* name;
        const char* key;
        /// The damaged text from the saved one, written back as text; or null with aSql.
        std::function<std::string(const std::string&)> damage;
        const char* sql = nullptr; ///< a statement damaging the row itself
        const char* kept;          ///< the kept text, when it is not the damaged text itself
        const char* reason;        ///< part of the logged reason
    };
    // The brackets are balanced, so this is well-formed JSON and has to be refused for its depth,
    // not for its syntax.
    const std::string deep = "{\"LineData\":" + std::string(100000, '[') + std::string(100000, ']') + "}";
    // Each text case spoils one thing and leaves the rest readable where it can, so the expected
    // reason names that very fault: 1e400, for instance, is proper JSON but larger than the
    // biggest double, about 1.8e308.
    const Case cases[] = {
        {"truncated text", "unlockableAreas", [](const std::string& aText) { return aText.substr(0, aText.size() / 2); }, nullptr, nullptr,
         "JSON parse error"},
        {"list is a number", "unlockableAreas", [](const std::string&) { return std::string(R"({"UnlockableDatas":5})"); }, nullptr,
         nullptr, "should be an array"},
        {"top level is an array", "lines", [](const std::string&) { return std::string(R"([1,"x",null])"); }, nullptr, nullptr,
         "should be an object"},
        {"empty object", "lines", [](const std::string&) { return std::string("{}"); }, nullptr, nullptr, "\"LineData\" is missing"},
        {"identifier as text", "lines", [](const std::string& aText) { return ReplaceFirst(aText, "\"ID\":8", "\"ID\":\"five\""); },
         nullptr, nullptr, "\"LineData[0].ID\" should be a whole number"},
        {"fractional identifier", "assistants",
         [](const std::string& aText) { return ReplaceFirst(aText, "\"ID\":17", "\"ID\":17.5"); }, nullptr, nullptr, "ID"},
        {"negative identifier", "bigDoors", [](const std::string& aText) { return ReplaceFirst(aText, "\"ID\":6", "\"ID\":-3"); },
         nullptr, nullptr, "\"ID\" -3 is outside"},
        {"flipped byte in a member name", "unlockableAreas",
         [](const std::string& aText) { return ReplaceFirst(aText, "DepositedMoney", "DepositedMonez"); }, nullptr, nullptr,
         "DepositedMoney\" is missing"},
        {"number beyond a double", "pickupPoints", [](const std::string& aText) { return ReplaceFirst(aText, "\"ID\":4", "\"ID\":1e400"); },
         nullptr, nullptr, "number overflow"},
        {"huge deposit", "unlockableAreas",
         [](const std::string& aText) { return ReplaceFirst(aText, "\"DepositedMoney\":0", "\"DepositedMoney\":2000000000"); }, nullptr,
         nullptr, "\"DepositedMoney\" 2000000000 is outside"},
        {"negative discount", "unlockableAreas",
         [](const std::string& aText) { return ReplaceFirst(aText, "\"Discount\":0", "\"Discount\":-1"); }, nullptr, nullptr,
         "\"Discount\" -1 is outside"},
        {"deposit above the price of an area not bought", "unlockableAreas",
         [](const std::string& aText) {
             // The record must be chosen by its IsVisible member, which a plain text replacement
             // cannot do, so the list is parsed, changed and written out again.
             auto areas = nlohmann::json::parse(aText);
             for (auto& area : areas["UnlockableDatas"])
                 if (area["IsVisible"].get<bool>()) {
                     area["DepositedMoney"] = 999999;
                     // One such area is enough to make the whole list unacceptable.
                     break;
                 }
             return areas.dump();
         },
         nullptr, nullptr, "holds a deposit of 999999"},
        {"deep nesting", "lines", [&](const std::string&) { return deep; }, nullptr, nullptr, "nested deeper than"},
        {"not UTF-8", "doors", [](const std::string&) { return std::string("\xff\xfe"); }, nullptr, nullptr, "JSON parse error"},
        {"money as text", "money", nullptr, "UPDATE entries SET kind = 2, value = 'lots' WHERE key = 'money'", "lots", "no integer"},
        {"money as a float", "money", nullptr, "UPDATE entries SET kind = 1, value = 41.5 WHERE key = 'money'", "41.5", "no integer"},
        {"money as a blob", "money", nullptr, "UPDATE entries SET value = x'0102ff' WHERE key = 'money'", "x'0102ff'", "a blob"},
        {"money beyond 32 bits", "money", nullptr, "UPDATE entries SET value = 1000000000000 WHERE key = 'money'", "1000000000000",
         "beyond the 32-bit range"},
        {"money below zero", "money", nullptr, "UPDATE entries SET value = -5 WHERE key = 'money'", "-5", "-5 is outside 0"},
        {"a list as an integer", "lines", nullptr, "UPDATE entries SET kind = 0, value = 7 WHERE key = 'lines'", "7", "no record text"},
        {"a row of unknown kind", "doors", nullptr, "UPDATE entries SET kind = 9 WHERE key = 'doors'", nullptr, "unknown kind 9"},
    };
    for (const Case& current : cases) {
        SCOPED_TRACE(current.name);
        // Kept copies from the previous case would otherwise lie in the store and change the names
        // and values checked here.
        std::filesystem::remove_all(home.Path());
        std::filesystem::create_directories(home.Path());
        MakeSavedGame();
        std::string damaged;
        if (current.damage) {
            damaged = current.damage(saved.at(current.key).value);
            Execute(std::string("UPDATE entries SET value = ?1 WHERE key = '") + current.key + "'", damaged);
        } else {
            Execute(current.sql);
        }
        // Three sources in order: the text given in the case ("lots"), else the text written by
        // damage, else the saved text. The last serves the row of unknown kind, where only the
        // kind was changed and the value is still the old one.
        const std::string kept = current.kept != nullptr ? current.kept : current.damage ? damaged : saved.at(current.key).value;
        const std::string keptKey = std::string(current.key) + ".unreadable";

        const ProgramRun second = Play("0.5");
        EXPECT_EQ(second.exitCode, 0) << second.error;
        EXPECT_NE(second.output.find("areas bought"), std::string::npos) << "the game ran: " << second.output;
        EXPECT_NE(second.error.find(current.key), std::string::npos) << second.error;
        EXPECT_NE(second.error.find(keptKey), std::string::npos) << second.error;
        EXPECT_NE(second.error.find(current.reason), std::string::npos) << second.error;
        Rows rows = ReadRows();
        ASSERT_TRUE(rows.contains(keptKey)) << "kept aside";
        EXPECT_EQ(rows[keptKey].value, kept);
        EXPECT_TRUE(rows.contains(current.key)) << "that part is stored afresh";
        // The damaged key is left out because that part was meant to start again; all the other
        // lists must still hold what was unlocked.
        ExpectProgressKept(rows, current.key);

        // A third run reads what the second one wrote. An empty error output shows that the fresh
        // value is accepted and that the kept copy is not reported again.
        const ProgramRun third = Play("0.5");
        EXPECT_EQ(third.exitCode, 0) << third.error;
        EXPECT_TRUE(third.error.empty()) << "the fresh part reads back: " << third.error;
        rows = ReadRows();
        EXPECT_EQ(rows[keptKey].value, kept) << "the next saves keep the kept copy";
        // A second copy would mean that the value had been judged unreadable once more.
        EXPECT_FALSE(rows.contains(keptKey + ".2"));
    }
}

TEST_F(StoreDamageTest, AKeptCopyIsNeverReplacedByALaterOne)
{
    MakeSavedGame();
    // Every run sets the bad value aside and stores a fresh one, so the next round damages a new
    // row under the same key.
    for (const char* damaged : {"first", "second", "third"}) {
        Execute("UPDATE entries SET value = ?1 WHERE key = 'lines'", std::string(damaged));
        const ProgramRun run = Play("0.2");
        EXPECT_EQ(run.exitCode, 0) << run.error;
    }
    const Rows rows = ReadRows();
    // The first copy gets the plain suffix and later ones are numbered from 2; the oldest keeps
    // its name and its text.
    EXPECT_EQ(rows.at("lines.unreadable").value, "first");
    EXPECT_EQ(rows.at("lines.unreadable.2").value, "second");
    EXPECT_EQ(rows.at("lines.unreadable.3").value, "third");
}

TEST_F(StoreDamageTest, MembersThisVersionDoesNotKnowAreKeptThroughLoadAndSave)
{
    MakeSavedGame();
    std::string lines = saved.at("lines").value;
    lines = ReplaceFirst(lines, "{\"ID\":8,", "{\"ID\":8,\"Colour\":\"red\",");
    // The last character is the closing brace of the outer object, so inserting before it adds a
    // member: {"LineData":[...]} becomes {"LineData":[...],"Future":{...}}.
    lines.insert(lines.size() - 1, ",\"Future\":{\"a\":[1,2]}");
    Execute("UPDATE entries SET value = ?1 WHERE key = 'lines'", lines);

    const ProgramRun run = Play("2");
    EXPECT_EQ(run.exitCode, 0) << run.error;
    EXPECT_TRUE(run.error.empty()) << run.error;
    const auto stored = nlohmann::json::parse(ReadRows().at("lines").value);
    // Record 8 must still come first, which shows that the extra member stayed with its own record
    // and that the order of the list was kept.
    EXPECT_EQ(stored["LineData"][0]["ID"], 8);
    EXPECT_EQ(stored["LineData"][0]["Colour"], "red");
    // Compared as parsed values, so spacing in the stored text does not matter.
    EXPECT_EQ(stored["Future"], nlohmann::json::parse(R"({"a":[1,2]})"));
}

// Unlike a single damaged value, a version that is different, absent or unreadable makes the whole
// game start anew, so here the entire file has to be kept.
TEST_F(StoreDamageTest, BeforeAWipeTheWholeStoreFileIsCopiedBesideIt)
{
    struct Case {
        const char* name;
        const char* sql;
        const char* copyInfix; ///< what the copy's name holds after "store.sqlite"
        const char* reason;
    };
    const Case cases[] = {
        {"another version", "UPDATE entries SET value = '0.0.1' WHERE key = 'applicationVersions'", ".before-0.0.1-",
         "saved by version 0.0.1"},
        {"no version", "DELETE FROM entries WHERE key = 'applicationVersions'", ".before-unknown-", "holds no \"applicationVersions\""},
        {"a version that is no text", "UPDATE entries SET kind = 0, value = 5 WHERE key = 'applicationVersions'", ".before-unknown-",
         "holds no version text"},
    };
    for (const Case& current : cases) {
        SCOPED_TRACE(current.name);
        std::filesystem::remove_all(home.Path());
        std::filesystem::create_directories(home.Path());
        MakeSavedGame();
        Execute(current.sql);
        // Read after the change, because the copy must match the file as the program found it,
        // altered version row included.
        const Rows damaged = ReadRows();
        const ProgramRun run = Play("0.2");
        EXPECT_EQ(run.exitCode, 0) << run.error;
        EXPECT_NE(run.error.find("starts anew"), std::string::npos) << run.error;
        EXPECT_NE(run.error.find(current.reason), std::string::npos) << run.error;
        const auto copies = FilesBeside(current.copyInfix);
        ASSERT_EQ(copies.size(), 1u) << run.error;
        EXPECT_NE(run.error.find(copies.front().string()), std::string::npos) << "the log names the copy";
        // The copy holds every row of the saved game as it was before the wipe (beside what the
        // starting game wrote before its level loaded, such as the attribution record).
        const auto moved = home / "moved";
        // ReadRows() reads the file at the store's own path and no other, so the new game is moved
        // away and the copy put in its place.
        std::filesystem::rename(Store(), moved);
        std::filesystem::copy_file(copies.front(), Store());
        const Rows kept = ReadRows();
        for (const auto& [key, row] : damaged) {
            ASSERT_TRUE(kept.contains(key)) << key;
            EXPECT_EQ(kept.at(key).value, row.value) << key;
        }
    }
}

TEST_F(StoreDamageTest, ADamagedStoreFileIsReportedAndMovedAsideUnchanged)
{
    struct Case {
        const char* name;
        std::function<std::string(const std::string&)> damage;
        const char* reason;
    };
    // SQLite's file header takes up the first 100 bytes. The third case overwrites exactly those
    // and leaves the remaining bytes alone; the fourth keeps the header but loses half of the
    // file.
    const Case cases[] = {
        {"empty file", [](const std::string&) { return std::string(); }, "only 0 bytes"},
        {"one byte", [](const std::string& aBytes) { return aBytes.substr(0, 1); }, "only 1 byte"},
        {"header overwritten", [](const std::string& aBytes) { return std::string(100, 'x') + aBytes.substr(100); }, "damaged"},
        {"cut in half", [](const std::string& aBytes) { return aBytes.substr(0, aBytes.size() / 2); }, "damaged"},
    };
    for (const Case& current : cases) {
        SCOPED_TRACE(current.name);
        std::filesystem::remove_all(home.Path());
        std::filesystem::create_directories(home.Path());
        MakeSavedGame();
        const std::string bytes = TestSupport::ReadText(Store());
        const std::string damaged = current.damage(bytes);
        // Binary mode keeps the bytes unchanged, and the temporary stream closes at the end of
        // this statement, so the damage is on disk before the program starts.
        std::ofstream(Store(), std::ios::binary | std::ios::trunc) << damaged;

        const ProgramRun run = Play("0.2");
        EXPECT_EQ(run.exitCode, 0) << run.error;
        EXPECT_NE(run.error.find(current.reason), std::string::npos) << run.error;
        const auto moved = FilesBeside(".damaged-");
        ASSERT_EQ(moved.size(), 1u) << run.error;
        EXPECT_EQ(TestSupport::ReadText(moved.front()), damaged) << "kept byte for byte";
        // ReadRows() returns nothing for a file it cannot open, so finding this row also shows
        // that a working store stands at the original path.
        EXPECT_TRUE(ReadRows().contains("money")) << "a new game was saved at the old place";
    }
}

} // namespace
