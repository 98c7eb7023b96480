/*
 * Runs a per-frame hook that turns the mute and drop actions into calls on the audio service and
 * the in-game screen. The constructor adds the hook and the destructor removes it, so the world
 * must outlive this object.
 */
#include "app/DesktopControls.h"

#include "platform/core/Application.h"

#include "framework/core/KilnEngine.h"
#include "platform/audio/AudioService.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/log/LogConsole.h"
#include "shell/core/Menu.h"
#include "shell/screens/ingame/InGameController.h"
#include "wiring/player/PlayerInteractor.h"

namespace {

PlayerInteractor* FindPlayer(Engine::World& aWorld)
{
    for (const auto& scene : aWorld.Scenes()) {
        if (!scene->isLive())
            continue;
        for (int i = 0; i < scene->rootCount(); ++i)
            if (auto* found = scene->GetRoot(i).GetComponentInChildren<PlayerInteractor>())
                return found;
    }
    return nullptr;
}

} // namespace

DesktopControls::DesktopControls(Engine::World& aWorld) : _world(aWorld)
{
    _world.Service<Engine::Input>(); // gathers first in the input phase
    // The lambda holds this, so the hook must be gone before the object is.
    _hookId = _world.AddHook(Engine::FramePhase::Input, [this] { OnFrame(); });
}

DesktopControls::~DesktopControls() { _world.RemoveHook(_hookId); }

void DesktopControls::OnFrame()
{
    const Engine::Input& input = _world.Service<Engine::Input>();
    if (input.GetActionDown(Engine::InputAction::Mute)) {
        auto& audio = _world.Service<Engine::AudioService>();
        audio.SetMuted(!audio.isMuted());
        Engine::LogConsole::Log(audio.isMuted() ? "Sound off (M turns it on)" : "Sound on");
    }
    // A time scale of zero counts as paused: a drop pressed then is ignored, not kept for later.
    if (input.GetActionDown(Engine::InputAction::Drop) && Engine::Time::timeScale() > 0.0f)
        Drop();
}

void DesktopControls::Drop()
{
    const PlayerInteractor* player = FindPlayer(_world);
    // The button's visibility decides whether a drop is allowed, so the key offers nothing the
    // screen doesn't.
    if (player == nullptr || !player->IsDropButtonShown())
        return;
    if (auto* inGame = Brindle::Menu::Find<Brindle::InGameController>())
        inGame->DropHandler();
}
