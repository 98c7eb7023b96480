#pragma once

#include <string_view>

namespace Brindle {

/// A service that records spending of a virtual currency.
class ICurrencyTracker {
public:
    virtual ~ICurrencyTracker() = default;
    virtual void Spent(std::string_view aItemName, int aCost, std::string_view aCurrency) = 0;
};

} // namespace Brindle
