#pragma once

#include "InGameTestWorld.h"

#include "shell/screens/healthbar/HealthBarController.h"
#include "shell/screens/popup/PopupNotifyController.h"
#include "shell/screens/transition/TransitionController.h"

namespace ScreenServicesTest {

/// The in-game world with the curtain, the pop-up notice and the health bars in its Menu,
/// each built from its real view template.
class ScreenServicesWorld : public InGameTest::InGameWorld {
protected:
    ScreenServicesWorld()
    {
        transition = menu->Create<Brindle::TransitionController>();
        popup = menu->Create<Brindle::PopupNotifyController>();
        healthBars = menu->Create<Brindle::HealthBarController>();
    }

    Brindle::TransitionController* transition = nullptr;
    Brindle::PopupNotifyController* popup = nullptr;
    Brindle::HealthBarController* healthBars = nullptr;
};

} // namespace ScreenServicesTest
