/*
 * Turns drags, inertia and the player's climb into one scroll value and keeps just enough rows
 * alive to fill the window at that value. Each Update first lets Scroll move _scrollY, then
 * RecycleRows frees the rows that left, fills those that entered through OnRequestData and places
 * the rows in use. UpdateContent has to run once the callbacks are set, because the bounds and
 * window height used everywhere else come from it. ToPlace runs a climb in stages: the player's
 * row grows, StepClimb scrolls the list beneath it, and FinishClimb shrinks it and hands its
 * content to a list row.
 */
#include "shell/screens/leadboard/LeadboardList.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/scene/Instantiate.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UIWidget.h"
#include "shell/screens/leadboard/LeadboardRow.h"
#include "shell/ui/UITransformTweens.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Brindle {
namespace {

/// Seconds between two drag samples.
constexpr float SampleInterval = 0.01f;
/// Inertia stops below this speed, units per second.
constexpr float StopSpeed = 0.1f;
/// Inertia runs while faster than this.
constexpr float MoveSpeed = 0.00001f;
/// Per-second factor of the pull back to a bound (times the frame time).
constexpr float BoundPull = 4.0f;
/// The player's row while it climbs.
constexpr float ClimbScale = 1.25f;

// With 1000 rows, index 24 reads "#976"; a higher index is a better place.
std::string PlaceText(int aCount, int aPlace) { return "#" + std::to_string(aCount - aPlace); }

} // namespace

void LeadboardList::Describe(Engine::TypeBuilder<LeadboardList>& aType)
{
    aType.Field("container", &LeadboardList::container)
        .Field("trigger", &LeadboardList::trigger)
        .Field("itemPrefab", &LeadboardList::itemPrefab)
        .Field("rowHeight", &LeadboardList::rowHeight)
        .Field("padding", &LeadboardList::padding)
        .Field("currentRow", &LeadboardList::currentRow)
        .Field("curve", &LeadboardList::curve)
        .Field("scrollDuration", &LeadboardList::scrollDuration);
}

void LeadboardList::Awake()
{
    UIElement::Awake();
    UIButtonTrigger* button = trigger.Get();
    // Without a trigger the list takes no drags, but SetPlace and ToPlace still move it.
    if (button == nullptr)
        return;
    // Scroll acts on these flags in the next Update, so a press and release that both arrive
    // between two updates start no drag.
    _downSubscription = button->EventDown.Add([this] {
        _isPressed = true;
        _isReleased = false;
    });
    _upSubscription = button->EventUp.Add([this] {
        _isPressed = false;
        _isReleased = true;
    });
}

void LeadboardList::OnDestroy()
{
    // The tween's completion handlers capture this, so it must not outlive the list.
    _tweenCurrentScale.Kill();
    if (UIButtonTrigger* button = trigger.Get()) {
        button->EventDown.Remove(_downSubscription);
        button->EventUp.Remove(_upSubscription);
    }
}

void LeadboardList::UpdateContent()
{
    // ShowRow hides rows whose index matches these, so values left from an earlier climb would
    // blank two rows.
    _moveFromIndex = -1;
    _moveToIndex = -1;
    const int count = Quantity();
    const float windowHeight = container != nullptr ? container->height() : 0.0f;
    // Scroll falls as the index rises. With 1000 rows of 140 and a window of 1000, the top bound
    // is -70 and the bottom bound is 1000 - 140 × 1001 = -139140.
    _scrollTopBound = -rowHeight / 2.0f;
    _scrollBottomBound = windowHeight - rowHeight * static_cast<float>(count + 1);
    _scrollY = _scrollBottomBound;
    _visibleHeight = windowHeight;
    _listHeight = rowHeight * static_cast<float>(count);
    // Five rows of 140 in a window of 1000 give -70 + 500 - 350 = 80. Scroll neither drags such a
    // short list nor pulls it to a bound.
    if (_visibleHeight >= _listHeight)
        _scrollY = -rowHeight / 2.0f + _visibleHeight / 2.0f - _listHeight / 2.0f;
}

