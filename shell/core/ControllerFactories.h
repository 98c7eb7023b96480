#pragma once

#include "shell/core/IController.h"

#include <array>
#include <functional>

namespace Brindle {

class Menu;

/// The Menu's screen controllers, in the order Game creates them. The typed look-up
/// finds them in this order, and the per-frame walk runs them in its reverse.
enum class ControllerSlot {
    Transition,
    FlyingCoins,
    Lobby,
    InGame,
    Debriefing,
    GameOver,
    TouchStick,
    PopupNotify,
    FlyingLabels,
    Settings,
    RateUs,
    Leadboard,
    Pause,
    Count
};

/// How each slot's controller is made. The template and the game register a factory per
/// slot they provide (`aMenu.Create<T>()`), so the template never names the game's types;
/// a slot without a factory is left out.
class ControllerFactories {
public:
    using Factory = std::function<IController*(Menu& aMenu)>;

    static void Register(ControllerSlot aSlot, Factory aFactory);
    /// The factory of a slot, or nullptr.
    [[nodiscard]] static const Factory* Find(ControllerSlot aSlot);
    /// Forgets every factory (tests).
    static void Clear();

private:
    static std::array<Factory, static_cast<size_t>(ControllerSlot::Count)>& Factories();
};

/// What the template needs of the touch stick: switching it on and off, letting go of a
/// touch it holds, and hearing of the next press (the lobby starts play with it).
class ITouchStick {
public:
    virtual ~ITouchStick() = default;
    virtual ITouchStick& SetEnable(bool aEnable) = 0;
    [[nodiscard]] virtual bool IsEnabled() const = 0;
    virtual ITouchStick& SetVisible(bool aVisible) = 0;
    virtual ITouchStick& Reset() = 0;
    /// One-shot: runs after the next press, then is forgotten. An empty callback clears it.
    virtual ITouchStick& OnTouch(std::function<void()> aCallback) = 0;
};

} // namespace Brindle
