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
#include <cstring>
#include <future>
#include <limits>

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

MeshInstance MakeInstance(const Matrix4x4& aModel, Color aColor, Color aEmission, SurfacePattern aPattern)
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
    instance.emission[3] = static_cast<float>(aPattern);
    return instance;
}

/// Texels across the view's ground in the light's box: how sharp shadows are.
constexpr int kShadowFitTexels = 1536;
/// The light's box sits on a grid of 64-texel cells (some 1.4 m on the stage) with a cell of
/// margin round the view's ground, so a walking view keeps its map until it has moved a cell.
constexpr int kShadowCellTexels = 64;
/// The shadow map's side in texels: the view's ground, a cell of margin on each side and a
/// cell more for centring the box on the grid.
constexpr int kShadowMapSize = kShadowFitTexels + 3 * kShadowCellTexels;
/// Metres the width of the view's ground is rounded up to: a view that zooms a little keeps
/// its texel size, hence its box.
constexpr float kShadowWidthStep = 1.0f;
/// Segments around y and sphere rings of the round shapes the light's pass draws.
constexpr int kShadowSegments = 10;
constexpr int kShadowRings = 6;

/// The six planes of a view-projection's clip volume, each (normal, offset) with the
/// inside where dot(normal, point) + offset >= 0.
struct Frustum {
    std::array<std::array<float, 4>, 6> planes{};

    static Frustum Of(const Matrix4x4& aViewProjection)
    {
        // Rows of the matrix (it is stored by columns): row r, column c is m[c][r].
        const auto row = [&aViewProjection](int aRow) {
            return std::array<float, 4>{aViewProjection.m[0][aRow], aViewProjection.m[1][aRow], aViewProjection.m[2][aRow],
                                        aViewProjection.m[3][aRow]};
        };
        const auto last = row(3);
        Frustum frustum;
        for (int axis = 0; axis < 3; ++axis) {
            const auto r = row(axis);
            for (int side = 0; side < 2; ++side) {
                auto& plane = frustum.planes[static_cast<size_t>(axis * 2 + side)];
                const float sign = side == 0 ? 1.0f : -1.0f;
                float length = 0.0f;
                for (size_t i = 0; i < 4; ++i)
                    plane[i] = last[i] + sign * r[i];
                length = std::sqrt(plane[0] * plane[0] + plane[1] * plane[1] + plane[2] * plane[2]);
                if (length > 0.0f)
                    for (float& value : plane)
                        value /= length;
            }
        }
        return frustum;
    }

    /// False only when the sphere lies wholly outside one plane.
    [[nodiscard]] bool Touches(Vector3 aCentre, float aRadius) const noexcept
    {
        for (const auto& plane : planes)
            if (plane[0] * aCentre.x + plane[1] * aCentre.y + plane[2] * aCentre.z + plane[3] < -aRadius)
                return false;
        return true;
    }
};

/// A sphere around a unit shape placed by aModel: its centre and the longest axis's half-diagonal.
float BoundingRadius(const Matrix4x4& aModel)
{
    float longest = 0.0f;
    for (int column = 0; column < 3; ++column)
        longest = std::max(longest, aModel.m[column][0] * aModel.m[column][0] + aModel.m[column][1] * aModel.m[column][1] +
                                        aModel.m[column][2] * aModel.m[column][2]);
    return std::sqrt(longest) * 0.87f;
}
/// Farthest ground distance from the camera the shadow box reaches: shadows fade out toward
/// it, so the far stage (small on the screen) costs the light's pass nothing.
constexpr float kShadowReach = 34.0f;
/// Bounding radius below which a shape casts no shadow.
constexpr float kSmallestCaster = 0.3f;
/// Height above the ground the shadow box keeps for tall shapes.
constexpr float kShadowHeight = 4.0f;

/// Where a view ray through NDC corner (aX, aY) meets the ground plane y = aHeight, or the
/// point kShadowReach along it when it misses (looking above the horizon).
Vector3 GroundPoint(const Matrix4x4& aInverseViewProjection, Vector3 aEye, float aX, float aY, float aHeight)
{
    const Vector3 far = aInverseViewProjection.MultiplyPoint({aX, aY, 1.0f});
    const Vector3 direction = (far - aEye).normalized();
    if (direction.y < -0.001f) {
        const float distance = (aHeight - aEye.y) / direction.y;
        if (distance > 0.0f && distance < kShadowReach)
            return aEye + direction * distance;
    }
    return aEye + direction * kShadowReach;
}

} // namespace

/// The instance ranges of a mesh drawn each frame: the still shadow casters, the moving
/// ones, the opaque shapes in view, the see-through ones.
enum class MeshRange : size_t { StillCasters, MovingCasters, Opaque, Transparent, Count };
constexpr size_t kRangeCount = static_cast<size_t>(MeshRange::Count);

/// A mesh's instances sorted into runs, sent in this order, so that each range drawn is a
/// stretch of neighbouring runs. Hidden casters stand outside the view but throw their
/// shadows into it.
enum class InstanceRun : size_t { HiddenStillCaster, StillCaster, Opaque, MovingCaster, HiddenMovingCaster, Transparent, Count };
constexpr size_t kRunCount = static_cast<size_t>(InstanceRun::Count);

