#include "progression/targets/Booster.h"

#include "contracts/IUnlockable.h"
#include "gameplay/core/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "progression/areas/UnlockableArea.h"
#include "progression/targets/BigDoors.h"
#include "progression/targets/SimpleUnlockable.h"

#include <string_view>
#include <vector>

namespace {

bool NameContains(const Engine::Component& aComponent, std::string_view aFragment)
{
    return aComponent.gameObject().name().find(aFragment) != std::string::npos;
}

/// Whether the component's registered type is aTypeName or derives from it. Lines, pickup
/// points and assistants are told apart by their registered names, so the booster needs
/// nothing of them but the unlockable contract.
bool IsOfType(const Engine::Component& aComponent, std::string_view aTypeName)
{
    const Engine::TypeRegistry& registry = Engine::TypeRegistry::Instance();
    const Engine::TypeDescriptor* wanted = registry.Find(aTypeName);
    const Engine::TypeDescriptor* actual = registry.TypeOf(aComponent);
    return wanted != nullptr && actual != nullptr && actual->IsA(*wanted);
}

} // namespace

void Booster::ApplyLevelRule(IUnlockable& aUnlockable, std::string_view aObjectName)
{
    if (aObjectName.find("LVL1") != std::string_view::npos)
        aUnlockable.Lock(false);
    else if (aObjectName.find("LVL4") != std::string_view::npos)
        aUnlockable.Unlock(false);
}

void Booster::Describe(Engine::TypeBuilder<Booster>& aType)
{
    aType.Field("_isEnabled", &Booster::_isEnabled)
        .Field("_isEverythingUnlocked", &Booster::_isEverythingUnlocked)
        .Field("_startMoneyAmount", &Booster::_startMoneyAmount);
}

void Booster::Start()
{
    if (!_isEnabled || !_isAllowed)
        return;
    if (GameManager* gameManager = GameManager::Instance())
        gameManager->SetMoney(_startMoneyAmount);
    if (!_isEverythingUnlocked)
        return;
    UnlockEverything();
}

void Booster::UnlockEverything()
{
    Engine::Scene* scene = gameObject().scene();
    if (scene == nullptr)
        return;
    std::vector<Engine::Component*> components;
    for (int root = 0; root < scene->rootCount(); ++root)
        scene->GetRoot(root).GetComponentsInChildren(components, true);
    for (Engine::Component* component : components) {
        if (auto* area = dynamic_cast<UnlockableArea*>(component)) {
            // Only the object goes: the area's saved visibility is left as it was.
            area->gameObject().SetActive(false);
        } else if (auto* prop = dynamic_cast<SimpleUnlockable*>(component)) {
            if (NameContains(*prop, "Grayscale"))
                prop->Lock(false);
            else
                prop->Unlock(false);
        } else if (auto* gate = dynamic_cast<BigDoors*>(component)) {
            gate->Unlock(false);
        } else if (auto* unlockable = dynamic_cast<IUnlockable*>(component)) {
            if (IsOfType(*component, "Line"))
                unlockable->Unlock(false);
            else if (IsOfType(*component, "PickupPoint") || IsOfType(*component, "Assistant"))
                ApplyLevelRule(*unlockable, component->gameObject().name());
        }
    }
}
