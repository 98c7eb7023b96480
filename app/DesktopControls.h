#pragma once

namespace Engine {
class World;
} // namespace Engine

/// What the window's bound keys and gamepad buttons ask for besides walking, acted on at
/// the start of every frame (after the input is gathered):
/// - pause: the game's time stops (time scale 0) and the window's title says so; again
///   resumes at the time scale it had. A pause panel may take this over later.
/// - mute: the sound effects off and on.
/// - drop: what the drop button does, while the game shows it (and not while paused).
/// Fullscreen is the window's own.
class DesktopControls {
public:
    explicit DesktopControls(Engine::World& aWorld);
    ~DesktopControls();
    DesktopControls(const DesktopControls&) = delete;
    DesktopControls& operator=(const DesktopControls&) = delete;

    [[nodiscard]] bool IsPaused() const noexcept { return _isPaused; }

private:
    void OnFrame();
    void TogglePause();
    void Drop();

    Engine::World& _world;
    int _hookId = 0;
    bool _isPaused = false;
    float _timeScaleBeforePause = 1.0f;
};
