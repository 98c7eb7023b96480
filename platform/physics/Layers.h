#pragma once

#include "platform/core/Layers.h"

#include <cstdint>

namespace Engine {

/// A set of layers as bits: bit i stands for layer i (0..31). Names come from Engine::Layers.
using LayerMask = uint32_t;
/// Every layer.
inline constexpr LayerMask AllLayers = 0xFFFFFFFFu;

} // namespace Engine
