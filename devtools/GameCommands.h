#pragma once

#include "devtools/DeveloperConsole.h"

#include <functional>

/// What the console asks of the program hosting the game, for what cannot happen inside a
/// frame: a reload or a new game ends this run of the game, and the host starts the next.
struct DeveloperActions {
    enum class Restart { None, Reload, NewGame };
    /// Ends the running game so the host restarts it as asked (see DeveloperSession).
    std::function<void(Restart)> restart;
    /// Shows or hides the frame-time overlay; reports whether it is shown.
    std::function<void(bool)> showStats;
    std::function<bool()> isStatsShown;
};

/// The game's console commands, acting on the running game (the stage, its money, the
/// store): help, money, unlock, areas, goto, timescale, save, reload, newgame, stats.
/// Every command checks its arguments and answers with one clear line or more. Commands
/// change the game only through the same calls play makes, so the autosave writes their
/// effects as it writes play's; nothing writes the store directly.
namespace GameCommands {

/// Most money the console sets: well inside the cash's range, so paying and adding never overflow.
inline constexpr int kMaxMoney = 1'000'000'000;
/// Time scales the console accepts.
inline constexpr float kMaxTimeScale = 100.0f;

void AddTo(DeveloperConsole& aConsole, DeveloperActions aActions);

} // namespace GameCommands
