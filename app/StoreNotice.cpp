/*
 * Keeps a line of text on screen while the main store fails to commit or lacks the file it was
 * meant to have. A hook at the end of each frame reads the store's state and brings the notice in
 * line with it. The label is built at the first failure, then hidden and shown again as needed.
 */
#include "app/StoreNotice.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/math/Color.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIRoot.h"

namespace {

constexpr int kDepth = 10000; ///< above every view of the game
constexpr int kFontSize = 36;

/// A UI root of its own with one label along the bottom edge.
Engine::GameObject& CreateNotice()
{
    Engine::GameObject& root = Engine::GameObject::Create("StoreNotice");
    root.AddComponent<Engine::UIRoot>();
    Engine::GameObject& text = Engine::GameObject::Create("Text", root.transform());
    auto& label = text.AddComponent<Engine::UILabel>();
    label.SetSize({780.0f, 120.0f});
    // The pivot is the middle of the lower edge, so the position below places that edge: the
    // bottom lies at -1792 / 2 = -896, and -870 leaves 26 units free.
    label.SetPivot({0.5f, 0.0f});
    // UI units: the origin at the screen centre, 1792 units high.
    text.transform().SetLocalPosition({0.0f, -870.0f, 0.0f});
    label.SetColor(Engine::Color(1.0f, 0.85f, 0.3f, 1.0f));
    label.SetDepth(kDepth);
    label.SetFontSize(kFontSize);
    return root;
}

} // namespace

void StoreNotice::Watch(Engine::World& aWorld, bool aHasStoreFile)
{
    aWorld.AddHook(Engine::FramePhase::EndOfFrame, [notice = Engine::Handle<Engine::GameObject>(), aHasStoreFile]() mutable {
        const Engine::KeyValueStore& store = Engine::PlayerPrefs::Main();
        const bool isWithoutFile = aHasStoreFile && !store.IsOpen();
        const bool isFailing = store.HasCommitFailure() || isWithoutFile;
        Engine::GameObject* shown = notice.Get();
        if (isFailing && shown == nullptr) {
            shown = &CreateNotice();
            notice = Engine::Handle<Engine::GameObject>(shown);
        } else if (shown != nullptr && shown->activeSelf() != isFailing) {
            shown->SetActive(isFailing);
        }
        // shown cannot be null here, as a failure without a notice has just made one. The text is
        // set again each failing frame because the cause may change.
        if (isFailing)
            shown->GetComponentInChildren<Engine::UILabel>()->SetText(isWithoutFile ? kNoFileText : kText);
    });
}
