#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace Engine {

/// The project's table of 32 layer names. Layers 0, 1, 2, 4 and 5 have their usual
/// built-in names ("Default", "TransparentFX", "Ignore Raycast", "Water", "UI"); the rest
/// are set from data.
class Layers {
public:
    static constexpr int Count = 32;

    /// The layer of a name, or -1 when no layer has it.
    [[nodiscard]] static int NameToLayer(std::string_view aName) noexcept;
    /// The name of a layer; empty for unnamed or out-of-range layers.
    [[nodiscard]] static std::string_view LayerToName(int aLayer) noexcept;
    /// Names a layer; a layer outside 0..31 is logged and ignored.
    static void SetLayerName(int aLayer, std::string aName);
    /// Mask with the bits of the named layers (unknown names are ignored).
    [[nodiscard]] static uint32_t GetMask(std::initializer_list<std::string_view> aNames) noexcept;
    /// Back to the built-in names (tests).
    static void Reset();

private:
    static std::array<std::string, Count>& Names();
};

} // namespace Engine