/// The first and last run of each range (see MeshRange).
constexpr std::array<std::array<InstanceRun, 2>, kRangeCount> kRangeRuns{{
    {InstanceRun::HiddenStillCaster, InstanceRun::StillCaster},
    {InstanceRun::MovingCaster, InstanceRun::HiddenMovingCaster},
    {InstanceRun::StillCaster, InstanceRun::MovingCaster},
    {InstanceRun::Transparent, InstanceRun::Transparent},
}};

/// An order-free summary of a set of placements (the renderers' list changes order as
/// objects come and go): a count and two sums of each placement's hash.
struct CasterSignature {
    size_t count = 0;
    uint64_t sum = 0;
    uint64_t mixed = 0;
    void Add(uint64_t aHash) noexcept
    {
        ++count;
        sum += aHash;
        mixed ^= aHash * 0x9e3779b97f4a7c15ull;
    }
    bool operator==(const CasterSignature&) const = default;
};

/// A hash of a placement's sixteen floats.
uint64_t PlacementHash(const Matrix4x4& aModel) noexcept
{
    uint64_t hash = 14695981039346656037ull;
    for (size_t i = 0; i < 16; ++i) {
        uint32_t bits = 0;
        std::memcpy(&bits, aModel.data() + i, sizeof bits);
        hash = (hash ^ bits) * 1099511628211ull;
    }
    return hash ^ (hash >> 29);
}

/// True when aRenderer is drawn into the light's depth map (small pieces aside).
bool MayCastShadow(const MeshRenderer& aRenderer) noexcept
{
    return aRenderer.castShadows() && aRenderer.shape() != PrimitiveShape::Plane && aRenderer.color().a >= 0.999f;
}

struct GlRenderer::Resources {
    struct Mesh {
        /// One vertex array per range drawn (see MeshRange), each pointed at its range's first
        /// instance, so a steady frame changes no vertex state (drivers may allocate when it does).
        std::array<GLuint, kRangeCount> arrays{};
        std::array<size_t, kRangeCount> arrayFirsts{};
        GLuint vertexBuffer = 0;
        GLuint indexBuffer = 0;
        GLuint instanceBuffer = 0;
        size_t instanceCapacity = 0;
        GLsizei indexCount = 0;
        GLuint shadowVertexBuffer = 0; ///< the coarse shape the light's pass draws
        GLuint shadowIndexBuffer = 0;
        GLsizei shadowIndexCount = 0;
        std::array<std::vector<MeshInstance>, kRunCount> runs; ///< see InstanceRun
        /// The runs one after another, as sent.
        std::vector<MeshInstance> upload;
        [[nodiscard]] std::vector<MeshInstance>& Run(InstanceRun aRun) noexcept { return runs[static_cast<size_t>(aRun)]; }
        /// The first instance of aRun in the upload.
        [[nodiscard]] size_t RunStart(InstanceRun aRun) const noexcept
        {
            size_t start = 0;
            for (size_t run = 0; run < static_cast<size_t>(aRun); ++run)
                start += runs[run].size();
            return start;
        }
        [[nodiscard]] size_t RangeStart(MeshRange aRange) const noexcept
        {
            return RunStart(kRangeRuns[static_cast<size_t>(aRange)][0]);
        }
        [[nodiscard]] size_t RangeCount(MeshRange aRange) const noexcept
        {
            const auto last = static_cast<size_t>(kRangeRuns[static_cast<size_t>(aRange)][1]);
            return RunStart(static_cast<InstanceRun>(last)) + runs[last].size() - RangeStart(aRange);
        }
    };

    std::array<Mesh, kMeshCount> meshes;
    GLuint meshProgram = 0;
    GLint meshViewProjection = -1, meshToLight = -1, meshLightColor = -1, meshAmbient = -1, meshSky = -1;
    GLint meshLightViewProjection = -1, meshShadowMap = -1, meshShadowTexel = -1, meshHasShadows = -1, meshShadowFade = -1;

    GLuint shadowProgram = 0;
    GLint shadowLightViewProjection = -1;
    /// Two depth maps from the light over one box: the still casters' alone, kept while the
    /// box stays and no still caster changes; and a copy of it with the moving casters drawn
    /// over it, drawn again when any of them moves. The view samples the second while
    /// anything moves, else the first.
    GLuint stillShadowFramebuffer = 0, stillShadowTexture = 0;
    GLuint shadowFramebuffer = 0, shadowTexture = 0;
    GLuint sampledShadowTexture = 0;
    GLuint shadowSampler = 0; ///< the view's compare-and-filter state for whichever map it samples
    GLuint shadowCopyProgram = 0;
    GLint shadowCopyStill = -1;
    Matrix4x4 lightViewProjection;
    /// The light's box in light space about the world's origin; texel 0 before the first.
    struct ShadowBox {
        Vector3 toLight;
        float texel = 0.0f; ///< metres per texel
        float left = 0.0f, bottom = 0.0f, nearest = 0.0f, farthest = 0.0f;
    };
    ShadowBox shadowBox;
    /// Where the view's ground lies in the box, in [0, 1] map coordinates: shadows fade out
    /// toward its sides (origin x, y and side), whatever the margin around it.
    float shadowFade[3] = {0.0f, 0.0f, 1.0f};
    bool isStillMapCurrent = false; ///< drawn with lightViewProjection over drawnStill
    bool isMovingMapCurrent = false; ///< drawn over the still map as it is, with drawnMoving
    CasterSignature stillCasters, movingCasters; ///< gathered this frame
    CasterSignature drawnStill, drawnMoving;

