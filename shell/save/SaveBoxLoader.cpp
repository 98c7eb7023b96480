#include "shell/save/SaveBoxLoader.h"

#include "framework/prefs/KilnPlayerPrefs.h"
#include "platform/audio/Sound.h"
#include "platform/input/Vibration.h"
#include "platform/store/PlayerPrefs.h"

namespace Brindle {

SaveBox SaveBoxLoader::Load()
{
    SaveBox saveBox;
    Load(saveBox);
    return saveBox;
}

SaveBox& SaveBoxLoader::Load(SaveBox& aSaveBox)
{
    Kiln::Prefs::KilnPlayerPrefs::Deserialize(aSaveBox);
    return aSaveBox;
}

void SaveBoxLoader::Write(const SaveBox& aSaveBox)
{
    Kiln::Prefs::KilnPlayerPrefs::Serialize(aSaveBox);
    Engine::PlayerPrefs::Save();
    Apply(aSaveBox);
}

void SaveBoxLoader::Apply(const SaveBox& aSaveBox)
{
    Engine::Sound::SetMuted(!aSaveBox.enableSounds);
    Engine::Vibration::SetEnabled(aSaveBox.enableVibro);
}

} // namespace Brindle
