/*
 * Takes a baseline of the areas and their bought state, then compares against it; Track must come
 * first, since Update looks only at the areas filed there.
 */
#include "autoplay/StageProgress.h"

#include "assistants/AssistantSearch.h"
#include "progression/areas/UnlockableArea.h"

void StageProgress::Track()
{
    std::vector<UnlockableArea*> areas;
    AssistantSearch::Collect(areas, true);
    _areas.clear();
    _unlocks.clear();
    _bought = 0;
    for (UnlockableArea* area : areas) {
        _areas.push_back({area, area->IsBought()});
        _bought += area->IsBought() ? 1 : 0;
    }
}

void StageProgress::Update(float aTime)
{
    for (Entry& entry : _areas) {
        // An entry flips once, so each purchase is logged a single time.
        if (entry.isBought || !entry.area->IsBought())
            continue;
        entry.isBought = true;
        ++_bought;
        _unlocks.push_back({aTime, entry.area->gameObject().name(), entry.area->UnlockCost()});
    }
}
