#pragma once

#include "assistants/IAssistantExtention.h"
#include "platform/core/Behaviour.h"

/// The target finder of simple carriers, by the assistant's type:
/// - a loader with an empty first inventory heads for a `Pickup` tray of its item type
///   (unless other assistants already head there for every item on it), then for a sales
///   counter of its item type;
/// - a porter heads for a source of its item type, then for a `Place` tray of it.
/// Each choice is drawn uniformly among the candidates. It has no states.
class DefaultAssistant : public Engine::Behaviour, public IAssistantExtention {
public:
    void FindTargets(Assistant& aAssistant) override;

protected:
    void SwitchStateWhere(StateTest) override {}

private:
    static void FindLoaderTargets(Assistant& aAssistant);
    static void FindPorterTargets(Assistant& aAssistant);
};
