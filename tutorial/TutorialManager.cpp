/*
 * Guides the player by one number, the last passed checkpoint, from which ShowTutorial works out
 * the next target. MoveMarker stores that target, TurnArrow reads it each frame, and MoveCamera
 * starts a timed swing with the controls off. HideTutorial is the common way out: it ends the
 * count, undoes a swing in progress and deactivates the object. The _isCameraSwinging flag tells
 * it, and OnDestroy, whether the controls still have to be given back.
 */
#include "tutorial/TutorialManager.h"

#include "assistants/AssistantSearch.h"
#include "contracts/PlayerSwitch.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/log/LogConsole.h"
#include "progression/areas/UnlockableArea.h"
#include "progression/targets/IdleTweenAnimation.h"
#include "shell/core/TutorialHook.h"
#include "tutorial/TutorialCheckpoint.h"

#include <algorithm>
#include <cmath>
#include <string>

void TutorialManager::Describe(Engine::TypeBuilder<TutorialManager>& aType)
{
    aType.Field("_isEnabled", &TutorialManager::_isEnabled)
        .Field("_player", &TutorialManager::_player)
        .Field("_tutorialCamera", &TutorialManager::_tutorialCamera)
        .Field("_pointerOrigin", &TutorialManager::_pointerOrigin)
        .Field("_markerOrigin", &TutorialManager::_markerOrigin)
        .Field("_animation", &TutorialManager::_animation)
        .Field("_firstTarget", &TutorialManager::_firstTarget)
        .Field("_delay", &TutorialManager::_delay);
    aType.Method("ShowTutorial", &TutorialManager::ShowTutorial)
        .Method("HideTutorial", &TutorialManager::HideTutorial)
        .Method("HideMarker", &TutorialManager::HideMarker)
        .Method("ShowMarker", &TutorialManager::ShowMarker);
}

void TutorialManager::Awake()
{
    Singleton<TutorialManager>::Awake();
    // A duplicate leaves before registering, so it does not displace the live instance as guide or
    // in the hook.
    if (IsDuplicate())
        return;
    if (_markerOrigin != nullptr)
        _markerOrigin->gameObject().SetActive(false);
    if (_tutorialCamera != nullptr)
        _tutorialCamera->SetEnabled(false);
    // Play begins in the lobby with the first touch; so does the guidance.
    ITutorialGuide::Register(this);
    Brindle::TutorialHook::Register(this, [handle = Engine::Handle<TutorialManager>(this)] {
        // The handle yields null once the manager is gone, and _hasShown keeps a later firing of
        // the hook from restarting the guidance.
        TutorialManager* manager = handle.Get();
        if (manager != nullptr && !manager->_hasShown)
            manager->ShowTutorial();
    });
}

void TutorialManager::OnDestroy()
{
    Brindle::TutorialHook::Unregister(this);
    ITutorialGuide::Unregister(this);
    if (_isCameraSwinging)
        PlayerSwitch::Enable();
}

void TutorialManager::ShowTutorial()
{
    _hasShown = true;
    if (!_isEnabled) {
        HideTutorial(false);
        return;
    }
    if (_lastPassedCheckpointId == 0 && IsStageUnderway()) {
        // A game saved before the tutorial existed has no record of it, yet is past the
        // opening it teaches: the tutorial would point at steps long done.
        HideTutorial(true);
        return;
    }
    Engine::Transform* cameraTarget = nullptr;
    if (_lastPassedCheckpointId == 0 && _firstTarget != nullptr) {
        MoveMarker(_firstTarget);
        cameraTarget = _firstTarget;
    } else if (_lastPassedCheckpointId <= 0) {
        // Reached with -1 (already over), or with 0 and no first target to point at; neither is
        // marked for saving here.
        HideTutorial(false);
        return;
    } else {
        std::vector<TutorialCheckpoint*> checkpoints;
        AssistantSearch::Collect(checkpoints, true);
        TutorialCheckpoint* next = nullptr;
        // With 3 passed last this looks for number 4; the order of the collected list does not
        // matter unless two share a number, when the first found wins.
        for (TutorialCheckpoint* checkpoint : checkpoints)
            if (checkpoint->TutorialCheckpointID() == _lastPassedCheckpointId + 1) {
                next = checkpoint;
                break;
            }
        if (next == nullptr) {
            Engine::LogConsole::LogError("[Tutorial] the chain has no checkpoint " + std::to_string(_lastPassedCheckpointId + 1)
                                         + "; the tutorial ends");
            HideTutorial(true);
            return;
        }
        if (next->IsDone()) {
            // A step done before the tutorial could ask for it (a game saved before the
            // tutorial existed): pass it, and its actions point at the step after it.
            next->PerformCheckpointActions();
            // Its actions may have moved the marker on; continuing would put it back on the step
            // just passed.
            return;
        }
        MoveMarker(&next->transform());
        cameraTarget = &next->transform();
    }
    MoveCamera(cameraTarget);
    if (_pointerOrigin != nullptr && _player != nullptr) {
        // As a child of the player the arrow follows without per-frame code; TurnArrow only has to
        // rotate it.
        _pointerOrigin->SetParent(&_player->transform(), false);
        _pointerOrigin->SetLocalPosition({0.0f, 0.05f, 0.0f});
        _pointerOrigin->gameObject().SetActive(true);
    }
}

