#pragma once

#include <functional>

/// Runs the advert of an area's offer.
class IRewardHelper {
public:
    /// What the offer panel's button calls.
    using Callback = std::function<void()>;

    virtual ~IRewardHelper() = default;
    virtual void Action() = 0;
};
