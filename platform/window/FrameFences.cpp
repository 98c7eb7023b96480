/*
 * Limits how far the CPU runs ahead of the GPU with a short queue of GL fences. AfterPresent drops
 * finished ones, waits for the oldest if the queue is still full, then adds a fence for the new
 * frame.
 */
#include "platform/window/FrameFences.h"

#include "platform/log/LogConsole.h"

#include <epoxy/gl.h>

namespace Engine {

FrameFences::~FrameFences()
{
    while (_count > 0)
        ForgetOldest();
}

void FrameFences::ForgetOldest()
{
    glDeleteSync(static_cast<GLsync>(_fences[0]));
    for (int i = 1; i < _count; ++i)
        _fences[static_cast<size_t>(i - 1)] = _fences[static_cast<size_t>(i)];
    --_count;
    _fences[static_cast<size_t>(_count)] = nullptr;
}

void FrameFences::AfterPresent()
{
    // Frames the GPU finished meanwhile need no wait.
    while (_count > 0 && glClientWaitSync(static_cast<GLsync>(_fences[0]), 0, 0) != GL_TIMEOUT_EXPIRED)
        ForgetOldest();
    if (_count == MaxFramesInFlight) {
        ++_waits;
        // The flush makes sure the fence itself reaches the GPU; without it the wait could run to
        // its timeout.
        const GLenum result = glClientWaitSync(static_cast<GLsync>(_fences[0]), GL_SYNC_FLUSH_COMMANDS_BIT, WaitTimeoutNanoseconds);
        if (result == GL_TIMEOUT_EXPIRED || result == GL_WAIT_FAILED)
            LogConsole::LogWarning("frame pacing: a frame did not finish in time; going on without it");
        // Dropped even after a failed wait, which frees the slot the new fence needs.
        ForgetOldest();
    }
    GLsync fence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    if (fence == nullptr)
        return;
    _fences[static_cast<size_t>(_count++)] = fence;
}

} // namespace Engine