bool TutorialManager::IsStageUnderway()
{
    std::vector<UnlockableArea*> areas;
    AssistantSearch::Collect(areas, true);
    return std::any_of(areas.begin(), areas.end(), [](const UnlockableArea* aArea) { return aArea->IsBought(); });
}

void TutorialManager::HideTutorial(bool aSaveData)
{
    _currentTarget = {};
    _lastPassedCheckpointId = -1;
    if (_isCameraSwinging) {
        // The swing stops with this object; it must not leave the player frozen.
        StopRoutine(_swing);
        _isCameraSwinging = false;
        if (_tutorialCamera != nullptr) {
            _tutorialCamera->SetFollow(nullptr);
            _tutorialCamera->SetLookAt(nullptr);
            _tutorialCamera->SetEnabled(false);
        }
        PlayerSwitch::Enable();
    }
    // Back under this object, the arrow is hidden when the object is deactivated below; it is not
    // switched off by itself.
    if (_pointerOrigin != nullptr)
        _pointerOrigin->SetParent(&transform(), false);
    if (_markerOrigin != nullptr)
        _markerOrigin->gameObject().SetActive(false);
    if (_animation != nullptr)
        _animation->Pause();
    if (gameObject().activeSelf())
        gameObject().SetActive(false);
    if (aSaveData)
        _needSaveObject = true;
}

void TutorialManager::MoveMarker(Engine::Transform* aTarget)
{
    // Stored even without a marker, since the arrow uses it too. The marker's position is copied
    // once and does not follow a moving target.
    _currentTarget = Engine::Handle<Engine::Transform>(aTarget);
    if (_markerOrigin != nullptr && aTarget != nullptr) {
        if (!_markerOrigin->gameObject().activeSelf())
            _markerOrigin->gameObject().SetActive(true);
        _markerOrigin->SetPosition(aTarget->position());
    }
    // SetLastPassedCheckpointID leaves this flag alone, so moving the marker is what marks a newly
    // passed number for saving.
    _needSaveObject = true;
}

void TutorialManager::MoveCamera(Engine::Transform* aTarget)
{
    if (aTarget == nullptr || _tutorialCamera == nullptr)
        return;
    // Only one swing may run: an older one resuming later would switch off the camera in the
    // middle of the new one.
    StopRoutine(_swing);
    _swing = StartRoutine(CameraSwing(Engine::Handle<Engine::Transform>(aTarget)));
}

Engine::Routine TutorialManager::CameraSwing(Engine::Handle<Engine::Transform> aTarget)
{
    _isCameraSwinging = true;
    PlayerSwitch::Disable();
    _tutorialCamera->SetFollow(aTarget.Get());
    _tutorialCamera->SetLookAt(aTarget.Get());
    _tutorialCamera->SetEnabled(true);
    // With the default 5 seconds here and 2 below, the controls are off for about 7 seconds.
    co_await Engine::WaitForSeconds{_delay};
    _tutorialCamera->SetEnabled(false);
    _tutorialCamera->SetFollow(nullptr);
    _tutorialCamera->SetLookAt(nullptr);
    co_await Engine::WaitForSeconds{ControlsBackDelay};
    PlayerSwitch::Enable();
    _isCameraSwinging = false;
}

void TutorialManager::HideMarker()
{
    if (_markerOrigin != nullptr)
        _markerOrigin->gameObject().SetActive(false);
}

void TutorialManager::ShowMarker()
{
    // HideMarker keeps the target, so the marker can return; after HideTutorial the target is
    // empty and it stays hidden.
    if (_markerOrigin != nullptr && _currentTarget)
        _markerOrigin->gameObject().SetActive(true);
}

void TutorialManager::Update()
{
    TurnArrow();
}

void TutorialManager::TurnArrow()
{
    Engine::Transform* target = _currentTarget.Get();
    if (_pointerOrigin == nullptr || target == nullptr || !_pointerOrigin->gameObject().activeInHierarchy())
        return;
    Engine::Vector3 toTarget = target->position() - _pointerOrigin->position();
    // Height is dropped so the wanted rotation is level; with the target directly above or below,
    // no direction is left and the arrow keeps its rotation.
    toTarget.y = 0.0f;
    if (toTarget.magnitude() < 1e-4f)
        return;
    const Engine::Quaternion wanted = Engine::Quaternion::LookRotation(toTarget.normalized());
    // Radians to degrees: at 60 frames per second 20 / 60 is 0.333 radians, about 19.1 degrees a
    // frame, so a half turn takes 10 frames.
    const float maxDegrees = ArrowTurnSpeed * Engine::Time::deltaTime() * 180.0f / 3.14159265f;
    _pointerOrigin->SetRotation(Engine::Quaternion::RotateTowards(_pointerOrigin->rotation(), wanted, maxDegrees));
}
