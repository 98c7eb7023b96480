#pragma once

#include <cstdint>

namespace Kiln::Extensions {

/// An 8-bit RGBA colour.
struct Color32 {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 0;

    bool operator==(const Color32&) const = default;
};

} // namespace Kiln::Extensions
