#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

#include <functional>

/// The `TutorialCheckpoint` on a stage object, reached through the type registry so the
/// conveyors need not know the tutorial's classes: any component registered as (or
/// derived from) "TutorialCheckpoint" with a bindable "PerformCheckpointActions" serves.
/// Holds the checkpoint through a handle: a destroyed checkpoint is simply not called.
class TutorialCheckpointLink {
public:
    /// Looks for the checkpoint on aObject; a checkpoint without the bindable method is
    /// logged (naming aOwnerName) and left unlinked.
    void Find(const Engine::GameObject& aObject, std::string_view aOwnerName);
    [[nodiscard]] bool IsLinked() const noexcept { return static_cast<bool>(_perform) && static_cast<bool>(_checkpoint); }
    /// Performs the checkpoint's actions; nothing when unlinked.
    void Perform() const;

private:
    Engine::Handle<Engine::Object> _checkpoint;
    void* _target = nullptr; ///< the checkpoint as its registered type, for the bound call
    std::function<void(void*)> _perform;
};
