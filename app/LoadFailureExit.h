#pragma once

#include <string>
#include <string_view>

namespace Engine {
class World;
} // namespace Engine

/// Ends the game when something it needs failed to load (a level, a template, a cost table,
/// a view): playing on would show an empty or half-built stage. At the end of the first
/// frame with a failed load it writes the failures to the console, shows them in a message
/// box (when boxes are enabled and a display is present) and asks the program to quit with kExitCode.
class LoadFailureExit {
public:
    /// Exit code of a game ended by a failed load.
    static constexpr int kExitCode = 3;

    /// Watches aWorld's failed loads from now on; aProgram names the program in the lines.
    static void Watch(Engine::World& aWorld, std::string_view aProgram);
    /// Reports the failures of aWorld now (console and message box) and asks to quit;
    /// aWhat says what could not be loaded when no failure was recorded.
    static void End(Engine::World& aWorld, std::string_view aProgram, std::string_view aWhat);
    /// Closes the store without the save on exit (what a half-loaded stage holds is not
    /// saved over the last autosave; changes already made are committed) and returns kExitCode.
    static int CloseStore();
    /// True once a failed load ended the game.
    [[nodiscard]] static bool HasEnded() noexcept;
    /// The lines reported for aWorld's failures (the first few, and how many more).
    [[nodiscard]] static std::string Describe(const Engine::World& aWorld);
};
