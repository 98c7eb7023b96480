#pragma once

#include "platform/math/Matrix4x4.h"
#include "platform/ui/UIDrawItem.h"
#include "platform/ui/UIWidget.h"

#include <vector>

namespace Engine {

class GameObject;
class Transform;

/// The top of a UI tree, and a widget as large as the screen in UI units, so views can
/// anchor to it. UI units: the height is fixed at `activeHeight` (default 1792) and the
/// width follows the screen's aspect, width = ceiling(activeHeight / screen height x
/// screen width); a 1080 x 1920 screen is 1008 x 1792 units, a 1080 x 2340 one 828 x 1792.
/// UI coordinates have their origin at the screen centre, y up; the root's own transform
/// is the frame they are measured in. The size follows the screen at the start of every
/// frame (and on `Refresh`).
class UIRoot final : public UIWidget {
public:
    static constexpr int DefaultActiveHeight = 1792;

    [[nodiscard]] int activeHeight() const noexcept { return _activeHeight; }
    /// At least 1; takes effect at once.
    void SetActiveHeight(int aHeight);
    /// The UI size in UI units (the root widget's size).
    [[nodiscard]] Vector2 uiSize() const noexcept { return size(); }
    /// Re-reads the screen size; true when the UI size changed.
    bool Refresh();

    /// UI coordinates of a screen pixel (origin bottom-left) and back.
    [[nodiscard]] Vector2 ScreenToUI(Vector2 aPixels) const noexcept;
    [[nodiscard]] Vector2 UIToScreen(Vector2 aUnits) const noexcept;

    /// Applies every anchor of the tree now.
    void UpdateLayout();
    /// Replaces aItems with this frame's draw list in draw order: panels by depth, then
    /// widgets by depth, then hierarchy order. Skips invisible widgets and widgets
    /// clipped away entirely. Allocates only when aItems must grow.
    void CollectDrawItems(std::vector<UIDrawItem>& aItems);
    /// The object of the topmost hit target under a screen pixel, or nullptr. A target is a
    /// visible widget whose object carries an active handler that accepts input, inside
    /// every clip region above it and under no opacity group that turned interaction off.
    [[nodiscard]] GameObject* HitTest(Vector2 aPixels);

    void Awake() override;

    static void Describe(TypeBuilder<UIRoot>& aType);

private:
    struct Resolved {
        UIWidget* widget = nullptr;
        Matrix4x4 toRoot;
        float alpha = 1.0f;
        UIRect clip; ///< root units
        bool hasClip = false;
        bool isInteractable = true;
        int panelDepth = 0;
        int order = 0;
    };
    struct WalkState {
        float alpha = 1.0f;
        UIRect clip;
        bool hasClip = false;
        bool isInteractable = true;
        int panelDepth = 0;
    };

    /// Fills _resolved with every active widget of the tree, sorted in draw order.
    void Resolve();
    void Walk(Transform& aTransform, const Matrix4x4& aRootInverse, WalkState aState);
    [[nodiscard]] Vector2 UnitsToPixelScale() const noexcept;

    int _activeHeight = DefaultActiveHeight;
    int _screenWidth = 0;
    int _screenHeight = 0;
    std::vector<Resolved> _resolved;
};

} // namespace Engine
