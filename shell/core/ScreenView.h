#pragma once

#include "framework/A.h"
#include "framework/inject/InjectException.h"
#include "framework/inject/KilnInject.h"
#include "platform/core/GameObject.h"
#include "platform/ui/UIRoot.h"
#include "shell/core/Game.h"
#include "shell/core/ObjectFactory.h"

#include <string>
#include <string_view>

namespace Brindle {

/// The screen-controller contract's first steps, shared by the shell's controllers.
class ScreenView {
public:
    ScreenView() = delete;

    /// How far a screen view reaches beyond each edge of the UI root, UI units.
    static constexpr float ViewInset = 10.0f;

    /// Injects aController, creates the view T from aPath under the UI root, anchors it
    /// ViewInset beyond each edge of the root and deactivates it. nullptr (logged with
    /// aSender) when injection fails, there is no UI root, or the template is missing.
    template <typename T, typename C>
    static T* Create(C* aController, std::string_view aPath, const char* aSender)
    {
        try {
            Kiln::Inject::KilnInject::Inject(aController);
        } catch (const Kiln::Inject::InjectException& aError) {
            A::Error("Can't create `" + std::string(aPath) + "`: " + aError.what(), aSender);
            return nullptr;
        }
        Engine::UIRoot* root = aController->Game() != nullptr ? aController->Game()->UiRoot() : nullptr;
        if (root == nullptr) {
            A::Error("Can't create `" + std::string(aPath) + "`: no UI root.", aSender);
            return nullptr;
        }
        T* view = ObjectFactory::Create<T>(aPath, &root->transform());
        if (view == nullptr)
            return nullptr;
        view->SetAnchor(&root->gameObject(), -ViewInset, ViewInset, ViewInset, -ViewInset);
        view->SetActive(false);
        return view;
    }

    /// Destroys the view's object, when there is one.
    template <typename T>
    static void Destroy(T* aView)
    {
        if (aView != nullptr)
            Engine::GameObject::Destroy(&aView->gameObject());
    }
};

} // namespace Brindle
