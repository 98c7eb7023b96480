/*
 * Turns one finger's press, drag and release into a stick direction and animates the base and knob
 * to match. PressDown puts the base under the finger and records the touch ID, OnDrag turns the
 * summed movement into _dist and _axis, and PressUp ends the touch. Update then eases the knob to
 * the centre while a tween glides the base to its resting place. _isTouched separates the two
 * phases: while it is set, Update and screen resizes leave the stick alone. Initialize has to run
 * first, because Update and the reset methods return early until it has.
 */
#include "gameplay/input/TouchStickView.h"

#include "framework/A.h"
#include "framework/core/KilnDelayed.h"
#include "framework/inject/InjectException.h"
#include "framework/inject/KilnInject.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/math/Mathf.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UIWidget.h"
#include "shell/ui/UISpriteExtension.h"
#include "shell/ui/UIWidgetExtension.h"

#include <cmath>

namespace {

constexpr const char* Sender = "[TouchStickView]";
constexpr float RestingDuration = 0.25f; ///< seconds for the base to glide to its resting place
constexpr float PressFadeDuration = 0.25f;
constexpr float ReleaseFadeDuration = 0.5f;
constexpr float ShowDelay = 0.2f; ///< seconds before the view fades in
constexpr float ShowHideFadeDuration = 0.1f;
constexpr float SpriteFadeDuration = 0.1f;

} // namespace

void TouchStickView::Describe(Engine::TypeBuilder<TouchStickView>& aType)
{
    // container: the base (directly under the UI root); sprStick: the knob, a child of the
    // base; maxAlpha: the sprites' opacity 0..1 while visible; radius: knob travel, UI units.
    aType.Field("container", &TouchStickView::container)
        .Field("sprStick", &TouchStickView::sprStick)
        .Field("sprBackground", &TouchStickView::sprBackground)
        .Field("maxAlpha", &TouchStickView::maxAlpha)
        .Field("radius", &TouchStickView::radius)
        .Field("_stickOffset", &TouchStickView::_stickOffset);
}

void TouchStickView::SetResizeScreenHandler(Brindle::ResizeScreenHandler* aHandler) noexcept
{
    _resizeScreenHandler = Engine::Handle<Brindle::ResizeScreenHandler>(aHandler);
}

// The factor is 180/π, and the result lies between -180 and 180: an axis of (0, 1) gives 90, (0,
// -1) gives -90 and a zero axis gives 0.
float TouchStickView::Angle() const noexcept { return std::atan2(_axis.y, _axis.x) * 57.2957763671875f; }

float TouchStickView::Distance() const noexcept { return radius > 0.0f ? _dist / radius : 0.0f; }

// Lifecycle ----------------------------------------------------------------------------

void TouchStickView::OnEnable() { Engine::UICamera::SetFallThrough(&gameObject()); }

void TouchStickView::OnDisable()
{
    // Cleared only while it is still this object, so another one that has taken the slot since
    // keeps it.
    if (Engine::UICamera::fallThrough() == &gameObject())
        Engine::UICamera::SetFallThrough(nullptr);
}

void TouchStickView::Start() { Initialize(); }

void TouchStickView::Initialize()
{
    // A second run would subscribe to the resize event again and overwrite the first
    // subscription's ID, which OnDestroy needs to remove it.
    if (_isInit)
        return;
    // Set before the work below, since Reset and ResetJoystickPosition do nothing while it is
    // false.
    _isInit = true;
    try {
        Kiln::Inject::KilnInject::InjectMono(this);
    } catch (const Kiln::Inject::InjectException& aError) {
        // Without the screen-size watcher the stick ignores every press.
        A::Error(std::string("No screen-size watcher: ") + aError.what(), Sender, this);
    }
    // The callback captures this, so the subscription must not outlast the view; OnDestroy removes
    // it by the ID kept here.
    if (Brindle::ResizeScreenHandler* handler = _resizeScreenHandler.Get())
        _resizeSubscription = handler->OnResizeEvent([this](Engine::Vector2, float) { OnScreenResized(); });
    if (radius <= 0.0f)
        A::Warning("Touch stick `" + gameObject().name() + "` has no radius: its direction stays zero.", Sender, this);
    // Without a knob sprite _stickTransform stays empty and no knob moves, but OnDrag still works
    // out the direction.
    if (Engine::UISprite* knob = sprStick.Get()) {
        knob->SetAlpha(maxAlpha);
        _stickTransform = Engine::Handle<Engine::Transform>(&knob->transform());
    }
    if (Engine::UISprite* background = sprBackground.Get())
        background->SetAlpha(maxAlpha);
    _stickPos = Engine::Vector3::zero();
    Reset();
    ResetJoystickPosition();
}

