#pragma once

#include "platform/core/GameObject.h"
#include "platform/ui/UISprite.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/tween/Tween.h"
#include "shell/ui/UIElement.h"

#include <cstdint>
#include <vector>


namespace Brindle {

/// A ring of dots that light up one after the other, backwards around the ring, each
/// fading out after it lit. Used inside buttons and the transition curtain.
///
/// The ring is built once, before the first frame or at the first Show, whichever comes
/// first: `count` copies of `dotPrefab` at `radius` around the centre.
class PreloaderView : public UIElement {
public:
    /// One dot of the ring: its sprite and its light, seconds of `fadeTime` left.
    struct Dot {
        Engine::UISprite* sprite = nullptr;
        float time = 0.0f;
    };

    static constexpr float FadeDuration = 0.25f; ///< seconds of the animated show and hide

    Engine::GameObject* dotPrefab = nullptr; ///< editor: template of one dot (a UISprite)
    float radius = 40.0f;                    ///< editor: UI units from the centre to each dot
    int32_t count = 8;                       ///< editor: dots in the ring
    float fadeTime = 1.0f;                   ///< editor: seconds; a new dot lights every fadeTime / 2
    float fadeSpeed = 1.0f;                  ///< editor: light lost per second

    /// Activates the ring; animated: alpha 0 -> 1 in FadeDuration, sine ease-out; else alpha 1 at once.
    void Show(bool aAnimate);
    /// Animated: alpha -> 0 in FadeDuration, sine ease-in, then deactivates; else deactivates at once.
    void Hide(bool aAnimate);

    [[nodiscard]] const std::vector<Dot>& Dots() const noexcept { return _items; }
    /// The index of the dot lit last.
    [[nodiscard]] int32_t NextIndex() const noexcept { return _nextIndex; }

    void Start() override;
    /// Lights and fades the dots (allocates nothing).
    void Update() override;

    static void Describe(Engine::TypeBuilder<PreloaderView>& aType);

private:
    void Init();

    std::vector<Dot> _items;
    int32_t _nextIndex = 0;
    float _interval = 0.0f;
    bool _isInit = false;
    Engine::Tween _tweenAlpha;
};

} // namespace Brindle
