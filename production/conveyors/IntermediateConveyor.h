#pragma once

#include "production/conveyors/MultilineConveyor.h"

/// A middle segment: it hands each item that reaches its end to the next segment.
/// Initialisation and boosting are passed on down the chain.
class IntermediateConveyor : public MultilineConveyor {
public:
    void EnableBoost() override;
    void DisableBoost() override;
    void Initialize(float aConveyorSpeed, int aCoefficientOfSpeedIncrease) override;

    [[nodiscard]] MultilineConveyor* NextConveyorAfterMe() const noexcept { return _nextConveyorAfterMe; }
    void SetNextConveyorAfterMe(MultilineConveyor* aNext) noexcept { _nextConveyorAfterMe = aNext; }

    /// Throws std::logic_error ("<object name> The starting container cannot be used as a
    /// starting container") when the next segment is a start segment: a chain may not lead
    /// back into one. Runs before the segment's first frame.
    void CheckChain() const;
    void Start() override;

    static void Describe(Engine::TypeBuilder<IntermediateConveyor>& aType)
    {
        aType.Field("_nextConveyorAfterMe", &IntermediateConveyor::_nextConveyorAfterMe);
    }

protected:
    void OnPathEnd(Item& aItem) override;

private:
    MultilineConveyor* _nextConveyorAfterMe = nullptr;
};
