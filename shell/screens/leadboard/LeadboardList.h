#pragma once

#include "framework/core/Event.h"
#include "platform/animation/AnimationCurve.h"
#include "platform/core/Object.h"
#include "platform/math/Color.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/tween/Tween.h"
#include "shell/ui/UIButtonTrigger.h"
#include "shell/screens/leadboard/LeadboardEntry.h"
#include "shell/ui/UIElement.h"

#include <functional>
#include <string>
#include <vector>

namespace Engine {
class GameObject;
class UIWidget;
} // namespace Engine

namespace Brindle {

class LeadboardRow;

/// A recycling scroll view of leaderboard rows: only the rows inside the window (plus
/// `padding` each side) exist, reused as the list scrolls. It scrolls by drag with inertia
/// and rubber-band edges, and animates the player's climb from one place to another.
/// Scroll values and sizes are UI units; rows sit at y = rowHeight × (index − 1) + scroll.
class LeadboardList : public UIElement {
public:
    /// Divides the release velocity.
    static constexpr float ACCEL_FACTOR = 1.0f;
    /// Per-frame factor on the inertial velocity (per frame, not per second).
    static constexpr float DECAY_FACTOR = 0.9f;
    /// Seconds the player's row takes to grow and to shrink back.
    static constexpr float ScaleDuration = 0.25f;

    std::function<int()> OnQuantity;                       ///< the number of rows
    std::function<LeadboardEntry(int)> OnRequestData;      ///< a data index's row
    std::function<void(int)> OnReleaseData;                ///< optional: an index went out of view
    std::function<Engine::Color(const std::string&)> OnFlagTint; ///< optional: the tint of a flag sprite

    Engine::UIWidget* container = nullptr;       ///< editor: the visible window; rows are made under it
    Engine::Handle<UIButtonTrigger> trigger;     ///< editor: receives the presses
    Engine::GameObject* itemPrefab = nullptr;    ///< editor: the row template
    float rowHeight = 140.0f;                    ///< editor
    float padding = 130.0f;                      ///< editor: rows kept beyond each edge
    LeadboardRow* currentRow = nullptr;          ///< editor: the player's own row, drawn above the list
    Engine::AnimationCurve curve;                ///< editor: climb progress over normalised time (empty: 0)
    float scrollDuration = 3.0f;                 ///< editor: seconds of the climb

    /// Sets the bounds from the data count and the window and scrolls to the bottom bound
    /// (or centres a list shorter than the window).
    void UpdateContent();
    /// Scrolls so that aIndex sits at the window's reference line.
    void SetPlace(int aIndex);
    /// The climb from row aFromIndex to aToIndex, with the player's row over the list.
    void ToPlace(int aFromIndex, int aToIndex);
    /// One-shot callback at the end of ToPlace.
    void OnCompleteAnimation(std::function<void()> aCallback) { _completeCallback = std::move(aCallback); }
    /// The first row not in use, or a new one.
    LeadboardRow* GetRow();

    [[nodiscard]] float ScrollY() const noexcept { return _scrollY; }
    [[nodiscard]] float Velocity() const noexcept { return _velocity; }
    [[nodiscard]] bool IsScrollTo() const noexcept { return _isScrollTo; }
    [[nodiscard]] bool IsDrag() const noexcept { return _isDrag; }
    [[nodiscard]] float ScrollTopBound() const noexcept { return _scrollTopBound; }
    [[nodiscard]] float ScrollBottomBound() const noexcept { return _scrollBottomBound; }
    /// The rows made so far, in use or not.
    [[nodiscard]] const std::vector<LeadboardRow*>& Rows() const noexcept { return _rows; }
    /// The row in use that shows aIndex, or nullptr.
    [[nodiscard]] LeadboardRow* RowShowing(int aIndex) const;

    /// Pointer y in the list's UI units for the drag; by default read from the input
    /// (first finger, else the mouse). Tests script it.
    std::function<float()> PointerY;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    static void Describe(Engine::TypeBuilder<LeadboardList>& aType);

private:
    void Scroll(float aNow, float aDeltaTime);
    void StepClimb(float aDeltaTime);
    void FinishClimb();
    void RecycleRows(float aNow);
    void ShowRow(int aIndex, float aNow);
    [[nodiscard]] float ReadPointerY() const;
    [[nodiscard]] int Quantity() const { return OnQuantity ? OnQuantity() : 0; }
    [[nodiscard]] bool IsListTaller() const noexcept { return _listHeight > _visibleHeight; }

    std::vector<LeadboardRow*> _rows;
    bool _isPressed = false;
    bool _isReleased = true;
    bool _isDrag = false;
    bool _isDown = false;
    float _scrollY = 0.0f;
    float _dragOffset = 0.0f;
    // The last two drag samples of scroll and time: 1 the newer, 2 the older. A release
    // measures its velocity from the older one, over the last sampled window.
    float _y1 = 0.0f;
    float _y2 = 0.0f;
    float _t1 = 0.0f;
    float _t2 = 0.0f;
    float _velocity = 0.0f;
    float _scrollTopBound = 0.0f;
    float _scrollBottomBound = 0.0f;
    float _visibleHeight = 0.0f;
    float _listHeight = 0.0f;
    bool _isScrollTo = false;
    float _startScrollY = 0.0f;
    float _endScrollY = 0.0f;
    float _scrollTime = 0.0f;
    int _moveFromIndex = -1;
    int _moveToIndex = -1;
    Engine::Tween _tweenCurrentScale;
    std::function<void()> _completeCallback;
    Kiln::Core::Event<>::Id _downSubscription = 0;
    Kiln::Core::Event<>::Id _upSubscription = 0;
};

} // namespace Brindle
