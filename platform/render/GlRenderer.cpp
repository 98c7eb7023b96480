#include "platform/render/GlRenderer.h"

#include "platform/animation/ParticleSystem.h"
#include "platform/camera/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/render/FontAtlas.h"
#include "platform/render/GlShaders.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PrimitiveMesh.h"
#include "platform/render/UIBatch.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UISystem.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <future>

namespace Engine {
namespace {

/// The meshes on the GPU; capsules are drawn with the cylinder and the sphere.
constexpr size_t kMeshCount = 4;
constexpr std::array<PrimitiveShape, kMeshCount> kMeshShapes{PrimitiveShape::Box, PrimitiveShape::Cylinder,
                                                              PrimitiveShape::Sphere, PrimitiveShape::Plane};

struct MeshInstance {
    float model[16];
    float color[4];
    float emission[4];
};

struct ParticleVertex {
    float position[3];
    float color[4];
    float size;
};

const void* Offset(size_t aBytes) { return reinterpret_cast<const void*>(aBytes); }

void FloatAttribute(GLuint aLocation, GLint aCount, GLsizei aStride, size_t aOffset)
{
    glEnableVertexAttribArray(aLocation);
    glVertexAttribPointer(aLocation, aCount, GL_FLOAT, GL_FALSE, aStride, Offset(aOffset));
}

/// Uploads aBytes into aBuffer, growing its storage (to twice the need) only when too small.
void Upload(GLenum aTarget, GLuint aBuffer, size_t& aCapacity, const void* aData, size_t aBytes)
{
    glBindBuffer(aTarget, aBuffer);
    if (aBytes > aCapacity) {
        aCapacity = std::max<size_t>(aBytes * 2, 4096);
        glBufferData(aTarget, static_cast<GLsizeiptr>(aCapacity), nullptr, GL_STREAM_DRAW);
    }
    if (aBytes > 0)
        glBufferSubData(aTarget, 0, static_cast<GLsizeiptr>(aBytes), aData);
}

MeshInstance MakeInstance(const Matrix4x4& aModel, Color aColor, Color aEmission)
{
    MeshInstance instance;
    std::copy_n(aModel.data(), 16, instance.model);
    instance.color[0] = aColor.r;
    instance.color[1] = aColor.g;
    instance.color[2] = aColor.b;
    instance.color[3] = aColor.a;
    instance.emission[0] = aEmission.r;
    instance.emission[1] = aEmission.g;
    instance.emission[2] = aEmission.b;
    instance.emission[3] = 0.0f;
    return instance;
}

} // namespace

struct GlRenderer::Resources {
    struct Mesh {
        GLuint vertexArray = 0;
        GLuint vertexBuffer = 0;
        GLuint indexBuffer = 0;
        GLuint instanceBuffer = 0;
        size_t instanceCapacity = 0;
        GLsizei indexCount = 0;
        std::vector<MeshInstance> opaque;
        std::vector<MeshInstance> transparent;
        std::vector<MeshInstance> upload; ///< opaque then transparent, as sent
    };

    std::array<Mesh, kMeshCount> meshes;
    GLuint meshProgram = 0;
    GLint meshViewProjection = -1, meshToLight = -1, meshLightColor = -1, meshAmbient = -1;

    GLuint particleProgram = 0;
    GLint particleView = -1, particleProjection = -1, particlePointScale = -1, particlePerspective = -1;
    GLuint particleArray = 0, particleBuffer = 0;
    size_t particleCapacity = 0;
    std::vector<ParticleVertex> particles;
    std::vector<ParticleSystem*> particleSystems;

    GLuint uiProgram = 0;
    GLint uiScreen = -1, uiFont = -1;
    GLuint uiArray = 0, uiBuffer = 0, uiIndexBuffer = 0;
    size_t uiCapacity = 0;
    size_t uiIndexQuads = 0;
    std::vector<UIDrawItem> uiItems;
    /// World-space widgets projected this frame, with their distance from the camera.
    struct WorldItem {
        UIDrawItem item;
        float distance = 0.0f;
        size_t order = 0; ///< place in the widget list, the last tie-break
    };
    std::vector<WorldItem> worldItems;
    UIBatch uiBatch;

    GLuint fontTexture = 0;
    std::unique_ptr<FontAtlas> font;

