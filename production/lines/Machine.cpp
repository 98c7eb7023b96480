#include "production/lines/Machine.h"

#include "gameplay/items/IUpgradeable.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

void Machine::OnTriggerEnter(Engine::Collider& aOther)
{
    auto* upgradeable = dynamic_cast<IUpgradeable*>(aOther.gameObject().GetComponent<Engine::Behaviour>());
    if (upgradeable == nullptr)
        return;
    // The machine works for every item that passes, also one already at its last stage
    // (which TryUpgrade leaves as it is). Other objects (belt parts, a passer-by) do not
    // set it going.
    upgradeable->TryUpgrade(_processedItemStage);
    Operate();
}

void Machine::Operate()
{
    if (_animator != nullptr) {
        _animator->ResetTrigger(OperateTrigger);
        _animator->SetTrigger(OperateTrigger);
    }
    if (_particleSystem != nullptr)
        _particleSystem->Play();
}
