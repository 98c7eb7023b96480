/*
 * Picks the level that follows and leaves the change itself to the LevelManager, whose loaded
 * callback lifts the curtain and shows the lobby.
 */
#include "shell/screens/LevelAdvance.h"

#include "framework/core/KilnEngine.h"
#include "shell/core/Menu.h"
#include "shell/levels/LevelManager.h"
#include "shell/save/SaveBox.h"
#include "shell/save/SaveBoxLoader.h"
#include "shell/screens/lobby/LobbyController.h"
#include "shell/screens/transition/TransitionController.h"

namespace Brindle {

void LevelAdvance::HideCurtainAndShowLobby()
{
    auto* menu = Kiln::Core::KilnEngine::Get<Menu>();
    if (menu == nullptr)
        return;
    if (auto* transition = menu->GetController<TransitionController>())
        transition->Hide();
    if (auto* lobby = menu->GetController<LobbyController>())
        lobby->Show();
}

void LevelAdvance::Perform(LevelManager& aLevelManager, SaveBox& aSaveBox)
{
    aLevelManager.OnLoaded([] { HideCurtainAndShowLobby(); });
    const int total = aLevelManager.TotalLevels();
    if (aSaveBox.levelIndex <= total - 1) {
        aLevelManager.UnloadCurrentAndLoad(aSaveBox.levelIndex);
        return;
    }
    // With 5 levels, a levelIndex of 4 still loads in order, while 5 is stored as 4 and a random
    // level loads. An empty preset stores 0.
    aSaveBox.levelIndex = total > 0 ? total - 1 : 0;
    SaveBoxLoader::Write(aSaveBox);
    aLevelManager.UnloadCurrentAndLoadRandom();
}

} // namespace Brindle
