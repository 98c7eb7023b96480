#pragma once

/// What the tutorial reports to analytics.
namespace TutorialAnalytics {

/// The event "TutorialCheckpoint" with ("stage", the checkpoint's number).
void CheckpointPassed(int aCheckpointId);

} // namespace TutorialAnalytics
