/*
 * Plans a whole trip in one search, without remembering anything between searches. The assistant's
 * type selects the loader or the porter plan, and each plan appends the place to fetch from before
 * the place to deliver to, so the target list holds them in that order.
 */
#include "assistants/DefaultAssistant.h"

#include "assistants/Assistant.h"
#include "assistants/AssistantFinding.h"
#include "gameplay/inventory/Inventory.h"

void DefaultAssistant::FindTargets(Assistant& aAssistant)
{
    switch (aAssistant.AssistantType()) {
    case AssistantType::Loader:
        FindLoaderTargets(aAssistant);
        break;
    case AssistantType::Porter:
        FindPorterTargets(aAssistant);
        break;
    }
}

void DefaultAssistant::FindLoaderTargets(Assistant& aAssistant)
{
    const ::Inventory* first = aAssistant.Inventory();
    // A loader that already carries something skips the tray and is sent straight to a counter.
    if (first == nullptr || first->CurrentItems().empty()) {
        const std::vector<IAssistantTray*>& pickups = AssistantFinding::PickupTrays(aAssistant.ItemType(), 1);
        // Without a tray to empty, no counter is added either, so the loader gets no targets at
        // all.
        if (pickups.empty())
            return;
        const auto index = static_cast<size_t>(AssistantSearch::Pick(static_cast<int>(pickups.size())));
        Engine::GameObject* tray = AssistantSearch::ObjectOf(pickups[index]);
        // The items on the tray are spoken for when as many assistants already head there.
        if (tray == nullptr || AssistantSearch::CountAssistantsTargeting(*tray) >= AssistantFinding::CountOf(*pickups[index]))
            return;
        aAssistant.AddTarget(*tray);
    }
    AssistantFinding::PickOne(AssistantFinding::Counters(aAssistant.ItemType()), aAssistant);
}

void DefaultAssistant::FindPorterTargets(Assistant& aAssistant)
{
    // The drop point is looked for only once a source was chosen; otherwise the porter would walk
    // to it with nothing fetched.
    if (!AssistantFinding::PickOne(AssistantFinding::Sources(aAssistant.ItemType()), aAssistant))
        return;
    AssistantFinding::PickOne(AssistantFinding::DropPoints(aAssistant.ItemType()), aAssistant);
}