void TouchStickView::Update()
{
    if (!_isInit || _isTouched)
        return;
    Engine::Transform* knob = _stickTransform.Get();
    if (knob == nullptr)
        return;
    // Clamped, so a long frame brings the knob home instead of past the centre.
    _dist = Engine::Mathf::Lerp(_dist, 0.0f, Engine::Time::deltaTime() * KnobReturnRate);
    // The angle comes from where the knob stands and only the length shrinks, so it travels home
    // in a straight line. From (30, 40) with _dist eased from 50 to 40, it moves to (24, 32).
    const Engine::Vector3 current = knob->localPosition();
    const float angle = std::atan2(current.y, current.x);
    knob->SetLocalPosition({_dist * std::cos(angle), _dist * std::sin(angle), 0.0f});
}

void TouchStickView::OnDestroy()
{
    if (Brindle::ResizeScreenHandler* handler = _resizeScreenHandler.Get())
        handler->EventResized.Remove(_resizeSubscription);
    _resizeSubscription = 0;
    if (_showCall)
        _showCall->Kill();
    _showCall.reset();
    _tweenTotalAlpha.Kill();
    _tweenStick.Kill();
    _tweenBackground.Kill();
    _tweenPosition.Kill();
}

void TouchStickView::OnScreenResized()
{
    // A held stick stays under the finger. Its release calls ResetJoystickPosition, which reads
    // the height afresh.
    if (!_isTouched)
        ResetJoystickPosition();
}

// Operations ---------------------------------------------------------------------------

void TouchStickView::ResetJoystickPosition()
{
    if (!_isInit)
        return;
    const Brindle::ResizeScreenHandler* handler = _resizeScreenHandler.Get();
    // The direction drops to zero at once, but _dist is left alone so that Update can ease the
    // knob home after a release.
    _axis = Engine::Vector2::zero();
    _tweenPosition.Kill();
    Engine::Transform* base = container.Get();
    if (handler != nullptr && base != nullptr) {
        const float height = handler->Height();
        // Positions count from the middle of the UI: an offset of 0.2 at a height of 1000 gives
        // 200 - 500 = -300, which is 200 units above the bottom edge.
        const Engine::Vector3 resting{0.0f, _stickOffset * height - height * 0.5f, 0.0f};
        // The lambdas hold base as a raw pointer, so the tween is linked to it here and also
        // killed in OnDestroy.
        _tweenPosition = Engine::Tween::To([base] { return base->localPosition(); },
                                           [base](Engine::Vector3 aValue) { base->SetLocalPosition(aValue); }, resting,
                                           RestingDuration)
                             .SetEase(Engine::Ease::OutCubic)
                             .SetLink(base);
    }
    // Cleared even when there is no base to move, so a caller that wants to keep a touch alive
    // must check _isTouched first.
    _isTouched = false;
}

// Centres the knob at once instead of easing it. A finger still down loses the stick without
// EventRelease, since its later drags and release fail IsOwnedByCurrentTouch.
void TouchStickView::Reset()
{
    if (!_isInit)
        return;
    _origPosition = Engine::Vector3::zero();
    // The distance goes with the knob: left behind, the knob would jump out again along
    // the x axis in the next frame and glide home from there.
    _dist = 0.0f;
    PlaceKnob(Engine::Vector2::zero());
    _stickPosition = Engine::Vector2::zero();
    _isTouched = false;
    ResetJoystickPosition();
}

