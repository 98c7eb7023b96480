#include "platform/audio/Sound.h"

#include "platform/audio/AudioService.h"
#include "platform/core/World.h"

namespace Engine {

void Sound::Play(SoundId aSound)
{
    if (World::HasCurrent())
        World::Current().Service<AudioService>().Play(aSound);
}

void Sound::Play(std::string_view aName)
{
    if (World::HasCurrent())
        World::Current().Service<AudioService>().Play(aName);
}

void Sound::SetMuted(bool aIsMuted)
{
    if (World::HasCurrent())
        World::Current().Service<AudioService>().SetMuted(aIsMuted);
}

bool Sound::IsMuted() { return World::HasCurrent() && World::Current().Service<AudioService>().isMuted(); }

} // namespace Engine
