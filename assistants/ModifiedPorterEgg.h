#pragma once

#include "assistants/IModifiedState.h"
#include "assistants/ModifiedFinder.h"

class Assistant;
class ModifiedPorterEgg;

/// A state of the egg porter's finder.
class IModifiedPorterEggState : public IModifiedState {
public:
    virtual void Action(ModifiedPorterEgg& aModifiedPorter, Assistant& aAssistant) = 0;
};

/// With room: heads for an egg `Pickup` tray holding more than 2 eggs. Then on to processing.
class CollectingResourcesEgg final : public IModifiedPorterEggState {
public:
    void Action(ModifiedPorterEgg& aModifiedPorter, Assistant& aAssistant) override;
};

/// With full hands: heads for a drop point. With room: on to counting the trays' eggs.
class EggProcessing final : public IModifiedPorterEggState {
public:
    void Action(ModifiedPorterEgg& aModifiedPorter, Assistant& aAssistant) override;
};

/// Looks for a drop point holding fewer eggs than the porter's maximum: collecting when
/// one does, back to processing when every tray is full.
class NumberEggsState final : public IModifiedPorterEggState {
public:
    void Action(ModifiedPorterEgg& aModifiedPorter, Assistant& aAssistant) override;
    /// Whether the last walk found a drop point below the maximum (kept when there were none).
    [[nodiscard]] bool IsPlaceStorage() const noexcept { return _isPlaceStorage; }

private:
    bool _isPlaceStorage = true;
};

/// An egg porter: collects eggs from the pens' produce trays and fills the egg trays
/// only while one of them holds fewer than `MaximumNumberEggs` eggs. With every tray at
/// the maximum and empty hands it alternates between processing and counting, without
/// targets, until a tray drops below it. Works only for assistants of item type eggs.
class ModifiedPorterEgg final : public ModifiedFinder<IModifiedPorterEggState> {
public:
    /// Below this many eggs a drop point counts as wanting eggs; 10 from start.
    [[nodiscard]] int MaximumNumberEggs() const noexcept { return _maximumNumberEggs; }
    void SetMaximumNumberEggs(int aValue) noexcept { _maximumNumberEggs = aValue; }

    void FindTargets(Assistant& aAssistant) override;
    void Start() override;

private:
    int _maximumNumberEggs = 0;
};
