#pragma once

#include <array>
#include <cstdint>

namespace Engine {

/// Paces presenting to the GPU: a fence after every presented frame, and a wait for the
/// fence of the frame before the last `MaxFramesInFlight` ones before the next is marked,
/// so the driver never queues more than that many frames, with or without vsync (a driver
/// that queues frames without waiting would otherwise grow its memory with every frame).
///
/// Needs the GL context of the window it paces to be current for every call and when it
/// goes (it deletes its fences). Main thread only.
class FrameFences {
public:
    static constexpr int MaxFramesInFlight = 2;
    /// The longest wait for one frame before pacing gives up on it (a lost device, say).
    static constexpr uint64_t WaitTimeoutNanoseconds = 2'000'000'000;

    FrameFences() = default;
    ~FrameFences();
    FrameFences(const FrameFences&) = delete;
    FrameFences& operator=(const FrameFences&) = delete;

    /// Called right after a present: waits while MaxFramesInFlight frames are still
    /// unfinished, then marks the frame just presented.
    void AfterPresent();
    /// Frames presented and not known to be finished (at most MaxFramesInFlight).
    [[nodiscard]] int FramesInFlight() const noexcept { return _count; }
    /// Presents that had to wait for an earlier frame to finish.
    [[nodiscard]] int64_t Waits() const noexcept { return _waits; }

private:
    void ForgetOldest();

    std::array<void*, MaxFramesInFlight> _fences{}; ///< GLsync, oldest first
    int _count = 0;
    int64_t _waits = 0;
};

} // namespace Engine