    /// The scene drawn offscreen for the edge pass; rebuilt when the screen size changes.
    GLuint edgeProgram = 0;
    GLint edgeScene = -1, edgeTexel = -1;
    GLuint sceneFramebuffer = 0, sceneColor = 0, sceneDepth = 0, emptyArray = 0;
    int sceneWidth = 0, sceneHeight = 0;
    bool hasSceneTarget = false;

    GLuint particleProgram = 0;
    GLint particleView = -1, particleProjection = -1, particlePointScale = -1, particlePerspective = -1;
    GLuint particleArray = 0, particleBuffer = 0;
    size_t particleCapacity = 0;
    std::vector<ParticleVertex> particles;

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
    uint32_t worldUiQuads = 0; ///< the batch's first quads, the widgets placed in the world

    GLuint fontTexture = 0;
    std::unique_ptr<FontAtlas> font;

    ~Resources();
    bool Build(const std::filesystem::path& aFontPath, std::string& aError);
    bool BuildMeshes(std::string& aError);
    bool BuildParticles(std::string& aError);
    bool BuildUi(std::string& aError);
    bool BuildShadows(std::string& aError);
    bool BuildEdgePass(std::string& aError);
    /// Makes the offscreen scene picture aWidth x aHeight; false when the driver refuses it.
    bool EnsureSceneTarget(int aWidth, int aHeight);
    void UploadFont();
    /// Binds aMesh's vertex array for aRange, pointed at aFirstInstance (GL 3.3 has no base
    /// instance: a later range is drawn by pointing the attributes at it).
    void BindRange(Mesh& aMesh, MeshRange aRange, size_t aFirstInstance) const;

    /// Lists the shapes that can show: those in the camera's view, and casters in the light's box.
    void GatherMeshes(const Matrix4x4& aViewProjection, bool aHasShadows);
    void UploadMeshes(const Matrix4x4& aViewProjection, bool aHasShadows, RenderStats& aStats);
    /// Fits the light's box to what aCamera sees (lightViewProjection).
    void FitShadows(const Camera& aCamera, const RenderLighting& aLighting);
    /// Draws the casters' depths from the light into the maps that no longer hold.
    void DrawShadows(RenderStats& aStats);
    /// Draws aRange's casters of every mesh into the bound depth map.
    void DrawCasters(MeshRange aRange, RenderStats& aStats);
    /// Fills the bound depth map with the still map's depths.
    void CopyStillShadows(RenderStats& aStats);
    void DrawMeshes(const Matrix4x4& aViewProjection, const RenderLighting& aLighting, RenderStats& aStats);
    void DrawEdgePass(int aWidth, int aHeight, RenderStats& aStats);
    /// Draws the batch's runs from aFirstRun while they start before aEndQuad; returns the
    /// index of the first run left.
    size_t DrawUiRuns(size_t aFirstRun, uint32_t aEndQuad, RenderStats& aStats);
    /// Builds and uploads this frame's UI quads (world widgets first).
    void PrepareUi(const Camera* aCamera, int aWidth, int aHeight);
    void GatherParticles();
    void DrawParticles(const Matrix4x4& aView, const Matrix4x4& aProjection, bool aIsOrthographic, int aHeight,
                       RenderStats& aStats);
    /// Appends to uiItems the visible widgets outside every UI root, projected by the camera
    /// into pixels and ordered farthest first.
    void GatherWorldUi(const Matrix4x4& aView, const Matrix4x4& aProjection, int aWidth, int aHeight);
    void BindUi(int aWidth, int aHeight);
};

