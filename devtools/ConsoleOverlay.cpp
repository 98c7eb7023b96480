/*
 * Draws the developer console and the frame-time graph as two widget trees under one UI root.
 * Build makes the widgets once, on waking, and leaves both trees hidden; the setters then switch
 * them on and off. Key and text events change the DeveloperConsole and only mark the view dirty,
 * and Update redraws it at most once a frame. Update also records each frame's time in a ring
 * buffer, which UpdateStats reads while the statistics are shown.
 */
#include "devtools/ConsoleOverlay.h"

#include "assistants/AssistantSearch.h"
#include "gameplay/items/Item.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/render/RenderService.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UISprite.h"

#include <algorithm>
#include <cstdio>

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Vector2;
using Engine::Vector3;

// Layout in UI units of a 1792-unit-high root, origin at the centre.
constexpr float kConsoleWidth = 820.0f;
constexpr float kLineHeight = 36.0f;
constexpr int kFontSize = 28;
constexpr float kConsoleTop = 880.0f;
constexpr float kGraphHeight = 120.0f;     ///< units for kGraphScale seconds
constexpr float kGraphScale = 1.0f / 30.0f; ///< two frames of 60 Hz fill the graph
constexpr float kBarWidth = 4.0f;
const Color kPlate{0.05f, 0.06f, 0.08f, 0.82f};
const Color kText{0.92f, 0.95f, 0.9f, 1.0f};
const Color kInput{1.0f, 0.86f, 0.35f, 1.0f};
const Color kBarGood{0.35f, 0.85f, 0.45f, 0.9f};
const Color kBarSlow{0.95f, 0.35f, 0.25f, 0.95f};

Engine::UISprite& Plate(GameObject& aParent, const std::string& aName, Vector2 aCentre, Vector2 aSize, Color aColor, int aDepth)
{
    GameObject& object = GameObject::Create(aName, aParent.transform());
    object.transform().SetLocalPosition({aCentre.x, aCentre.y, 0.0f});
    auto& sprite = object.AddComponent<Engine::UISprite>();
    sprite.SetSpriteName("square");
    sprite.SetSize(aSize);
    sprite.SetColor(aColor);
    sprite.SetDepth(aDepth);
    return sprite;
}

Engine::UILabel& Label(GameObject& aParent, const std::string& aName, Vector2 aLeftCentre, float aWidth, Color aColor, int aDepth)
{
    GameObject& object = GameObject::Create(aName, aParent.transform());
    object.transform().SetLocalPosition({aLeftCentre.x, aLeftCentre.y, 0.0f});
    auto& label = object.AddComponent<Engine::UILabel>();
    label.SetPivot({0.0f, 0.5f});
    label.SetSize({aWidth, kLineHeight});
    label.SetFontSize(kFontSize);
    label.SetAlignment(Engine::UITextAlignment::Left);
    label.SetColor(aColor);
    label.SetDepth(aDepth);
    return label;
}

} // namespace

void ConsoleOverlay::Awake() { Build(); }

