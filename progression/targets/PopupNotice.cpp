#include "progression/targets/PopupNotice.h"

#include "framework/core/KilnEngine.h"
#include "shell/core/Menu.h"
#include "shell/screens/popup/PopupNotifyController.h"

void PopupNotice::Describe(Engine::TypeBuilder<PopupNotice>& aType)
{
    aType.Field("text", &PopupNotice::text);
    aType.Method("Show", &PopupNotice::Show);
}

void PopupNotice::Show()
{
    if (text.empty())
        return;
    auto* menu = Kiln::Core::KilnEngine::Get<Brindle::Menu>();
    if (auto* popup = menu != nullptr ? menu->GetController<Brindle::PopupNotifyController>() : nullptr)
        popup->SetDescription(text).Show();
}
