#pragma once

#include "framework/core/Event.h"
#include "platform/core/Object.h"
#include "platform/scene/TypeRegistry.h"
#include "shell/ui/ButtonSubscriptions.h"
#include "shell/ui/UIElement.h"

namespace Brindle {

/// The small panel over a paused game: resume, settings, fullscreen and quit. It shows
/// and leaves at once (game time stands still under it). Its template covers the screen
/// with a clear sheet that takes every other touch, so nothing under the panel answers.
class PauseView : public UIElement {
public:
    Kiln::Core::Event<> EventResume;
    Kiln::Core::Event<> EventSettings;
    Kiln::Core::Event<> EventFullscreen;
    Kiln::Core::Event<> EventQuit;

    Engine::Handle<UIButtonTrigger> btnResume;     ///< editor
    Engine::Handle<UIButtonTrigger> btnSettings;   ///< editor
    Engine::Handle<UIButtonTrigger> btnFullscreen; ///< editor
    Engine::Handle<UIButtonTrigger> btnQuit;       ///< editor

    /// Listens to the buttons and activates the panel.
    void Show();
    /// Stops listening and deactivates the panel.
    void Hide();

    void OnDestroy() override { _buttons.Clear(); }

    static void Describe(Engine::TypeBuilder<PauseView>& aType)
    {
        aType.Field("btnResume", &PauseView::btnResume)
            .Field("btnSettings", &PauseView::btnSettings)
            .Field("btnFullscreen", &PauseView::btnFullscreen)
            .Field("btnQuit", &PauseView::btnQuit);
    }

private:
    ButtonSubscriptions _buttons;
};

} // namespace Brindle
