#pragma once

/// A reward of an area's advert offer.
class IRewarded {
public:
    virtual ~IRewarded() = default;
    /// Applies the reward to its area.
    virtual void IssueReward() = 0;
};