// Solves the row formula for y = 0: index 24 at height 140 gives -3220.
void LeadboardList::SetPlace(int aIndex) { _scrollY = -rowHeight * static_cast<float>(aIndex - 1); }

// Without a player's row this call only jumps to aFromIndex; it starts no climb.
void LeadboardList::ToPlace(int aFromIndex, int aToIndex)
{
    _moveFromIndex = aFromIndex;
    _moveToIndex = aToIndex;
    SetPlace(aFromIndex);
    if (currentRow == nullptr)
        return;
    currentRow->SetIsUsed(true);
    // Only the index is set, not the label: StepClimb rewrites the text once the rank differs from
    // aFromIndex, so the caller provides the starting text.
    currentRow->SetIndex(aFromIndex);
    currentRow->HideIndicators();
    _tweenCurrentScale.Kill();
    _tweenCurrentScale = UITransformTweens::DoLocalScale(currentRow->transform(), Engine::Vector3(ClimbScale, ClimbScale, ClimbScale),
                                                         ScaleDuration, this)
                             .SetDelay(ScaleDuration)
                             .SetEase(Engine::Ease::OutBack)
                             .OnComplete([this, aFromIndex, aToIndex] {
                                 currentRow->ShowUpIndicator(aFromIndex < aToIndex);
                                 currentRow->ShowDownIndicator(aFromIndex >= aToIndex);
                                 _isScrollTo = true;
                                 _scrollTime = 0.0f;
                                 // Read after the growth rather than at the call, since a drag may
                                 // have moved the list meanwhile; the climb then begins without a
                                 // jump.
                                 _startScrollY = _scrollY;
                                 _endScrollY = -rowHeight * static_cast<float>(aToIndex - 1);
                             });
}

// The row returned is still out of use. Until the caller marks it used, another call returns the
// same one.
LeadboardRow* LeadboardList::GetRow()
{
    for (LeadboardRow* row : _rows)
        if (!row->IsUsed())
            return row;
    if (itemPrefab == nullptr || container == nullptr)
        return nullptr;
    Engine::GameObject& copy = Engine::Instantiate(*itemPrefab, &container->transform());
    auto* row = copy.GetComponent<LeadboardRow>();
    if (row == nullptr)
        return nullptr;
    // Awake marks the row out of use, so it has to run before ShowRow marks it used.
    row->Awake();
    _rows.push_back(row);
    return row;
}

LeadboardRow* LeadboardList::RowShowing(int aIndex) const
{
    for (LeadboardRow* row : _rows)
        if (row->IsUsed() && row->Index() == aIndex)
            return row;
    return nullptr;
}

float LeadboardList::ReadPointerY() const
{
    if (PointerY)
        return PointerY();
    const Engine::Input* input = Engine::World::Current().FindService<Engine::Input>();
    const Engine::UIRoot* root = GetComponentInParent<Engine::UIRoot>(true);
    // This value makes the drag formula return the current _scrollY, so the list stays still when
    // no pointer can be read.
    if (input == nullptr || root == nullptr)
        return _scrollY + _dragOffset;
    const Engine::Vector2 pixels = input->touchCount() > 0 ? input->GetTouch(0).position : input->mousePosition();
    return root->ScreenToUI(pixels).y;
}

void LeadboardList::Update()
{
    const float now = Engine::Time::time();
    Scroll(now, Engine::Time::deltaTime());
    RecycleRows(now);
}