void TouchStickView::Show()
{
    if (_isVisible)
        return;
    _isVisible = true;
    // The glide takes 0.25 s and the fade-in waits 0.2 s, so with OutCubic the base is about 99%
    // of the way home before it starts to appear.
    ResetJoystickPosition();
    if (_showCall)
        _showCall->Kill();
    // The delayed call finds the view through a handle instead of a raw this, so it does nothing
    // if the view is gone by then.
    Engine::Handle<TouchStickView> self(this);
    _showCall = Kiln::Core::KilnDelayed::Call(ShowDelay, [self] {
        if (TouchStickView* view = self.Get())
            view->FadeView(1.0f, ShowHideFadeDuration, Engine::Ease::OutCubic);
    });
}

void TouchStickView::Hide()
{
    if (!_isVisible)
        return;
    _isVisible = false;
    // A fade-in still waiting would bring the hidden stick back.
    if (_showCall)
        _showCall->Kill();
    _showCall.reset();
    // If the current touch holds the stick, this ends the drag with its release event and
    // callback. _isVisible is already false, so PressUp skips its own fade and the one below takes
    // the view to 0.
    PressUp();
    FadeView(0.0f, ShowHideFadeDuration, Engine::Ease::InCubic);
}

// Fades the two sprites on their own tweens, apart from the whole-view fade of Show and Hide, and
// leaves _isVisible as it is.
void TouchStickView::SetVisible(bool aVisible)
{
    const float alpha = aVisible ? maxAlpha : 0.0f;
    FadeSprite(sprBackground.Get(), _tweenBackground, alpha);
    FadeSprite(sprStick.Get(), _tweenStick, alpha);
}

void TouchStickView::SetEnable(bool aEnable)
{
    _isEnabled = aEnable;
    if (!aEnable)
        Reset();
}

// Touch events -------------------------------------------------------------------------

void TouchStickView::OnPress(bool aIsDown)
{
    if (aIsDown)
        PressDown();
    else
        PressUp();
}

void TouchStickView::PressDown()
{
    // One finger at a time: a second press while the stick is held changes nothing, so
    // _currentTouchID stays with the first.
    if (!CanReact() || _isTouched)
        return;
    _tweenTotalAlpha.Kill();
    // A glide still running would pull the base away from the finger.
    _tweenPosition.Kill();

    const Brindle::ResizeScreenHandler& handler = *_resizeScreenHandler.Get();
    const Engine::Vector2 pointer = CurrentPointerPosition();
    const float width = handler.Width();
    const float height = handler.Height();
    // Pixels become UI units measured from the centre. On a 1920x1080 screen with a 1280x720 UI, a
    // press at (480, 270) puts the base at (320 - 640, 180 - 360) = (-320, -180).
    if (Engine::Transform* base = container.Get())
        base->SetLocalPosition({pointer.x / static_cast<float>(Engine::Screen::width()) * width - width * 0.5f,
                                pointer.y / static_cast<float>(Engine::Screen::height()) * height - height * 0.5f, 0.0f});

    _isTouched = true;
    _currentTouchID = Engine::UICamera::currentTouchID();
    _deltaPos = Engine::Vector2::zero();
    if (_isVisible && _isEnabled)
        FadeView(PressedAlpha, PressFadeDuration, Engine::Ease::OutCubic);

    EventTouch.Invoke();
    // The callback is moved out and the member emptied before the call, so a callback that sets
    // another for the next press keeps it. Clearing afterwards would wipe the new one.
    TouchStickDelegate callback = std::move(_touchCallback);
    _touchCallback = nullptr;
    if (callback)
        callback();
}

