/*
 * Builds a ring of dots and lights them one after another, each fading after its turn. Init
 * creates the dots once, Update moves the light and dims the dots, and Show and Hide fade the
 * whole widget independently of the single dots.
 */
#include "shell/ui/PreloaderView.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/math/Quaternion.h"
#include "platform/scene/Instantiate.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UIWidget.h"
#include "shell/ui/UIWidgetExtension.h"

#include <cmath>
#include <numbers>

namespace Brindle {

void PreloaderView::Describe(Engine::TypeBuilder<PreloaderView>& aType)
{
    aType.Field("dotPrefab", &PreloaderView::dotPrefab)
        .Field("radius", &PreloaderView::radius)
        .Field("count", &PreloaderView::count)
        .Field("fadeTime", &PreloaderView::fadeTime)
        .Field("fadeSpeed", &PreloaderView::fadeSpeed);
}

void PreloaderView::Start() { Init(); }

// Called from both Start and Show, since Show may come first; the flag makes the second call do
// nothing.
void PreloaderView::Init()
{
    if (_isInit)
        return;
    _isInit = true;
    _interval = fadeTime / 2.0f;
    _nextIndex = 0;
    if (dotPrefab == nullptr || count <= 0)
        return;
    _items.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        // Spreads the dots evenly: with count 8, dot 2 sits at 2 * 360 / 8 = 90 degrees, which is
        // (0, radius).
        const float degrees = static_cast<float>(i) * 360.0f / static_cast<float>(count);
        const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
        Engine::GameObject& copy = Engine::Instantiate(*dotPrefab, &transform());
        copy.transform().SetLocalRotation(Engine::Quaternion::Euler(0.0f, 0.0f, degrees));
        copy.transform().SetLocalPosition({radius * std::cos(radians), radius * std::sin(radians), 0.0f});
        auto* sprite = copy.GetComponent<Engine::UISprite>();
        // A copy without a sprite is left out, so _items can be shorter than count; Update
        // therefore goes by its size.
        if (sprite == nullptr)
            continue;
        sprite->SetAlpha(fadeTime / static_cast<float>(i + 1));
        _items.push_back(Dot{sprite, sprite->alpha()});
    }
}

void PreloaderView::Update()
{
    const float deltaTime = Engine::Time::deltaTime();
    for (Dot& dot : _items) {
        // The 0.1 keeps a dot faintly visible once its time has run down to 0.
        dot.sprite->SetAlpha(dot.time / fadeTime + 0.1f);
        dot.time = std::max(0.0f, dot.time - fadeSpeed * deltaTime);
    }
    _interval -= deltaTime;
    if (_interval >= 0.0f || _items.empty())
        return;
    _interval = fadeTime / 2.0f;
    // Steps backwards and wraps: with 8 dots, index 0 is followed by 7, then 6. With fadeTime 1
    // and fadeSpeed 1 a dot is lit every 0.5 s, when the previous one has dimmed to about 0.6.
    _nextIndex = _nextIndex == 0 ? static_cast<int32_t>(_items.size()) - 1 : _nextIndex - 1;
    _items[static_cast<size_t>(_nextIndex)].time = fadeTime;
}

void PreloaderView::Show(bool aAnimate)
{
    Init();
    // Also stops a running Hide, whose completion would deactivate the spinner again.
    _tweenAlpha.Kill();
    SetActive(true);
    Engine::UIWidget* widget = Widget();
    if (widget == nullptr)
        return;
    if (!aAnimate) {
        widget->SetAlpha(1.0f);
        return;
    }
    _tweenAlpha = UIWidgetExtension::DoAlpha(*widget, 0.0f, 1.0f, FadeDuration).SetEase(Engine::Ease::OutSine);
}

void PreloaderView::Hide(bool aAnimate)
{
    _tweenAlpha.Kill();
    Engine::UIWidget* widget = Widget();
    // Without a widget there is nothing to fade, so the spinner is switched off at once.
    if (!aAnimate || widget == nullptr) {
        SetActive(false);
        return;
    }
    _tweenAlpha = UIWidgetExtension::DoAlpha(*widget, 0.0f, FadeDuration)
                      .SetEase(Engine::Ease::InSine)
                      .OnComplete([this] { SetActive(false); });
}

} // namespace Brindle
