/*
 * Turns parameterless calls, which scene events can bind, into StatsWrapper events carrying the
 * component's current identifiers as text.
 */
#include "monetization/analytics/StatsTracker.h"

#include "monetization/analytics/StatsWrapper.h"

#include <string>

namespace Brindle {

void StatsTracker::Describe(Engine::TypeBuilder<StatsTracker>& aType)
{
    // The strings are registered separately from the C++ names, so changing one has to be matched
    // wherever scene data uses it.
    aType.Field("sectorID", &StatsTracker::sectorID)
        .Field("lineID", &StatsTracker::lineID)
        .Field("mechanismID", &StatsTracker::mechanismID)
        .Method("TrackUnlockLine", &StatsTracker::TrackUnlockLine)
        .Method("TrackUnlockMechanism", &StatsTracker::TrackUnlockMechanism)
        .Method("TrackUnlockSector", &StatsTracker::TrackUnlockSector)
        .Method("TrackHirePorter", &StatsTracker::TrackHirePorter)
        .Method("TrackUpgradePorter", &StatsTracker::TrackUpgradePorter)
        .Method("TrackHireLoader", &StatsTracker::TrackHireLoader)
        .Method("TrackUpgradeLoader", &StatsTracker::TrackUpgradeLoader);
}

void StatsTracker::TrackUnlockLine()
{
    StatsWrapper::Track(TrackId::UnlockLine, {{"line", std::to_string(lineID)}, {"sector", std::to_string(sectorID)}});
}

void StatsTracker::TrackUnlockMechanism()
{
    StatsWrapper::Track(TrackId::UnlockMechanism, {{"mechanism", std::to_string(mechanismID)},
                                                   {"line", std::to_string(lineID)},
                                                   {"sector", std::to_string(sectorID)}});
}

// An integer argument selects the Track overload taking long long, which converts it: sectorID 4
// is sent as "4". The identifier is read at call time, so it has to be set before the bound event
// fires.
void StatsTracker::TrackUnlockSector() { StatsWrapper::Track(TrackId::UnlockSector, "sector", sectorID); }
void StatsTracker::TrackHirePorter() { StatsWrapper::Track(TrackId::HirePorter, "sector", sectorID); }
void StatsTracker::TrackUpgradePorter() { StatsWrapper::Track(TrackId::UpgradePorter, "sector", sectorID); }
void StatsTracker::TrackHireLoader() { StatsWrapper::Track(TrackId::HireLoader, "sector", sectorID); }
void StatsTracker::TrackUpgradeLoader() { StatsWrapper::Track(TrackId::UpgradeLoader, "sector", sectorID); }

} // namespace Brindle
