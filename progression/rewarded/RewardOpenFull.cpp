#include "progression/rewarded/RewardOpenFull.h"

#include "platform/core/GameObject.h"
#include "progression/areas/UnlockableArea.h"

void RewardOpenFull::Awake() { _unlockableArea = GetComponentInParent<UnlockableArea>(); }

void RewardOpenFull::IssueReward()
{
    if (_unlockableArea != nullptr)
        _unlockableArea->OpenFull();
}
