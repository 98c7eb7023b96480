#include "gameplay/items/Item.h"

#include "platform/core/GameObject.h"
#include "platform/log/LogConsole.h"

#include <string>

void Item::Start()
{
    // A fresh object shows stage 0 before its first frame; one that was already reset or
    // raised (by a machine in the physics step of this very frame) keeps its stage.
    if (!_hasStage)
        Reset();
}

void Item::Reset()
{
    if (_data.empty()) {
        Engine::LogConsole::LogError("Item " + gameObject().name() + ": the stage table is empty");
        return;
    }
    _hasStage = true;
    _currentStage = 0;
    _finalCost = _data[0].Cost;
    for (size_t stage = 0; stage < _data.size(); ++stage)
        if (_data[stage].Origin != nullptr)
            _data[stage].Origin->SetActive(stage == 0);
    ApplyStageCollider(0);
}

bool Item::TryUpgrade(int aLevel)
{
    const int lastStage = StageCount() - 1;
    if (_currentStage >= lastStage)
        return false;
    if (aLevel < 0 || aLevel > lastStage) {
        Engine::LogConsole::LogWarning("Item " + gameObject().name() + ": no stage " + std::to_string(aLevel) + " (last is " +
                                       std::to_string(lastStage) + ")");
        return false;
    }
    _hasStage = true;
    if (Engine::GameObject* current = _data[static_cast<size_t>(_currentStage)].Origin)
        current->SetActive(false);
    const ItemStageData& stage = _data[static_cast<size_t>(aLevel)];
    _currentStage = aLevel;
    _finalCost += stage.Cost;
    if (stage.Origin != nullptr)
        stage.Origin->SetActive(true);
    if (stage.TweenedPart != nullptr)
        PopIn(*stage.TweenedPart);
    ApplyStageCollider(aLevel);
    return true;
}

void Item::PopIn(Engine::GameObject& aPart)
{
    // The previous pop-in is completed before the part's scale is read: raising the item to
    // the stage it already has would otherwise remember a half-grown scale as the full one.
    _tween.Kill(true);
    Engine::Transform* part = &aPart.transform();
    const Engine::Vector3 scale = part->localScale();
    part->SetLocalScale(Engine::Vector3::zero());
    _tween = Engine::Tween::To([part] { return part->localScale(); }, [part](Engine::Vector3 aScale) { part->SetLocalScale(aScale); },
                               scale, 0.5f)
                 .SetEase(Engine::Ease::OutSine)
                 .SetLink(&aPart)
                 .OnComplete([part, scale] { part->SetLocalScale(scale); });
}

void Item::ApplyStageCollider(int aStage)
{
    const Engine::GameObject* origin = _data[static_cast<size_t>(aStage)].Origin;
    const Engine::BoxCollider* shape = origin != nullptr ? origin->GetComponent<Engine::BoxCollider>() : nullptr;
    if (_collider == nullptr || shape == nullptr)
        return;
    _collider->SetCenter(shape->center());
    _collider->SetSize(shape->size());
}
