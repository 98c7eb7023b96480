#pragma once

namespace Brindle {

/// A screen controller of the Menu: a plain object that owns one view and is also a Kiln
/// system (Kiln::Core::ISystem), so the Menu scenario adds it to the engine.
class IController {
public:
    virtual ~IController() = default;
    /// Brings the controller's screen up.
    virtual void Show() = 0;
    /// Takes it down.
    virtual void Hide() = 0;
};

} // namespace Brindle
