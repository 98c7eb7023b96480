/*
 * Checks which mesh renderers are listed for drawing, how a shape's centre and size combine with
 * its object's transform, and how a JSON template fills in a renderer. Each test makes its own
 * World before any object, and the list of active renderers is shared by the whole class, so it
 * has to be empty again when the objects are gone.
 */
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderTypes.h"
#include "platform/scene/DataValue.h"
#include "platform/scene/SceneBuilder.h"
#include "platform/scene/TypeRegistry.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Engine;

namespace {

// Looks for the address, so it tells this very renderer from others with equal settings.
bool IsListed(const MeshRenderer& aRenderer)
{
    const auto& list = MeshRenderer::activeRenderers();
    return std::find(list.begin(), list.end(), &aRenderer) != list.end();
}

TEST(MeshRendererTest, OnlyActiveAndEnabledRenderersAreListed)
{
    World world;
    auto& first = GameObject::Create("A").AddComponent<MeshRenderer>();
    auto& second = GameObject::Create("B").AddComponent<MeshRenderer>();
    EXPECT_TRUE(IsListed(first));
    first.SetEnabled(false);
    EXPECT_FALSE(IsListed(first));
    EXPECT_TRUE(IsListed(second));
    second.gameObject().SetActive(false);
    EXPECT_FALSE(IsListed(second));
    // Switched on again first, so that the empty list below is due to the destruction and not to
    // the earlier disabling; the second renderer is still inactive.
    first.SetEnabled(true);
    GameObject::DestroyImmediate(&first.gameObject());
    EXPECT_TRUE(MeshRenderer::activeRenderers().empty());
}

TEST(MeshRendererTest, TheShapeIsPlacedByCentreAndSizeInsideTheTransform)
{
    World world;
    GameObject& object = GameObject::Create("Crate");
    object.transform().SetPosition({10.0f, 0.0f, 0.0f});
    object.transform().SetLocalScale({2.0f, 2.0f, 2.0f});
    auto& renderer = object.AddComponent<MeshRenderer>();
    renderer.SetCenter({0.0f, 0.5f, 0.0f});
    renderer.SetSize({1.0f, 1.0f, 3.0f});
    // Centre and size apply first, then scale, then position. For x: 0.5 x 1 + 0 = 0.5, doubled is
    // 1, plus 10 is 11. For y: (0.5 + 0.5) x 2 = 2. For z: 0.5 x 3 x 2 = 3.
    const Vector3 corner = renderer.ShapeToWorldMatrix().MultiplyPoint({0.5f, 0.5f, 0.5f});
    EXPECT_NEAR(corner.x, 11.0f, 1e-5f);
    EXPECT_NEAR(corner.y, 2.0f, 1e-5f);
    EXPECT_NEAR(corner.z, 3.0f, 1e-5f);
}

TEST(MeshRendererTest, TemplatesDescribeTheShapeInData)
{
    // The builder finds the component by its type name, so the type has to be registered before
    // the template is built.
    RegisterRenderTypes(TypeRegistry::Instance());
    World world;
    const char* text = R"({ "name": "Bed", "components": [ { "type": "MeshRenderer", "shape": "Cylinder",
        "center": [0, 0.25, 0], "size": [2, 0.5, 2], "color": "#d9a441", "emission": [0.1, 0, 0], "visible": false } ] })";
    DataValue data;
    std::string error;
    ASSERT_TRUE(DataValue::Parse(text, data, error)) << error;
    SceneBuilder builder("Bed.json");
    std::unique_ptr<GameObject> built = builder.BuildDetached(data);
    ASSERT_TRUE(builder.Finish());
    ASSERT_NE(built, nullptr);
    auto* renderer = built->GetComponent<MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->shape(), PrimitiveShape::Cylinder);
    EXPECT_EQ(renderer->size(), (Vector3{2.0f, 0.5f, 2.0f}));
    EXPECT_EQ(renderer->center(), (Vector3{0.0f, 0.25f, 0.0f}));
    EXPECT_NEAR(renderer->color().r, 0xd9 / 255.0f, 1e-3f);
    EXPECT_NEAR(renderer->emission().r, 0.1f, 1e-6f);
    EXPECT_FALSE(renderer->isVisible());
}

} // namespace
