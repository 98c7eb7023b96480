#pragma once

#include "platform/audio/SoundId.h"

#include <string_view>

namespace Engine {

/// The sound switch for game code: plays through the current world's AudioService
/// (made on first use) and does nothing when no world exists.
class Sound {
public:
    static void Play(SoundId aSound);
    /// By name: "pickup", "place", "sale", "money", "deposit", "unlock".
    static void Play(std::string_view aName);
    static void SetMuted(bool aIsMuted);
    /// False when no world exists.
    [[nodiscard]] static bool IsMuted();
};

} // namespace Engine
