/*
 * Maps sound ids to names and back through one table, whose order must follow the SoundId
 * enumerators because an id's value is its index.
 */
#include "platform/audio/SoundId.h"

#include <array>

namespace Engine {
namespace {

constexpr std::array<std::string_view, kSoundCount> kNames = {"pickup", "place", "sale", "money", "deposit", "unlock"};

} // namespace

std::string_view SoundName(SoundId aSound) noexcept
{
    const auto index = static_cast<size_t>(aSound);
    return index < kNames.size() ? kNames[index] : std::string_view();
}

std::optional<SoundId> FindSound(std::string_view aName) noexcept
{
    for (size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == aName)
            return static_cast<SoundId>(i);
    return std::nullopt;
}

} // namespace Engine
