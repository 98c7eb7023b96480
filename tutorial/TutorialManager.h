#pragma once

#include "contracts/IStoredObject.h"
#include "contracts/ITutorialGuide.h"
#include "contracts/Singleton.h"
#include "persistence/IStoredTutorial.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/scene/TypeRegistry.h"

#include <cstdint>

namespace Engine {
class GameObject;
class Transform;
class VirtualCamera;
} // namespace Engine
class IdleTweenAnimation;

/// The guidance of a new player along the stage's numbered checkpoints (TutorialCheckpoint):
/// a marker on the next one, an arrow at the player's feet turned toward it, and a short
/// camera swing over to it while the player's controls are off. The number of the last
/// passed checkpoint is saved under "tutorial": 0 when none is passed, -1 once the tutorial
/// is over. One per stage, under "Stage".
class TutorialManager final : public Singleton<TutorialManager>, public IStoredObject, public IStoredTutorial, public ITutorialGuide {
public:
    /// How fast the arrow turns toward its target, radians per second.
    static constexpr float ArrowTurnSpeed = 20.0f;
    /// Seconds the controls stay off after the tutorial camera lets go.
    static constexpr float ControlsBackDelay = 2.0f;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    /// Starts or resumes the guidance: the marker goes to the first target on a fresh game,
    /// else to the checkpoint after the last passed one (a checkpoint already done, such
    /// as an area bought before, is passed on the spot); ends at once when the tutorial is
    /// disabled or over, and (saved) when no checkpoint is passed yet but areas are bought,
    /// as in a game saved before the tutorial existed.
    void ShowTutorial();
    /// Ends the tutorial (-1); marks it for saving only when aSaveData.
    void HideTutorial(bool aSaveData);
    /// Puts the marker on aTarget and marks the tutorial for saving.
    void MoveMarker(Engine::Transform* aTarget);
    /// Swings the tutorial camera to aTarget: controls off, the camera on the target for
    /// `_delay` seconds, back to the player, controls on ControlsBackDelay seconds later.
    void MoveCamera(Engine::Transform* aTarget);
    void HideMarker() override;
    void ShowMarker() override;

    [[nodiscard]] int LastPassedCheckpointID() const override { return _lastPassedCheckpointId; }
    void SetLastPassedCheckpointID(int aCheckpointId) override { _lastPassedCheckpointId = aCheckpointId; }
    /// The checkpoint the tutorial is heading for.
    [[nodiscard]] int CurrentPassedCheckpointID() const noexcept override { return _lastPassedCheckpointId + 1; }
    [[nodiscard]] bool NeedSaveObject() const override { return _needSaveObject; }
    void SetNeedSaveObject(bool aNeedSave) override { _needSaveObject = aNeedSave; }

    /// Off: the tutorial ends the moment it is shown (a stage or a build without it).
    void SetIsEnabled(bool aIsEnabled) noexcept { _isEnabled = aIsEnabled; }
    [[nodiscard]] Engine::Transform* CurrentTarget() const noexcept { return _currentTarget.Get(); }
    [[nodiscard]] bool IsCameraSwinging() const noexcept { return _isCameraSwinging; }
    /// True once ShowTutorial has run in this game (play began: the lobby starts it
    /// through Brindle::TutorialHook, registered at creation).
    [[nodiscard]] bool HasShown() const noexcept { return _hasShown; }

    static void Describe(Engine::TypeBuilder<TutorialManager>& aType);

private:
    Engine::Routine CameraSwing(Engine::Handle<Engine::Transform> aTarget);
    void TurnArrow();
    /// True when some area of the stage is bought already.
    [[nodiscard]] static bool IsStageUnderway();

    bool _isEnabled = true;
    Engine::GameObject* _player = nullptr;
    Engine::VirtualCamera* _tutorialCamera = nullptr;
    Engine::Transform* _pointerOrigin = nullptr; ///< the arrow
    Engine::Transform* _markerOrigin = nullptr;  ///< the marker
    IdleTweenAnimation* _animation = nullptr;    ///< the marker's bob; may be absent
    Engine::Transform* _firstTarget = nullptr;   ///< where a fresh game's marker goes; may be absent
    Engine::Handle<Engine::Transform> _currentTarget;
    float _delay = 5.0f; ///< seconds the camera rests on a target
    int _lastPassedCheckpointId = 0;
    bool _needSaveObject = false;
    bool _isCameraSwinging = false;
    bool _hasShown = false;
    Engine::RoutineHandle _swing;
};
