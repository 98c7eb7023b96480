#pragma once

#include <cstdint>

namespace Brindle {

/// A session number for the adapters: uniformly random from 1000 to 9998 on every call.
/// Drawn from a generator of its own, so the game's seeded random sequence is untouched.
[[nodiscard]] int64_t RandomSessionId();

} // namespace Brindle
