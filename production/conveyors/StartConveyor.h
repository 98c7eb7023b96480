#pragma once

#include "production/conveyors/MultilineConveyor.h"

class ConveyorContainer;

/// The first segment of a chain: it takes items from its input tray. An item that reaches
/// the end of its path simply leaves the segment (the machine at the end swallows items
/// before that).
class StartConveyor : public MultilineConveyor {
public:
    /// Seconds an item takes from the tray to the segment's origin.
    static constexpr float MoveDuration = 0.125f;

    /// The base initialisation, and the input tray's grid back to its first slot.
    void Initialize(float aConveyorSpeed, int aCoefficientOfSpeedIncrease) override;
    /// Moves the input tray's last placed item to the segment's origin (0.125 s); once
    /// there it becomes a child of the origin and joins the segment. Nothing when the tray
    /// is empty.
    void TakeItemFromStartContainer();

    [[nodiscard]] ConveyorContainer* Container() const noexcept { return _startContainer; }
    void SetContainer(ConveyorContainer* aContainer) noexcept { _startContainer = aContainer; }

    void Awake() override;

    static void Describe(Engine::TypeBuilder<StartConveyor>& aType);

protected:
    void OnPathEnd(Item& aItem) override;

private:
    void Arrive(Item& aItem);

    ConveyorContainer* _startContainer = nullptr;
};
