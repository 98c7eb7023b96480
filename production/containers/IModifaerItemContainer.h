#pragma once

class Interactor;
class ItemContainer;

/// Changes what an interaction with an `ItemContainer` does (a growing source's harvest).
class IModifaerItemContainer {
public:
    virtual ~IModifaerItemContainer() = default;
    /// Runs the interaction in place of the container; true when an item reached aInteractor.
    virtual bool ModifyInteraction(Interactor& aInteractor, ItemContainer& aItemContainer) = 0;
};