void ConsoleOverlay::Build()
{
    GameObject& root = gameObject();
    if (root.GetComponent<Engine::UIRoot>() == nullptr)
        root.AddComponent<Engine::UIRoot>();

    _consoleRoot = &GameObject::Create("Console", root.transform());
    // One row for each output line, one for the input and 24 units of margin: 36 * 17 + 24 = 636,
    // so the plate reaches from 880 down to 244.
    const float height = kLineHeight * static_cast<float>(kShownLines + 1) + 24.0f;
    Plate(*_consoleRoot, "Plate", {0.0f, kConsoleTop - height / 2.0f}, {kConsoleWidth, height}, kPlate, 1000);
    const float left = -kConsoleWidth / 2.0f + 14.0f;
    // Row 0 is the topmost, centred at 880 - 18 - 18 = 844; ShowConsole relies on this order when
    // it fills the rows.
    for (int i = 0; i < kShownLines; ++i)
        _lines.push_back(&Label(*_consoleRoot, "Line", {left, kConsoleTop - 18.0f - kLineHeight * (static_cast<float>(i) + 0.5f)},
                                kConsoleWidth - 28.0f, kText, 1001));
    _inputLine = &Label(*_consoleRoot, "Input", {left, kConsoleTop - 18.0f - kLineHeight * (kShownLines + 0.5f)},
                        kConsoleWidth - 28.0f, kInput, 1001);
    _consoleRoot->SetActive(false);

    // The frame-time overlay in the lower left: four lines of figures above the graph.
    _statsRoot = &GameObject::Create("FrameStats", root.transform());
    const float graphWidth = kBarWidth * kGraphFrames;
    const Vector2 corner{-kConsoleWidth / 2.0f + 10.0f, -700.0f}; ///< the graph's bottom left, above a banner
    const float textHeight = 4.0f * kLineHeight;
    const float plateHeight = kGraphHeight + textHeight + 36.0f;
    auto& plate = Plate(*_statsRoot, "Plate", {corner.x - 8.0f, corner.y - 12.0f}, {graphWidth + 16.0f, plateHeight}, kPlate, 1000);
    plate.SetPivot({0.0f, 0.0f});
    for (int i = 0; i < kGraphFrames; ++i) {
        auto& bar = Plate(*_statsRoot, "Bar", {corner.x + kBarWidth * (static_cast<float>(i) + 0.5f), corner.y}, {kBarWidth, 1.0f},
                          kBarGood, 1001);
        // With the pivot at the foot, SetHeight in UpdateStats makes a bar grow upwards from the
        // baseline.
        bar.SetPivot({0.5f, 0.0f});
        _bars.push_back(&bar);
    }
    // The 60 Hz budget as a line across the graph.
    Plate(*_statsRoot, "Budget", {corner.x + graphWidth / 2.0f, corner.y + kGraphHeight / 2.0f}, {graphWidth, 1.5f}, kInput, 1002);
    _statsText = &Label(*_statsRoot, "Figures", {corner.x, corner.y + kGraphHeight + 12.0f + textHeight / 2.0f}, graphWidth,
                        kText, 1001);
    _statsText->SetHeight(textHeight);
    _statsText->SetOverflow(Engine::UITextOverflow::ClampContent);
    _statsRoot->SetActive(false);
}

void ConsoleOverlay::SetIsOpen(bool aIsOpen)
{
    _isOpen = aIsOpen;
    // Marked dirty so that lines printed while the console was closed show up when it opens.
    _isConsoleDirty = true;
    if (_consoleRoot != nullptr)
        _consoleRoot->SetActive(aIsOpen);
}

void ConsoleOverlay::SetIsStatsShown(bool aIsShown)
{
    _isStatsShown = aIsShown;
    if (_statsRoot != nullptr)
        _statsRoot->SetActive(aIsShown);
}

bool ConsoleOverlay::OnKeyDown(Engine::Key aKey, bool aIsRepeat)
{
    using Engine::Key;
    // Tested before the open check because this key must also work while the console is closed.
    // Auto-repeat is left out, or holding the key would flicker the console open and shut.
    if (aKey == Key::Backquote && !aIsRepeat) {
        SetIsOpen(!_isOpen);
        return true;
    }
    if (!_isOpen)
        return false;
    switch (aKey) {
    case Key::Escape: SetIsOpen(false); break;
    case Key::Return: _console.Submit(); break;
    case Key::Backspace: _console.Backspace(); break;
    case Key::Delete: _console.DeleteForward(); break;
    case Key::Tab: _console.Complete(); break;
    case Key::Up: _console.WalkHistory(-1); break;
    case Key::Down: _console.WalkHistory(1); break;
    case Key::Left: _console.MoveLeft(); break;
    case Key::Right: _console.MoveRight(); break;
    case Key::Home: _console.MoveHome(); break;
    case Key::End: _console.MoveEnd(); break;
    default: break;
    }
    _isConsoleDirty = true;
    // Keys without a binding are swallowed too, so the game does not react to them while the
    // console is open.
    return true;
}

void ConsoleOverlay::OnTextInput(std::string_view aText)
{
    _console.Insert(aText);
    _isConsoleDirty = true;
}

