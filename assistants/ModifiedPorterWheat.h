#pragma once

#include "assistants/IModifiedState.h"
#include "assistants/ModifiedFinder.h"
#include "contracts/ItemType.h"

class Assistant;
class ModifiedPorterWheat;

/// A state of the wheat porter's finder.
class IModifiedPorterWheatState : public IModifiedState {
public:
    virtual void Action(ModifiedPorterWheat& aModifiedPorter, Assistant& aAssistant) = 0;
};

/// With room: heads for the sources of the item type, one per free place. Full: on to feeding.
class CollectingResourcesWheat final : public IModifiedPorterWheatState {
public:
    void Action(ModifiedPorterWheat& aModifiedPorter, Assistant& aAssistant) override;
};

/// Brings the wheat to every hen that can eat; with none, on to processing; empty-handed,
/// back to collecting.
class WheadFeedingChicken final : public IModifiedPorterWheatState {
public:
    void Action(ModifiedPorterWheat& aModifiedPorter, Assistant& aAssistant) override;

private:
    ItemType _itemType = ItemType::Agriculture_Eggs;
};

/// Heads for an unlimited drop point (when the assistant can carry anything), then back to collecting.
class WheatProcessing final : public IModifiedPorterWheatState {
public:
    void Action(ModifiedPorterWheat& aModifiedPorter, Assistant& aAssistant) override;
};

/// A wheat porter: feeds the hens first and takes the rest of the wheat to processing.
class ModifiedPorterWheat final : public ModifiedFinder<IModifiedPorterWheatState> {
public:
    void FindTargets(Assistant& aAssistant) override;
    void Start() override;
};
