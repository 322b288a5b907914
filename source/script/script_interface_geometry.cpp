// The geometry of the active shape in script coordinates: the world seen
// through the figure's view matrix, in the figure's unit. Control-point
// operations are a line's; on another shape they fall back to the polygon
// mesh (positions only) and then to the part, whose running index counts
// every control point below it.

#include <typeinfo>

#include "foundation/errors.h"
#include "foundation/mat4.h"
#include "foundation/matrix_builders.h"
#include "foundation/vec3.h"
#include "interfaces/interface_pointer_template.h"
#include "interfaces/line_interface.h"
#include "interfaces/part_interface.h"
#include "interfaces/polygon_mesh_interface.h"
#include "interfaces/scene_interface.h"
#include "interfaces/shape_interface.h"
#include "scene/shape_kind.h"
#include "script/script_interface.h"
#include "script/script_interface_execution.h"

namespace {

// File tag for the 414 errors raised here, paired with the raising line.
constexpr const char* here = "source/scriptinterface";

const vec3& given(const vec3* point)
{
    // Setters call this before entering execute, so a null point throws even when the execute bit
    // is clear and nothing would have run.
    if (point == nullptr)
        throw zolve_error(414, here, __LINE__);
    return *point;
}

// The guarded kind requests: a shape of another kind starts the fallback.
// The kind is asked first: a refused cast throws, and a part's running index
// would pay two throws on every call.
line_interface* line_or_null(shape_interface& shape)
{
    // A shape of any other kind skips the cast entirely and goes straight to the next fallback.
    if (shape.kind_checked() != shape_kind_line)
        return nullptr;
    // Any exception from the cast, even after the kind matched, becomes null, so the caller moves
    // on to the mesh or part path.
    try {
        return shape.as_line_interface();
    } catch (...) {
        return nullptr;
    }
}

polygon_mesh_interface* polygon_mesh_or_null(shape_interface& shape)
{
    if (shape.kind_checked() != shape_kind_polygon_mesh)
        return nullptr;
    try {
        return shape.as_polygon_mesh_interface();
    } catch (...) {
        return nullptr;
    }
}

// The last fallback is unguarded: no part either ends with std::bad_cast.
part_interface* part_of(shape_interface& shape)
{
    // A std::bad_cast thrown here leaves the whole operation; a null answer becomes 414 tagged
    // with this line.
    part_interface* part = shape.as_part_interface();
    if (part == nullptr)
        throw zolve_error(414, here, __LINE__);
    return part;
}

// The active shape's operation; a setter runs only with the execute bit,
// a getter whatever the mode.
template <class Call> void set_on_active_shape(Call call)
{
    // Through execute, nothing happens unless the execute bit is set; the shape's reference is
    // released when the lambda returns.
    execute([&](scene_interface& scene) {
        interface_pointer_template<shape_interface> shape(active_shape_interface(scene));
        call(scene, *shape.get());
    });
}

template <class Call> auto get_from_active_shape(Call call)
{
    // Calls on_active_scene directly, so a getter runs in any mode, and like a command it still
    // copies the selection into the undo manager's saved selection.
    return on_active_scene([&](scene_interface& scene) {
        interface_pointer_template<shape_interface> shape(active_shape_interface(scene));
        return call(scene, *shape.get());
    });
}

using line_setter = void (line_interface::*)(int32_t, const vec3&, void*);
using line_getter = vec3& (line_interface::*)(int32_t, vec3&, void*);
using mesh_setter = void (polygon_mesh_interface::*)(int32_t, const vec3&, void*);
using mesh_getter = vec3& (polygon_mesh_interface::*)(int32_t, vec3&, void*);
using part_setter = void (part_interface::*)(int32_t, const vec3&, const bool*);
using part_getter = vec3 (part_interface::*)(int32_t, const bool*);

// Passed by address to every part accessor; part values go through the script-to-world and
// world-to-script matrices, while line and mesh values use the shape-local ones.
const bool in_world = true;

void set_control_point(int32_t index, const vec3* point, line_setter on_line, mesh_setter on_mesh,
                       part_setter on_part)
{
    const vec3& value = given(point);
    set_on_active_shape([&](scene_interface& scene, shape_interface& shape) {
        // Tried in order: line, then mesh if an accessor is given, then part. The first kind that
        // answers takes the call and returns, so a line never reaches the part path.
        if (interface_pointer_template<line_interface> line{line_or_null(shape)}) {
            (line.get()->*on_line)(index, transform_point(value, script_to_local_matrix(scene, shape)), nullptr);
            return;
        }
        // Handle operations pass null here because a mesh has only vertex positions; on a mesh
        // they go to part_of, and there bad_cast or 414 ends them.
        if (on_mesh != nullptr)
            if (interface_pointer_template<polygon_mesh_interface> mesh{polygon_mesh_or_null(shape)}) {
                (mesh.get()->*on_mesh)(index, transform_point(value, script_to_local_matrix(scene, shape)),
                                       nullptr);
                return;
            }
        interface_pointer_template<part_interface> part(part_of(shape));
        (part.get()->*on_part)(index, transform_point(value, script_to_world_matrix(scene)), &in_world);
    });
}

vec3 get_control_point(int32_t index, line_getter on_line, mesh_getter on_mesh, part_getter on_part)
{
    return get_from_active_shape([&](scene_interface& scene, shape_interface& shape) {
        vec3 local;
        if (interface_pointer_template<line_interface> line{line_or_null(shape)}) {
            (line.get()->*on_line)(index, local, nullptr);
            return transform_point(local, local_to_script_matrix(scene, shape));
        }
        if (on_mesh != nullptr)
            if (interface_pointer_template<polygon_mesh_interface> mesh{polygon_mesh_or_null(shape)}) {
                (mesh.get()->*on_mesh)(index, local, nullptr);
                return transform_point(local, local_to_script_matrix(scene, shape));
            }
        interface_pointer_template<part_interface> part(part_of(shape));
        // The part getter returns its world-space value, which is mapped back through V and the
        // unit scale only.
        return transform_point((part.get()->*on_part)(index, &in_world), world_to_script_matrix(scene));
    });
}

// The kind switches, tests and removals pass plain values: a line's, else the part's.
template <class OnLine, class OnPart> void set_plain(OnLine on_line, OnPart on_part)
{
    // Same order as set_control_point without the mesh step, so a polygon mesh goes to part_of.
    set_on_active_shape([&](scene_interface&, shape_interface& shape) {
        if (interface_pointer_template<line_interface> line{line_or_null(shape)}) {
            on_line(*line.get());
            return;
        }
        interface_pointer_template<part_interface> part(part_of(shape));
        on_part(*part.get());
    });
}

template <class OnLine, class OnPart> bool get_plain(OnLine on_line, OnPart on_part)
{
    // Both branches return from one lambda whose return type is deduced, so the line and part
    // callables must yield the same type; every caller's callables return bool.
    return get_from_active_shape([&](scene_interface&, shape_interface& shape) {
        if (interface_pointer_template<line_interface> line{line_or_null(shape)})
            return on_line(*line.get());
        interface_pointer_template<part_interface> part(part_of(shape));
        return on_part(*part.get());
    });
}

}  // namespace

