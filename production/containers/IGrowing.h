#pragma once

/// A growth visual of a growing source.
class IGrowing {
public:
    virtual ~IGrowing() = default;
    /// Plays the appear (aVisible) or disappear animation.
    virtual void Show(bool aVisible) = 0;
    /// Plays the growth animation.
    virtual void Growing() = 0;
    /// Seconds the growth animation lasts.
    virtual void SetGrowindDurationTime(float aDuration) = 0;
};
