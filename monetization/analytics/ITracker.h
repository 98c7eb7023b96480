#pragma once

#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace Brindle {

/// One event parameter: name and value in text form.
using TrackProperty = std::pair<std::string, std::string>;

/// A service that receives events. aEvent is the event's name.
class ITracker {
public:
    virtual ~ITracker() = default;
    virtual void Track(std::string_view aEvent) = 0;
    virtual void Track(std::string_view aEvent, std::string_view aName, std::string_view aValue) = 0;
    virtual void Track(std::string_view aEvent, std::span<const TrackProperty> aProperties) = 0;
};

} // namespace Brindle
