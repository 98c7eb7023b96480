#pragma once

#include "assistants/IModifiedState.h"
#include "assistants/ModifiedFinder.h"

class Assistant;
class ModifiedLoader;

/// A state of the loader's finder.
class IModifiedLoaderState : public IModifiedState {
public:
    virtual void Action(ModifiedLoader& aModifiedLoader, Assistant& aAssistant) = 0;
};

/// Unloads at a sales counter of the assistant's item type; the next trip goes to processing.
class UnloadingForSaleState final : public IModifiedLoaderState {
public:
    void Action(ModifiedLoader& aModifiedLoader, Assistant& aAssistant) override;
};

/// Unloads at a drop point (a `Place` tray of the item type); the next trip goes to sale.
class UnloadingForProcessingState final : public IModifiedLoaderState {
public:
    void Action(ModifiedLoader& aModifiedLoader, Assistant& aAssistant) override;
};

/// A loader that alternates its unloading trips between the sales counter and the
/// processing input, beginning with the counter. Each search first picks a `Pickup` tray
/// of the item type with items on it that are not all spoken for by other assistants.
class ModifiedLoader final : public ModifiedFinder<IModifiedLoaderState> {
public:
    void FindTargets(Assistant& aAssistant) override;
    void Start() override;
};
