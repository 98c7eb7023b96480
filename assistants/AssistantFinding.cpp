/*
 * Supplies what target finders decide by: how full an assistant is and which scene objects suit an
 * item type. Most lists come from one `AssistantSearch::Find` call whose predicate combines item
 * type, tray action and fill level. The results are references to reused buffers, so they are
 * meant to be consumed before the same function is asked again.
 */
#include "assistants/AssistantFinding.h"

#include "assistants/Assistant.h"
#include "production/containers/ItemContainer.h"

namespace AssistantFinding {

bool HasRoom(const Assistant& aAssistant) { return aAssistant.CheckInventoryAvailability(); }

int Held(const Assistant& aAssistant) { return aAssistant.GetCurrentInventoryCapacity(); }

int Capacity(const Assistant& aAssistant) { return aAssistant.GetInventoryCapacity(); }

bool Carries(const Assistant& aAssistant, ItemType aType) { return aAssistant.FindItemInInventory(aType, 0) != nullptr; }

const std::vector<ItemContainer*>& Sources(ItemType aType)
{
    return AssistantSearch::Find<ItemContainer>([aType](const ItemContainer& aSource) { return aSource.ItemType() == aType; });
}

const std::vector<IAssistantTray*>& PickupTrays(ItemType aType, int aMinimumItems)
{
    return AssistantSearch::Find<IAssistantTray>([aType, aMinimumItems](const IAssistantTray& aTray) {
        // The minimum is inclusive: with 3, a tray holding two items is left out and one holding
        // three is taken. A minimum of 0 admits empty trays too.
        return aTray.ItemType() == aType && aTray.ActionType() == ConveyorContainerActionType::Pickup && CountOf(aTray) >= aMinimumItems;
    });
}

const std::vector<IAssistantTray*>& DropPoints(ItemType aType)
{
    return AssistantSearch::Find<IAssistantTray>([aType](const IAssistantTray& aTray) {
        return aTray.ItemType() == aType && aTray.ActionType() == ConveyorContainerActionType::Place;
    });
}

const std::vector<IAssistantTray*>& UnlimitedDropPoints(ItemType aType)
{
    return AssistantSearch::Find<IAssistantTray>([aType](const IAssistantTray& aTray) {
        return aTray.ItemType() == aType && aTray.ActionType() == ConveyorContainerActionType::Place && !aTray.IsLimitNumberItems();
    });
}

const std::vector<IAssistantCounter*>& Counters(ItemType aType)
{
    return AssistantSearch::Find<IAssistantCounter>([aType](const IAssistantCounter& aCounter) { return aCounter.ItemType() == aType; });
}

const std::vector<IAssistantTray*>& HungryPens(ItemType aFeed, ItemType aProduct)
{
    // `Find` yields pens, while callers want their feed trays, so these are gathered in a separate
    // buffer that outlives the call and must be emptied first.
    static std::vector<IAssistantTray*> feedTrays;
    feedTrays.clear();
    const std::vector<IAssistantPen*>& pens = AssistantSearch::Find<IAssistantPen>([aFeed, aProduct](const IAssistantPen& aPen) {
        const IAssistantTray* feed = aPen.FeedTray();
        const IAssistantTray* produce = aPen.ProduceTray();
        // The null checks have to stay in front, as the later terms dereference both trays. With a
        // maximum of 10, a pen with nine products qualifies and one with ten does not.
        return feed != nullptr && produce != nullptr && feed->ItemType() == aFeed && feed->ActionType() == ConveyorContainerActionType::Place &&
               aPen.ProductType() == aProduct && CountOf(*produce) < aPen.MaximumOutputItems();
    });
    for (const IAssistantPen* pen : pens)
        feedTrays.push_back(pen->FeedTray());
    return feedTrays;
}

const std::vector<IAssistantRecipeLine*>& RecipeLines()
{
    return AssistantSearch::Find<IAssistantRecipeLine>([](const IAssistantRecipeLine&) { return true; });
}

} // namespace AssistantFinding

int AssistantSearch::CountAssistantsTargeting(const Engine::GameObject& aTarget)
{
    // Kept between calls to reuse its memory, hence the clearing before it is filled.
    static std::vector<Assistant*> assistants;
    assistants.clear();
    Collect(assistants);
    int count = 0;
    // Counts assistants, not list entries: one that lists the target twice adds one, and a caller
    // that already has it is counted as well.
    for (const Assistant* assistant : assistants)
        if (assistant->HasTarget(aTarget))
            ++count;
    return count;
}
