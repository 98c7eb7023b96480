/*
 * Keeps the list of enabled mesh renderers and works out where each shape stands in the world.
 * Enabling appends a renderer to the shared list; disabling or destroying takes it out, so no
 * pointer outlives its object there. Each listed renderer knows its own slot, which lets removal
 * skip a search.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/core/Transform.h"
#include "platform/scene/TypeRegistry.h"

#include <limits>

namespace Engine {

template <>
struct EnumNames<PrimitiveShape> {
    static constexpr std::array<std::string_view, 5> names{"Box", "Cylinder", "Sphere", "Plane", "Capsule"};
};

namespace {

std::vector<MeshRenderer*>& ActiveList()
{
    static std::vector<MeshRenderer*> list;
    return list;
}

} // namespace

template <>
struct EnumNames<SurfacePattern> {
    static constexpr std::array<std::string_view, 5> names{"Plain", "Grass", "Soil", "Dirt", "Wood"};
};

MeshRenderer::~MeshRenderer() { Unlist(); }

const std::vector<MeshRenderer*>& MeshRenderer::activeRenderers() noexcept { return ActiveList(); }

Matrix4x4 MeshRenderer::ShapeToWorldMatrix() const
{
    // The right-hand matrix acts first: with centre (0, 0.5, 0) and size (1, 2, 1), a box's top at
    // y 0.5 goes to 0.5 * 2 + 0.5 = 1.5 before the transform applies.
    return transform().localToWorldMatrix() * Matrix4x4::TRS(_center, Quaternion::identity(), _size);
}

int32_t MeshRenderer::NotePlacement(uint64_t aPlacement) noexcept
{
    // Noting the hashes 7, 7, 7, 9 in turn returns 0, 1, 2, 0.
    if (aPlacement != _placement)
        _framesStill = 0;
    else if (_framesStill < std::numeric_limits<int32_t>::max())
        ++_framesStill;
    _placement = aPlacement;
    return _framesStill;
}

void MeshRenderer::OnEnable()
{
    if (_listIndex >= 0)
        return;
    auto& list = ActiveList();
    _listIndex = static_cast<int32_t>(list.size());
    list.push_back(this);
}

void MeshRenderer::OnDisable() { Unlist(); }

void MeshRenderer::Unlist() noexcept
{
    if (_listIndex < 0)
        return;
    // Swap-remove keeps enabling and disabling O(1); the renderer does not care for order.
    auto& list = ActiveList();
    MeshRenderer* last = list.back();
    list[static_cast<size_t>(_listIndex)] = last;
    // Removing A from A, B, C leaves C, B, so C must learn its new slot 0.
    last->_listIndex = _listIndex;
    list.pop_back();
    // Must come last: when this renderer is itself the last entry, the line above has just
    // rewritten its slot.
    _listIndex = -1;
}

void MeshRenderer::Describe(TypeBuilder<MeshRenderer>& aType)
{
    // center and size: object-space units; colours: linear RGBA.
    aType.Field("shape", &MeshRenderer::_shape)
        .Field("center", &MeshRenderer::_center)
        .Field("size", &MeshRenderer::_size)
        .Field("color", &MeshRenderer::_color)
        .Field("emission", &MeshRenderer::_emission)
        .Field("pattern", &MeshRenderer::_pattern)
        .Field("visible", &MeshRenderer::_isVisible)
        .Field("castShadows", &MeshRenderer::_castShadows)
        .Method("SetVisible", &MeshRenderer::SetVisible);
}

} // namespace Engine