void ConsoleOverlay::Update()
{
    // Recorded even while the statistics are hidden, so the graph already has its past when it is
    // shown. After the step below, _nextFrame names the oldest slot, which the next frame
    // overwrites.
    _frameSeconds[static_cast<size_t>(_nextFrame)] = Engine::Time::unscaledDeltaTime();
    _nextFrame = (_nextFrame + 1) % kGraphFrames;
    if (_isOpen && _isConsoleDirty)
        ShowConsole();
    if (_isStatsShown)
        UpdateStats();
}

void ConsoleOverlay::ShowConsole()
{
    _isConsoleDirty = false;
    const auto& output = _console.Output();
    const size_t first = output.size() > static_cast<size_t>(kShownLines) ? output.size() - kShownLines : 0;
    for (size_t i = 0; i < _lines.size(); ++i)
        _lines[i]->SetText(first + i < output.size() ? std::string_view(output[first + i]) : std::string_view());
    std::string line = "> " + _console.Line();
    // The 2 skips the prompt: "help" with the cursor at 2 becomes "> he|lp".
    line.insert(2 + _console.Cursor(), "|");
    _inputLine->SetText(line);
}

void ConsoleOverlay::CountScene()
{
    // The walk's lists are kept, so a count allocates nothing once they have grown.
    _objects = 0;
    for (const auto& scene : Engine::World::Current().Scenes()) {
        if (!scene->isLive())
            continue;
        for (int i = 0; i < scene->rootCount(); ++i) {
            // Depth-first walk with an explicit stack: each transform popped is counted once and
            // pushes its children, so a deep hierarchy costs no recursion.
            _walk.assign(1, &scene->GetRoot(i).transform());
            while (!_walk.empty()) {
                Engine::Transform* transform = _walk.back();
                _walk.pop_back();
                ++_objects;
                for (int c = 0; c < transform->childCount(); ++c)
                    _walk.push_back(&transform->GetChild(c));
            }
        }
    }
    _itemsAlive.clear();
    AssistantSearch::Collect(_itemsAlive);
    _items = static_cast<int>(_itemsAlive.size());
}

void ConsoleOverlay::UpdateStats()
{
    for (int i = 0; i < kGraphFrames; ++i) {
        // Starts at the oldest frame, so time runs from left to right: with _nextFrame at 5, the
        // first bar shows slot 5 and the last one slot 4.
        const float seconds = _frameSeconds[static_cast<size_t>((_nextFrame + i) % kGraphFrames)];
        // A 16.7 ms frame gives half the height, 60 units, level with the budget line; anything
        // from 33.3 ms up is cut at the full 120.
        _bars[static_cast<size_t>(i)]->SetHeight(std::min(seconds / kGraphScale, 1.0f) * kGraphHeight);
        // The limit of about 18.2 ms lies a little above the 16.7 ms of 60 Hz, so slight jitter
        // does not colour a bar as slow.
        _bars[static_cast<size_t>(i)]->SetColor(seconds > 1.0f / 55.0f ? kBarSlow : kBarGood);
    }
    _sinceCount += Engine::Time::unscaledDeltaTime();
    // The bars change on each call, but the scene walk and the sort wait for half a second to
    // pass; _sinceCount starts at 1, so the first call does not wait.
    if (_sinceCount < 0.5f)
        return;
    _sinceCount = 0.0f;
    CountScene();
    // Sorted in a copy, because the graph needs the ring to stay in time order.
    std::array<float, kGraphFrames> sorted = _frameSeconds;
    std::sort(sorted.begin(), sorted.end());
    int drawCalls = 0;
    if (auto* render = Engine::World::Current().FindService<Engine::RenderService>())
        drawCalls = render->renderer().lastFrameStats().drawCalls;
    char text[256];
    std::snprintf(text, sizeof text, "frame %.1f ms\nmedian %.1f ms  worst %.1f ms\nobjects %d  tweens %d\nitems %d  draws %d",
                  _frameSeconds[static_cast<size_t>((_nextFrame + kGraphFrames - 1) % kGraphFrames)] * 1000.0f,
                  sorted[kGraphFrames / 2] * 1000.0f, sorted.back() * 1000.0f, _objects, Engine::TweenManager::ActiveCount(),
                  _items, drawCalls);
    _statsText->SetText(text);
}
