#pragma once

namespace Engine {
class Transform;
}

namespace Kiln::Extensions {

/// One-component writes to a transform's position and scale.
class TransformExtension {
public:
    /// World position components.
    static void SetX(Engine::Transform& aTransform, float aX);
    static void SetY(Engine::Transform& aTransform, float aY);
    static void SetZ(Engine::Transform& aTransform, float aZ);
    /// Local position components.
    static void SetLocalX(Engine::Transform& aTransform, float aX);
    static void SetLocalY(Engine::Transform& aTransform, float aY);
    static void SetLocalZ(Engine::Transform& aTransform, float aZ);
    /// Uniform local scale.
    static void SetLocalScale(Engine::Transform& aTransform, float aValue);
    static void SetLocalScaleX(Engine::Transform& aTransform, float aX);
    static void SetLocalScaleY(Engine::Transform& aTransform, float aY);
    static void SetLocalScaleZ(Engine::Transform& aTransform, float aZ);
};

} // namespace Kiln::Extensions