void TouchStickView::PressUp()
{
    if (!CanReact() || !IsOwnedByCurrentTouch())
        return;
    _isTouched = false;
    ResetJoystickPosition();
    if (_isVisible && _isEnabled)
        FadeView(ReleasedAlpha, ReleaseFadeDuration, Engine::Ease::InCubic);

    // Listeners run after the state has changed, so they already see an untouched stick with a
    // zero axis.
    EventRelease.Invoke();
    TouchStickDelegate callback = std::move(_releaseCallback);
    _releaseCallback = nullptr;
    if (callback)
        callback();
}

void TouchStickView::OnDrag(Engine::Vector2 aDelta)
{
    if (!CanReact() || !IsOwnedByCurrentTouch())
        return;
    // Pixels to UI units; the width ratio serves both axes, so UI units stay square.
    const float unitsPerPixel = _resizeScreenHandler.Get()->Width() / static_cast<float>(Engine::Screen::width());
    // The sum itself is not clamped, so a finger that strays past the radius has to come back
    // inside it before the knob leaves the rim. With a radius of 100, a sum of (300, 0) gives
    // _dist 100 and axis (1, 0), while (30, 40) gives _dist 50 and axis (0.3, 0.4).
    _deltaPos += aDelta * unitsPerPixel;
    const float angle = std::atan2(_deltaPos.y, _deltaPos.x);
    _dist = std::min(_deltaPos.magnitude(), radius);
    const Engine::Vector2 offset{_dist * std::cos(angle), _dist * std::sin(angle)};
    PlaceKnob(offset);
    _axis = radius > 0.0f ? offset / radius : Engine::Vector2::zero();
}

// Compares the touch the UI camera is handling now with the one that pressed, so a second finger
// can neither drag nor release the stick.
bool TouchStickView::IsOwnedByCurrentTouch() const noexcept
{
    return _isTouched && Engine::UICamera::currentTouchID() == _currentTouchID;
}

Engine::Vector2 TouchStickView::CurrentPointerPosition() const
{
    // The press event of this frame holds the exact point where the finger went down; the
    // touch state may already include later moves of the same frame.
    const int id = Engine::UICamera::currentTouchID();
    const Engine::Input& input = Engine::World::Current().Service<Engine::Input>();
    const auto& events = input.events();
    for (size_t i = 0; i < events.size(); ++i)
        if (events[i].id == id && events[i].phase == Engine::TouchPhase::Began)
            return events[i].position;
    if (id == Engine::MousePointerId)
        return input.mousePosition();
    const Engine::Touch* touch = input.FindTouch(id);
    // With no matching touch the zero point makes PressDown place the base at the corner
    // (-width/2, -height/2).
    return touch != nullptr ? touch->position : Engine::Vector2::zero();
}

// Looks --------------------------------------------------------------------------------

void TouchStickView::FadeView(float aAlpha, float aDuration, Engine::Ease aEase)
{
    // Press, release, show and hide share this one tween, so a new fade replaces the old one
    // instead of competing with it for the alpha.
    _tweenTotalAlpha.Kill();
    Engine::UIWidget* widget = Widget();
    if (widget == nullptr)
        return;
    _tweenTotalAlpha = Brindle::UIWidgetExtension::DoAlpha(*widget, aAlpha, aDuration).SetEase(aEase);
}

void TouchStickView::FadeSprite(Engine::UISprite* aSprite, Engine::Tween& aTween, float aAlpha)
{
    // aTween refers to the member that belongs to this sprite, so the other sprite's fade runs on
    // undisturbed.
    aTween.Kill();
    if (aSprite == nullptr)
        return;
    aTween = Brindle::UISpriteExtension::DoAlpha(*aSprite, aAlpha, SpriteFadeDuration);
}

void TouchStickView::PlaceKnob(Engine::Vector2 aOffset)
{
    if (Engine::Transform* knob = _stickTransform.Get())
        knob->SetLocalPosition({aOffset.x, aOffset.y, 0.0f});
}
