/*
 * Keeps a fixed pool of label widgets and turns a spawn request into one of them placed over a
 * world point. The SpawnLabel overloads look first for a visible label of the kind close by, then
 * for a free one, write its text and hand it to Spawn, which places it, registers its entity if
 * needed and restarts its life. Execute then moves and ages the label each frame through the
 * engine's node list until it has faded and can be reused. AddedToEngine has to fill the pool
 * before a spawn can show anything.
 */
#include "production/labels/FlyingLabelsController.h"

#include "platform/ui/UIWidget.h"

#include "framework/A.h"
#include "framework/core/KilnEngine.h"
#include "framework/core/KilnEntity.h"
#include "framework/inject/InjectException.h"
#include "framework/inject/KilnInject.h"
#include "platform/camera/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/scene/Instantiate.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UIWidget.h"
#include "shell/core/Game.h"
#include "shell/core/ObjectFactory.h"

#include <cmath>
#include <string>

namespace {

constexpr const char* Sender = "[FlyingLabelsController]";

/// How far the views reach beyond each edge of the UI root.
constexpr float ViewInset = 10.0f;

} // namespace

void FlyingLabelsController::AddedToEngine()
{
    try {
        Kiln::Inject::KilnInject::Inject(this);
    } catch (const Kiln::Inject::InjectException& aError) {
        A::Error(std::string("Can't create the floating labels: ") + aError.what(), Sender);
        // Leaves _labelNodes null, which makes Execute return at once.
        return;
    }
    _labelNodes = Kiln::Core::KilnEngine::GetNodes<FlyingLabelNode>();
    Engine::UIRoot* root = _game != nullptr ? _game->UiRoot() : nullptr;
    if (root == nullptr) {
        A::Error("Can't create the floating labels: no UI root.", Sender);
        return;
    }
    auto* view = Brindle::ObjectFactory::Create<FlyingLabelsView>(ViewPath, &root->transform());
    if (view == nullptr)
        return;
    view->SetAnchor(&root->gameObject(), -ViewInset, ViewInset, ViewInset, -ViewInset);
    _view = Engine::Handle<FlyingLabelsView>(view);
    FillPool(*view);
}

void FlyingLabelsController::FillPool(FlyingLabelsView& aView)
{
    for (const LabelItem& item : aView.labels) {
        if (item.prefab == nullptr) {
            A::Error("A label pool of kind `" + item.kind + "` has no template.", Sender);
            continue;
        }
        for (int32_t i = 0; i < item.quantity; ++i) {
            Engine::GameObject& copy = Engine::Instantiate(*item.prefab, &aView.transform());
            copy.SetActive(false);
            auto* label = copy.GetComponent<FlyingLabel>();
            // Both parts are required: the pool hands out the FlyingLabel, and Spawn registers the
            // KilnEntity so that Execute can find the label.
            if (label == nullptr || copy.GetComponent<Kiln::Core::KilnEntity>() == nullptr) {
                A::Error("Label template `" + item.prefab->name() + "` needs a FlyingLabel and a KilnEntity.", Sender);
                Engine::GameObject::Destroy(&copy);
                // The remaining copies come from the same template and would fail the same way, so
                // one error is logged and the next pool follows.
                break;
            }
            // Overrides the template's own kind, because FindNearby and FindFree match labels by
            // this text.
            label->kind = item.kind;
            _labelsPool.emplace_back(label);
        }
    }
}

void FlyingLabelsController::RemovedFromEngine()
{
    for (const Engine::Handle<FlyingLabel>& label : _labelsPool)
        if (FlyingLabel* alive = label.Get())
            Engine::GameObject::Destroy(&alive->gameObject());
    _labelsPool.clear();
    _labelNodes.reset();
    if (FlyingLabelsView* view = _view.Get())
        Engine::GameObject::Destroy(&view->gameObject());
    _view.Reset();
}