GlRenderer::Resources::~Resources()
{
    for (Mesh& mesh : meshes) {
        glDeleteVertexArrays(static_cast<GLsizei>(mesh.arrays.size()), mesh.arrays.data());
        const GLuint buffers[] = {mesh.vertexBuffer, mesh.indexBuffer, mesh.instanceBuffer, mesh.shadowVertexBuffer,
                                  mesh.shadowIndexBuffer};
        glDeleteBuffers(5, buffers);
    }
    const GLuint buffers[] = {particleBuffer, uiBuffer, uiIndexBuffer};
    glDeleteBuffers(3, buffers);
    const GLuint arrays[] = {particleArray, uiArray};
    glDeleteVertexArrays(2, arrays);
    glDeleteTextures(1, &fontTexture);
    const GLuint shadowFramebuffers[] = {stillShadowFramebuffer, shadowFramebuffer};
    glDeleteFramebuffers(2, shadowFramebuffers);
    const GLuint shadowTextures[] = {stillShadowTexture, shadowTexture};
    glDeleteTextures(2, shadowTextures);
    glDeleteSamplers(1, &shadowSampler);
    glDeleteProgram(shadowCopyProgram);
    glDeleteFramebuffers(1, &sceneFramebuffer);
    glDeleteTextures(1, &sceneColor);
    glDeleteRenderbuffers(1, &sceneDepth);
    glDeleteVertexArrays(1, &emptyArray);
    glDeleteProgram(shadowProgram);
    glDeleteProgram(edgeProgram);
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
    const bool isBuilt = BuildMeshes(aError) && BuildShadows(aError) && BuildEdgePass(aError) && BuildParticles(aError) &&
                         BuildUi(aError);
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
    meshSky = glGetUniformLocation(meshProgram, "uSky");
    meshLightViewProjection = glGetUniformLocation(meshProgram, "uLightViewProjection");
    meshShadowMap = glGetUniformLocation(meshProgram, "uShadowMap");
    meshShadowTexel = glGetUniformLocation(meshProgram, "uShadowTexel");
    meshHasShadows = glGetUniformLocation(meshProgram, "uHasShadows");
    meshShadowFade = glGetUniformLocation(meshProgram, "uShadowFade");
    for (size_t i = 0; i < kMeshCount; ++i) {
        Mesh& mesh = meshes[i];
        const MeshData data = BuildPrimitiveMesh(kMeshShapes[i]);
        glGenVertexArrays(static_cast<GLsizei>(mesh.arrays.size()), mesh.arrays.data());
        glGenBuffers(1, &mesh.vertexBuffer);
        glGenBuffers(1, &mesh.indexBuffer);
        glGenBuffers(1, &mesh.instanceBuffer);
        // The element binding belongs to the bound vertex array: the mesh's own takes it.
        glBindVertexArray(mesh.arrays[0]);
        glBindBuffer(GL_ARRAY_BUFFER, mesh.vertexBuffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)), data.vertices.data(),
                     GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indexBuffer);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint16_t)), data.indices.data(),
                     GL_STATIC_DRAW);
        mesh.indexCount = static_cast<GLsizei>(data.indices.size());
        // The light's pass draws round shapes coarser: its soft edges hide the facets, and
        // its vertex work is the drawing thread's own on a software rasteriser.
        const MeshData coarse = BuildPrimitiveMesh(kMeshShapes[i], kShadowSegments, kShadowRings);
        glGenBuffers(1, &mesh.shadowVertexBuffer);
        glGenBuffers(1, &mesh.shadowIndexBuffer);
        glBindVertexArray(mesh.arrays[static_cast<size_t>(MeshRange::StillCasters)]);
        glBindBuffer(GL_ARRAY_BUFFER, mesh.shadowVertexBuffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(coarse.vertices.size() * sizeof(MeshVertex)),
                     coarse.vertices.data(), GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.shadowIndexBuffer);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(coarse.indices.size() * sizeof(uint16_t)),
                     coarse.indices.data(), GL_STATIC_DRAW);
        mesh.shadowIndexCount = static_cast<GLsizei>(coarse.indices.size());
        for (const GLuint array : mesh.arrays) {
            const bool isShadowArray = array == mesh.arrays[static_cast<size_t>(MeshRange::StillCasters)] ||
                                       array == mesh.arrays[static_cast<size_t>(MeshRange::MovingCasters)];
            glBindVertexArray(array);
            glBindBuffer(GL_ARRAY_BUFFER, isShadowArray ? mesh.shadowVertexBuffer : mesh.vertexBuffer);
            FloatAttribute(0, 3, sizeof(MeshVertex), offsetof(MeshVertex, position));
            FloatAttribute(1, 3, sizeof(MeshVertex), offsetof(MeshVertex, normal));
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, isShadowArray ? mesh.shadowIndexBuffer : mesh.indexBuffer);
            glBindBuffer(GL_ARRAY_BUFFER, mesh.instanceBuffer);
            for (GLuint location = 2; location <= 7; ++location) {
                glEnableVertexAttribArray(location);
                glVertexAttribDivisor(location, 1);
            }
        }
        for (size_t range = 0; range < kRangeCount; ++range) {
            mesh.arrayFirsts[range] = SIZE_MAX;
            BindRange(mesh, static_cast<MeshRange>(range), 0);
        }
    }
    glBindVertexArray(0);
    return true;
}

void GlRenderer::Resources::BindRange(Mesh& aMesh, MeshRange aRange, size_t aFirstInstance) const
{
    const auto slot = static_cast<size_t>(aRange);
    glBindVertexArray(aMesh.arrays[slot]);
    if (aMesh.arrayFirsts[slot] == aFirstInstance)
        return;
    aMesh.arrayFirsts[slot] = aFirstInstance;
    glBindBuffer(GL_ARRAY_BUFFER, aMesh.instanceBuffer);
    const size_t base = aFirstInstance * sizeof(MeshInstance);
    for (GLuint column = 0; column < 4; ++column)
        glVertexAttribPointer(2 + column, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                              Offset(base + offsetof(MeshInstance, model) + column * 4 * sizeof(float)));
    glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance), Offset(base + offsetof(MeshInstance, color)));
    glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance), Offset(base + offsetof(MeshInstance, emission)));
}

namespace {

/// A kShadowMapSize square depth texture read as plain depths, and a framebuffer drawing
/// into it; false when the driver refuses the framebuffer.
bool MakeDepthMap(GLuint& aTexture, GLuint& aFramebuffer)
{
    glGenTextures(1, &aTexture);
    glBindTexture(GL_TEXTURE_2D, aTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowMapSize, kShadowMapSize, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                 nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_NONE);
    glGenFramebuffers(1, &aFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, aFramebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, aTexture, 0);
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    const bool isComplete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDrawBuffer(GL_BACK);
    glReadBuffer(GL_BACK);
    return isComplete;
}

} // namespace

