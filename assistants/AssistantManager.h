#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/scene/TypeRegistry.h"

#include <vector>

class Assistant;

/// Changes the walking speed of the assistants per sector. Before its first frame it files
/// every assistant of the scene, inactive ones included, by item type: bakery goods (types
/// 0 to 2) in sector one, ice cream (3 to 5) in sector two, juices (6 to 8) in sector three;
/// the others are in no sector. The speed operations are bound to editor controls.
class AssistantManager : public Engine::Behaviour {
public:
    using AssistantList = std::vector<Engine::Handle<Assistant>>;

    /// Sets the speed multiplier of every assistant of the sector to aValue and applies it.
    void SetSectorOneAssistantSpeed(float aValue);
    void SetSectorTwoAssistantSpeed(float aValue);
    void SetSectorThreeAssistantSpeed(float aValue);
    /// Appends aAssistant to aAssistants unless the list holds it already.
    void AddItemToList(AssistantList& aAssistants, Assistant& aAssistant);

    [[nodiscard]] const AssistantList& SectorOneAssistants() const noexcept { return _sectorOneAssistants; }
    [[nodiscard]] const AssistantList& SectorTwoAssistants() const noexcept { return _sectorTwoAssistants; }
    [[nodiscard]] const AssistantList& SectorThreeAssistants() const noexcept { return _sectorThreeAssistants; }

    void Start() override;

    static void Describe(Engine::TypeBuilder<AssistantManager>& aType)
    {
        aType.Method("SetSectorOneAssistantSpeed", &AssistantManager::SetSectorOneAssistantSpeed)
            .Method("SetSectorTwoAssistantSpeed", &AssistantManager::SetSectorTwoAssistantSpeed)
            .Method("SetSectorThreeAssistantSpeed", &AssistantManager::SetSectorThreeAssistantSpeed);
    }

private:
    static void SetSpeed(const AssistantList& aAssistants, float aValue);
    [[nodiscard]] AssistantList* SectorOf(const Assistant& aAssistant);

    AssistantList _sectorOneAssistants;
    AssistantList _sectorTwoAssistants;
    AssistantList _sectorThreeAssistants;
};
