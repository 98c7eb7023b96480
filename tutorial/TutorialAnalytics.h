#pragma once

/// What the tutorial reports to analytics.
namespace TutorialAnalytics {

/// The event "TutorialCheckpoint" with ("stage", the checkpoint's number), and a line in the log.
void CheckpointPassed(int aCheckpointId);

} // namespace TutorialAnalytics
