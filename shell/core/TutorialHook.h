#pragma once

#include <functional>
#include <utility>

namespace Brindle {

/// How the shell reaches the game's tutorial without knowing it: the tutorial of the live
/// stage registers what starts it, and the lobby runs that when play begins.
class TutorialHook {
public:
    TutorialHook() = delete;

    /// aOwner tags the registration, so only its owner clears it.
    static void Register(const void* aOwner, std::function<void()> aShow)
    {
        Owner() = aOwner;
        Show() = std::move(aShow);
    }
    /// Forgets the registration when aOwner made it.
    static void Unregister(const void* aOwner)
    {
        if (Owner() != aOwner)
            return;
        Owner() = nullptr;
        Show() = nullptr;
    }
    /// Starts the tutorial; false when none is registered.
    static bool Run()
    {
        if (!Show())
            return false;
        auto show = Show(); // the tutorial may unregister while it starts
        show();
        return true;
    }

private:
    static const void*& Owner()
    {
        static const void* owner = nullptr;
        return owner;
    }
    static std::function<void()>& Show()
    {
        static std::function<void()> show;
        return show;
    }
};

} // namespace Brindle
