/*
 * Bends the pile afresh in each late update, from a smoothed velocity measured by the carrier's
 * change of position. The frame starts by undoing the offsets of the frame before, then applies
 * new ones that grow with the square of an item's height. _swayed links the two steps: it
 * remembers which items were moved, so one that has since left the pile is straightened although
 * the inventory no longer lists it.
 */
#include "gameplay/inventory/StackSway.h"

#include "gameplay/inventory/Inventory.h"
#include "gameplay/items/Item.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/math/Quaternion.h"

#include <algorithm>
#include <cmath>
#include <numbers>

void StackSway::Describe(Engine::TypeBuilder<StackSway>& aType)
{
    aType.Field("_inventory", &StackSway::_inventory)
        .Field("_fullSpeed", &StackSway::_fullSpeed)
        .Field("_bend", &StackSway::_bend)
        .Field("_rock", &StackSway::_rock)
        .Field("_stepsPerSecond", &StackSway::_stepsPerSecond)
        .Field("_response", &StackSway::_response);
}

void StackSway::Awake()
{
    if (_inventory == nullptr)
        _inventory = gameObject().GetComponent<Inventory>();
}

void StackSway::OnDisable()
{
    // The items may be going down with the carrier: they are left as they are.
    _swayed.clear();
    // The next frame then takes no speed from the old position, so a carrier moved while this was
    // disabled does not throw its pile.
    _hasLastPosition = false;
}

void StackSway::Straighten()
{
    for (Engine::Transform* item : _swayed)
        for (int i = 0; i < item->childCount(); ++i) {
            Engine::Transform& look = item->GetChild(i);
            // The rest pose is taken to be zero offset and no rotation, so the items' children
            // must be authored that way.
            look.SetLocalPosition(Engine::Vector3::zero());
            look.SetLocalRotation(Engine::Quaternion::identity());
        }
    _swayed.clear();
}

void StackSway::LateUpdate()
{
    // Comes before the early returns, so the pile also stands upright when the sway is off or the
    // carrier is slow.
    Straighten();
    const float deltaTime = Engine::Time::deltaTime();
    const Engine::Vector3 position = transform().position();
    // Keeps the divisions by deltaTime and _fullSpeed below from dividing by zero.
    if (_inventory == nullptr || deltaTime <= 0.0f || _fullSpeed <= 0.0f) {
        _lastPosition = position;
        return;
    }
    Engine::Vector3 velocity;
    if (_hasLastPosition)
        velocity = transform().InverseTransformDirection((position - _lastPosition) * (1.0f / deltaTime));
    velocity.y = 0.0f;
    _lastPosition = position;
    _hasLastPosition = true;
    // Closes a share of the difference, capped at 1 so a long frame cannot overshoot: with
    // _response 6, 0.02 s closes 12% and 0.5 s closes all of it.
    _velocity = _velocity + (velocity - _velocity) * std::min(deltaTime * _response, 1.0f);
    const float speed = std::min(_velocity.magnitude() / _fullSpeed, 1.0f);
    if (speed < 0.01f)
        return;
    const Engine::Vector3 ahead = _velocity.normalized();
    const Engine::Vector3 side = Engine::Vector3::Cross(Engine::Vector3::up(), ahead);
    const float rocking = std::sin(2.0f * std::numbers::pi_v<float> * _stepsPerSecond * Engine::Time::time());
    // Shift at height h is lean * h * h: a pile bending from its foot, straight when still.
    const Engine::Vector3 lean = (ahead * -_bend + side * (_rock * rocking)) * speed;
    const Engine::Vector3 leanInWorld = transform().TransformDirection(lean);
    for (Item* item : _inventory->CurrentItems()) {
        Engine::Transform& itemTransform = item->transform();
        const float height = std::max(itemTransform.localPosition().y, 0.0f);
        // In the item's own space, so an item turned on the pile leans the same way.
        const Engine::Vector3 itemLean = itemTransform.InverseTransformDirection(leanInWorld);
        // At full speed a _bend of 0.02 alone shifts an item by 0.02 at height 1 and by 0.08 at
        // height 2.
        const Engine::Vector3 shift = itemLean * (height * height);
        // The slope of the bend at this height, as a tilt of the item's top toward the lean.
        const float tilt = std::atan(2.0f * itemLean.magnitude() * height) * (180.0f / std::numbers::pi_v<float>);
        const Engine::Vector3 axis = Engine::Vector3::Cross(Engine::Vector3::up(), itemLean).normalized();
        Engine::Quaternion look = Engine::Quaternion::AngleAxis(tilt, axis);
        // Which way a positive angle turns is tested, not assumed: if the top tips away from the
        // lean, the opposite angle is used.
        if (Engine::Vector3::Dot(look * Engine::Vector3::up(), itemLean) < 0.0f)
            look = Engine::Quaternion::AngleAxis(-tilt, axis);
        for (int i = 0; i < itemTransform.childCount(); ++i) {
            Engine::Transform& part = itemTransform.GetChild(i);
            part.SetLocalPosition(shift);
            part.SetLocalRotation(look);
        }
        _swayed.push_back(&itemTransform);
    }
}