    ~Resources();
    bool Build(const std::filesystem::path& aFontPath, std::string& aError);
    bool BuildMeshes(std::string& aError);
    bool BuildParticles(std::string& aError);
    bool BuildUi(std::string& aError);
    void UploadFont();
    void PointInstanceAttributes(Mesh& aMesh, size_t aFirstInstance) const;

    void GatherMeshes();
    void DrawMeshes(const Matrix4x4& aViewProjection, const RenderLighting& aLighting, RenderStats& aStats);
    void GatherParticles();
    void DrawParticles(const Matrix4x4& aView, const Matrix4x4& aProjection, bool aIsOrthographic, int aHeight,
                       RenderStats& aStats);
    /// Appends to uiItems the visible widgets outside every UI root, projected by the camera
    /// into pixels and ordered farthest first.
    void GatherWorldUi(const Matrix4x4& aView, const Matrix4x4& aProjection, int aWidth, int aHeight);
    void DrawUi(const Camera* aCamera, int aWidth, int aHeight, RenderStats& aStats);
};

GlRenderer::Resources::~Resources()
{
    for (Mesh& mesh : meshes) {
        glDeleteVertexArrays(1, &mesh.vertexArray);
        const GLuint buffers[] = {mesh.vertexBuffer, mesh.indexBuffer, mesh.instanceBuffer};
        glDeleteBuffers(3, buffers);
    }
    const GLuint buffers[] = {particleBuffer, uiBuffer, uiIndexBuffer};
    glDeleteBuffers(3, buffers);
    const GLuint arrays[] = {particleArray, uiArray};
    glDeleteVertexArrays(2, arrays);
    glDeleteTextures(1, &fontTexture);
    glDeleteProgram(meshProgram);
    glDeleteProgram(particleProgram);
    glDeleteProgram(uiProgram);
}

bool GlRenderer::Resources::Build(const std::filesystem::path& aFontPath, std::string& aError)
{
    // The atlas is made on other threads while this one builds the GL objects: together
    // they are most of the time to the first frame.
    const std::filesystem::path fontPath = aFontPath.empty() ? FontAtlas::DefaultFontPath() : aFontPath;
    std::string fontError;
    auto loading = std::async(std::launch::async, [&fontPath, &fontError] { return FontAtlas::Load(fontPath, fontError); });
    const bool isBuilt = BuildMeshes(aError) && BuildParticles(aError) && BuildUi(aError);
    font = loading.get();
    if (!isBuilt)
        return false;
    if (!font) {
        aError = fontError;
        return false;
    }
    UploadFont();
    return true;
}

bool GlRenderer::Resources::BuildMeshes(std::string& aError)
{
    meshProgram = GlShaders::BuildProgram("mesh", GlShaders::kMeshVertex, GlShaders::kMeshFragment, aError);
    if (meshProgram == 0)
        return false;
    meshViewProjection = glGetUniformLocation(meshProgram, "uViewProjection");
    meshToLight = glGetUniformLocation(meshProgram, "uToLight");
    meshLightColor = glGetUniformLocation(meshProgram, "uLightColor");
    meshAmbient = glGetUniformLocation(meshProgram, "uAmbient");
    for (size_t i = 0; i < kMeshCount; ++i) {
        Mesh& mesh = meshes[i];
        const MeshData data = BuildPrimitiveMesh(kMeshShapes[i]);
        glGenVertexArrays(1, &mesh.vertexArray);
        glGenBuffers(1, &mesh.vertexBuffer);
        glGenBuffers(1, &mesh.indexBuffer);
        glGenBuffers(1, &mesh.instanceBuffer);
        glBindVertexArray(mesh.vertexArray);
        glBindBuffer(GL_ARRAY_BUFFER, mesh.vertexBuffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)), data.vertices.data(),
                     GL_STATIC_DRAW);
        FloatAttribute(0, 3, sizeof(MeshVertex), offsetof(MeshVertex, position));
        FloatAttribute(1, 3, sizeof(MeshVertex), offsetof(MeshVertex, normal));
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indexBuffer);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint16_t)), data.indices.data(),
                     GL_STATIC_DRAW);
        mesh.indexCount = static_cast<GLsizei>(data.indices.size());
        glBindBuffer(GL_ARRAY_BUFFER, mesh.instanceBuffer);
        for (GLuint location = 2; location <= 7; ++location) {
            glEnableVertexAttribArray(location);
            glVertexAttribDivisor(location, 1);
        }
        PointInstanceAttributes(mesh, 0);
    }
    glBindVertexArray(0);
    return true;
}

