#pragma once

namespace Brindle {

class LevelManager;
struct SaveBox;

/// The change of level after a won or skipped level, run once the curtain covers the
/// screen: the next preset level loads (after the last one, a random level while
/// `levelIndex` stays at the last), then the curtain lifts and the lobby shows.
class LevelAdvance {
public:
    LevelAdvance() = delete;

    /// aSaveBox has its new `levelIndex`; it is written again when clamped.
    static void Perform(LevelManager& aLevelManager, SaveBox& aSaveBox);
    /// The curtain lifts and the lobby shows (the loaded callback of every level change).
    static void HideCurtainAndShowLobby();
};

} // namespace Brindle
