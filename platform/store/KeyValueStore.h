#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Engine {

/// Integers, floats and strings under string keys, kept in one SQLite database file.
///
/// Reads come from an in-memory map; writes change the map and are recorded as pending.
/// `CommitIfChanged()` (called by the world at the end of every frame) writes all pending
/// changes in one transaction, so a crash loses at most the changes of the last frame and
/// never leaves a half-written state. A key holds one value of one kind; reading it as
/// another kind returns the caller's default.
///
/// Writing the value and kind a key already holds changes nothing and leaves nothing to
/// commit. A string written to an existing key reuses the entry's buffer, which keeps room
/// for a value a quarter longer than the longest it held, so rewriting a key with texts of
/// about the same length allocates nothing (SQLite still allocates inside a commit).
///
/// File format (format version 1, kept in `PRAGMA user_version`; `PRAGMA application_id`
/// is 0x48564C53, "HVLS", so a foreign database is told apart from ours):
///
///     CREATE TABLE entries (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value NOT NULL) WITHOUT ROWID
///
/// `kind` is 0 for an integer (value INTEGER, int32 range), 1 for a float (value REAL)
/// and 2 for a string (value TEXT, UTF-8 as given). The database runs in WAL mode with
/// `synchronous=NORMAL`: a commit survives the process being killed at any moment; a power
/// loss may drop the last commits but never corrupts the file. The connection holds an
/// exclusive lock, so a second process opening the same store runs in memory instead.
///
/// A file that is not a database, is shorter than one SQLite page (0 or 1 byte, say), holds
/// a foreign or newer schema, or fails `PRAGMA quick_check` is logged, renamed to `<name>.damaged-<UTC timestamp>` (never
/// overwritten or deleted) and the store starts empty at the original path.
///
/// Not thread-safe: one thread (the frame loop's) uses a store.
class KeyValueStore {
public:
    /// Format version written to and expected in `PRAGMA user_version`.
    static constexpr int kFormatVersion = 1;
    /// `PRAGMA application_id` of a store file.
    static constexpr int32_t kApplicationId = 0x48564C53;

    /// An empty store in memory; `Open` attaches it to a file.
    KeyValueStore();
    /// Commits pending changes and closes the file.
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    /// Attaches the store to aPath, creating parent folders and the file when missing, and
    /// loads its entries. An already open file is committed and closed first, and its
    /// entries are dropped. Changes made while the store was in memory only are kept and
    /// applied over the file's entries at the next commit. Returns true when the store is
    /// backed by the file (possibly a fresh one after a damaged file was moved aside);
    /// false when it runs in memory only (the reason is logged).
    bool Open(const std::filesystem::path& aPath);
    /// Commits pending changes, closes the file and leaves the store empty, in memory.
    void Close();
    /// True while a file backs the store.
    [[nodiscard]] bool IsOpen() const noexcept;
    /// The file backing the store; empty while in memory.
    [[nodiscard]] const std::filesystem::path& Path() const noexcept { return _path; }

    [[nodiscard]] int32_t GetInt(std::string_view aKey, int32_t aDefault = 0) const;
    [[nodiscard]] float GetFloat(std::string_view aKey, float aDefault = 0.0f) const;
    [[nodiscard]] std::string GetString(std::string_view aKey, std::string_view aDefault = {}) const;
    /// The stored string without a copy; null when aKey holds no string. Valid until aKey changes.
    [[nodiscard]] const std::string* FindString(std::string_view aKey) const;
    void SetInt(std::string_view aKey, int32_t aValue);
    void SetFloat(std::string_view aKey, float aValue);
    void SetString(std::string_view aKey, std::string_view aValue);
    /// True when aKey holds a value of any kind.
    [[nodiscard]] bool HasKey(std::string_view aKey) const;
    void DeleteKey(std::string_view aKey);
    void DeleteAll();

    /// Suffix of the key under which a value that cannot be used is kept (see KeepAside).
    static constexpr std::string_view kUnreadableSuffix = ".unreadable";
    /// Keeps aText under the first free one of aKey + ".unreadable", ".unreadable.2",
    /// ".unreadable.3"... (never replacing an earlier kept value) and returns that key.
    /// A row of the file whose value cannot be loaded (a blob, an integer beyond 32 bits, a
    /// value of another kind than recorded) is kept so at opening, as text (digits, or
    /// x'hex' for a blob), logged with its key, and removed from its key.
    std::string KeepAside(std::string_view aKey, std::string_view aText);
    /// Number of keys holding a value.
    [[nodiscard]] size_t KeyCount() const noexcept;
    /// Writes a whole copy of the committed file to aTarget (which must not exist). False
    /// with aError set when in memory or when the copy fails.
    bool CopyFileTo(const std::filesystem::path& aTarget, std::string& aError);

    /// Commits pending changes now.
    void Save() { CommitIfChanged(); }
    /// Writes all changes made since the last commit in one transaction; does nothing (and
    /// touches no file) when nothing changed. Returns false when a commit failed: the
    /// changes stay pending and the next call tries again. In memory the changes stay
    /// pending for a later `Open`.
    bool CommitIfChanged();
    /// True from a failed commit until one succeeds (the disk is full, say): the changes
    /// wait in memory and the player should be told that the game is not being saved.
    [[nodiscard]] bool HasCommitFailure() const noexcept { return _hasReportedCommitFailure; }
    /// True when changes wait for a commit.
    [[nodiscard]] bool HasPendingChanges() const noexcept { return _isClearPending || !_pending.empty(); }

private:
    enum class Kind : uint8_t { Deleted, Int, Float, String };
    struct Entry {
        Kind kind = Kind::Deleted;
        bool isPending = false;
        int32_t intValue = 0;
        float floatValue = 0.0f;
        std::string stringValue;
    };
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view aKey) const noexcept { return std::hash<std::string_view>{}(aKey); }
    };
    using EntryMap = std::unordered_map<std::string, Entry, KeyHash, std::equal_to<>>;
    struct Database;

    [[nodiscard]] const Entry* Find(std::string_view aKey) const;
    Entry& Touch(std::string_view aKey);
    bool WritePending();
    void ForgetCommitted();
    void LoadRows();

    EntryMap _entries;
    /// Entries changed since the last commit, each once. Map nodes never move, so the
    /// pointers stay valid until the entry is erased (only after a commit or `DeleteAll`).
    std::vector<EntryMap::value_type*> _pending;
    bool _isClearPending = false;
    bool _hasReportedCommitFailure = false;
    std::filesystem::path _path;
    std::unique_ptr<Database> _database;
};

} // namespace Engine
