#pragma once

#include "framework/core/KilnScenario.h"

#include <memory>
#include <vector>

namespace Kiln::Tasks {

class KilnTaskManager;

/// Steps every started Auto-mode task manager once per frame, from the last added to the
/// first. Holds the managers it steps, so a manager nobody else keeps runs to its end.
class KilnTaskManagerScenario : public Kiln::Core::KilnScenario {
public:
    KilnTaskManagerScenario();
    ~KilnTaskManagerScenario() override;

    using KilnScenario::Add;
    using KilnScenario::Remove;

    /// Appends aTaskManager (no duplicate check).
    void Add(std::shared_ptr<KilnTaskManager> aTaskManager);
    /// Removes the first occurrence of aTaskManager.
    void Remove(KilnTaskManager& aTaskManager);
    /// Kills every manager, from the last to the first.
    void KillAll();

    void RemovedFromEngine() override;
    /// Runs the scenario's own systems, then steps the managers. A manager that stops
    /// during its step (and leaves the list) does not disturb the walk.
    void Execute() override;

    [[nodiscard]] const std::vector<std::shared_ptr<KilnTaskManager>>& Managers() const noexcept { return _managers; }

private:
    std::vector<std::shared_ptr<KilnTaskManager>> _managers;
};

} // namespace Kiln::Tasks
