#pragma once

#include "devtools/GameCommands.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

/// The game's executable side of the developer console: what happens between two runs of
/// the game when the console asks for a restart.
class ConsoleOverlay;

namespace DeveloperSession {

/// Puts the developer console with the game's commands on an object of the running world
/// (outside the levels, so it outlives them). A restart asked there is written to aRestart
/// and ends the window loop (Application::Quit); the caller then calls Restart.
ConsoleOverlay& Install(DeveloperActions::Restart& aRestart);

/// Carries out aRestart once the window loop has ended: closes the store for it
/// (CloseForRestart) and runs this program again with RestartArguments in this process.
/// Returns only on failure, with the exit code (the reason on stderr).
[[nodiscard]] int Restart(DeveloperActions::Restart aRestart, const std::filesystem::path& aStore, int aArgc,
                          const char* const* aArgv);

/// Ends the store's use for a restart: a reload drops the play since the last save; a new
/// game saves it first (as a clean exit does) and then keeps the saved game aside as
/// --reset does (*aKeptAs names the copy; nothing when there was no saved game). False with
/// aError when the copy could not be made: the store then stays where it was.
[[nodiscard]] bool CloseForRestart(DeveloperActions::Restart aRestart, const std::filesystem::path& aStore,
                                   std::optional<std::filesystem::path>& aKeptAs, std::string& aError);

/// The arguments of the restarted process: this one's, less --reset (a restart never
/// resets again on its own).
[[nodiscard]] std::vector<std::string> RestartArguments(int aArgc, const char* const* aArgv);

} // namespace DeveloperSession