void LeadboardList::Scroll(float aNow, float aDeltaTime)
{
    if (_isPressed && !_isDrag) {
        _y1 = _y2 = _scrollY;
        _t1 = _t2 = aNow;
        _isDrag = true;
        _isDown = true;
        // Keeping the distance between pointer and scroll stops the list from jumping to the
        // finger on a press.
        _dragOffset = ReadPointerY() - _scrollY;
    }
    if (_isReleased && _isDrag) {
        _isDrag = false;
        // A move of 20 units over 0.02 s gives 1000 units per second. The time check avoids
        // dividing by zero when the release shares the older sample's time.
        _velocity = aNow > _t2 ? (_scrollY - _y2) / ((aNow - _t2) * ACCEL_FACTOR) : 0.0f;
    }
    if (_isDrag && IsListTaller()) {
        _scrollY = ReadPointerY() - _dragOffset;
        if (aNow - _t2 > SampleInterval) {
            _y2 = _y1;
            _t2 = _t1;
            _y1 = _scrollY;
            _t1 = aNow;
        }
    } else if (std::fabs(_velocity) > MoveSpeed) {
        // At 60 frames per second, a velocity of 1000 moves 16.7 units in the first frame and 15
        // in the next. The decay is per frame, so the total distance depends on the frame rate.
        _scrollY += _velocity * aDeltaTime;
        _velocity *= DECAY_FACTOR;
        if (std::fabs(_velocity) <= StopSpeed)
            _velocity = 0.0f;
    }
    // Runs after drag and inertia and assigns _scrollY outright, so a running climb overrides
    // both.
    if (_isScrollTo)
        StepClimb(aDeltaTime);
    // A drag may pass the bounds freely; the pull waits for the release. At 60 frames per second
    // it removes about 6.7% of the excess each frame.
    if (_isReleased && !_isDrag && !_isScrollTo && IsListTaller()) {
        if (_scrollY > _scrollTopBound)
            _scrollY += (_scrollTopBound - _scrollY) * BoundPull * aDeltaTime;
        else if (_scrollY < _scrollBottomBound)
            _scrollY += (_scrollBottomBound - _scrollY) * BoundPull * aDeltaTime;
    }
    if (_isReleased)
        _isDown = false;
}

void LeadboardList::StepClimb(float aDeltaTime)
{
    _scrollTime += aDeltaTime;
    // A duration of zero or less gives full progress, and the check below then ends the climb in
    // the same step.
    const float progress = scrollDuration > 0.0f ? curve.Evaluate(_scrollTime / scrollDuration) : 1.0f;
    _scrollY = _startScrollY + (_endScrollY - _startScrollY) * progress;
    // Rank and scroll share one progress value, so the number matches the row passing by. From 24
    // to 50 at half progress, the rank is 37 and the scroll -5040, which is where SetPlace(37)
    // would put it.
    const int rank = static_cast<int>(std::lround(static_cast<float>(_moveFromIndex) +
                                                  static_cast<float>(_moveToIndex - _moveFromIndex) * progress));
    // The label is rewritten only when the rank changes, so the climb builds no text per frame.
    if (currentRow != nullptr && currentRow->lblPlace != nullptr && currentRow->Index() != rank) {
        currentRow->SetIndex(rank);
        currentRow->lblPlace->SetText(PlaceText(Quantity(), rank));
    }
    if (_scrollTime >= scrollDuration)
        FinishClimb();
}

