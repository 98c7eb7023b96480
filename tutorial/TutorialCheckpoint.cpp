/*
 * Passes a step of the tutorial, with the manager's last passed number as the gate.
 */
#include "tutorial/TutorialCheckpoint.h"

#include "platform/core/GameObject.h"
#include "progression/areas/UnlockableArea.h"
#include "tutorial/TutorialAnalytics.h"
#include "tutorial/TutorialManager.h"

void TutorialCheckpoint::Describe(Engine::TypeBuilder<TutorialCheckpoint>& aType)
{
    aType.Field("_tutorialCheckpointID", &TutorialCheckpoint::_tutorialCheckpointID)
        .Field("_checkpointActions", &TutorialCheckpoint::_checkpointActions);
    aType.Method("PerformCheckpointActions", &TutorialCheckpoint::PerformCheckpointActions);
}

void TutorialCheckpoint::PerformCheckpointActions()
{
    TutorialManager* manager = TutorialManager::Instance();
    if (manager == nullptr)
        return;
    const int lastPassed = manager->LastPassedCheckpointID();
    // Negative means the tutorial is over. After 2, checkpoint 2 stops here, while 4 passes and
    // skips 3.
    if (lastPassed < 0 || lastPassed >= _tutorialCheckpointID)
        return;
    // Recorded before the actions run, so an action that calls ShowTutorial finds the step after
    // this one.
    manager->SetLastPassedCheckpointID(_tutorialCheckpointID);
    for (const Engine::EventList& actions : _checkpointActions)
        if (actions.CallCount() > 0)
            actions.Invoke();
    TutorialAnalytics::CheckpointPassed(_tutorialCheckpointID);
}

// An object without an UnlockableArea is never done beforehand.
bool TutorialCheckpoint::IsDone() const
{
    const auto* area = gameObject().GetComponent<UnlockableArea>();
    return area != nullptr && area->IsBought();
}
