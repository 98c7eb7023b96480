#pragma once

#include "platform/window/Window.h"

#include <filesystem>

namespace Engine {

class World;

/// Runs aWorld in a window until `Application::Quit` (or the window is closed): events,
/// one `World::Step` of the measured frame time (at most 0.1 s, so a stall does not
/// fast-forward the game), present, then rest to the frame rate `FramePacer` gives.
/// While it runs the window's input feeds `Input` and the GL backend draws through the
/// `RenderService`; both are put back (no source, headless backend) before it returns.
/// Returns `Application::quitExitCode()`, or 1 with an error line when no window or GL
/// backend could be made (callers may fall back to a headless run).
int RunWindowed(World& aWorld, const WindowOptions& aOptions = {});

/// Draws aFrames frames of 1/60 s each (at least 1) in a hidden window through SDL's
/// offscreen video driver, so no display is needed, and writes the last frame to aPath
/// as PNG. Returns 0, or 1 with an error line on failure. The window's placement is
/// neither read nor written.
int RunOffscreenFrames(World& aWorld, int aFrames, const std::filesystem::path& aPath, WindowOptions aOptions = {});

/// Gives every enabled UI root the active height for aUiScale (1792 / scale); scales of
/// 0 or below count as 1.
void ApplyUiScale(World& aWorld, float aUiScale);

} // namespace Engine
