#pragma once

#include "framework/core/ISystem.h"
#include "framework/inject/MemberList.h"
#include "platform/core/Object.h"
#include "platform/math/Vector3.h"
#include "shell/core/IController.h"
#include "shell/screens/healthbar/HealthBarView.h"

#include <string_view>

namespace Engine {
class Camera;
}

namespace Brindle {

class Game;

/// Small bars that follow world positions on screen, reused by id. A game that wants them
/// creates this controller in the Menu; this game does not. Invalid ids (negative or past
/// the list) are ignored by every operation. Safe without a view.
class HealthBarController final : public Kiln::Core::ISystem, public IController {
public:
    static constexpr std::string_view ViewPath = "UI/HealthBarView/HealthBarView";

    /// Takes the main camera, then the screen-controller contract.
    void AddedToEngine() override;
    void RemovedFromEngine() override;

    void Show() override;
    void Hide() override;

    /// A bar id: the first released bar again, else a new one. -1 without a view.
    int RequestBar(HealthBarKind aKind);
    void ReleaseBar(int aIndex);
    void SetPosition(int aBarIndex, Engine::Vector3 aPosition);
    void SetPositionWorld(int aBarIndex, Engine::Vector3 aWorldPosition);
    /// Places the bar and animates it to aValue when that differs from its value.
    void UpdateBar(int aBarIndex, float aValue, Engine::Vector3 aPosition);
    void UpdateBarWorld(int aBarIndex, float aValue, Engine::Vector3 aWorldPosition);
    /// The UI point over aWorldPosition (WorldToUI through the main camera).
    [[nodiscard]] Engine::Vector3 ConvertToUICoordinates(Engine::Vector3 aWorldPosition) const;

    [[nodiscard]] HealthBarView* View() const { return _view.Get(); }

    [[nodiscard]] Brindle::Game* Game() const noexcept { return _game; }
    void SetGame(Brindle::Game* aGame) noexcept { _game = aGame; }
    static void InjectMembers(Kiln::Inject::MemberList<HealthBarController>& aList)
    {
        aList.Property(&HealthBarController::SetGame);
    }

private:
    Engine::Handle<HealthBarView> _view;
    Engine::Handle<Engine::Camera> _worldCamera;
    Brindle::Game* _game = nullptr;
};

} // namespace Brindle
