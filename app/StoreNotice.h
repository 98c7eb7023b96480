#pragma once

namespace Engine {
class World;
} // namespace Engine

/// A small notice at the bottom of the window while the saved game cannot be written (a
/// full disk, an I/O error): the changes wait in memory and are written as soon as a commit
/// succeeds again, when the notice goes. Shown for good when the store file could not be
/// opened at all (the game then runs in memory only).
class StoreNotice {
public:
    /// The text shown while commits fail.
    static constexpr const char* kText = "Your progress cannot be saved right now (is the disk full?). It is kept and saved as soon as possible.";
    /// The text shown when the file could not be opened.
    static constexpr const char* kNoFileText = "Your progress is not being saved: the saved game's file cannot be used (the console says why).";

    /// Checks the main store at the end of every frame of aWorld from now on; aHasStoreFile:
    /// the game was meant to save to a file (a store in memory is then a failure too).
    static void Watch(Engine::World& aWorld, bool aHasStoreFile);
};
