/*
 * Keeps the player's position as one text value in PlayerPrefs. Saving formats the transform's
 * position; loading parses the text and moves the player only if the whole text is valid. Both
 * look the player up anew, so no pointer to it is held between calls.
 */
#include "wiring/player/PlayerSpotSaving.h"

#include "contracts/CacheCore.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/log/LogConsole.h"
#include "platform/physics/Rigidbody.h"
#include "platform/store/PlayerPrefs.h"
#include "wiring/player/PlayerMovement.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace {

// Walks the live scenes root by root and returns the first PlayerMovement found, or nullptr; with
// several players the scene and root order decides.
PlayerMovement* FindPlayer()
{
    for (const auto& scene : Engine::World::Current().Scenes()) {
        if (!scene->isLive())
            continue;
        for (int i = 0; i < scene->rootCount(); ++i)
            if (auto* found = scene->GetRoot(i).GetComponentInChildren<PlayerMovement>())
                return found;
    }
    return nullptr;
}

} // namespace

PlayerSpotSaving::PlayerSpotSaving() { AddCached(); }

PlayerSpotSaving::~PlayerSpotSaving() { RemoveCached(); }

void PlayerSpotSaving::AddCached() { CacheCore::AddCached(this); }

void PlayerSpotSaving::RemoveCached() { CacheCore::RemoveCached(this); }

std::string PlayerSpotSaving::Format(Engine::Vector3 aSpot)
{
    char text[96];
    // (1.5, 0, -2.25) becomes "1.500 0.000 -2.250". Coordinates within kMaxDistance take at most
    // 10 characters each, far below the buffer's size.
    std::snprintf(text, sizeof text, "%.3f %.3f %.3f", static_cast<double>(aSpot.x), static_cast<double>(aSpot.y),
                  static_cast<double>(aSpot.z));
    return text;
}

std::optional<Engine::Vector3> PlayerSpotSaving::Parse(std::string_view aText)
{
    float values[3] = {};
    const char* at = aText.data();
    const char* end = aText.data() + aText.size();
    for (float& value : values) {
        // from_chars does not skip leading spaces itself.
        while (at < end && *at == ' ')
            ++at;
        const auto [next, error] = std::from_chars(at, end, value);
        // from_chars also accepts "inf" and "nan", hence the finite check. Exactly 10000 still
        // passes.
        if (error != std::errc() || !std::isfinite(value) || std::abs(value) > kMaxDistance)
            return std::nullopt;
        at = next;
    }
    // Anything after the third number, even a trailing space, rejects the text.
    if (at != end)
        return std::nullopt;
    return Engine::Vector3{values[0], values[1], values[2]};
}

void PlayerSpotSaving::LoadMainData()
{
    if (!Engine::PlayerPrefs::HasKey(kKey))
        return;
    const std::string text = Engine::PlayerPrefs::GetString(kKey);
    const std::optional<Engine::Vector3> spot = Parse(text);
    if (!spot) {
        Engine::LogConsole::LogWarning("Saved game: \"" + std::string(kKey) + "\" holds '" + text +
                                       "', not a spot; the player starts at the spawn point");
        return;
    }
    PlayerMovement* player = FindPlayer();
    if (player == nullptr)
        return;
    player->transform().SetPosition(*spot);
    // Clears the velocity so that motion from before the load does not carry the body off the
    // restored spot.
    if (auto* body = player->GetComponent<Engine::Rigidbody>())
        body->SetVelocity({});
}

void PlayerSpotSaving::SaveMainData()
{
    // Without a player the previously stored spot stays as it was.
    if (const PlayerMovement* player = FindPlayer())
        Engine::PlayerPrefs::SetString(kKey, Format(player->transform().position()));
}