void GlRenderer::Resources::PointInstanceAttributes(Mesh& aMesh, size_t aFirstInstance) const
{
    // GL 3.3 has no base instance: a later range is drawn by pointing the attributes at it.
    glBindVertexArray(aMesh.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, aMesh.instanceBuffer);
    const size_t base = aFirstInstance * sizeof(MeshInstance);
    for (GLuint column = 0; column < 4; ++column)
        glVertexAttribPointer(2 + column, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                              Offset(base + offsetof(MeshInstance, model) + column * 4 * sizeof(float)));
    glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance), Offset(base + offsetof(MeshInstance, color)));
    glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance), Offset(base + offsetof(MeshInstance, emission)));
}

bool GlRenderer::Resources::BuildParticles(std::string& aError)
{
    particleProgram = GlShaders::BuildProgram("particle", GlShaders::kParticleVertex, GlShaders::kParticleFragment, aError);
    if (particleProgram == 0)
        return false;
    particleView = glGetUniformLocation(particleProgram, "uView");
    particleProjection = glGetUniformLocation(particleProgram, "uProjection");
    particlePointScale = glGetUniformLocation(particleProgram, "uPointScale");
    particlePerspective = glGetUniformLocation(particleProgram, "uPerspective");
    glGenVertexArrays(1, &particleArray);
    glGenBuffers(1, &particleBuffer);
    glBindVertexArray(particleArray);
    glBindBuffer(GL_ARRAY_BUFFER, particleBuffer);
    FloatAttribute(0, 3, sizeof(ParticleVertex), offsetof(ParticleVertex, position));
    FloatAttribute(1, 4, sizeof(ParticleVertex), offsetof(ParticleVertex, color));
    FloatAttribute(2, 1, sizeof(ParticleVertex), offsetof(ParticleVertex, size));
    glBindVertexArray(0);
    return true;
}

bool GlRenderer::Resources::BuildUi(std::string& aError)
{
    uiProgram = GlShaders::BuildProgram("UI", GlShaders::kUiVertex, GlShaders::kUiFragment, aError);
    if (uiProgram == 0)
        return false;
    uiScreen = glGetUniformLocation(uiProgram, "uScreen");
    uiFont = glGetUniformLocation(uiProgram, "uFont");
    glGenVertexArrays(1, &uiArray);
    glGenBuffers(1, &uiBuffer);
    glGenBuffers(1, &uiIndexBuffer);
    glBindVertexArray(uiArray);
    glBindBuffer(GL_ARRAY_BUFFER, uiBuffer);
    FloatAttribute(0, 2, sizeof(UIVertex), offsetof(UIVertex, x));
    FloatAttribute(1, 2, sizeof(UIVertex), offsetof(UIVertex, localX));
    FloatAttribute(2, 2, sizeof(UIVertex), offsetof(UIVertex, u));
    FloatAttribute(3, 4, sizeof(UIVertex), offsetof(UIVertex, r));
    FloatAttribute(4, 4, sizeof(UIVertex), offsetof(UIVertex, halfWidth));
    FloatAttribute(5, 4, sizeof(UIVertex), offsetof(UIVertex, fillAmount));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiIndexBuffer);
    glBindVertexArray(0);
    return true;
}