bool GlRenderer::Resources::BuildShadows(std::string& aError)
{
    shadowProgram = GlShaders::BuildProgram("shadow", GlShaders::kShadowVertex, GlShaders::kShadowFragment, aError);
    if (shadowProgram == 0)
        return false;
    shadowLightViewProjection = glGetUniformLocation(shadowProgram, "uLightViewProjection");
    shadowCopyProgram = GlShaders::BuildProgram("shadow copy", GlShaders::kEdgeVertex, GlShaders::kShadowCopyFragment, aError);
    if (shadowCopyProgram == 0)
        return false;
    shadowCopyStill = glGetUniformLocation(shadowCopyProgram, "uStill");
    if (!MakeDepthMap(stillShadowTexture, stillShadowFramebuffer) || !MakeDepthMap(shadowTexture, shadowFramebuffer)) {
        aError = "the shadow map's framebuffer is not complete";
        return false;
    }
    sampledShadowTexture = stillShadowTexture;
    // The view compares in hardware, each tap a bilinear 2 x 2 test.
    glGenSamplers(1, &shadowSampler);
    glSamplerParameteri(shadowSampler, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glSamplerParameteri(shadowSampler, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glSamplerParameteri(shadowSampler, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(shadowSampler, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(shadowSampler, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glSamplerParameteri(shadowSampler, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    return true;
}

bool GlRenderer::Resources::BuildEdgePass(std::string& aError)
{
    edgeProgram = GlShaders::BuildProgram("edge", GlShaders::kEdgeVertex, GlShaders::kEdgeFragment, aError);
    if (edgeProgram == 0)
        return false;
    edgeScene = glGetUniformLocation(edgeProgram, "uScene");
    edgeTexel = glGetUniformLocation(edgeProgram, "uTexel");
    glGenVertexArrays(1, &emptyArray);
    glGenFramebuffers(1, &sceneFramebuffer);
    glGenTextures(1, &sceneColor);
    glGenRenderbuffers(1, &sceneDepth);
    return true;
}

bool GlRenderer::Resources::EnsureSceneTarget(int aWidth, int aHeight)
{
    if (aWidth == sceneWidth && aHeight == sceneHeight)
        return hasSceneTarget;
    sceneWidth = aWidth;
    sceneHeight = aHeight;
    glBindTexture(GL_TEXTURE_2D, sceneColor);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, aWidth, aHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindRenderbuffer(GL_RENDERBUFFER, sceneDepth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, aWidth, aHeight);
    glBindFramebuffer(GL_FRAMEBUFFER, sceneFramebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, sceneColor, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, sceneDepth);
    hasSceneTarget = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return hasSceneTarget;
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
    FloatAttribute(0, 3, sizeof(UIVertex), offsetof(UIVertex, x));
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

void GlRenderer::Resources::GatherMeshes(const Matrix4x4& aViewProjection, bool aHasShadows)
{
    const Frustum view = Frustum::Of(aViewProjection);
    const Frustum light = Frustum::Of(lightViewProjection);
    for (Mesh& mesh : meshes)
        for (std::vector<MeshInstance>& run : mesh.runs)
            run.clear();
    stillCasters = {};
    movingCasters = {};
    const MeshRenderer* current = nullptr;
    bool mayCast = false;
    bool isMoving = false;
    uint64_t placement = 0;
    const auto add = [&](PrimitiveShape aShape, const Matrix4x4& aModel, uint64_t aPiece) {
        const Color color = current->color();
        const Vector3 centre{aModel.m[3][0], aModel.m[3][1], aModel.m[3][2]};
        const float radius = BoundingRadius(aModel);
        const bool isSeen = view.Touches(centre, radius);
        // Shapes too small to throw a shadow a player would see (carried items, coins) cast none.
        const bool casts = mayCast && radius >= kSmallestCaster;
        if (!isSeen && !(casts && light.Touches(centre, radius)))
            return;
        const auto slot = static_cast<size_t>(std::find(kMeshShapes.begin(), kMeshShapes.end(), aShape) - kMeshShapes.begin());
        Mesh& mesh = meshes[slot];
        const MeshInstance instance = MakeInstance(aModel, color, current->emission(), current->pattern());
        if (casts)
            (isMoving ? movingCasters : stillCasters).Add((placement + aPiece * 0x9e3779b97f4a7c15ull) ^ (slot << 56));
        InstanceRun run = InstanceRun::Opaque;
        if (casts)
            run = isMoving ? (isSeen ? InstanceRun::MovingCaster : InstanceRun::HiddenMovingCaster)
                           : (isSeen ? InstanceRun::StillCaster : InstanceRun::HiddenStillCaster);
        else if (color.a < 0.999f)
            run = InstanceRun::Transparent;
        mesh.Run(run).push_back(instance);
    };
    for (MeshRenderer* renderer : MeshRenderer::activeRenderers()) {
        if (!renderer->isVisible())
            continue;
        current = renderer;
        const Matrix4x4 shapeToWorld = renderer->ShapeToWorldMatrix();
        mayCast = aHasShadows && MayCastShadow(*renderer);
        if (mayCast) {
            placement = PlacementHash(shapeToWorld);
            isMoving = renderer->NotePlacement(placement) < GlRenderer::kFramesUntilStill;
        }
        if (renderer->shape() != PrimitiveShape::Capsule) {
            add(renderer->shape(), shapeToWorld, 0);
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
        add(PrimitiveShape::Cylinder, toWorld * Matrix4x4::TRS(centre, Quaternion::identity(), {size.x, body, size.z}), 0);
        add(PrimitiveShape::Sphere, toWorld * Matrix4x4::TRS(centre + offset, Quaternion::identity(), capScale), 1);
        add(PrimitiveShape::Sphere, toWorld * Matrix4x4::TRS(centre - offset, Quaternion::identity(), capScale), 2);
    }
}

void GlRenderer::Resources::UploadMeshes(const Matrix4x4& aViewProjection, bool aHasShadows, RenderStats& aStats)
{
    GatherMeshes(aViewProjection, aHasShadows);
    for (Mesh& mesh : meshes) {
        mesh.upload.clear();
        for (const std::vector<MeshInstance>& run : mesh.runs)
            mesh.upload.insert(mesh.upload.end(), run.begin(), run.end());
        if (mesh.upload.empty())
            continue;
        Upload(GL_ARRAY_BUFFER, mesh.instanceBuffer, mesh.instanceCapacity, mesh.upload.data(),
               mesh.upload.size() * sizeof(MeshInstance));
        aStats.meshInstances += static_cast<int>(mesh.upload.size());
    }
}

void GlRenderer::Resources::FitShadows(const Camera& aCamera, const RenderLighting& aLighting)
{
    // The box: what the camera sees of the ground (and of a layer above it), seen from the
    // light, widened toward the light so casters outside the view still throw their shadows in.
    const Matrix4x4 inverse = (aCamera.projectionMatrix() * aCamera.worldToCameraMatrix()).inverse();
    const Vector3 eye = aCamera.transform().position();
    const Vector3 toLight = (-aLighting.direction).normalized();
    Vector3 points[8];
    int count = 0;
    for (const float height : {0.0f, kShadowHeight})
        for (const Vector2 corner : {Vector2{-1, -1}, Vector2{1, -1}, Vector2{-1, 1}, Vector2{1, 1}})
            points[count++] = GroundPoint(inverse, eye, corner.x, corner.y, height);
    // Light space about the world's origin, so a place on the grid is the same from frame to frame.
    const Vector3 up = std::abs(toLight.z) > 0.99f ? Vector3{0, 1, 0} : Vector3{0, 0, 1};
    const Matrix4x4 lightView = Matrix4x4::LookAt(toLight * 50.0f, Vector3{}, up);
    float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f, nearest = 1e9f, farthest = -1e9f;
    for (const Vector3& point : points) {
        const Vector3 p = lightView.MultiplyPoint3x4(point);
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        bottom = std::min(bottom, p.y);
        top = std::max(top, p.y);
        nearest = std::min(nearest, -p.z);
        farthest = std::max(farthest, -p.z);
    }
    nearest -= 40.0f; // casters between the light and the view's ground
    farthest += 5.0f;
    const float side = std::max(right - left, top - bottom);
    // The box drawn last stays while the view's ground lies inside it and is not much narrower.
    const ShadowBox& kept = shadowBox;
    const float keptWidth = kept.texel * static_cast<float>(kShadowFitTexels);
    const float keptExtent = kept.texel * static_cast<float>(kShadowMapSize);
    const bool isKept = kept.texel > 0.0f && kept.toLight == toLight && side <= keptWidth &&
                        side >= keptWidth - 2.0f * kShadowWidthStep && left >= kept.left && right <= kept.left + keptExtent &&
                        bottom >= kept.bottom && top <= kept.bottom + keptExtent && nearest >= kept.nearest &&
                        farthest <= kept.farthest;
    if (!isKept) {
        // A new box centred on the view's ground, on the grid (whole texels, so shadow edges
        // do not shimmer as the view moves): at least a cell of margin on each side.
        ShadowBox box;
        box.toLight = toLight;
        box.texel = (std::floor(side / kShadowWidthStep) + 1.0f) * kShadowWidthStep / static_cast<float>(kShadowFitTexels);
        const float cell = box.texel * static_cast<float>(kShadowCellTexels);
        const float extent = box.texel * static_cast<float>(kShadowMapSize);
        box.left = std::round(((left + right - extent) * 0.5f) / cell) * cell;
        box.bottom = std::round(((bottom + top - extent) * 0.5f) / cell) * cell;
        box.nearest = nearest - cell;
        box.farthest = farthest + cell;
        shadowBox = box;
        lightViewProjection = Matrix4x4::Orthographic(box.left, box.left + extent, box.bottom, box.bottom + extent,
                                                      box.nearest, box.farthest) *
                              lightView;
        isStillMapCurrent = false;
    }
    const float extent = shadowBox.texel * static_cast<float>(kShadowMapSize);
    shadowFade[0] = (left - shadowBox.left) / extent;
    shadowFade[1] = (bottom - shadowBox.bottom) / extent;
    shadowFade[2] = side / extent;
}

void GlRenderer::Resources::DrawShadows(RenderStats& aStats)
{
    // Both checks run every frame, so the remembered casters always match the maps.
    const bool isStillKept = isStillMapCurrent && stillCasters == drawnStill;
    const bool isMovingKept = isStillKept && isMovingMapCurrent && movingCasters == drawnMoving;
    drawnStill = stillCasters;
    drawnMoving = movingCasters;
    const bool hasMovingCasters = movingCasters.count > 0;
    sampledShadowTexture = hasMovingCasters ? shadowTexture : stillShadowTexture;
    isStillMapCurrent = true;
    isMovingMapCurrent = hasMovingCasters;
    if (isStillKept && (isMovingKept || !hasMovingCasters))
        return;
    glViewport(0, 0, kShadowMapSize, kShadowMapSize);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    if (!isStillKept) {
        glBindFramebuffer(GL_FRAMEBUFFER, stillShadowFramebuffer);
        glClear(GL_DEPTH_BUFFER_BIT);
        DrawCasters(MeshRange::StillCasters, aStats);
        ++aStats.stillShadowDraws;
    }
    if (!hasMovingCasters || isMovingKept)
        return;
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer);
    if (stillCasters.count == 0)
        glClear(GL_DEPTH_BUFFER_BIT);
    else
        CopyStillShadows(aStats);
    DrawCasters(MeshRange::MovingCasters, aStats);
}

void GlRenderer::Resources::CopyStillShadows(RenderStats& aStats)
{
    // Depth is written only while the test is on; ALWAYS lets every texel through.
    glDepthFunc(GL_ALWAYS);
    glUseProgram(shadowCopyProgram);
    glUniform1i(shadowCopyStill, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, stillShadowTexture);
    glBindVertexArray(emptyArray);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++aStats.drawCalls;
}

void GlRenderer::Resources::DrawCasters(MeshRange aRange, RenderStats& aStats)
{
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 2.0f);
    glUseProgram(shadowProgram);
    glUniformMatrix4fv(shadowLightViewProjection, 1, GL_FALSE, lightViewProjection.data());
    for (Mesh& mesh : meshes) {
        const size_t count = mesh.RangeCount(aRange);
        if (count == 0)
            continue;
        BindRange(mesh, aRange, mesh.RangeStart(aRange));
        glDrawElementsInstanced(GL_TRIANGLES, mesh.shadowIndexCount, GL_UNSIGNED_SHORT, nullptr, static_cast<GLsizei>(count));
        ++aStats.drawCalls;
        aStats.shadowCasters += static_cast<int>(count);
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
}

void GlRenderer::Resources::DrawMeshes(const Matrix4x4& aViewProjection, const RenderLighting& aLighting, RenderStats& aStats)
{
    glUseProgram(meshProgram);
    glUniformMatrix4fv(meshViewProjection, 1, GL_FALSE, aViewProjection.data());
    glUniformMatrix4fv(meshLightViewProjection, 1, GL_FALSE, lightViewProjection.data());
    const Vector3 toLight = (-aLighting.direction).normalized();
    glUniform3f(meshToLight, toLight.x, toLight.y, toLight.z);
    glUniform3f(meshLightColor, aLighting.color.r, aLighting.color.g, aLighting.color.b);
    glUniform3f(meshAmbient, aLighting.ambient.r, aLighting.ambient.g, aLighting.ambient.b);
    glUniform3f(meshSky, aLighting.sky.r, aLighting.sky.g, aLighting.sky.b);
    glUniform1i(meshShadowMap, 1);
    glUniform1f(meshShadowTexel, 1.0f / static_cast<float>(kShadowMapSize));
    glUniform1f(meshHasShadows, aLighting.hasShadows ? 1.0f : 0.0f);
    glUniform3f(meshShadowFade, shadowFade[0], shadowFade[1], shadowFade[2]);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, sampledShadowTexture);
    glBindSampler(1, shadowSampler);
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // The view matrix mirrors z, so faces wound counter-clockwise around their outward
    // normal in the world appear clockwise on the screen.
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);
    for (Mesh& mesh : meshes) {
        const size_t count = mesh.RangeCount(MeshRange::Opaque);
        if (count == 0)
            continue;
        BindRange(mesh, MeshRange::Opaque, mesh.RangeStart(MeshRange::Opaque));
        glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_SHORT, nullptr, static_cast<GLsizei>(count));
        ++aStats.drawCalls;
    }
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    for (Mesh& mesh : meshes) {
        const size_t count = mesh.RangeCount(MeshRange::Transparent);
        if (count == 0)
            continue;
        BindRange(mesh, MeshRange::Transparent, mesh.RangeStart(MeshRange::Transparent));
        glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_SHORT, nullptr, static_cast<GLsizei>(count));
        ++aStats.drawCalls;
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
}

void GlRenderer::Resources::DrawEdgePass(int aWidth, int aHeight, RenderStats& aStats)
{
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, aWidth, aHeight);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glUseProgram(edgeProgram);
    glUniform1i(edgeScene, 0);
    glUniform2f(edgeTexel, 1.0f / static_cast<float>(aWidth), 1.0f / static_cast<float>(aHeight));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, sceneColor);
    glBindVertexArray(emptyArray);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++aStats.drawCalls;
}

void GlRenderer::Resources::GatherParticles()
{
    particles.clear();
    for (const ParticleSystem* system : ParticleSystem::activeSystems())
        for (const Particle& particle : system->particles())
            particles.push_back({{particle.position.x, particle.position.y, particle.position.z},
                                 {particle.color.r, particle.color.g, particle.color.b, particle.color.a},
                                 particle.size});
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
        float depths[4];
        Vector2 low{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
        Vector2 high{-std::numeric_limits<float>::max(), -std::numeric_limits<float>::max()};
        for (int i = 0; i < 4; ++i) {
            // The view matrix mirrors z: points in front of the camera have a negative z.
            const Vector3 viewPoint = aView.MultiplyPoint3x4(corners[i]);
            isInFront = isInFront && viewPoint.z < 0.0f;
            const Vector3 ndc = aProjection.MultiplyPoint(viewPoint);
            entry.item.corners[i] = {(ndc.x + 1.0f) * halfWidth, (ndc.y + 1.0f) * halfHeight};
            depths[i] = ndc.z;
            low = {std::min(low.x, ndc.x), std::min(low.y, ndc.y)};
            high = {std::max(high.x, ndc.x), std::max(high.y, ndc.y)};
        }
        // A widget behind the camera, or crossing its plane (it would project inside out), is left
        // out, and so is one wholly beside the view: the stage's badges and tags are many, and
        // most stand off screen.
        if (!isInFront || high.x < -1.0f || low.x > 1.0f || high.y < -1.0f || low.y > 1.0f)
            continue;
        // A flat widget's depth is affine in screen space: solved from three corners, it gives
        // every glyph and shape of the widget its depth, so the scene in front hides it.
        const Vector2 across = entry.item.corners[3] - entry.item.corners[0];
        const Vector2 up = entry.item.corners[1] - entry.item.corners[0];
        const float determinant = up.x * across.y - up.y * across.x;
        const float depthUp = depths[1] - depths[0];
        const float depthAcross = depths[3] - depths[0];
        if (std::abs(determinant) > 1e-3f) {
            const float a = (depthUp * across.y - depthAcross * up.y) / determinant;
            const float b = (up.x * depthAcross - across.x * depthUp) / determinant;
            entry.item.depthPlane = {a, b, depths[0] - a * entry.item.corners[0].x - b * entry.item.corners[0].y};
        } else {
            entry.item.depthPlane = {0.0f, 0.0f, (depths[0] + depths[1] + depths[2] + depths[3]) * 0.25f};
        }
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

void GlRenderer::Resources::PrepareUi(const Camera* aCamera, int aWidth, int aHeight)
{
    uiBatch.Clear();
    // Widgets placed in the world go first, between the scene and the screen UI.
    if (aCamera != nullptr) {
        GatherWorldUi(aCamera->worldToCameraMatrix(), aCamera->projectionMatrix(), aWidth, aHeight);
        uiBatch.Append(uiItems, font.get());
    }
    worldUiQuads = uiBatch.quadCount();
    uiBatch.BreakRun();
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
}

void GlRenderer::Resources::BindUi(int aWidth, int aHeight)
{
    glBindVertexArray(uiArray);
    glUseProgram(uiProgram);
    glUniform2f(uiScreen, static_cast<float>(aWidth), static_cast<float>(aHeight));
    glUniform1i(uiFont, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, fontTexture);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

size_t GlRenderer::Resources::DrawUiRuns(size_t aFirstRun, uint32_t aEndQuad, RenderStats& aStats)
{
    const std::vector<UIBatchRun>& runs = uiBatch.runs();
    size_t index = aFirstRun;
    for (; index < runs.size() && runs[index].firstQuad < aEndQuad; ++index) {
        const UIBatchRun& run = runs[index];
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
    return index;
}

GlRenderer::GlRenderer() : _resources(std::make_unique<Resources>()) {}

GlRenderer::~GlRenderer()
{
    if (&UITextMetrics::Current() == _resources->font.get())
        UITextMetrics::SetCurrent(nullptr);
}

const UITextMetrics& GlRenderer::textMetrics() const noexcept { return *_resources->font; }

float GlRenderer::shadowCellSize() const noexcept
{
    return _resources->shadowBox.texel * static_cast<float>(kShadowCellTexels);
}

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
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);

    const Camera* camera = Camera::main();
    if (camera != nullptr) {
        if (_lighting.hasShadows)
            gpu.FitShadows(*camera, _lighting);
        gpu.UploadMeshes(camera->projectionMatrix() * camera->worldToCameraMatrix(), _lighting.hasShadows, _stats);
        if (_lighting.hasShadows)
            gpu.DrawShadows(_stats);
    }
    const bool isOffscreen = _lighting.smoothsEdges && gpu.EnsureSceneTarget(width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, isOffscreen ? gpu.sceneFramebuffer : 0);
    glViewport(0, 0, width, height);
    glDepthMask(GL_TRUE);
    const Color background = camera != nullptr ? camera->backgroundColor() : Color::black();
    glClearColor(background.r, background.g, background.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (camera != nullptr) {
        const Matrix4x4 view = camera->worldToCameraMatrix();
        const Matrix4x4 projection = camera->projectionMatrix();
        gpu.DrawMeshes(projection * view, _lighting, _stats);
        gpu.DrawParticles(view, projection, camera->orthographic(), height, _stats);
    }
    gpu.PrepareUi(camera, width, height);
    size_t run = 0;
    if (gpu.uiBatch.quadCount() > 0) {
        // World widgets: tested against the scene's depth, writing none of their own.
        gpu.BindUi(width, height);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDepthMask(GL_FALSE);
        run = gpu.DrawUiRuns(0, gpu.worldUiQuads, _stats);
        glDepthMask(GL_TRUE);
    }
    if (isOffscreen)
        gpu.DrawEdgePass(width, height, _stats);
    if (gpu.uiBatch.quadCount() > 0) {
        gpu.BindUi(width, height);
        glDisable(GL_DEPTH_TEST);
        gpu.DrawUiRuns(run, gpu.uiBatch.quadCount(), _stats);
    }
    _stats.uiQuads = static_cast<int>(gpu.uiBatch.quadCount());
    glBindVertexArray(0);
}

} // namespace Engine
