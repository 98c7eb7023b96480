#pragma once

#include "framework/core/ISystem.h"
#include "framework/core/KilnNode.h"
#include "framework/core/KilnNodeList.h"
#include "framework/inject/MemberList.h"
#include "platform/core/Object.h"
#include "platform/math/Vector3.h"
#include "production/labels/FlyingLabel.h"
#include "production/labels/FlyingLabelsView.h"
#include "production/labels/LabelKind.h"
#include "shell/core/IController.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace Engine {
class Camera;
}
namespace Brindle {
class Game;
}

/// The entities that carry a floating label.
using FlyingLabelNode = Kiln::Core::KilnNode<FlyingLabel>;

/// Runs the floating labels that rise where money was collected: a screen controller of
/// the Menu and a per-frame Kiln system. It pools label widgets on its view, merges a new
/// label into a visible one of the same kind close by, and floats every shown label
/// upward until it has faded.
///
/// Label pools are filled once, when the controller joins the engine, and never grow: a
/// kind without a free label logs "Can't spawn label `kind`" and shows nothing.
class FlyingLabelsController final : public Kiln::Core::ISystem,
                                     public Kiln::Core::IExecuteSystem,
                                     public Brindle::IController {
public:
    static constexpr std::string_view ViewPath = "UI/FlyingLabelsView/FlyingLabelsView";
    /// World units (x and y only) within which a new label merges into a visible one.
    static constexpr float MergeDistance = 0.75f;

    /// What a merged label shows.
    enum class ValueMode : int32_t {
        Add = 0,     ///< the nearby label's value plus the new one
        Replace = 1, ///< the new value
    };

    /// Injects itself, takes the label node list, creates the view under the UI root
    /// (anchored 10 units beyond each edge) and fills the label pools.
    void AddedToEngine() override;
    /// Destroys every pooled label and the view, and drops the node list.
    void RemovedFromEngine() override;
    /// Floats every shown label up, counts its life down, hides it when the life is over
    /// and lets its entity go once it has faded. Allocates nothing.
    void Execute() override;

    void Show() override {}
    void Hide() override {}

    /// Shows aValue at the screen point of aWorldPosition, merged (per aValueMode) into a
    /// visible label of the kind within MergeDistance, else on a free label of the kind.
    /// Returns the label shown, or nullptr (logged) when the kind has no free label.
    FlyingLabel* SpawnLabel(int32_t aValue, Engine::Vector3 aWorldPosition, LabelKind aKind,
                            ValueMode aValueMode = ValueMode::Add);
    FlyingLabel* SpawnLabel(int32_t aValue, Engine::Vector3 aWorldPosition, std::string_view aKind,
                            ValueMode aValueMode = ValueMode::Add);
    /// The same for a text: it replaces a nearby label's text, never merging values.
    FlyingLabel* SpawnLabel(std::string_view aValue, Engine::Vector3 aWorldPosition, LabelKind aKind);
    FlyingLabel* SpawnLabel(std::string_view aValue, Engine::Vector3 aWorldPosition, std::string_view aKind);

    /// The camera that places labels; the main camera is used while none is set.
    void SetCamera(Engine::Camera* aCamera);
    /// The UI point (view space, origin at the screen's centre) over aWorldPosition;
    /// zero without a camera.
    [[nodiscard]] Engine::Vector3 ConvertToUICoordinates(Engine::Vector3 aWorldPosition) const;

    /// The view, or nullptr before it was made or after it went.
    [[nodiscard]] FlyingLabelsView* View() const { return _view.Get(); }
    /// The pooled labels, in pool order.
    [[nodiscard]] const std::vector<Engine::Handle<FlyingLabel>>& Labels() const noexcept { return _labelsPool; }

    /// Filled by injection when added to the engine.
    [[nodiscard]] Brindle::Game* Game() const noexcept { return _game; }
    void SetGame(Brindle::Game* aGame) noexcept { _game = aGame; }

    static void InjectMembers(Kiln::Inject::MemberList<FlyingLabelsController>& aList)
    {
        aList.Property(&FlyingLabelsController::SetGame);
    }

private:
    void FillPool(FlyingLabelsView& aView);
    /// The first visible label of aKind recorded within MergeDistance of aPosition.
    [[nodiscard]] FlyingLabel* FindNearby(Engine::Vector3 aPosition, std::string_view aKind) const;
    /// The first free, hidden label of aKind; logs the warning when there is none.
    [[nodiscard]] FlyingLabel* FindFree(std::string_view aKind) const;
    void Spawn(FlyingLabel& aLabel, Engine::Vector3 aPosition);

    Engine::Handle<FlyingLabelsView> _view;
    /// aPlace (UI units), moved up over any visible label of aLabel's kind it would overlap,
    /// so labels of close sales that do not merge stay readable.
    [[nodiscard]] Engine::Vector3 ClearOfOthers(const FlyingLabel& aLabel, Engine::Vector3 aPlace) const;
    std::vector<Engine::Handle<FlyingLabel>> _labelsPool;
    std::shared_ptr<Kiln::Core::KilnNodeList<FlyingLabelNode>> _labelNodes;
    Engine::Handle<Engine::Camera> _worldCamera;
    Brindle::Game* _game = nullptr;
};
