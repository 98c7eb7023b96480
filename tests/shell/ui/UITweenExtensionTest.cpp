#include "ShellUiTestWorld.h"

#include "platform/tween/TweenManager.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "shell/ui/UIButtonTrigger.h"
#include "shell/ui/UIButtonTriggerExtension.h"
#include "shell/ui/UILabelExtension.h"
#include "shell/ui/UISpriteExtension.h"
#include "shell/ui/UIWidgetExtension.h"

#include <functional>

using namespace Engine;
using namespace ShellUiTest;
using namespace Brindle;

namespace {

class UITweenExtensionTest : public ShellUiWorld {};

/// One family of helpers over one target: the alpha as the family reads it, and the
/// three-argument and four-argument forms of each operation.
struct Family {
    const char* name;
    std::function<Transform&()> transform;
    std::function<float()> alpha;
    std::function<Tween(float, float)> doAlpha;
    std::function<Tween(float, float, float)> doAlphaFrom;
    std::function<Tween(Vector3, float)> doPosition;
    std::function<Tween(Vector3, Vector3, float)> doPositionFrom;
    std::function<Tween(Vector3, float)> doScale;
    std::function<Tween(Vector3, Vector3, float)> doScaleFrom;
};

TEST_F(UITweenExtensionTest, EveryFamilyTweensAlphaPositionAndScaleFromTheCurrentOrAGivenStart)
{
    UIWidget& widget = AddWidget("Widget");
    UILabel& label = AddWidget<UILabel>("Label");
    UISprite& sprite = AddWidget<UISprite>("Sprite");
    UIButtonTrigger& trigger = AddWidget("Button").gameObject().AddComponent<UIButtonTrigger>();

    const Family families[] = {
        {"widget", [&]() -> Transform& { return widget.transform(); }, [&] { return widget.alpha(); },
         [&](float a, float d) { return UIWidgetExtension::DoAlpha(widget, a, d); },
         [&](float f, float t, float d) { return UIWidgetExtension::DoAlpha(widget, f, t, d); },
         [&](Vector3 p, float d) { return UIWidgetExtension::DoPosition(widget, p, d); },
         [&](Vector3 f, Vector3 t, float d) { return UIWidgetExtension::DoPosition(widget, f, t, d); },
         [&](Vector3 s, float d) { return UIWidgetExtension::DoScale(widget, s, d); },
         [&](Vector3 f, Vector3 t, float d) { return UIWidgetExtension::DoScale(widget, f, t, d); }},
        {"label", [&]() -> Transform& { return label.transform(); }, [&] { return label.alpha(); },
         [&](float a, float d) { return UILabelExtension::DoAlpha(label, a, d); },
         [&](float f, float t, float d) { return UILabelExtension::DoAlpha(label, f, t, d); },
         [&](Vector3 p, float d) { return UILabelExtension::DoPosition(label, p, d); },
         [&](Vector3 f, Vector3 t, float d) { return UILabelExtension::DoPosition(label, f, t, d); },
         [&](Vector3 s, float d) { return UILabelExtension::DoScale(label, s, d); },
         [&](Vector3 f, Vector3 t, float d) { return UILabelExtension::DoScale(label, f, t, d); }},
        {"sprite", [&]() -> Transform& { return sprite.transform(); }, [&] { return sprite.alpha(); },
         [&](float a, float d) { return UISpriteExtension::DoAlpha(sprite, a, d); },
         [&](float f, float t, float d) { return UISpriteExtension::DoAlpha(sprite, f, t, d); },
         [&](Vector3 p, float d) { return UISpriteExtension::DoPosition(sprite, p, d); },
         [&](Vector3 f, Vector3 t, float d) { return UISpriteExtension::DoPosition(sprite, f, t, d); },
         [&](Vector3 s, float d) { return UISpriteExtension::DoScale(sprite, s, d); },
         [&](Vector3 f, Vector3 t, float d) { return UISpriteExtension::DoScale(sprite, f, t, d); }},
        {"button trigger", [&]() -> Transform& { return trigger.transform(); }, [&] { return trigger.Alpha(); },
         [&](float a, float d) { return UIButtonTriggerExtension::DoAlpha(trigger, a, d); },
         [&](float f, float t, float d) { return UIButtonTriggerExtension::DoAlpha(trigger, f, t, d); },
         [&](Vector3 p, float d) { return UIButtonTriggerExtension::DoPosition(trigger, p, d); },
         [&](Vector3 f, Vector3 t, float d) { return UIButtonTriggerExtension::DoPosition(trigger, f, t, d); },
         [&](Vector3 s, float d) { return UIButtonTriggerExtension::DoScale(trigger, s, d); },
         [&](Vector3 f, Vector3 t, float d) { return UIButtonTriggerExtension::DoScale(trigger, f, t, d); }},
    };

    for (const Family& family : families) {
        Transform& transform = family.transform();
        family.doAlpha(0.2f, 0.1f).SetEase(Ease::Linear);
        family.doPosition({10, 20, 0}, 0.1f).SetEase(Ease::Linear);
        family.doScale({2, 2, 2}, 0.1f).SetEase(Ease::Linear);
        world.Step(0.05f);
        EXPECT_NEAR(family.alpha(), 0.6f, 1e-4f) << family.name << ": halfway from the current 1";
        EXPECT_NEAR(transform.localPosition().y, 10.0f, 1e-4f) << family.name;
        EXPECT_NEAR(transform.localScale().x, 1.5f, 1e-4f) << family.name;
        world.Step(0.05f);
        EXPECT_FLOAT_EQ(family.alpha(), 0.2f) << family.name;
        EXPECT_EQ(transform.localPosition(), (Vector3{10, 20, 0})) << family.name;
        EXPECT_EQ(transform.localScale(), (Vector3{2, 2, 2})) << family.name;

        const Tween alpha = family.doAlphaFrom(0.0f, 1.0f, 0.1f);
        const Tween position = family.doPositionFrom({-5, 0, 0}, {5, 0, 0}, 0.1f);
        const Tween scale = family.doScaleFrom(Vector3::zero(), Vector3::one(), 0.1f);
        EXPECT_FLOAT_EQ(family.alpha(), 0.0f) << family.name << ": the start is set at once";
        EXPECT_EQ(transform.localPosition(), (Vector3{-5, 0, 0})) << family.name;
        EXPECT_EQ(transform.localScale(), Vector3::zero()) << family.name;
        EXPECT_TRUE(alpha.IsActive() && position.IsActive() && scale.IsActive()) << family.name;
        world.Step(0.1f);
        EXPECT_FLOAT_EQ(family.alpha(), 1.0f) << family.name;
        EXPECT_EQ(transform.localPosition(), (Vector3{5, 0, 0})) << family.name;
        EXPECT_EQ(transform.localScale(), Vector3::one()) << family.name;
    }
}

TEST_F(UITweenExtensionTest, ATweenStopsWhenItsTargetIsDestroyed)
{
    UISprite& sprite = AddWidget<UISprite>("Sprite");
    const Tween tween = UISpriteExtension::DoAlpha(sprite, 0.0f, 1.0f);
    GameObject::Destroy(&sprite.gameObject());
    world.Step(kFrame);
    world.Step(kFrame);
    EXPECT_FALSE(tween.IsActive());
}

} // namespace
