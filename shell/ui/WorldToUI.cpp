/*
 * Maps a world point through the camera's viewport to UI units, measured from the centre of the
 * screen.
 */
#include "shell/ui/WorldToUI.h"

#include "platform/camera/Camera.h"
#include "platform/core/Screen.h"
#include "platform/ui/UIRoot.h"

#include <cmath>

namespace Brindle {

Engine::Vector3 WorldToUI::Convert(const Engine::Camera* aCamera, const Engine::UIRoot* aRoot, Engine::Vector3 aWorldPosition)
{
    // A zero height would be the divisor below.
    if (aCamera == nullptr || aRoot == nullptr || Engine::Screen::height() <= 0)
        return Engine::Vector3::zero();
    const Engine::Vector3 viewport = aCamera->WorldToViewportPoint(aWorldPosition);
    const auto activeHeight = static_cast<float>(aRoot->activeHeight());
    const auto screenWidth = static_cast<float>(Engine::Screen::width());
    const auto screenHeight = static_cast<float>(Engine::Screen::height());
    // With an active height of 1000 on a 1080x1920 screen, 562.5 rounds up to 563; viewport x 1
    // then gives 563 - 281.5 = 281.5.
    const float width = std::ceil(activeHeight / screenHeight * screenWidth);
    const float height = std::ceil(activeHeight / screenHeight * screenHeight);
    return {viewport.x * width - width / 2.0f, viewport.y * height - height / 2.0f, 0.0f};
}

} // namespace Brindle
