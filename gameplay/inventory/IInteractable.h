#pragma once

class Interactor;

/// A stage object that exchanges items with carriers, one item per call.
class IInteractable {
public:
    virtual ~IInteractable() = default;
    /// Moves at most one item between this object and aInteractor; true when one moved.
    virtual bool Interact(Interactor& aInteractor) = 0;
};
