/*
 * Turns clicks on the popup's two buttons into EventRestart and EventSkip, and fades either button
 * on request. The button list comes from the popup base.
 */
#include "shell/screens/gameover/GameOverView.h"

#include "platform/ui/UILabel.h"

#include <string>

namespace Brindle {

void GameOverView::Describe(Engine::TypeBuilder<GameOverView>& aType)
{
    aType.Field("lblLevel", &GameOverView::lblLevel).Field("btnRestart", &GameOverView::btnRestart).Field("btnSkip", &GameOverView::btnSkip);
}

void GameOverView::OnDestroy()
{
    // Both fades stop before the base is torn down, so neither goes on driving a button
    // afterwards.
    _tweenSkipAlpha.Kill();
    _tweenRestartAlpha.Kill();
    ScreenPopupView::OnDestroy();
}

void GameOverView::OnShowing() { ResetButton(btnRestart.Get()); }

void GameOverView::AddHandlers()
{
    _buttons.Add(btnRestart.Get(), [this] { EventRestart.Invoke(); });
    _buttons.Add(btnSkip.Get(), [this] { EventSkip.Invoke(); });
}

void GameOverView::ShowSkipButton(bool aVisible) { FadeButton(btnSkip.Get(), aVisible, _tweenSkipAlpha); }

void GameOverView::ShowRestartButton(bool aVisible) { FadeButton(btnRestart.Get(), aVisible, _tweenRestartAlpha); }

void GameOverView::SetLevelValue(int32_t aValue)
{
    // Kept even without a label, so LevelValue() still answers; 7 shows as "level 7".
    _levelValue = aValue;
    if (lblLevel != nullptr)
        lblLevel->SetText("level " + std::to_string(aValue));
}

} // namespace Brindle
