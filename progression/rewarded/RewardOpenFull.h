#pragma once

#include "platform/core/Behaviour.h"
#include "platform/scene/TypeRegistry.h"
#include "progression/rewarded/IRewarded.h"

class UnlockableArea;

/// Opens its area outright: the unlock events run and the area hides.
class RewardOpenFull : public Engine::Behaviour, public IRewarded {
public:
    void Awake() override;
    void IssueReward() override;

    static void Describe(Engine::TypeBuilder<RewardOpenFull>& aType)
    {
        aType.Method("IssueReward", &RewardOpenFull::IssueReward);
    }

private:
    UnlockableArea* _unlockableArea = nullptr;
};