void GlRenderer::Resources::UploadFont()
{
    glGenTextures(1, &fontTexture);
    glBindTexture(GL_TEXTURE_2D, fontTexture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, font->width(), font->height(), 0, GL_RED, GL_UNSIGNED_BYTE, font->pixels().data());
    // No mipmaps: distance fields minify well enough with plain filtering, and making the
    // levels costs a software rasteriser over 100 ms at start-up.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

void GlRenderer::Resources::GatherMeshes()
{
    for (Mesh& mesh : meshes) {
        mesh.opaque.clear();
        mesh.transparent.clear();
    }
    const auto add = [this](PrimitiveShape aShape, const Matrix4x4& aModel, Color aColor, Color aEmission) {
        const auto slot = static_cast<size_t>(std::find(kMeshShapes.begin(), kMeshShapes.end(), aShape) - kMeshShapes.begin());
        Mesh& mesh = meshes[slot];
        (aColor.a < 0.999f ? mesh.transparent : mesh.opaque).push_back(MakeInstance(aModel, aColor, aEmission));
    };
    for (const MeshRenderer* renderer : MeshRenderer::activeRenderers()) {
        if (!renderer->isVisible())
            continue;
        if (renderer->shape() != PrimitiveShape::Capsule) {
            add(renderer->shape(), renderer->ShapeToWorldMatrix(), renderer->color(), renderer->emission());
            continue;
        }
        // A capsule is a cylinder between two spheres as wide as the narrower side.
        const Matrix4x4& toWorld = renderer->transform().localToWorldMatrix();
        const Vector3 size = renderer->size();
        const float diameter = std::min(size.x, size.z);
        const float body = std::max(size.y - diameter, 0.0f);
        const Vector3 centre = renderer->center();
        const Vector3 capScale{size.x, diameter, size.z};
        const Vector3 offset{0.0f, body * 0.5f, 0.0f};
        add(PrimitiveShape::Cylinder, toWorld * Matrix4x4::TRS(centre, Quaternion::identity(), {size.x, body, size.z}),
            renderer->color(), renderer->emission());
        add(PrimitiveShape::Sphere, toWorld * Matrix4x4::TRS(centre + offset, Quaternion::identity(), capScale), renderer->color(),
            renderer->emission());
        add(PrimitiveShape::Sphere, toWorld * Matrix4x4::TRS(centre - offset, Quaternion::identity(), capScale), renderer->color(),
            renderer->emission());
    }
}

void GlRenderer::Resources::DrawMeshes(const Matrix4x4& aViewProjection, const RenderLighting& aLighting, RenderStats& aStats)
{
    GatherMeshes();
    glUseProgram(meshProgram);
    glUniformMatrix4fv(meshViewProjection, 1, GL_FALSE, aViewProjection.data());
    const Vector3 toLight = (-aLighting.direction).normalized();
    glUniform3f(meshToLight, toLight.x, toLight.y, toLight.z);
    glUniform3f(meshLightColor, aLighting.color.r, aLighting.color.g, aLighting.color.b);
    glUniform3f(meshAmbient, aLighting.ambient.r, aLighting.ambient.g, aLighting.ambient.b);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // The view matrix mirrors z, so faces wound counter-clockwise around their outward
    // normal in the world appear clockwise on the screen.
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);
    for (Mesh& mesh : meshes) {
        mesh.upload.assign(mesh.opaque.begin(), mesh.opaque.end());
        mesh.upload.insert(mesh.upload.end(), mesh.transparent.begin(), mesh.transparent.end());
        if (mesh.upload.empty())
            continue;
        Upload(GL_ARRAY_BUFFER, mesh.instanceBuffer, mesh.instanceCapacity, mesh.upload.data(),
               mesh.upload.size() * sizeof(MeshInstance));
        aStats.meshInstances += static_cast<int>(mesh.upload.size());
        if (mesh.opaque.empty())
            continue;
        PointInstanceAttributes(mesh, 0);
        glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_SHORT, nullptr, static_cast<GLsizei>(mesh.opaque.size()));
        ++aStats.drawCalls;
    }
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    for (Mesh& mesh : meshes) {
        if (mesh.transparent.empty())
            continue;
        PointInstanceAttributes(mesh, mesh.opaque.size());
        glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_SHORT, nullptr,
                                static_cast<GLsizei>(mesh.transparent.size()));
        ++aStats.drawCalls;
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
}

void GlRenderer::Resources::GatherParticles()
{
    particles.clear();
    if (!World::HasCurrent())
        return;
    // Particle systems keep no list of their own, so the live scenes' active objects are
    // searched; the scratch list keeps its storage from frame to frame.
    for (const auto& scene : World::Current().Scenes()) {
        if (!scene->isLive())
            continue;
        for (int i = 0; i < scene->rootCount(); ++i) {
            particleSystems.clear();
            scene->GetRoot(i).GetComponentsInChildren(particleSystems);
            for (const ParticleSystem* system : particleSystems) {
                if (!system->isActiveAndEnabled())
                    continue;
                for (const Particle& particle : system->particles())
                    particles.push_back({{particle.position.x, particle.position.y, particle.position.z},
                                         {particle.color.r, particle.color.g, particle.color.b, particle.color.a},
                                         particle.size});
            }
        }
    }
}

