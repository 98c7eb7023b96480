#pragma once

namespace Engine {
class World;
} // namespace Engine

/// What the window's bound keys and gamepad buttons ask for besides walking, acted on at
/// the start of every frame (after the input is gathered):
/// - mute: the sound effects off and on.
/// - drop: what the drop button does, while the game shows it (and not while paused).
/// Fullscreen and pause are the window's own (a pause is a request the pause panel takes).
class DesktopControls {
public:
    explicit DesktopControls(Engine::World& aWorld);
    ~DesktopControls();
    DesktopControls(const DesktopControls&) = delete;
    DesktopControls& operator=(const DesktopControls&) = delete;

private:
    void OnFrame();
    void Drop();

    Engine::World& _world;
    int _hookId = 0;
};
