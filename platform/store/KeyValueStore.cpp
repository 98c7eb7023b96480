#include "platform/store/KeyValueStore.h"

#include "platform/core/UtcStamp.h"

#include "platform/log/LogConsole.h"

#include <sqlite3.h>

#include <bit>
#include <charconv>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <system_error>
#include <unistd.h>

namespace Engine {
namespace {

/// WAL pages after which a commit folds the log back into the database. Smaller than
/// SQLite's 1000 so the log stays near 1 MiB; a checkpoint of a few pages is cheap.
constexpr int kWalAutoCheckpointPages = 256;

constexpr const char* kCreateSchema =
    "BEGIN;"
    "CREATE TABLE entries (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value NOT NULL) WITHOUT ROWID;"
    "PRAGMA application_id = 1213615187;" // KeyValueStore::kApplicationId
    "PRAGMA user_version = 1;"            // KeyValueStore::kFormatVersion
    "COMMIT;";
static_assert(KeyValueStore::kApplicationId == 1213615187 && KeyValueStore::kFormatVersion == 1,
              "keep kCreateSchema in step with the format constants");

enum class StoredKind : int { Int = 0, Float = 1, String = 2 };

/// Why opening a file failed, which decides what happens to it.
enum class OpenStatus {
    Ok,
    Damaged, ///< not ours or broken: move it aside and start over
    Failed,  ///< cannot be used right now (permissions, locked by another process): leave it alone
};

struct OpenResult {
    OpenStatus status = OpenStatus::Ok;
    std::string reason;
};

std::string QuoteDisplay(const std::filesystem::path& aPath)
{
    return "'" + aPath.string() + "'";
}

/// Classifies an SQLite failure met while reading a file that should be a store.
OpenResult Classify(sqlite3* aDb, int aCode)
{
    const int primary = aCode & 0xff;
    std::string message = aDb != nullptr ? sqlite3_errmsg(aDb) : sqlite3_errstr(aCode);
    if (primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT)
        return {OpenStatus::Damaged, message};
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED)
        message += ": another process (or store) is using this file";
    return {OpenStatus::Failed, message};
}

/// Runs a pragma or query that yields one integer.
int QueryInt(sqlite3* aDb, const char* aSql, int& aOut)
{
    sqlite3_stmt* statement = nullptr;
    int code = sqlite3_prepare_v2(aDb, aSql, -1, &statement, nullptr);
    if (code != SQLITE_OK)
        return code;
    code = sqlite3_step(statement);
    if (code == SQLITE_ROW) {
        aOut = sqlite3_column_int(statement, 0);
        code = SQLITE_OK;
    }
    sqlite3_finalize(statement);
    return code;
}

/// Runs `PRAGMA quick_check`; the empty string when it reports "ok", else its first line.
OpenResult QuickCheck(sqlite3* aDb)
{
    sqlite3_stmt* statement = nullptr;
    int code = sqlite3_prepare_v2(aDb, "PRAGMA quick_check(1)", -1, &statement, nullptr);
    if (code != SQLITE_OK)
        return Classify(aDb, code);
    code = sqlite3_step(statement);
    OpenResult result;
    if (code == SQLITE_ROW) {
        const char* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        const std::string line = text != nullptr ? text : "";
        if (line != "ok")
            result = {OpenStatus::Damaged, "integrity check failed: " + line};
    } else {
        result = Classify(aDb, code);
    }
    sqlite3_finalize(statement);
    return result;
}

/// Renames aFrom to aTo unless aTo exists. Returns 0 or an errno value.
int RenameNoReplace(const std::filesystem::path& aFrom, const std::filesystem::path& aTo)
{
    if (renameat2(AT_FDCWD, aFrom.c_str(), AT_FDCWD, aTo.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    // Some file systems lack RENAME_NOREPLACE; a hard link fails on an existing name too.
    if (link(aFrom.c_str(), aTo.c_str()) != 0)
        return errno;
    return unlink(aFrom.c_str()) == 0 ? 0 : errno;
}

/// Moves a damaged store (and its write-ahead log, which belongs to it) to
/// `<name>.damaged-<UTC timestamp>`, adding `-2`, `-3`... when that name is taken.
/// Returns the new name, or empty with aError set.
std::filesystem::path MoveAside(const std::filesystem::path& aPath, std::string& aError)
{
    const std::string stem = aPath.string() + ".damaged-" + UtcStamp();
    for (int attempt = 1; attempt <= 100; ++attempt) {
        const std::filesystem::path target = attempt == 1 ? stem : stem + "-" + std::to_string(attempt);
        const int error = RenameNoReplace(aPath, target);
        if (error == EEXIST)
            continue;
        if (error != 0) {
            aError = std::strerror(error);
            return {};
        }
        for (const char* suffix : {"-wal", "-shm"}) {
            const std::filesystem::path companion = aPath.string() + suffix;
            std::error_code ignored;
            if (std::filesystem::exists(companion, ignored))
                RenameNoReplace(companion, target.string() + suffix);
        }
        return target;
    }
    aError = "every name for the moved file is taken";
    return {};
}

/// A file too short to hold a store's header (an SQLite file is at least one page of 512
/// bytes), which SQLite would silently take for a new, empty database, is damaged; so is an
/// empty file, unless its write-ahead log holds its content.
OpenResult CheckSize(const std::filesystem::path& aPath)
{
    constexpr std::uintmax_t kSmallestStore = 512;
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(aPath, error);
    if (error || size >= kSmallestStore)
        return {};
    const std::uintmax_t logSize = std::filesystem::file_size(aPath.string() + "-wal", error);
    if (!error && logSize > 0)
        return {};
    return {OpenStatus::Damaged, "the file holds only " + std::to_string(size) + (size == 1 ? " byte" : " bytes") +
                                     ", too few for a store"};
}

/// The value of a row that cannot be loaded, as text to keep: an integer or float in
/// digits, a text as it is, a blob as x'hex'.
std::string RowValueText(sqlite3_stmt* aStatement, int aColumn)
{
    switch (sqlite3_column_type(aStatement, aColumn)) {
    case SQLITE_INTEGER: return std::to_string(sqlite3_column_int64(aStatement, aColumn));
    case SQLITE_FLOAT: {
        char digits[32];
        const auto result = std::to_chars(digits, digits + sizeof digits, sqlite3_column_double(aStatement, aColumn));
        return std::string(digits, result.ptr);
    }
    case SQLITE_BLOB: {
        static constexpr char kHex[] = "0123456789abcdef";
        const auto* bytes = static_cast<const unsigned char*>(sqlite3_column_blob(aStatement, aColumn));
        const int size = sqlite3_column_bytes(aStatement, aColumn);
        std::string text = "x'";
        for (int i = 0; i < size; ++i) {
            text += kHex[bytes[i] >> 4];
            text += kHex[bytes[i] & 0xF];
        }
        return text + "'";
    }
    case SQLITE_NULL: return "null";
    default: {
        const char* text = reinterpret_cast<const char*>(sqlite3_column_text(aStatement, aColumn));
        return std::string(text != nullptr ? text : "", static_cast<size_t>(sqlite3_column_bytes(aStatement, aColumn)));
    }
    }
}

std::string_view TypeName(int aType)
{
    switch (aType) {
    case SQLITE_INTEGER: return "an integer";
    case SQLITE_FLOAT: return "a float";
    case SQLITE_TEXT: return "a text";
    case SQLITE_BLOB: return "a blob";
    default: return "null";
    }
}

/// Copies aValue into aTarget, which keeps its buffer when it fits and otherwise gets room
/// for a quarter more, so a text that grows by a few characters at a time seldom allocates.
void AssignWithRoom(std::string& aTarget, std::string_view aValue)
{
    if (aValue.size() > aTarget.capacity())
        aTarget.reserve(aValue.size() + aValue.size() / 4);
    aTarget.assign(aValue);
}

} // namespace

/// The open connection and the statements every commit reuses.
struct KeyValueStore::Database {
    sqlite3* db = nullptr;
    sqlite3_stmt* begin = nullptr;
    sqlite3_stmt* commit = nullptr;
    sqlite3_stmt* rollback = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* remove = nullptr;
    sqlite3_stmt* removeAll = nullptr;
    sqlite3_stmt* selectAll = nullptr;

    Database() = default;
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;
    ~Database()
    {
        for (sqlite3_stmt* statement : {begin, commit, rollback, upsert, remove, removeAll, selectAll})
            sqlite3_finalize(statement);
        sqlite3_close(db);
    }

    OpenResult Open(const std::filesystem::path& aPath);
    OpenResult Validate();
    OpenResult Prepare();
    /// Runs a prepared statement that returns no rows and resets it.
    int Run(sqlite3_stmt* aStatement)
    {
        const int code = sqlite3_step(aStatement);
        sqlite3_reset(aStatement);
        return code == SQLITE_DONE || code == SQLITE_ROW ? SQLITE_OK : code;
    }
};

OpenResult KeyValueStore::Database::Open(const std::filesystem::path& aPath)
{
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    int code = sqlite3_open_v2(aPath.c_str(), &db, flags, nullptr);
    if (code != SQLITE_OK)
        return Classify(db, code);
    sqlite3_extended_result_codes(db, 1);
    // SQLite opens a file it may not write (no write permission, or marked immutable) read
    // only; every write would fail later with a vague I/O error, so say so now.
    std::error_code ignored;
    if (sqlite3_db_readonly(db, "main") == 1 || (std::filesystem::exists(aPath, ignored) && access(aPath.c_str(), W_OK) != 0))
        return {OpenStatus::Failed, "the file cannot be written (check its permissions, and whether it is marked immutable: lsattr)"};
    // The exclusive lock keeps a second game process from writing the same store, and lets
    // WAL keep its index in process memory (no -shm file, cheaper commits).
    code = sqlite3_exec(db, "PRAGMA locking_mode = EXCLUSIVE", nullptr, nullptr, nullptr);
    if (code != SQLITE_OK)
        return Classify(db, code);
    OpenResult result = Validate();
    if (result.status != OpenStatus::Ok)
        return result;
    return Prepare();
}

OpenResult KeyValueStore::Database::Validate()
{
    // Only read until the file is known to be ours, so a foreign file is moved aside unchanged.
    int applicationId = 0;
    int version = 0;
    int objects = 0;
    for (auto [sql, out] : {std::pair{"PRAGMA application_id", &applicationId}, std::pair{"PRAGMA user_version", &version},
                            std::pair{"SELECT count(*) FROM sqlite_schema", &objects}}) {
        const int code = QueryInt(db, sql, *out);
        if (code != SQLITE_OK)
            return Classify(db, code);
    }
    const bool isFresh = applicationId == 0 && version == 0 && objects == 0;
    if (!isFresh && applicationId != kApplicationId)
        return {OpenStatus::Damaged, "not a key-value store file (foreign schema, application id " +
                                         std::to_string(applicationId) + ")"};
    if (!isFresh && version != kFormatVersion)
        return {OpenStatus::Damaged, "format version " + std::to_string(version) + ", expected " +
                                         std::to_string(kFormatVersion)};
    if (!isFresh) {
        OpenResult check = QuickCheck(db);
        if (check.status != OpenStatus::Ok)
            return check;
    }

    const char* settings = "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;";
    int code = sqlite3_exec(db, settings, nullptr, nullptr, nullptr);
    if (code == SQLITE_OK)
        code = sqlite3_wal_autocheckpoint(db, kWalAutoCheckpointPages);
    if (code == SQLITE_OK && isFresh)
        code = sqlite3_exec(db, kCreateSchema, nullptr, nullptr, nullptr);
    if (code != SQLITE_OK)
        return Classify(db, code);
    return {};
}

OpenResult KeyValueStore::Database::Prepare()
{
    struct Source {
        sqlite3_stmt** statement;
        const char* sql;
    };
    const Source sources[] = {
        {&begin, "BEGIN"},
        {&commit, "COMMIT"},
        {&rollback, "ROLLBACK"},
        // Every column is given, so replacing the row equals updating it, and SQLite runs it
        // with fewer allocations of its own than an upsert (two for a short row, not five).
        {&upsert, "INSERT OR REPLACE INTO entries (key, kind, value) VALUES (?1, ?2, ?3)"},
        {&remove, "DELETE FROM entries WHERE key = ?1"},
        {&removeAll, "DELETE FROM entries"},
        {&selectAll, "SELECT key, kind, value FROM entries"},
    };
    for (const Source& source : sources) {
        const int code = sqlite3_prepare_v3(db, source.sql, -1, SQLITE_PREPARE_PERSISTENT, source.statement, nullptr);
        if (code == SQLITE_OK)
            continue;
        OpenResult result = Classify(db, code);
        // Our application id with a table of another shape is a broken store, not a busy one.
        if ((code & 0xff) == SQLITE_ERROR)
            result.status = OpenStatus::Damaged;
        result.reason = "unexpected schema: " + result.reason;
        return result;
    }
    return {};
}

KeyValueStore::KeyValueStore() = default;

KeyValueStore::~KeyValueStore()
{
    Close();
}

bool KeyValueStore::IsOpen() const noexcept
{
    return _database != nullptr;
}

bool KeyValueStore::Open(const std::filesystem::path& aPath)
{
    if (IsOpen())
        Close();
    if (aPath.empty()) {
        LogConsole::LogError("Key-value store: no file location given; running in memory only");
        return false;
    }
    std::error_code error;
    if (aPath.has_parent_path())
        std::filesystem::create_directories(aPath.parent_path(), error);
    if (error) {
        LogConsole::LogError("Key-value store " + QuoteDisplay(aPath) + ": cannot create its folder (" +
                             error.message() + "); running in memory only");
        return false;
    }

    auto database = std::make_unique<Database>();
    OpenResult result = CheckSize(aPath);
    if (result.status == OpenStatus::Ok)
        result = database->Open(aPath);
    if (result.status == OpenStatus::Damaged) {
        database.reset();
        std::string moveError;
        const std::filesystem::path moved = MoveAside(aPath, moveError);
        if (moved.empty()) {
            LogConsole::LogError("Key-value store " + QuoteDisplay(aPath) + " is damaged (" + result.reason +
                                 ") and cannot be moved aside (" + moveError + "); running in memory only");
            return false;
        }
        LogConsole::LogError("Key-value store " + QuoteDisplay(aPath) + " is damaged (" + result.reason +
                             "); moved it to " + QuoteDisplay(moved) + " and starting empty");
        database = std::make_unique<Database>();
        result = database->Open(aPath);
    }
    if (result.status != OpenStatus::Ok) {
        LogConsole::LogError("Key-value store " + QuoteDisplay(aPath) + " cannot be opened (" + result.reason +
                             "); running in memory only");
        return false;
    }
    _database = std::move(database);
    _path = aPath;
    LoadRows();
    return true;
}

void KeyValueStore::LoadRows()
{
    // A DeleteAll made before opening wipes the file's entries at the next commit anyway.
    if (_isClearPending)
        return;
    struct Unreadable {
        std::string key;
        std::string value;
        std::string reason;
    };
    std::vector<Unreadable> unreadable;
    sqlite3_stmt* select = _database->selectAll;
    int code = SQLITE_ROW;
    while ((code = sqlite3_step(select)) == SQLITE_ROW) {
        const char* keyText = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
        const std::string key(keyText != nullptr ? keyText : "", static_cast<size_t>(sqlite3_column_bytes(select, 0)));
        // Changes made in memory before opening are newer than the file.
        if (_entries.contains(key))
            continue;
        const int kind = sqlite3_column_int(select, 1);
        const int type = sqlite3_column_type(select, 2);
        Entry entry;
        if (kind == static_cast<int>(StoredKind::Int) && type == SQLITE_INTEGER) {
            const sqlite3_int64 value = sqlite3_column_int64(select, 2);
            if (value < INT32_MIN || value > INT32_MAX) {
                unreadable.push_back({key, RowValueText(select, 2), "an integer beyond the 32-bit range"});
                continue;
            }
            entry.kind = Kind::Int;
            entry.intValue = static_cast<int32_t>(value);
        } else if (kind == static_cast<int>(StoredKind::Float) && (type == SQLITE_FLOAT || type == SQLITE_INTEGER)) {
            entry.kind = Kind::Float;
            entry.floatValue = static_cast<float>(sqlite3_column_double(select, 2));
        } else if (kind == static_cast<int>(StoredKind::String) && type == SQLITE_TEXT) {
            const char* text = reinterpret_cast<const char*>(sqlite3_column_text(select, 2));
            entry.kind = Kind::String;
            AssignWithRoom(entry.stringValue,
                           std::string_view(text != nullptr ? text : "", static_cast<size_t>(sqlite3_column_bytes(select, 2))));
        } else {
            const char* kindName = kind == static_cast<int>(StoredKind::Int)     ? "integer"
                                   : kind == static_cast<int>(StoredKind::Float) ? "float"
                                   : kind == static_cast<int>(StoredKind::String) ? "text"
                                                                                 : nullptr;
            unreadable.push_back({key, RowValueText(select, 2),
                                  kindName != nullptr ? std::string(TypeName(type)) + " where " + kindName + " is recorded"
                                                      : std::string(TypeName(type)) + " of unknown kind " + std::to_string(kind)});
            continue;
        }
        _entries.emplace(key, std::move(entry));
    }
    if (code != SQLITE_DONE)
        LogConsole::LogError("Key-value store " + QuoteDisplay(_path) + ": reading entries failed (" +
                             sqlite3_errmsg(_database->db) + ")");
    sqlite3_reset(select);
    // Kept aside once every readable key is known, so the kept copy takes a free name; the
    // row under the original key is removed at the next commit.
    for (Unreadable& row : unreadable) {
        const std::string keptAs = KeepAside(row.key, row.value);
        Touch(row.key).kind = Kind::Deleted;
        LogConsole::LogError("Key-value store " + QuoteDisplay(_path) + ": key '" + row.key + "' holds " + row.reason +
                             "; its value is kept as text under '" + keptAs + "'");
    }
    // Room for every key to change in one frame, so the first saves do not grow the list.
    _pending.reserve(_entries.size());
}

std::string KeyValueStore::KeepAside(std::string_view aKey, std::string_view aText)
{
    std::string keptAs = std::string(aKey) + std::string(kUnreadableSuffix);
    const size_t length = keptAs.size();
    for (int number = 2; HasKey(keptAs); ++number) {
        keptAs.resize(length);
        keptAs += "." + std::to_string(number);
    }
    SetString(keptAs, aText);
    return keptAs;
}

size_t KeyValueStore::KeyCount() const noexcept
{
    size_t count = 0;
    for (const auto& [key, entry] : _entries)
        if (entry.kind != Kind::Deleted)
            ++count;
    return count;
}

bool KeyValueStore::CopyFileTo(const std::filesystem::path& aTarget, std::string& aError)
{
    if (!IsOpen()) {
        aError = "the store runs in memory only";
        return false;
    }
    std::error_code exists;
    if (std::filesystem::exists(aTarget, exists)) {
        aError = QuoteDisplay(aTarget) + " already exists";
        return false;
    }
    // The committed state, whole and consistent (the write-ahead log folded in).
    sqlite3_stmt* statement = nullptr;
    int code = sqlite3_prepare_v2(_database->db, "VACUUM INTO ?", -1, &statement, nullptr);
    if (code == SQLITE_OK) {
        const std::string target = aTarget.string();
        sqlite3_bind_text(statement, 1, target.c_str(), static_cast<int>(target.size()), SQLITE_TRANSIENT);
        code = sqlite3_step(statement);
        if (code == SQLITE_DONE)
            code = SQLITE_OK;
    }
    if (code != SQLITE_OK)
        aError = sqlite3_errmsg(_database->db);
    sqlite3_finalize(statement);
    return code == SQLITE_OK;
}

void KeyValueStore::Close()
{
    if (IsOpen() && !CommitIfChanged())
        LogConsole::LogError("Key-value store " + QuoteDisplay(_path) + ": closing with uncommitted changes lost");
    _database.reset();
    _entries.clear();
    _pending.clear();
    _isClearPending = false;
    _hasReportedCommitFailure = false;
    _path.clear();
}

const KeyValueStore::Entry* KeyValueStore::Find(std::string_view aKey) const
{
    const auto found = _entries.find(aKey);
    return found == _entries.end() ? nullptr : &found->second;
}

KeyValueStore::Entry& KeyValueStore::Touch(std::string_view aKey)
{
    auto found = _entries.find(aKey);
    if (found == _entries.end())
        found = _entries.emplace(std::string(aKey), Entry{}).first;
    if (!found->second.isPending) {
        found->second.isPending = true;
        _pending.push_back(&*found);
    }
    return found->second;
}

int32_t KeyValueStore::GetInt(std::string_view aKey, int32_t aDefault) const
{
    const Entry* entry = Find(aKey);
    return entry != nullptr && entry->kind == Kind::Int ? entry->intValue : aDefault;
}

float KeyValueStore::GetFloat(std::string_view aKey, float aDefault) const
{
    const Entry* entry = Find(aKey);
    return entry != nullptr && entry->kind == Kind::Float ? entry->floatValue : aDefault;
}

const std::string* KeyValueStore::FindString(std::string_view aKey) const
{
    const Entry* entry = Find(aKey);
    return entry != nullptr && entry->kind == Kind::String ? &entry->stringValue : nullptr;
}

std::string KeyValueStore::GetString(std::string_view aKey, std::string_view aDefault) const
{
    const std::string* value = FindString(aKey);
    return value != nullptr ? *value : std::string(aDefault);
}

bool KeyValueStore::HasKey(std::string_view aKey) const
{
    const Entry* entry = Find(aKey);
    return entry != nullptr && entry->kind != Kind::Deleted;
}

// An entry that is not pending holds what the file holds (it was read from it or
// committed), and a pending one is committed anyway, so an unchanged value is skipped.

void KeyValueStore::SetInt(std::string_view aKey, int32_t aValue)
{
    if (const Entry* held = Find(aKey); held != nullptr && held->kind == Kind::Int && held->intValue == aValue)
        return;
    Entry& entry = Touch(aKey);
    entry.kind = Kind::Int;
    entry.intValue = aValue;
    entry.stringValue.clear();
}

void KeyValueStore::SetFloat(std::string_view aKey, float aValue)
{
    // Compared bit for bit, so -0 replaces 0 and the same NaN written again is no change.
    if (const Entry* held = Find(aKey); held != nullptr && held->kind == Kind::Float &&
                                         std::bit_cast<uint32_t>(held->floatValue) == std::bit_cast<uint32_t>(aValue))
        return;
    Entry& entry = Touch(aKey);
    entry.kind = Kind::Float;
    entry.floatValue = aValue;
    entry.stringValue.clear();
}

void KeyValueStore::SetString(std::string_view aKey, std::string_view aValue)
{
    if (const Entry* held = Find(aKey); held != nullptr && held->kind == Kind::String && held->stringValue == aValue)
        return;
    Entry& entry = Touch(aKey);
    entry.kind = Kind::String;
    AssignWithRoom(entry.stringValue, aValue);
}

void KeyValueStore::DeleteKey(std::string_view aKey)
{
    // In memory the key may still exist in a file opened later, so the deletion is kept.
    if (IsOpen() && !HasKey(aKey))
        return;
    // The entry stays as a pending deletion until the commit removes its row.
    Entry& entry = Touch(aKey);
    entry.kind = Kind::Deleted;
    entry.stringValue.clear();
}

void KeyValueStore::DeleteAll()
{
    _entries.clear();
    _pending.clear();
    _isClearPending = true;
}

bool KeyValueStore::CommitIfChanged()
{
    if (!HasPendingChanges() || !IsOpen())
        return true;
    if (!WritePending()) {
        if (sqlite3_get_autocommit(_database->db) == 0)
            _database->Run(_database->rollback);
        if (!_hasReportedCommitFailure)
            LogConsole::LogError("Key-value store " + QuoteDisplay(_path) + ": commit failed (" +
                                 sqlite3_errmsg(_database->db) + "); changes stay pending and are retried");
        _hasReportedCommitFailure = true;
        return false;
    }
    if (_hasReportedCommitFailure)
        LogConsole::LogWarning("Key-value store " + QuoteDisplay(_path) + ": commits succeed again");
    _hasReportedCommitFailure = false;
    ForgetCommitted();
    return true;
}

bool KeyValueStore::WritePending()
{
    Database& database = *_database;
    if (database.Run(database.begin) != SQLITE_OK)
        return false;
    if (_isClearPending && database.Run(database.removeAll) != SQLITE_OK)
        return false;
    for (const EntryMap::value_type* pending : _pending) {
        const std::string& key = pending->first;
        const Entry& entry = pending->second;
        sqlite3_stmt* statement = entry.kind == Kind::Deleted ? database.remove : database.upsert;
        sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        switch (entry.kind) {
        case Kind::Deleted:
            break;
        case Kind::Int:
            sqlite3_bind_int(statement, 2, static_cast<int>(StoredKind::Int));
            sqlite3_bind_int(statement, 3, entry.intValue);
            break;
        case Kind::Float:
            sqlite3_bind_int(statement, 2, static_cast<int>(StoredKind::Float));
            sqlite3_bind_double(statement, 3, entry.floatValue);
            break;
        case Kind::String:
            sqlite3_bind_int(statement, 2, static_cast<int>(StoredKind::String));
            sqlite3_bind_text(statement, 3, entry.stringValue.data(), static_cast<int>(entry.stringValue.size()),
                              SQLITE_STATIC);
            break;
        }
        const int code = database.Run(statement);
        sqlite3_clear_bindings(statement);
        if (code != SQLITE_OK)
            return false;
    }
    return database.Run(database.commit) == SQLITE_OK;
}

void KeyValueStore::ForgetCommitted()
{
    for (EntryMap::value_type* pending : _pending) {
        pending->second.isPending = false;
        if (pending->second.kind != Kind::Deleted)
            continue;
        const auto found = _entries.find(pending->first);
        if (found != _entries.end())
            _entries.erase(found);
    }
    _pending.clear();
    _isClearPending = false;
}

} // namespace Engine