void FlyingLabelsController::Execute()
{
    if (_labelNodes == nullptr)
        return;
    const float deltaTime = Engine::Time::deltaTime();
    // Last to first: letting an entity go takes its node out below the next index visited.
    for (int32_t i = _labelNodes->Count() - 1; i >= 0; --i) {
        FlyingLabelNode& node = _labelNodes->Item(i);
        FlyingLabel* label = node.Component1();
        Engine::Transform& transform = label->transform();
        Engine::Vector3 position = transform.localPosition();
        position.y += deltaTime * label->flyingSpeed;
        transform.SetLocalPosition(position);
        label->SetLifeTime(label->LifeTime() - deltaTime);
        // The IsFree test lets Hide run once per showing; without it each frame of the fade would
        // restart the fade.
        if (label->LifeTime() <= 0.0f && !label->IsFree())
            label->Hide();
        // The entity stays registered while fading, so the label keeps rising. At the default
        // speed of 10 and life of 1 second it climbs about 10 units before the fade and 10 more
        // during it.
        if (label->IsFree() && !label->IsVisible())
            Kiln::Core::KilnEngine::RemoveEntity(*node.Entity());
    }
}

FlyingLabel* FlyingLabelsController::SpawnLabel(int32_t aValue, Engine::Vector3 aWorldPosition, LabelKind aKind,
                                                ValueMode aValueMode)
{
    return SpawnLabel(aValue, aWorldPosition, LabelKindName(aKind), aValueMode);
}

FlyingLabel* FlyingLabelsController::SpawnLabel(int32_t aValue, Engine::Vector3 aWorldPosition, std::string_view aKind,
                                                ValueMode aValueMode)
{
    FlyingLabel* label = FindNearby(aWorldPosition, aKind);
    int32_t value = aValue;
    // With 50 showing nearby, a new 20 gives 70 in Add mode and 20 in Replace mode. A label
    // already fading still counts as nearby, and Spawn brings it back to full life.
    if (label != nullptr && aValueMode == ValueMode::Add)
        value += label->Value();
    if (label == nullptr)
        label = FindFree(aKind);
    if (label == nullptr)
        return nullptr;
    label->SetValue(value);
    Spawn(*label, aWorldPosition);
    return label;
}

FlyingLabel* FlyingLabelsController::SpawnLabel(std::string_view aValue, Engine::Vector3 aWorldPosition, LabelKind aKind)
{
    return SpawnLabel(aValue, aWorldPosition, LabelKindName(aKind));
}

FlyingLabel* FlyingLabelsController::SpawnLabel(std::string_view aValue, Engine::Vector3 aWorldPosition, std::string_view aKind)
{
    FlyingLabel* label = FindNearby(aWorldPosition, aKind);
    if (label == nullptr)
        label = FindFree(aKind);
    if (label == nullptr)
        return nullptr;
    label->SetCaption(aValue);
    Spawn(*label, aWorldPosition);
    return label;
}

FlyingLabel* FlyingLabelsController::FindNearby(Engine::Vector3 aPosition, std::string_view aKind) const
{
    for (const Engine::Handle<FlyingLabel>& handle : _labelsPool) {
        FlyingLabel* label = handle.Get();
        if (label == nullptr || !label->IsVisible() || label->kind != aKind)
            continue;
        const Engine::Vector3 recorded = label->WorldPosition();
        const float dx = recorded.x - aPosition.x;
        const float dy = recorded.y - aPosition.y;
        // Compares squares to avoid a root: the limit is 0.5625, so offsets of 0.6 and 0.4 (0.52)
        // merge while 0.6 and 0.5 (0.61) do not. The distance is from the last spawn point, not
        // from where the label has floated since.
        if (dx * dx + dy * dy <= MergeDistance * MergeDistance)
            return label;
    }
    return nullptr;
}

FlyingLabel* FlyingLabelsController::FindFree(std::string_view aKind) const
{
    for (const Engine::Handle<FlyingLabel>& handle : _labelsPool) {
        FlyingLabel* label = handle.Get();
        // Both flags matter: a fading label is already free but still on screen, and taking it
        // here would make it jump to another place.
        if (label != nullptr && label->IsFree() && !label->IsVisible() && label->kind == aKind)
            return label;
    }
    A::Warning("Can't spawn label `" + std::string(aKind) + "`", Sender);
    return nullptr;
}

