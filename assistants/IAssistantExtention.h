#pragma once

#include "assistants/IModifiedState.h"

class Assistant;

/// The target finder of an assistant: a component on the assistant's object that decides
/// where the assistant goes next. The assistant asks it whenever its target list is empty.
class IAssistantExtention {
public:
    /// Tells whether a state is of one class; see SwitchState.
    using StateTest = bool (*)(const IModifiedState& aState);

    virtual ~IAssistantExtention() = default;
    /// Appends zero or more target objects to aAssistant's targets.
    virtual void FindTargets(Assistant& aAssistant) = 0;
    /// Makes the finder's first state of class T current; nothing when it has none (and
    /// finders without states do nothing).
    template <typename T>
    void SwitchState()
    {
        SwitchStateWhere([](const IModifiedState& aState) { return dynamic_cast<const T*>(&aState) != nullptr; });
    }

protected:
    /// Makes the first state that passes aIsOfClass current, in the finder's state order.
    virtual void SwitchStateWhere(StateTest aIsOfClass) = 0;
};