void LeadboardList::FinishClimb()
{
    _isScrollTo = false;
    if (currentRow == nullptr) {
        _moveFromIndex = _moveToIndex = -1;
        return;
    }
    currentRow->ShowUpIndicator(false);
    currentRow->ShowDownIndicator(false);
    _tweenCurrentScale.Kill();
    _tweenCurrentScale = UITransformTweens::DoLocalScale(currentRow->transform(), Engine::Vector3(1.0f, 1.0f, 1.0f), ScaleDuration, this)
                             .SetEase(Engine::Ease::OutBack)
                             .OnComplete([this] {
                                 // The player's row goes and the list row at the target, hidden
                                 // until now, takes over its text, flag and tint in the same call,
                                 // so the swap leaves no gap.
                                 currentRow->SetIsUsed(false);
                                 if (LeadboardRow* row = RowShowing(_moveToIndex)) {
                                     const Engine::UISprite* flag = currentRow->sprFlag;
                                     row->SetData(currentRow->lblName != nullptr ? currentRow->lblName->text() : "",
                                                  flag != nullptr ? flag->spriteName() : "",
                                                  flag != nullptr ? flag->color() : Engine::Color::white(),
                                                  currentRow->lblPlace != nullptr ? currentRow->lblPlace->text() : "");
                                     row->SetAlpha(1.0f);
                                 }
                                 // Cleared after RowShowing has used the target and before the
                                 // callback, which may start another climb with indices of its
                                 // own.
                                 _moveFromIndex = _moveToIndex = -1;
                                 if (auto callback = std::move(_completeCallback)) {
                                     // Emptied before the call, so that a callback registered from
                                     // inside it is kept.
                                     _completeCallback = nullptr;
                                     callback();
                                 }
                             });
}

void LeadboardList::ShowRow(int aIndex, float aNow)
{
    // A row already in view only gets a new time; its data is not requested again until it has
    // left and come back.
    if (LeadboardRow* shown = RowShowing(aIndex)) {
        shown->SetTime(aNow);
        return;
    }
    LeadboardRow* row = GetRow();
    if (row == nullptr || !OnRequestData)
        return;
    row->SetIsUsed(true);
    row->SetIndex(aIndex);
    row->SetPosition(rowHeight * static_cast<float>(aIndex - 1));
    row->SetTime(aNow);
    const LeadboardEntry entry = OnRequestData(aIndex);
    row->SetData(entry.name, entry.flag, OnFlagTint ? OnFlagTint(entry.flag) : Engine::Color::white(),
                 PlaceText(Quantity(), entry.place));
    // While the climb runs, only the player's row is seen at its start and end.
    const bool isHidden = (_moveFromIndex >= 0 || _moveToIndex >= 0) && (aIndex == _moveFromIndex || aIndex == _moveToIndex);
    // Written in both cases, because a recycled row may still be transparent from its last use.
    row->SetAlpha(isHidden ? 0.0f : 1.0f);
}

void LeadboardList::RecycleRows(float aNow)
{
    const int count = Quantity();
    // At row height 140, scroll -3220, window 1000 and padding 130, start is 3150, low 3020 and
    // high 4280. Indices 21 to 29 qualify, with s from 3080 to 4200.
    const float start = std::fabs(_scrollY) + _scrollTopBound;
    const float low = start - padding;
    const float high = start + _visibleHeight + padding;
    // Index i is visible when s = rowHeight × (i + 1) lies strictly between low and high.
    int first = count;
    int last = -1;
    if (rowHeight > 0.0f) {
        // The estimate starts one index early and the loop corrects it, so rounding in the
        // division cannot skip a row: here 20 becomes 21.
        first = std::max(0, static_cast<int>(std::floor(low / rowHeight)) - 1);
        while (first < count && rowHeight * static_cast<float>(first + 1) <= low)
            ++first;
        last = first - 1;
        while (last + 1 < count && rowHeight * static_cast<float>(last + 2) < high)
            ++last;
    }
    // Rows that left the window go first, so that a jump reuses them for the new indices.
    for (LeadboardRow* row : _rows) {
        if (!row->IsUsed() || (row->Index() >= first && row->Index() <= last))
            continue;
        // Leaves the index untouched, so the release callback can still report it.
        row->SetIsUsed(false);
        if (OnReleaseData)
            OnReleaseData(row->Index());
    }
    for (int index = first; index <= last; ++index)
        ShowRow(index, aNow);
    // Comes last so that rows filled in this frame are placed in this frame too.
    for (LeadboardRow* row : _rows)
        if (row->IsUsed())
            row->SetScroll(_scrollY);
}

} // namespace Brindle
