#pragma once

#include "contracts/ITutorialGuide.h"
#include "platform/core/Behaviour.h"
#include "platform/scene/FieldTraits.h"
#include "platform/scene/TypeRegistry.h"

#include <vector>

/// One numbered step of the tutorial, on a container (passed when something interacts
/// with it) or an unlockable area (passed by its unlock events). Numbers run 1, 2, 3, ...
/// along the chain; a checkpoint is passed at most once, and may be passed out of order
/// when its number is higher than the last passed one (the lower ones are then skipped).
class TutorialCheckpoint final : public Engine::Behaviour, public ITutorialCheckpoint {
public:
    [[nodiscard]] int TutorialCheckpointID() const noexcept override { return _tutorialCheckpointID; }

    /// Passes the checkpoint: sets the manager's last passed number to this one, runs the
    /// checkpoint actions in order and reports the step to analytics. Nothing without a
    /// manager, when the tutorial is over, or when this number is passed already.
    void PerformCheckpointActions();

    /// True when what this checkpoint asks is done already (its object's area is bought),
    /// so the tutorial passes it instead of pointing at it.
    [[nodiscard]] bool IsDone() const;

    static void Describe(Engine::TypeBuilder<TutorialCheckpoint>& aType);

private:
    int _tutorialCheckpointID = 0;
    std::vector<Engine::EventList> _checkpointActions; ///< run in order when passed
};
