#pragma once

#include "platform/core/Behaviour.h"
#include "platform/scene/TypeRegistry.h"

#include <cstdint>

namespace Brindle {

/// Reports the stage's unlocks and hires with the identifiers set on it. Its operations are
/// bound in the scene's event lists (an area's unlock events).
class StatsTracker : public Engine::Behaviour {
public:
    int32_t sectorID = 0;
    int32_t lineID = 0;
    int32_t mechanismID = 0;

    /// UnlockLine with line, sector.
    void TrackUnlockLine();
    /// UnlockMechanism with mechanism, line, sector.
    void TrackUnlockMechanism();
    /// The rest carry sector only.
    void TrackUnlockSector();
    void TrackHirePorter();
    void TrackUpgradePorter();
    void TrackHireLoader();
    void TrackUpgradeLoader();

    static void Describe(Engine::TypeBuilder<StatsTracker>& aType);
};

} // namespace Brindle
