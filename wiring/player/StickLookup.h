#pragma once

#include <string_view>

class TouchStickController;

namespace PlayerStick {

/// The touch stick controller of the Menu scenario, or nullptr (with a warning naming
/// aOwner) when the Kiln engine has no Menu or the Menu no stick.
[[nodiscard]] TouchStickController* FromMenu(std::string_view aOwner);

} // namespace PlayerStick
