#pragma once

#include <string_view>

namespace Brindle {

/// A service that stores properties of the player.
class IUserProperty {
public:
    virtual ~IUserProperty() = default;
    virtual void SetUserProperty(std::string_view aKey, std::string_view aValue) = 0;
};

} // namespace Brindle
