#pragma once

#include "production/conveyors/MultilineConveyor.h"

class ConveyorContainer;

/// The last segment of a chain: each item that reaches its end drops into the output tray.
class FinishConveyor : public MultilineConveyor {
public:
    /// The base initialisation, and the output tray's grid back to its first slot.
    void Initialize(float aConveyorSpeed, int aCoefficientOfSpeedIncrease) override;

    [[nodiscard]] ConveyorContainer* Container() const noexcept { return _finishContainter; }

    void Awake() override;

    static void Describe(Engine::TypeBuilder<FinishConveyor>& aType);

protected:
    void OnPathEnd(Item& aItem) override;

private:
    ConveyorContainer* _finishContainter = nullptr;
};