// ---- Any shape's editable points

void script_interface::shape_set_point(int32_t index, const vec3* point, void*)
{
    const vec3& value = given(point);
    set_on_active_shape([&](scene_interface& scene, shape_interface& shape) {
        // Any shape kind works here, bounded by its own point count: with 4 points, an index of -1
        // or 4 changes nothing and raises no error.
        if (index < 0 || index >= shape.point_count_checked())
            return;  // a point the shape does not have takes nothing
        shape.set_point_checked(index, transform_point(value, script_to_local_matrix(scene, shape)));
    });
}

vec3 script_interface::shape_get_point(int32_t index, void*)
{
    return get_from_active_shape([&](scene_interface& scene, shape_interface& shape) {
        vec3 local;
        // Only an index inside the shape's point range is read; the getter still returns the
        // transformed local value whatever the index.
        if (index >= 0 && index < shape.point_count_checked())
            shape.get_point_checked(index, local);
        return transform_point(local, local_to_script_matrix(scene, shape));
    });
}

// ---- Control points and handles

void script_interface::set_point_position(int32_t index, const vec3* point, void*)
{
    // Position is the one control operation with a mesh path: a line's anchor point, a mesh's
    // vertex position, else the part's point counted across its subtree.
    set_control_point(index, point, &line_interface::set_anchor_point, &polygon_mesh_interface::set_vertex_position,
                      &part_interface::set_subtree_point_position);
}

vec3 script_interface::get_point_position(int32_t index, void*)
{
    return get_control_point(index, &line_interface::get_anchor_point, &polygon_mesh_interface::get_vertex_position,
                             &part_interface::get_subtree_point_position);
}

void script_interface::set_inner_handle(int32_t index, const vec3* point, void*)
{
    // The inner handle is the line's in handle; no mesh accessor is passed, so on a mesh this
    // reaches part_of.
    set_control_point(index, point, &line_interface::set_in_handle, nullptr, &part_interface::set_subtree_in_handle);
}

vec3 script_interface::get_inner_handle(int32_t index, void*)
{
    return get_control_point(index, &line_interface::get_in_handle, nullptr, &part_interface::get_subtree_in_handle);
}

