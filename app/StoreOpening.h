#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

/// Attaches the process's main store to the saved game a run plays on, and never lets a
/// run go on silently in memory:
/// - a temporary run (headless, screenshots, the developer booster without --store) plays
///   on a fresh store in a folder of its own under $TMPDIR, deleted when this object goes;
/// - a saved game that cannot be opened for writing (another copy of the game holds it, a
///   read-only file or folder, no location at all) ends the run with a line naming the
///   file, unless the player, asked in a message box, chooses a separate saved game beside
///   it (`store-2.sqlite`, `store-3.sqlite`, ...), whose path is then shown.
class StoreOpening {
public:
    /// The exit code of a run whose saved game could not be opened for writing.
    static constexpr int kUnavailableExitCode = 3;
    /// The separate saved games tried beside the first: numbers 2 to this.
    static constexpr int kLastSeparateNumber = 9;

    struct Plan {
        std::filesystem::path store; ///< the saved game asked for (may be empty: no location)
        bool isTemporary = false;    ///< play on a fresh temporary store instead
        bool canAsk = false;         ///< a message box may offer a separate saved game
        /// Asks the player (given the question); true for a separate saved game. Empty: the
        /// system's message box.
        std::function<bool(const std::string& aQuestion)> choosesSeparate;
    };

    /// The plan for a run: aStore unless the run is temporary, which it is when no saved game
    /// was chosen (neither aHasStoreFlag nor HARVESTLINE_STORE) and the run is not in a window
    /// or lets the developer booster act. A window may ask.
    [[nodiscard]] static Plan PlanFor(std::filesystem::path aStore, bool aHasStoreFlag, bool aIsWindowed, bool aIsBooster);

    StoreOpening() = default;
    /// Closes and deletes a temporary store.
    ~StoreOpening();
    StoreOpening(const StoreOpening&) = delete;
    StoreOpening& operator=(const StoreOpening&) = delete;

    /// True when a file backs the main store; false when the run must end (the reason is on
    /// stderr; the store named in aPlan is left untouched).
    bool Open(const Plan& aPlan);
    /// The file the run plays on.
    [[nodiscard]] const std::filesystem::path& Path() const noexcept { return _path; }
    [[nodiscard]] bool IsTemporary() const noexcept { return !_temporaryFolder.empty(); }

    /// `<folder>/<stem>-<number><extension>`: store.sqlite → store-2.sqlite.
    [[nodiscard]] static std::filesystem::path SeparatePath(const std::filesystem::path& aStore, int aNumber);
    /// Why aStore could not be written, checked before it is opened; nothing when it can be
    /// (an existing writable file, or a missing one in a folder that can be written or made).
    [[nodiscard]] static std::optional<std::string> WriteProblem(const std::filesystem::path& aStore);

private:
    /// Opens aPath as the main store; false with aReason when it cannot be written.
    static bool TryOpen(const std::filesystem::path& aPath, std::string& aReason);
    bool OpenTemporary();
    bool OpenSeparate(const std::filesystem::path& aStore);

    std::filesystem::path _path;
    std::filesystem::path _temporaryFolder;
};
