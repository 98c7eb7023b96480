#pragma once

#include "assistants/IModifiedState.h"
#include "assistants/ModifiedFinder.h"
#include "contracts/ItemType.h"

class Assistant;
class ModifiedPorterPizza;

/// A state of the pizza porter's finder.
class IModifiedPorterPizzaState : public IModifiedState {
public:
    virtual void Action(ModifiedPorterPizza& aModifiedPorter, Assistant& aAssistant) = 0;
};

/// With room: heads for a flour `Pickup` tray. Then on to processing.
class CollectionResourcesFlour final : public IModifiedPorterPizzaState {
public:
    void Action(ModifiedPorterPizza& aModifiedPorter, Assistant& aAssistant) override;

private:
    ItemType _itemType = ItemType::Agriculture_Flour;
};

/// With flour in hand: heads for the flour input of a recipe line whose machine makes the
/// assistant's item type. Empty-handed: back to collecting.
class FlourPorcessing final : public IModifiedPorterPizzaState {
public:
    void Action(ModifiedPorterPizza& aModifiedPorter, Assistant& aAssistant) override;

private:
    ItemType _itemType = ItemType::Agriculture_Flour;
};

/// A pizza porter: brings flour to the flour input of the pizza machine's line.
class ModifiedPorterPizza final : public ModifiedFinder<IModifiedPorterPizzaState> {
public:
    void FindTargets(Assistant& aAssistant) override;
    void Start() override;
};
