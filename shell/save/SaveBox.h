#pragma once

#include "framework/prefs/PrefsFieldList.h"

#include <cstdint>

namespace Brindle {

/// The shell's own record of player settings and progress, one key of the key-value store
/// per field (the field's own name). Separate from the saved stage and from the money.
/// Defaults are those of a new installation.
struct SaveBox {
    bool enableSounds = true;     ///< "enableSounds": the game's sounds play
    bool enableVibro = true;      ///< "enableVibro": the game may vibrate (a gamepad's rumble)
    int32_t levelIndex = 0;       ///< "levelIndex": the next level's index in the level preset
    int32_t displayLevelIndex = 1; ///< "displayLevelIndex": the level number the player sees
    int32_t coins = 0;            ///< "coins": the shell's coin balance
    int32_t leadboardPlace = 24;  ///< "leadboardPlace": the player's row on the leaderboard

    static void PlayerPrefsFields(Kiln::Prefs::PrefsFieldList<SaveBox>& aFields)
    {
        using Kiln::Prefs::PlayerPrefsAttribute;
        aFields.Field(PlayerPrefsAttribute("enableSounds"), &SaveBox::enableSounds)
            .Field(PlayerPrefsAttribute("enableVibro"), &SaveBox::enableVibro)
            .Field(PlayerPrefsAttribute("levelIndex"), &SaveBox::levelIndex)
            .Field(PlayerPrefsAttribute("displayLevelIndex"), &SaveBox::displayLevelIndex)
            .Field(PlayerPrefsAttribute("coins"), &SaveBox::coins)
            .Field(PlayerPrefsAttribute("leadboardPlace"), &SaveBox::leadboardPlace);
    }
};

} // namespace Brindle
