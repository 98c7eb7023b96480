#pragma once

/// What the floors below the tutorial see of its guidance: the marker on the next
/// checkpoint and the number of that checkpoint. The tutorial's manager registers itself
/// while it lives; without one Current() is nullptr.
class ITutorialGuide {
public:
    virtual ~ITutorialGuide() = default;

    virtual void HideMarker() = 0;
    virtual void ShowMarker() = 0;
    /// The identifier of the checkpoint the player is to pass next.
    [[nodiscard]] virtual int CurrentPassedCheckpointID() const noexcept = 0;

    [[nodiscard]] static ITutorialGuide* Current() noexcept;
    static void Register(ITutorialGuide* aGuide) noexcept;
    /// Clears the registration when aGuide is the one registered.
    static void Unregister(const ITutorialGuide* aGuide) noexcept;
};

/// A numbered checkpoint of the tutorial on a stage object, as the floors below it see one.
class ITutorialCheckpoint {
public:
    virtual ~ITutorialCheckpoint() = default;
    [[nodiscard]] virtual int TutorialCheckpointID() const noexcept = 0;
};
