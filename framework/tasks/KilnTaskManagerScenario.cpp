#include "framework/tasks/KilnTaskManagerScenario.h"

#include "framework/tasks/KilnTaskManager.h"

#include <algorithm>

namespace Kiln::Tasks {

KilnTaskManagerScenario::KilnTaskManagerScenario() : KilnScenario("Task Manager Scenario") {}

KilnTaskManagerScenario::~KilnTaskManagerScenario() = default;

void KilnTaskManagerScenario::Add(std::shared_ptr<KilnTaskManager> aTaskManager)
{
    if (aTaskManager != nullptr)
        _managers.push_back(std::move(aTaskManager));
}

void KilnTaskManagerScenario::Remove(KilnTaskManager& aTaskManager)
{
    const auto found = std::find_if(_managers.begin(), _managers.end(),
                                    [&aTaskManager](const auto& aManager) { return aManager.get() == &aTaskManager; });
    if (found != _managers.end())
        _managers.erase(found);
}

void KilnTaskManagerScenario::KillAll()
{
    for (auto index = static_cast<std::ptrdiff_t>(_managers.size()) - 1; index >= 0; --index) {
        if (index >= static_cast<std::ptrdiff_t>(_managers.size()))
            continue;
        const std::shared_ptr<KilnTaskManager> manager = _managers[static_cast<size_t>(index)];
        manager->Kill();
    }
}

void KilnTaskManagerScenario::RemovedFromEngine() { _managers.clear(); }

// By index from the last manager down, reading the list before every step; a manager
// that stops leaves the list in place, which keeps the positions below it. When managers
// below were taken out too and the index lies past the end, the walk ends, as the
// scenario walks do, rather than step a manager twice.
void KilnTaskManagerScenario::Execute()
{
    if (!IsEnabled())
        return;
    KilnScenario::Execute();
    for (auto index = static_cast<std::ptrdiff_t>(_managers.size()) - 1; index >= 0; --index) {
        if (index >= static_cast<std::ptrdiff_t>(_managers.size()))
            return;
        const std::shared_ptr<KilnTaskManager> manager = _managers[static_cast<size_t>(index)];
        manager->Execute();
    }
}

} // namespace Kiln::Tasks
