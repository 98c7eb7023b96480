/*
 * Hands the text set in the editor to the shell's pop-up controller, which is looked up on each
 * call, so no pointer to it is kept.
 */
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
    if (auto* popup = Brindle::Menu::Find<Brindle::PopupNotifyController>())
        popup->SetDescription(text).Show();
}
