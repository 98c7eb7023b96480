#pragma once

#include "devtools/DeveloperConsole.h"
#include "platform/core/Behaviour.h"
#include "platform/input/KeyboardListener.h"

#include <array>
#include <string>
#include <vector>

class Item;

namespace Engine {
class GameObject;
class Transform;
class UILabel;
class UISprite;
} // namespace Engine

/// The developer console and the frame-time overlay on screen, in a UI tree of their own
/// drawn over the game's. Backquote opens and closes the console, Esc closes it; while it
/// is open it takes the keyboard (the line, Return, Tab for completion, Up and Down for
/// the history) and the game sees no keys. The frame-time overlay shows the last frames'
/// times as a graph with their median and worst, and the objects, running tweens, items
/// and draw calls, refreshed twice a second. Put it on an object that outlives the
/// levels (the bootstrap scene's); it builds its widgets when it wakes.
class ConsoleOverlay final : public Engine::Behaviour, public Engine::KeyboardListener {
public:
    /// Output lines shown above the text line.
    static constexpr int kShownLines = 16;
    /// Frames in the graph.
    static constexpr int kGraphFrames = 120;

    [[nodiscard]] DeveloperConsole& Console() noexcept { return _console; }
    [[nodiscard]] bool IsOpen() const noexcept { return _isOpen; }
    void SetIsOpen(bool aIsOpen);
    [[nodiscard]] bool IsStatsShown() const noexcept { return _isStatsShown; }
    void SetIsStatsShown(bool aIsShown);

    bool OnKeyDown(Engine::Key aKey, bool aIsRepeat) override;
    void OnTextInput(std::string_view aText) override;
    [[nodiscard]] bool IsCapturingText() const override { return _isOpen; }

    void Awake() override;
    void Update() override;

private:
    void Build();
    void ShowConsole();
    void UpdateStats();
    void CountScene();

    DeveloperConsole _console;
    bool _isOpen = false;
    bool _isStatsShown = false;
    bool _isConsoleDirty = true;
    Engine::GameObject* _consoleRoot = nullptr;
    Engine::GameObject* _statsRoot = nullptr;
    std::vector<Engine::UILabel*> _lines;
    Engine::UILabel* _inputLine = nullptr;
    Engine::UILabel* _statsText = nullptr;
    std::vector<Engine::UISprite*> _bars;
    std::array<float, kGraphFrames> _frameSeconds{};
    int _nextFrame = 0;
    float _sinceCount = 1.0f;
    int _objects = 0;
    int _items = 0;
    std::vector<Engine::Transform*> _walk; ///< scratch of CountScene
    std::vector<Item*> _itemsAlive;        ///< scratch of CountScene
};
