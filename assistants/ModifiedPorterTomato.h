#pragma once

#include "assistants/IModifiedState.h"
#include "assistants/ModifiedFinder.h"
#include "contracts/ItemType.h"

class Assistant;
class ModifiedPorterTomato;

/// A state of the tomato porter's finder.
class IModifiedPorterTomatoState : public IModifiedState {
public:
    virtual void Action(ModifiedPorterTomato& aModifiedPorter, Assistant& aAssistant) = 0;
};

/// Heads for the tomato sources, one per free place. Full: on to processing.
class CollectingResourcesTomato final : public IModifiedPorterTomatoState {
public:
    void Action(ModifiedPorterTomato& aModifiedPorter, Assistant& aAssistant) override;

private:
    ItemType _itemType = ItemType::Tomato;
};

/// With tomatoes in hand: heads for an unlimited drop point. Empty-handed: back to collecting.
class TomatoProcessing final : public IModifiedPorterTomatoState {
public:
    void Action(ModifiedPorterTomato& aModifiedPorter, Assistant& aAssistant) override;
};

/// A tomato porter: fills its hands at the tomato beds, then unloads at a drop point.
class ModifiedPorterTomato final : public ModifiedFinder<IModifiedPorterTomatoState> {
public:
    void FindTargets(Assistant& aAssistant) override;
    void Start() override;
};
