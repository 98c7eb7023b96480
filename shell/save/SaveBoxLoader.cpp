#include "shell/save/SaveBoxLoader.h"

#include "framework/prefs/KilnPlayerPrefs.h"
#include "platform/audio/AudioService.h"
#include "platform/audio/Sound.h"
#include "platform/core/World.h"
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
    Engine::Vibration::SetEnabled(aSaveBox.enableVibro);
    if (!Engine::World::HasCurrent())
        return;
    // A world without sound (tests, headless tools) gets a silent audio service only to
    // keep it muted; unmuting never makes one.
    if (auto* audio = Engine::World::Current().FindService<Engine::AudioService>())
        audio->SetMuted(!aSaveBox.enableSounds);
    else if (!aSaveBox.enableSounds)
        Engine::Sound::SetMuted(true);
}

} // namespace Brindle