void FlyingLabelsController::Spawn(FlyingLabel& aLabel, Engine::Vector3 aPosition)
{
    // Read before Show sets the flag, since it separates a merge from a fresh label in the steps
    // below.
    const bool wasVisible = aLabel.IsVisible();
    aLabel.SetWorldPosition(aPosition);
    Engine::Vector3 place = ConvertToUICoordinates(aPosition);
    // Only a fresh label is moved clear of others; a merged one goes straight to the new point.
    if (!wasVisible)
        place = ClearOfOthers(aLabel, place);
    aLabel.transform().SetLocalPosition(place);
    aLabel.gameObject().SetActive(true);
    // A label that finished fading this frame is still registered until the next walk
    // lets it go; registering it again would list it twice.
    auto* entity = aLabel.GetComponent<Kiln::Core::KilnEntity>();
    if (!wasVisible && entity != nullptr && !entity->IsAddedToEngine())
        Kiln::Core::KilnEngine::AddEntity(*entity);
    aLabel.Show();
}

void FlyingLabelsController::SetCamera(Engine::Camera* aCamera) { _worldCamera = Engine::Handle<Engine::Camera>(aCamera); }

Engine::Vector3 FlyingLabelsController::ClearOfOthers(const FlyingLabel& aLabel, Engine::Vector3 aPlace) const
{
    const auto* widget = aLabel.GetComponent<Engine::UIWidget>();
    if (widget == nullptr)
        return aPlace;
    // Neighbours may overlap sideways by a fifth before they clash: at a width of 100, labels 85
    // apart pass and labels 75 apart do not.
    const float width = widget->width() * 0.8f;
    const float height = widget->height();
    // A few steps up at most: a burst of sales stacks its labels instead of smearing them.
    for (int step = 0; step < 4; ++step) {
        bool isClear = true;
        for (const auto& handle : _labelsPool) {
            const FlyingLabel* other = handle.Get();
            // Fading labels are skipped, so a new label may cover one that is on its way out.
            if (other == nullptr || other == &aLabel || !other->IsVisible() || other->IsFree() || other->kind != aLabel.kind)
                continue;
            const Engine::Vector3 at = other->transform().localPosition();
            if (std::abs(at.x - aPlace.x) < width && std::abs(at.y - aPlace.y) < height) {
                // Moving up may cause a clash with a label checked earlier, hence another pass.
                // With height 30, others at y 0 and 30 in pool order and a new label at 10 in the
                // same column, the first pass lifts it to 30 and then 60, and the second finds it
                // clear because a gap of exactly one height is no clash.
                aPlace.y = at.y + height;
                isClear = false;
            }
        }
        if (isClear)
            break;
    }
    // After four passes the last place is used even if it still overlaps something.
    return aPlace;
}

Engine::Vector3 FlyingLabelsController::ConvertToUICoordinates(Engine::Vector3 aWorldPosition) const
{
    const Engine::Camera* camera = _worldCamera.Get();
    if (camera == nullptr)
        camera = Engine::Camera::main();
    const Engine::UIRoot* root = _game != nullptr ? _game->UiRoot() : nullptr;
    // The height test also guards the divisions below against zero.
    if (camera == nullptr || root == nullptr || Engine::Screen::height() <= 0)
        return Engine::Vector3::zero();
    const Engine::Vector3 viewport = camera->WorldToViewportPoint(aWorldPosition);
    const auto activeHeight = static_cast<float>(root->activeHeight());
    const auto screenWidth = static_cast<float>(Engine::Screen::width());
    const auto screenHeight = static_cast<float>(Engine::Screen::height());
    // Scales the screen to the root's active height, keeping its aspect. An active height of 720
    // on a 2560 by 1440 screen gives 1280 by 720, so a viewport point of (0.75, 0.5) lands at
    // (320, 0) from the centre.
    const float width = std::ceil(activeHeight / screenHeight * screenWidth);
    const float height = std::ceil(activeHeight / screenHeight * screenHeight);
    return {viewport.x * width - width / 2.0f, viewport.y * height - height / 2.0f, 0.0f};
}
