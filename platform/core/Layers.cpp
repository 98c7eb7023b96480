/*
 * Keeps one changeable table of 32 layer names and turns names into indices and bit masks. Every
 * access goes through Names, which copies the built-in table on first use.
 */
#include "platform/core/Layers.h"

#include "platform/log/LogConsole.h"

namespace Engine {

namespace {

// Entries not given here are empty strings and, like index 3, count as unnamed.
const std::array<std::string, Layers::Count> kBuiltInNames = {"Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI"};

} // namespace

std::array<std::string, Layers::Count>& Layers::Names()
{
    static std::array<std::string, Count> names = kBuiltInNames;
    return names;
}

void Layers::Reset() { Names() = kBuiltInNames; }

int Layers::NameToLayer(std::string_view aName) noexcept
{
    // Otherwise an empty name would match the first unnamed layer.
    if (aName.empty())
        return -1;
    const auto& names = Names();
    // With duplicate names the lowest layer wins.
    for (int i = 0; i < Count; ++i)
        if (names[static_cast<size_t>(i)] == aName)
            return i;
    return -1;
}

std::string_view Layers::LayerToName(int aLayer) noexcept
{
    if (aLayer < 0 || aLayer >= Count)
        return {};
    return Names()[static_cast<size_t>(aLayer)];
}

void Layers::SetLayerName(int aLayer, std::string aName)
{
    if (aLayer < 0 || aLayer >= Count) {
        LogConsole::LogError("layer " + std::to_string(aLayer) + " is out of range 0..31; \"" + aName + "\" not set");
        return;
    }
    Names()[static_cast<size_t>(aLayer)] = std::move(aName);
}

uint32_t Layers::GetMask(std::initializer_list<std::string_view> aNames) noexcept
{
    uint32_t mask = 0;
    // "Default" and "UI" give 1 | 32 = 33.
    for (std::string_view name : aNames)
        if (const int layer = NameToLayer(name); layer >= 0)
            mask |= 1u << static_cast<uint32_t>(layer);
    return mask;
}

} // namespace Engine
