#include "platform/audio/Sound.h"

#include "platform/audio/AudioService.h"
#include "platform/core/World.h"

namespace Engine {

// Playing never creates the service: a world that did not install audio (tests, headless
// tools) stays silent, and a frame that plays a sound allocates nothing.
void Sound::Play(SoundId aSound)
{
    if (!World::HasCurrent())
        return;
    if (AudioService* audio = World::Current().FindService<AudioService>())
        audio->Play(aSound);
}

void Sound::Play(std::string_view aName)
{
    if (!World::HasCurrent())
        return;
    if (AudioService* audio = World::Current().FindService<AudioService>())
        audio->Play(aName);
}

void Sound::SetMuted(bool aIsMuted)
{
    if (World::HasCurrent())
        World::Current().Service<AudioService>().SetMuted(aIsMuted);
}

bool Sound::IsMuted() { return World::HasCurrent() && World::Current().Service<AudioService>().isMuted(); }

} // namespace Engine