void script_interface::set_inner_handle2(int32_t index, const vec3* point, void*)
{
    // The second inner handle maps to the out handle on both the line and the part.
    set_control_point(index, point, &line_interface::set_out_handle, nullptr,
                      &part_interface::set_subtree_out_handle);
}

vec3 script_interface::get_inner_handle2(int32_t index, void*)
{
    return get_control_point(index, &line_interface::get_out_handle, nullptr,
                             &part_interface::get_subtree_out_handle);
}

void script_interface::set_outer_handle(int32_t index, const vec3* point, void*)
{
    // The outer handles are the lateral ones: outer maps to lateral in, outer2 to lateral out.
    set_control_point(index, point, &line_interface::set_lateral_in_handle, nullptr,
                      &part_interface::set_subtree_lateral_in_handle);
}

vec3 script_interface::get_outer_handle(int32_t index, void*)
{
    return get_control_point(index, &line_interface::get_lateral_in_handle, nullptr,
                             &part_interface::get_subtree_lateral_in_handle);
}

void script_interface::set_outer_handle2(int32_t index, const vec3* point, void*)
{
    set_control_point(index, point, &line_interface::set_lateral_out_handle, nullptr,
                      &part_interface::set_subtree_lateral_out_handle);
}

vec3 script_interface::get_outer_handle2(int32_t index, void*)
{
    return get_control_point(index, &line_interface::get_lateral_out_handle, nullptr,
                             &part_interface::get_subtree_lateral_out_handle);
}

// ---- Handle kinds, tests and removals

void script_interface::set_inner_kind_2(int32_t index, bool on, void*)
{
    // The kind_2 switch sets whether the handles at this point are linked, on the line or through
    // the part's subtree index.
    set_plain([&](line_interface& line) { line.set_linked(index, on); },
              [&](part_interface& part) { part.set_subtree_linked(index, on); });
}

bool script_interface::is_inner_kind_2(int32_t index, void*)
{
    return get_plain([&](line_interface& line) { return line.is_linked(index); },
                     [&](part_interface& part) { return part.is_subtree_linked(index); });
}

void script_interface::set_outer_kind_2(int32_t index, bool on, void*)
{
    set_plain([&](line_interface& line) { line.set_lateral_linked(index, on); },
              [&](part_interface& part) { part.set_subtree_lateral_linked(index, on); });
}

bool script_interface::is_outer_kind_2(int32_t index, void*)
{
    return get_plain([&](line_interface& line) { return line.is_lateral_linked(index); },
                     [&](part_interface& part) { return part.is_subtree_lateral_linked(index); });
}

bool script_interface::has_inner_handle(int32_t index, void*)
{
    // Tests run in any mode through get_plain; only the line or part answer is returned.
    return get_plain([&](line_interface& line) { return line.has_in_handle(index); },
                     [&](part_interface& part) { return part.has_subtree_in_handle(index); });
}

bool script_interface::has_inner_handle2(int32_t index, void*)
{
    return get_plain([&](line_interface& line) { return line.has_out_handle(index); },
                     [&](part_interface& part) { return part.has_subtree_out_handle(index); });
}

bool script_interface::has_outer_handle(int32_t index, void*)
{
    return get_plain([&](line_interface& line) { return line.has_lateral_in_handle(index); },
                     [&](part_interface& part) { return part.has_subtree_lateral_in_handle(index); });
}

bool script_interface::has_outer_handle2(int32_t index, void*)
{
    return get_plain([&](line_interface& line) { return line.has_lateral_out_handle(index); },
                     [&](part_interface& part) { return part.has_subtree_lateral_out_handle(index); });
}

void script_interface::remove_inner_handle(int32_t index, void*)
{
    // Removals go through set_plain, so like every setter they act only with the execute bit set.
    set_plain([&](line_interface& line) { line.remove_in_handle(index); },
              [&](part_interface& part) { part.remove_subtree_in_handle(index); });
}

void script_interface::remove_inner_handle2(int32_t index, void*)
{
    set_plain([&](line_interface& line) { line.remove_out_handle(index); },
              [&](part_interface& part) { part.remove_subtree_out_handle(index); });
}

void script_interface::remove_outer_handle(int32_t index, void*)
{
    set_plain([&](line_interface& line) { line.remove_lateral_in_handle(index); },
              [&](part_interface& part) { part.remove_subtree_lateral_in_handle(index); });
}

void script_interface::remove_outer_handle2(int32_t index, void*)
{
    set_plain([&](line_interface& line) { line.remove_lateral_out_handle(index); },
              [&](part_interface& part) { part.remove_subtree_lateral_out_handle(index); });
}