void GlRenderer::Resources::DrawParticles(const Matrix4x4& aView, const Matrix4x4& aProjection, bool aIsOrthographic, int aHeight,
                                          RenderStats& aStats)
{
    GatherParticles();
    if (particles.empty())
        return;
    Upload(GL_ARRAY_BUFFER, particleBuffer, particleCapacity, particles.data(), particles.size() * sizeof(ParticleVertex));
    glUseProgram(particleProgram);
    glUniformMatrix4fv(particleView, 1, GL_FALSE, aView.data());
    glUniformMatrix4fv(particleProjection, 1, GL_FALSE, aProjection.data());
    glUniform1f(particlePointScale, static_cast<float>(aHeight) * 0.5f * aProjection.m[1][1]);
    glUniform1f(particlePerspective, aIsOrthographic ? 0.0f : 1.0f);
    glEnable(GL_PROGRAM_POINT_SIZE);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glBindVertexArray(particleArray);
    glDrawArrays(GL_POINTS, 0, static_cast<GLsizei>(particles.size()));
    glDepthMask(GL_TRUE);
    ++aStats.drawCalls;
    aStats.particles = static_cast<int>(particles.size());
}

void GlRenderer::Resources::GatherWorldUi(const Matrix4x4& aView, const Matrix4x4& aProjection, int aWidth, int aHeight)
{
    worldItems.clear();
    uiItems.clear();
    if (!World::HasCurrent())
        return;
    UISystem* ui = World::Current().FindService<UISystem>();
    if (ui == nullptr)
        return;
    const float halfWidth = static_cast<float>(aWidth) * 0.5f;
    const float halfHeight = static_cast<float>(aHeight) * 0.5f;
    for (const UIWidget* widget : ui->widgets()) {
        if (widget->drawKind() == UIDrawKind::None || !widget->isActiveAndEnabled() || widget->root() != nullptr)
            continue;
        const float alpha = widget->finalAlpha();
        if (alpha < UIWidget::MinVisibleAlpha)
            continue;
        Vector3 corners[4];
        widget->GetWorldCorners(corners);
        WorldItem entry;
        bool isInFront = true;
        for (int i = 0; i < 4; ++i) {
            // The view matrix mirrors z: points in front of the camera have a negative z.
            const Vector3 viewPoint = aView.MultiplyPoint3x4(corners[i]);
            isInFront = isInFront && viewPoint.z < 0.0f;
            const Vector3 ndc = aProjection.MultiplyPoint(viewPoint);
            entry.item.corners[i] = {(ndc.x + 1.0f) * halfWidth, (ndc.y + 1.0f) * halfHeight};
        }
        // A widget behind the camera, or crossing its plane (it would project inside out), is left out.
        if (!isInFront)
            continue;
        entry.distance = -aView.MultiplyPoint3x4((corners[0] + corners[2]) * 0.5f).z;
        entry.item.kind = widget->drawKind();
        entry.item.widget = widget;
        entry.item.rect = UIRect::Bounds(entry.item.corners);
        entry.item.color = widget->color();
        entry.item.color.a = alpha;
        entry.item.depth = widget->depth();
        entry.order = worldItems.size();
        worldItems.push_back(entry);
    }
    // Farthest first, so nearer widgets cover farther ones; at equal distance by depth, then
    // list order. A full order lets the in-place sort stand in for a stable one, which allocates.
    std::sort(worldItems.begin(), worldItems.end(), [](const WorldItem& aLeft, const WorldItem& aRight) {
        if (aLeft.distance != aRight.distance)
            return aLeft.distance > aRight.distance;
        if (aLeft.item.depth != aRight.item.depth)
            return aLeft.item.depth < aRight.item.depth;
        return aLeft.order < aRight.order;
    });
    for (const WorldItem& entry : worldItems)
        uiItems.push_back(entry.item);
}

