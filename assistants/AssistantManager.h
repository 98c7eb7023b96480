#pragma once

#include "contracts/SaveRecords.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/scene/TypeRegistry.h"

#include <vector>

class Assistant;

/// Changes the walking speed of the assistants per sector. Before its first frame it files
/// every assistant of the scene, inactive ones included, by item type: bakery goods (types
/// 0 to 2) in sector one, ice cream (3 to 5) in sector two, juices (6 to 8) in sector three;
/// the others are in no sector. The speed operations are bound to editor controls (the
/// unlock events of the speed upgrades' areas).
///
/// The three multipliers are the manager's saved state, a record of their own under
/// "assistantSpeeds" (the areas that bought them are saved as bought, and their unlock
/// events do not run again): read and applied at Start, stored whenever one changes.
class AssistantManager : public Engine::Behaviour {
public:
    using AssistantList = std::vector<Engine::Handle<Assistant>>;

    /// Store key of the saved multipliers.
    static constexpr const char* kSaveKey = "assistantSpeeds";
    /// Largest multiplier a saved record may hold; a larger one is kept aside as damaged.
    static constexpr float kMaxMultiplier = 100.0f;

    /// Sets the speed multiplier of every assistant of the sector to aValue, applies it and
    /// saves it.
    void SetSectorOneAssistantSpeed(float aValue);
    void SetSectorTwoAssistantSpeed(float aValue);
    void SetSectorThreeAssistantSpeed(float aValue);
    /// Appends aAssistant to aAssistants unless the list holds it already.
    void AddItemToList(AssistantList& aAssistants, Assistant& aAssistant);

    [[nodiscard]] const AssistantList& SectorOneAssistants() const noexcept { return _sectorOneAssistants; }
    [[nodiscard]] const AssistantList& SectorTwoAssistants() const noexcept { return _sectorTwoAssistants; }
    [[nodiscard]] const AssistantList& SectorThreeAssistants() const noexcept { return _sectorThreeAssistants; }
    /// The multipliers set so far (saved ones after Start).
    [[nodiscard]] const AssistantSpeedData& Speeds() const noexcept { return _speeds; }

    void Start() override;

    static void Describe(Engine::TypeBuilder<AssistantManager>& aType)
    {
        aType.Method("SetSectorOneAssistantSpeed", &AssistantManager::SetSectorOneAssistantSpeed)
            .Method("SetSectorTwoAssistantSpeed", &AssistantManager::SetSectorTwoAssistantSpeed)
            .Method("SetSectorThreeAssistantSpeed", &AssistantManager::SetSectorThreeAssistantSpeed);
    }

private:
    static void SetSpeed(const AssistantList& aAssistants, float aValue);
    /// Sets one sector's multiplier, applies it and stores the record when it changed.
    void SetSector(float AssistantSpeedData::*aSector, const AssistantList& aAssistants, float aValue);
    [[nodiscard]] AssistantList* SectorOf(const Assistant& aAssistant);

    AssistantList _sectorOneAssistants;
    AssistantList _sectorTwoAssistants;
    AssistantList _sectorThreeAssistants;
    AssistantSpeedData _speeds;
    Engine::RecordExtras _extras;
};
