#include "progression/targets/Doors.h"

#include "platform/navigation/NavMeshObstacle.h"
#include "platform/physics/BoxCollider.h"

void Doors::Describe(Engine::TypeBuilder<Doors>& aType)
{
    aType.Field("_id", IdField())
        .Field("_isUnlocked", IsUnlockedField())
        .Field("_lockCollider", &Doors::_lockCollider)
        .Field("_doorColliders", &Doors::_doorColliders)
        .Field("_navMeshObstacle", &Doors::_navMeshObstacle);
    DescribeUnlockable(aType);
}

void Doors::Start()
{
    if (_isUnlocked)
        Unlock(false);
    else
        Lock(false);
}

void Doors::Unlock(bool aSaveData) { Switch(true, aSaveData); }

void Doors::Lock(bool aSaveData) { Switch(false, aSaveData); }

void Doors::Switch(bool aIsUnlocked, bool aSaveData)
{
    _isUnlocked = aIsUnlocked;
    if (aSaveData)
        _needSaveObject = true;
    if (_lockCollider != nullptr)
        _lockCollider->SetEnabled(!aIsUnlocked);
    if (_navMeshObstacle != nullptr)
        _navMeshObstacle->SetEnabled(!aIsUnlocked);
    for (Engine::BoxCollider* leaf : _doorColliders)
        if (leaf != nullptr)
            leaf->SetEnabled(aIsUnlocked);
}