void GlRenderer::Resources::DrawUi(const Camera* aCamera, int aWidth, int aHeight, RenderStats& aStats)
{
    uiBatch.Clear();
    // Widgets placed in the world go first, between the scene and the screen UI.
    if (aCamera != nullptr) {
        GatherWorldUi(aCamera->worldToCameraMatrix(), aCamera->projectionMatrix(), aWidth, aHeight);
        uiBatch.Append(uiItems, font.get());
    }
    if (World::HasCurrent())
        if (UISystem* ui = World::Current().FindService<UISystem>())
            for (UIWidget* widget : ui->widgets())
                if (auto* root = dynamic_cast<UIRoot*>(widget)) {
                    root->CollectDrawItems(uiItems);
                    uiBatch.Append(uiItems, font.get());
                }
    const uint32_t quads = uiBatch.quadCount();
    if (quads == 0)
        return;
    glBindVertexArray(uiArray);
    Upload(GL_ARRAY_BUFFER, uiBuffer, uiCapacity, uiBatch.vertices().data(), uiBatch.vertices().size() * sizeof(UIVertex));
    if (quads > uiIndexQuads) {
        // Quads share one index pattern; it is rebuilt only when the UI outgrows it.
        uiIndexQuads = static_cast<size_t>(quads) * 2;
        std::vector<uint32_t> indices;
        indices.reserve(uiIndexQuads * 6);
        for (uint32_t quad = 0; quad < uiIndexQuads; ++quad) {
            const uint32_t first = quad * 4;
            indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
        }
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
                     GL_STATIC_DRAW);
    }
    glUseProgram(uiProgram);
    glUniform2f(uiScreen, static_cast<float>(aWidth), static_cast<float>(aHeight));
    glUniform1i(uiFont, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, fontTexture);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    for (const UIBatchRun& run : uiBatch.runs()) {
        if (run.hasClip) {
            glEnable(GL_SCISSOR_TEST);
            const auto x = static_cast<GLint>(std::floor(run.clip.xMin));
            const auto y = static_cast<GLint>(std::floor(run.clip.yMin));
            glScissor(x, y, std::max(static_cast<GLsizei>(std::ceil(run.clip.xMax)) - x, 0),
                      std::max(static_cast<GLsizei>(std::ceil(run.clip.yMax)) - y, 0));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(run.quadCount * 6), GL_UNSIGNED_INT,
                       Offset(static_cast<size_t>(run.firstQuad) * 6 * sizeof(uint32_t)));
        ++aStats.drawCalls;
    }
    glDisable(GL_SCISSOR_TEST);
    aStats.uiQuads = static_cast<int>(quads);
}

GlRenderer::GlRenderer() : _resources(std::make_unique<Resources>()) {}

GlRenderer::~GlRenderer()
{
    if (&UITextMetrics::Current() == _resources->font.get())
        UITextMetrics::SetCurrent(nullptr);
}

const UITextMetrics& GlRenderer::textMetrics() const noexcept { return *_resources->font; }

std::unique_ptr<GlRenderer> GlRenderer::Create(std::string& aError, const std::filesystem::path& aFontPath)
{
    if (epoxy_gl_version() < 33 || epoxy_is_desktop_gl() == 0) {
        aError = "OpenGL 3.3 is not available (the context offers " + std::to_string(epoxy_gl_version()) + ")";
        return nullptr;
    }
    std::unique_ptr<GlRenderer> renderer(new GlRenderer());
    if (!renderer->_resources->Build(aFontPath, aError))
        return nullptr;
    UITextMetrics::SetCurrent(renderer->_resources->font.get());
    return renderer;
}

void GlRenderer::Render()
{
    ++_frames;
    _stats = {};
    Resources& gpu = *_resources;
    const int width = Screen::width();
    const int height = Screen::height();
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);

    const Camera* camera = Camera::main();
    const Color background = camera != nullptr ? camera->backgroundColor() : Color::black();
    glClearColor(background.r, background.g, background.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (camera != nullptr) {
        const Matrix4x4 view = camera->worldToCameraMatrix();
        const Matrix4x4 projection = camera->projectionMatrix();
        gpu.DrawMeshes(projection * view, _lighting, _stats);
        gpu.DrawParticles(view, projection, camera->orthographic(), height, _stats);
    }
    gpu.DrawUi(camera, width, height, _stats);
    glBindVertexArray(0);
}

} // namespace Engine
