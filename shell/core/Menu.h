#pragma once

#include "framework/core/ISystem.h"
#include "framework/core/KilnEngine.h"
#include "framework/core/KilnScenario.h"
#include "shell/core/IController.h"

#include <concepts>
#include <memory>
#include <vector>

namespace Brindle {

/// A type the Menu can create: a default-constructible screen controller that is a Kiln system.
template <typename T>
concept MenuController = std::derived_from<T, IController> && std::derived_from<T, Kiln::Core::ISystem> &&
                         std::default_initializable<T>;

/// The Kiln scenario "Menu" that owns the screen controllers. Every controller runs at
/// priority 0, so the scenario's typed look-up finds them in creation order; the execute
/// controllers run in the reverse of it.
///
/// The Menu owns each controller it created for its own lifetime, also after
/// DestroyController, so a controller may drop itself from inside one of its phases.
class Menu : public Kiln::Core::KilnScenario {
public:
    Menu() : KilnScenario("Menu") {}

    /// Makes a T, appends it to the controllers and adds it to this scenario at priority 0
    /// (which calls its AddedToEngine at once). Returns the new controller.
    template <MenuController T>
    T* Create()
    {
        auto owned = std::make_unique<T>();
        T* controller = owned.get();
        _ownedControllers.push_back(std::move(owned));
        _controllers.push_back(controller);
        Add(static_cast<Kiln::Core::ISystem&>(*controller), 0);
        return controller;
    }

    /// The first controller that is a T, or nullptr.
    template <typename T>
    [[nodiscard]] T* GetController() const
    {
        for (IController* controller : _controllers)
            if (auto* match = dynamic_cast<T*>(controller))
                return match;
        return nullptr;
    }

    /// The running Menu's first controller that is a T; nullptr when no Menu runs or it has none.
    template <typename T>
    [[nodiscard]] static T* Find()
    {
        const Menu* menu = Kiln::Core::KilnEngine::Get<Menu>();
        return menu != nullptr ? menu->GetController<T>() : nullptr;
    }

    template <typename T>
    [[nodiscard]] bool ContainsController() const
    {
        return GetController<T>() != nullptr;
    }

    /// Removes the first controller that is a T from the scenario (calling its
    /// RemovedFromEngine), then from the controllers; nothing when there is none.
    template <typename T>
    void DestroyController()
    {
        T* controller = GetController<T>();
        if (controller == nullptr)
            return;
        if (auto* system = dynamic_cast<Kiln::Core::ISystem*>(controller))
            Remove(*system);
        std::erase(_controllers, static_cast<IController*>(controller));
    }

    /// The controllers in order of creation.
    [[nodiscard]] const std::vector<IController*>& Controllers() const noexcept { return _controllers; }

private:
    std::vector<IController*> _controllers;
    std::vector<std::unique_ptr<IController>> _ownedControllers;
};

} // namespace Brindle
