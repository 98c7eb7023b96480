#pragma once

#include "contracts/ConveyorContainerActionType.h"
#include "contracts/ItemType.h"

#include <vector>

class Item;

// What the assistants' target finders read of the stage objects they send assistants to.
// Each is implemented by the engine component whose object the assistant walks to (or, for
// pens and recipe lines, whose trays it walks to); that component is also the object's
// IInteractable, which the assistant calls on arrival. The names match the trays' and
// counters' own accessors, so those classes implement them by inheriting the interface.

/// A conveyor tray (ConveyorContainer).
class IAssistantTray {
public:
    virtual ~IAssistantTray() = default;
    /// `Place`: carriers put items of the tray's type on it; `Pickup`: carriers take items off.
    [[nodiscard]] virtual ConveyorContainerActionType ActionType() const = 0;
    [[nodiscard]] virtual ::ItemType ItemType() const = 0;
    /// The items lying on the tray; only the count is read.
    [[nodiscard]] virtual const std::vector<Item*>& CurrentItems() const = 0;
    /// Whether the tray refuses items beyond a limit.
    [[nodiscard]] virtual bool IsLimitNumberItems() const = 0;
};

/// A sales counter (CustomerContainer).
class IAssistantCounter {
public:
    virtual ~IAssistantCounter() = default;
    /// The item type sold at the counter.
    [[nodiscard]] virtual ::ItemType ItemType() const = 0;
};

/// An animal pen (Animal): a feed tray, a produce tray and what the animal makes.
class IAssistantPen {
public:
    virtual ~IAssistantPen() = default;
    /// The feed tray (the animal's start container); nullptr when it has none.
    [[nodiscard]] virtual IAssistantTray* FeedTray() const = 0;
    /// The produce tray (the animal's finish container); nullptr when it has none.
    [[nodiscard]] virtual IAssistantTray* ProduceTray() const = 0;
    /// The item type the animal makes (its manufacturer's `Type`).
    [[nodiscard]] virtual ::ItemType ProductType() const = 0;
    /// The most items the produce tray holds (`_maximumNumberOutputItems`).
    [[nodiscard]] virtual int MaximumOutputItems() const = 0;
};

/// A recipe line (Multiline): start trays feeding one factory machine.
class IAssistantRecipeLine {
public:
    virtual ~IAssistantRecipeLine() = default;
    /// False when the line has no machine (then it is never a candidate).
    [[nodiscard]] virtual bool HasMachine() const = 0;
    /// The item type the line's machine makes; meaningful only with a machine.
    [[nodiscard]] virtual ::ItemType MachineItemType() const = 0;
    /// Number of start conveyors, in the line's order.
    [[nodiscard]] virtual int StartTrayCount() const = 0;
    /// The input tray of start conveyor aIndex (0 to StartTrayCount() - 1); nullptr when it has none.
    [[nodiscard]] virtual IAssistantTray* StartTray(int aIndex) const = 0;
};
