#pragma once

#include "platform/render/Renderer.h"

namespace Engine {

/// The backend of tests, simulations and runs without a display: it draws nothing and
/// touches no scene object, only counting the frames it was asked for.
class HeadlessRenderer final : public Renderer {
public:
    void Render() override { ++_frames; }
    [[nodiscard]] int64_t framesRendered() const noexcept override { return _frames; }
    [[nodiscard]] bool drawsPixels() const noexcept override { return false; }

private:
    int64_t _frames = 0;
};

} // namespace Engine
