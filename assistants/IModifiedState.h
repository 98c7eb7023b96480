#pragma once

/// Marker of a target finder's state. Each finder has its own state interface derived from
/// it, with one operation `Action(finder, assistant)`.
class IModifiedState {
public:
    virtual ~IModifiedState() = default;
};
