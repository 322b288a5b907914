/*
 * Exposes a scene shape to plug-ins through shape_interface, a wrapper that holds its shape_class
 * from construction to destruction. Most methods open a detached_parent_scope on the shape before
 * they touch it; the tree moves and select check the shape with require_linked first. Factories
 * return new interfaces with one reference already added by handed_out, or nullptr for a null
 * shape, while the as_*_interface casts throw std::bad_cast on a kind mismatch. Edits either mark
 * the shape modified, invalidate its display cache, or both. Sweeps keep kind 1 for extrusion and
 * kind 2 for revolution, and point indices run across a whole subtree in tree order.
 */
#include "interfaces/shape_interface.h"

#include <cstring>
#include <new>
#include <typeinfo>

#include "foundation/errors.h"
#include "foundation/geometry.h"
#include "foundation/lock_guard.h"
#include "foundation/mat4.h"
#include "foundation/matrix_builders.h"
#include "foundation/memory_stream_class.h"
#include "foundation/vec3.h"
#include "geometry/mesh_class.h"
#include "geometry/meshes_class.h"
#include "interfaces/detached_parent_scope.h"
#include "interfaces/disk_interface.h"
#include "interfaces/attribute_entry_streams.h"
#include "interfaces/interface_checks.h"
#include "interfaces/interface_factories.h"
#include "interfaces/light_interface.h"
#include "interfaces/line_interface.h"
#include "interfaces/mesh_interface.h"
#include "interfaces/meshes_interface.h"
#include "interfaces/motion_interface.h"
#include "interfaces/part_interface.h"
#include "interfaces/polygon_mesh_interface.h"
#include "interfaces/scene_interface.h"
#include "interfaces/shape_gl_drawing.h"
#include "interfaces/sphere_interface.h"
#include "interfaces/stream_interface.h"
#include "interfaces/surface_interface.h"
#include "scene/child_range.h"
#include "scene/disk_class.h"
#include "scene/drop_cached_objects.h"
#include "scene/figure_class.h"
#include "scene/hiding_commands.h"
#include "scene/interface_held_shapes.h"
#include "scene/interface_layer_hooks.h"
#include "scene/light_class.h"
#include "scene/line_class.h"
#include "scene/master_surface_class.h"
#include "scene/part_class.h"
#include "scene/polygon_mesh_class.h"
#include "scene/quickrendering_object_class.h"
#include "scene/sentinel_class.h"
#include "scene/shape_class.h"
#include "scene/shape_edits.h"
#include "scene/shape_list.h"
#include "scene/shape_modification_class.h"
#include "scene/skin_rest_pose_scope.h"
#include "scene/sphere_class.h"
#include "scene/sweeps.h"
#include "scene/texture_class.h"
#include "scene/tree_links.h"
#include "scene/world_matrices.h"

namespace {

// The module name given to every zolve_error and require_* check in this file, except tree_index,
// which reports under "scene".
constexpr const char* here = "shapeinterface";

// Adds the caller's reference to a newly made interface; each factory returns through this, so the
// caller has a reference to release.
template <class T> T* handed_out(T* made)
{
    made->AddRef();
    return made;
}

// Moves and selection need a shape in the tree. A ring head, which a walk
// over a part's children ends on, is no shape: moving, selecting, removing or
// copying it would break its ring.
void require_shape(const shape_class* shape)
{
    if (shape->kind() == shape_kind_sentinel)
        throw zolve_error(414, here, __LINE__);
}

// Also rejects a shape that is out of the tree. Both failures raise 414, so a caller cannot tell a
// ring head from a removed shape.
void require_linked(const shape_class* shape)
{
    require_shape(shape);
    if (!shape_is_linked(shape))
        throw zolve_error(414, here, __LINE__);
}

bool is_line_or_disk(const shape_class* shape)
{
    return shape->kind() == shape_kind_line || shape->kind() == shape_kind_disk;
}

int32_t sweep_kind(const shape_class* shape)
{
    // 0 means no sweep at all. This file writes kind 1 for an extrusion and kind 2 for a
    // revolution.
    return shape->sweep.get() ? shape->sweep->kind : 0;
}

mat4 block_matrix(const float (&block)[16])
{
    mat4 m;
    // Copies the 64 bytes of the block into the matrix unchanged; set_revolution_axis and
    // set_revolution_matrix write the block the same way, so the block and the matrix agree on
    // element order.
    std::memcpy(&m, block, sizeof block);
    return m;
}

// The editable points of the kinds that have them: a line's anchors, a
// polygon mesh's vertices.
int32_t editable_point_count(const shape_class* shape)
{
    // The kind test is what makes each static_cast valid.
    if (shape->kind() == shape_kind_line)
        return static_cast<const line_class*>(shape)->number_of_control_points();
    if (shape->kind() == shape_kind_polygon_mesh)
        return static_cast<const polygon_mesh_class*>(shape)->mesh.vertices.count;
    // Spheres, disks, parts and every other kind give 0 here; visit_subtree_point and
    // total_point_count count a sphere or a disk as one point themselves.
    return 0;
}

plugin_attribute_entry* find_attribute(shape_class* shape, int32_t id)
{
    // A linear search that returns the first entry carrying the id. Null tells
    // set_attribute_stream to create a new entry.
    for (int32_t i = 0; i < shape->plugin_attributes.count; ++i)
        if (shape->plugin_attributes[i].id == id)
            return &shape->plugin_attributes[i];
    return nullptr;
}

// The points of the subtree in tree order: a line's control points, one for
// a sphere or a disk, a mesh's vertices. Calls visit(shape, local index) for
// point i; false when there is none.
template <class Visit> bool visit_subtree_point(shape_class* shape, int32_t& i, Visit visit)
{
    // i is lowered in place as shapes are passed. Example: a part holding a 3-point line and then
    // a sphere, with i = 3: the line leaves i = 0, and the sphere then visits its point 0. After a
    // false return, i holds how far the index ran past the subtree.
    switch (shape->kind()) {
    case shape_kind_part:
        for (shape_class* child : children(shape))
            if (visit_subtree_point(child, i, visit))
                return true;
        return false;
    case shape_kind_line:
    case shape_kind_polygon_mesh: {
        int32_t n = editable_point_count(shape);
        if (i < n) {
            visit(shape, i);
            return true;
        }
        i -= n;
        return false;
    }
    case shape_kind_sphere:
    case shape_kind_disk:
        if (i == 0) {
            visit(shape, 0);
            return true;
        }
        --i;
        return false;
    // Lights and all other kinds hold no points in this numbering.
    default: return false;
    }
}

bool point_selected(shape_class* shape, int32_t index)
{
    list_template<uint8_t> flags;
    // The whole flag list is fetched on each call. An index outside the list reads as unselected
    // rather than throwing.
    shape->get_point_selection(flags);
    return index >= 0 && index < flags.count && flags[index] != 0;
}

}  // namespace

// ---- Object

shape_interface::shape_interface(shape_class* shape) : shape_(shape)
{
    // The hold lasts until the destructor releases it, so the shape outlives every interface made
    // on it.
    hold_shape_for_interface(shape_);
}

shape_interface::~shape_interface()
{
    release_shape_for_interface(shape_);
}

// Runs the destructor explicitly and frees the storage only when bit 0 of flags is set; with bit 0
// clear, the storage is left for the caller.
shape_interface* shape_interface::destroy(int32_t flags)
{
    this->~shape_interface();
    if (flags & 1)
        ::operator delete(this);
    return this;
}

void shape_interface::not_implemented(int32_t line)
{
    throw zolve_error(940, here, line);
}

scene_interface* shape_interface::get_scene_interface(void*)
{
    detached_parent_scope scope(shape_);
    return make_scene_interface(shape_->figure);
}

bool shape_interface::is_same_object(zolve_interface* other, void*)
{
    require_object(other, here, __LINE__);
    // require_object rejects a null other. A reference dynamic_cast throws std::bad_cast when
    // other is not a shape interface. Two separately made interfaces on the same shape compare
    // equal.
    return shape_ == dynamic_cast<shape_interface&>(*other).shape_;
}

shape_interface* get_shape_interface(shape_class* shape)
{
    // A null shape gives nullptr rather than an error; each get_*_interface below follows the same
    // rule.
    return shape ? handed_out(new shape_interface(shape)) : nullptr;
}

part_interface* get_part_interface(shape_class* shape)
{
    part_class* part = as_part(shape);
    // A null from as_part, as for a line passed here, gives nullptr; parent_interface relies on
    // this.
    return part ? handed_out(new part_interface(part)) : nullptr;
}

line_interface* get_line_interface(line_class* line)
{
    return line ? handed_out(new line_interface(line)) : nullptr;
}

polygon_mesh_interface* get_polygon_mesh_interface(polygon_mesh_class* mesh)
{
    return mesh ? handed_out(new polygon_mesh_interface(mesh)) : nullptr;
}

disk_interface* get_disk_interface(disk_class* disk)
{
    return disk ? handed_out(new disk_interface(disk)) : nullptr;
}

sphere_interface* get_sphere_interface(sphere_class* sphere)
{
    return sphere ? handed_out(new sphere_interface(sphere)) : nullptr;
}

light_interface* get_light_interface(light_class* light)
{
    return light ? handed_out(new light_interface(light)) : nullptr;
}

shape_interface* make_kind_interface(shape_class* shape)
{
    if (!shape)
        return nullptr;
    // Picks the most specific interface for the kind. Any kind not listed, a ring head included,
    // gets the plain shape interface.
    switch (shape->kind()) {
    case shape_kind_part: return get_part_interface(shape);
    case shape_kind_line: return get_line_interface(static_cast<line_class*>(shape));
    case shape_kind_polygon_mesh:
        return ::get_polygon_mesh_interface(static_cast<polygon_mesh_class*>(shape));
    case shape_kind_disk: return get_disk_interface(static_cast<disk_class*>(shape));
    case shape_kind_sphere: return get_sphere_interface(static_cast<sphere_class*>(shape));
    case shape_kind_light: return get_light_interface(static_cast<light_class*>(shape));
    default: return get_shape_interface(shape);
    }
}

// ---- Navigation and kinds

surface_interface* shape_interface::get_surface_interface(void*)
{
    detached_parent_scope scope(shape_);
    // Without a surface the answer is nullptr. The interface receives both the surface and the
    // shape that carries it.
    if (!shape_->surface.get())
        return nullptr;
    return handed_out(new surface_interface(shape_->surface.get(), shape_));
}

motion_interface* shape_interface::get_motion_interface(void*)
{
    detached_parent_scope scope(shape_);
    part_class* part = as_part(shape_);
    // Only a part with a joint has motion; any other shape gives nullptr.
    if (!part || !part->has_joint())
        return nullptr;
    return handed_out(new motion_interface(part));
}

shape_interface* shape_interface::next_sibling_interface(void*)
{
    detached_parent_scope scope(shape_);
    // Only null is filtered here, so this can hand out an interface on the ring head at the end of
    // the ring; has_next_sibling is the test that excludes the head.
    return get_shape_interface(shape_->next_sibling());
}

shape_interface* shape_interface::previous_sibling_interface(void*)
{
    detached_parent_scope scope(shape_);
    return get_shape_interface(shape_->previous_sibling());
}

part_interface* shape_interface::parent_interface(void*)
{
    detached_parent_scope scope(shape_);
    return get_part_interface(shape_->parent());
}

shape_interface* shape_interface::child_ring_head_interface(void*)
{
    detached_parent_scope scope(shape_);
    // Wraps the ring head itself; require_shape later blocks moves, selection and copies on it.
    return get_shape_interface(shape_->child_ring_head());
}

int32_t shape_interface::kind_checked(void*)
{
    detached_parent_scope scope(shape_);
    return shape_->kind();
}

shape_class* shape_interface::get_object(void*)
{
    detached_parent_scope scope(shape_);
    return shape_;
}

int32_t shape_interface::inert_213(void*)
{
    // Answers 0 whatever the shape.
    detached_parent_scope scope(shape_);
    return 0;
}

bool shape_interface::has_base_color(void*)
{
    detached_parent_scope scope(shape_);
    return shape_->own_base_color != 0;
}

vec3& shape_interface::get_base_color(vec3& out, void*)
{
    detached_parent_scope scope(shape_);
    out = shape_->base_color;
    return out;
}

bool shape_interface::is_selected(void*)
{
    detached_parent_scope scope(shape_);
    // A shape with no figure counts as unselected.
    return shape_->figure && shape_->figure->selection.contains(shape_);
}

shape_interface* shape_interface::first_child_interface(void*)
{
    detached_parent_scope scope(shape_);
    return get_shape_interface(shape_->first_child());
}

bool shape_interface::is_ring_end(void*)
{
    detached_parent_scope scope(shape_);
    shape_class* parent = shape_->parent();
    // True for the root, which has no parent, and for the ring head a sibling walk ends on.
    return !parent || parent->child_ring_head() == shape_;
}

mat4& shape_interface::get_transformation(mat4& out, void*)
{
    detached_parent_scope scope(shape_);
    out = mat4_identity;
    // Non-parts keep the identity. A part's stored transformation has its joint matrix at 1.0f
    // multiplied on the right when it has a joint.
    if (part_class* part = as_part(shape_)) {
        out = part->transformation;
        if (part->has_joint())
            out = out * part_joint_matrix(part, 1.0f);
    }
    return out;
}

int32_t shape_interface::point_count_checked(void*)
{
    detached_parent_scope scope(shape_);
    return shape_->point_count();
}

void shape_interface::get_point_checked(int32_t index, vec3& out, void*)
{
    detached_parent_scope scope(shape_);
    // The range is checked here, so the shape's own accessor only ever sees 0 to point_count() -
    // 1.
    if (index < 0 || index >= shape_->point_count())
        throw_index_error(here, __LINE__);
    shape_->get_point_checked(index, out);
}

void shape_interface::set_point_checked(int32_t index, const vec3& point, void*)
{
    detached_parent_scope scope(shape_);
    if (index < 0 || index >= shape_->point_count())
        throw_index_error(here, __LINE__);
    shape_->set_point_checked(index, point);
}

// ---- Names, surfaces and base colours

void shape_interface::set_name(const char* text, void*)
{
    detached_parent_scope scope(shape_);
    require_object(text, here, __LINE__);
    // The rename goes through the browser routine, with null text rejected before it.
    browser_rename_shape(shape_, text);
    shape_->set_modified();
}

const char* shape_interface::get_name(void*)
{
    detached_parent_scope scope(shape_);
    return shape_->name.c_str();
}

void shape_interface::set_extrusion_direction(const vec3& direction, void*)
{
    detached_parent_scope scope(shape_);
    // Silently does nothing for other kinds and for a line inside a surface part, whereas
    // set_extrusion throws 414 for a wrong kind and makes no surface-part test.
    if (!is_line_or_disk(shape_) || (shape_->kind() == shape_kind_line && shape_->is_in_surface_part()))
        return;
    shape_modification_class* sweep = get_or_create_sweep(shape_);
    // Turns an existing revolution into an extrusion as well. Only the first three floats of the
    // block are overwritten, and the angles are left as they were.
    sweep->kind = 1;
    sweep->shape_block[0] = direction.x;
    sweep->shape_block[1] = direction.y;
    sweep->shape_block[2] = direction.z;
    // Drops cached objects, marks the shape modified and flags the browser; set_extrusion only
    // invalidates the display cache.
    drop_cached_objects(shape_);
    shape_->set_modified();
    flag_browser_for_refresh(shape_->figure);
}

vec3& shape_interface::get_extrusion_vector(vec3& out, void*)
{
    detached_parent_scope scope(shape_);
    out = vec3{0, 0, 0};
    // A shape that is not extruded reports the zero vector.
    if (sweep_kind(shape_) == 1) {
        const float* block = shape_->sweep->shape_block;
        out = vec3{block[0], block[1], block[2]};
    }
    return out;
}

void shape_interface::set_revolve_from(float angle, void*)
{
    detached_parent_scope scope(shape_);
    // The angle is ignored unless the shape revolves. It is stored as given, with no range check;
    // set_revolution_axis starts the sweep at 0 to 6.2831855, a full turn.
    if (sweep_kind(shape_) != 2)
        return;
    shape_->sweep->start_angle = angle;
    drop_cached_objects(shape_);
    shape_->set_modified();
}

float shape_interface::get_revolve_from(void*)
{
    detached_parent_scope scope(shape_);
    return sweep_kind(shape_) == 2 ? shape_->sweep->start_angle : 0.0f;
}

void shape_interface::set_revolve_to(float angle, void*)
{
    detached_parent_scope scope(shape_);
    if (sweep_kind(shape_) != 2)
        return;
    shape_->sweep->end_angle = angle;
    drop_cached_objects(shape_);
    shape_->set_modified();
}

float shape_interface::get_revolve_to(void*)
{
    detached_parent_scope scope(shape_);
    return sweep_kind(shape_) == 2 ? shape_->sweep->end_angle : 0.0f;
}

bool shape_interface::has_surface(void*)
{
    detached_parent_scope scope(shape_);
    return shape_->surface.get() != nullptr;
}

void shape_interface::set_has_surface(bool value, void*)
{
    detached_parent_scope scope(shape_);
    if (value && !shape_->surface.get())
        shape_->new_surface();
    else
        shape_->surface.release();
    shape_->set_modified();
}

void shape_interface::set_has_base_color(bool value, void*)
{
    detached_parent_scope scope(shape_);
    ::set_has_base_color(shape_, value);
    shape_->set_modified();
}

bool shape_interface::has_base_color_2(void*)
{
    detached_parent_scope scope(shape_);
    // Calls the getter, which opens a second detached_parent_scope inside this one.
    return has_base_color();
}

void shape_interface::set_base_color(const vec3& color, void*)
{
    detached_parent_scope scope(shape_);
    set_shape_base_color(shape_, color, 1.0f);
    shape_->set_modified();
}

vec3& shape_interface::get_base_color_2(vec3& out, void*)
{
    detached_parent_scope scope(shape_);
    return get_base_color(out);
}

void shape_interface::copy_surface_from(shape_class* other, void*)
{
    detached_parent_scope scope(shape_);
    require_object(other, here, __LINE__);
    // Assigns only when the surfaces differ, so copying from a shape that shares this surface
    // leaves it alone.
    if (shape_->surface.get() != other->surface.get())
        shape_->surface.assign(other->surface.get());
    // The base colour follows only when the other shape has one of its own; otherwise this shape
    // keeps its colour.
    if (other->own_base_color)
        set_shape_base_color(shape_, other->base_color, base_color_value(other));
    shape_->set_modified();
}

master_surface_class* shape_interface::get_master_surface(void*)
{
    detached_parent_scope scope(shape_);
    int32_t number = shape_->master_surface_index();
    // A negative number means the shape uses no master surface. Otherwise the holder part is
    // looked up on each call and its child at that number is returned.
    if (number < 0)
        return nullptr;
    part_class* holder = find_master_surface_part(shape_->figure, nullptr);
    return static_cast<master_surface_class*>(holder->child_at(number));
}

// ---- Casts

namespace {

template <class Interface, class Kind> Interface* cast_interface(shape_class* shape, shape_kind kind)
{
    // A kind mismatch throws std::bad_cast, not 414 and not nullptr as the get_*_interface
    // factories would give.
    if (shape->kind() != kind)
        throw std::bad_cast();
    return handed_out(new Interface(static_cast<Kind*>(shape)));
}

}  // namespace

part_interface* shape_interface::as_part_interface(void*)
{
    detached_parent_scope scope(shape_);
    return cast_interface<part_interface, part_class>(shape_, shape_kind_part);
}

line_interface* shape_interface::as_line_interface(void*)
{
    detached_parent_scope scope(shape_);
    return cast_interface<line_interface, line_class>(shape_, shape_kind_line);
}

polygon_mesh_interface* shape_interface::as_polygon_mesh_interface(void*)
{
    detached_parent_scope scope(shape_);
    return cast_interface<polygon_mesh_interface, polygon_mesh_class>(shape_, shape_kind_polygon_mesh);
}

disk_interface* shape_interface::as_disk_interface(void*)
{
    detached_parent_scope scope(shape_);
    return cast_interface<disk_interface, disk_class>(shape_, shape_kind_disk);
}

sphere_interface* shape_interface::as_sphere_interface(void*)
{
    detached_parent_scope scope(shape_);
    return cast_interface<sphere_interface, sphere_class>(shape_, shape_kind_sphere);
}

light_interface* shape_interface::as_light_interface(void*)
{
    detached_parent_scope scope(shape_);
    return cast_interface<light_interface, light_class>(shape_, shape_kind_light);
}

// ---- Matrices and positions

vec3& shape_interface::get_position(vec3& out, void*)
{
    detached_parent_scope scope(shape_);
    // The position is computed while a skin_rest_pose_scope is open on the shape; the scope closes
    // when the function returns.
    skin_rest_pose_scope rest(shape_, true, false);
    out = shape_position(shape_);
    return out;
}

mat4& shape_interface::get_world_matrix(mat4& out, void*)
{
    detached_parent_scope scope(shape_);
    out = shape_world_matrix(shape_, true);
    return out;
}

mat4& shape_interface::get_inverse_world_matrix(mat4& out, void*)
{
    detached_parent_scope scope(shape_);
    // The same world matrix as get_world_matrix, inverted by mat4::inverse.
    out = shape_world_matrix(shape_, true).inverse();
    return out;
}

void shape_interface::apply_matrix(const mat4& matrix, void*)
{
    detached_parent_scope scope(shape_);
    // Transforms and invalidates the display cache but does not mark the shape modified.
    shape_->apply_transform(matrix);
    shape_->invalidate_display_cache();
}

bool shape_interface::has_surface_2(void*)
{
    detached_parent_scope scope(shape_);
    return has_surface();
}

bool shape_interface::is_joint_part(void*)
{
    detached_parent_scope scope(shape_);
    part_class* part = as_part(shape_);
    return part && part->has_joint();
}

bool shape_interface::has_next_sibling(void*)
{
    detached_parent_scope scope(shape_);
    shape_class* next = shape_->next_sibling();
    // The ring ends at its head, so reaching the ring head counts as having no sibling.
    return next && next->kind() != shape_kind_sentinel;
}

bool shape_interface::has_previous_sibling(void*)
{
    detached_parent_scope scope(shape_);
    shape_class* previous = shape_->previous_sibling();
    return previous && previous->kind() != shape_kind_sentinel;
}

bool shape_interface::has_parent(void*)
{
    detached_parent_scope scope(shape_);
    // A shape that names itself as its parent counts as having none.
    return shape_->parent() && shape_->parent() != shape_;
}

bool shape_interface::has_children(void*)
{
    detached_parent_scope scope(shape_);
    sentinel_class* head = shape_->child_ring_head();
    // An empty ring is a head whose next sibling is the head itself.
    return head && head->next_sibling() != head;
}

int32_t shape_interface::remove(void*)
{
    // The root has no ring to leave; a shape already out stays as it is.
    if (!shape_->parent_link)
        throw zolve_error(414, here, __LINE__);
    require_shape(shape_);
    // 0 means the shape was already out and 1 that it was removed now, so calling remove twice is
    // harmless. This method opens no detached_parent_scope.
    if (!shape_is_linked(shape_))
        return 0;
    remove_shape_from_tree(shape_);
    return 1;
}

bool shape_interface::is_extruded(void*)
{
    detached_parent_scope scope(shape_);
    return sweep_kind(shape_) == 1;
}

bool shape_interface::is_revolved(void*)
{
    detached_parent_scope scope(shape_);
    return sweep_kind(shape_) == 2;
}

mat4& shape_interface::get_revolution_matrix(mat4& out, void*)
{
    detached_parent_scope scope(shape_);
    // The stored block is the matrix a from set_revolution_axis; shapes that do not revolve report
    // the identity.
    out = sweep_kind(shape_) == 2 ? block_matrix(shape_->sweep->shape_block) : mat4_identity;
    return out;
}

void shape_interface::set_flipped(bool flipped, void*)
{
    detached_parent_scope scope(shape_);
    // Flipping goes through set_flip_face and does not mark the shape modified here.
    set_flip_face(shape_, flipped);
}

bool shape_interface::is_flipped(void*)
{
    detached_parent_scope scope(shape_);
    return shape_->flipped != 0;
}

int32_t shape_interface::total_point_count(void*)
{
    detached_parent_scope scope(shape_);
    int32_t total = 0;
    list_template<shape_class*> pending;
    pending.append(shape_);
    // A depth-first walk on an explicit stack. The order differs from tree order, which does not
    // change a sum.
    while (pending.count > 0) {
        shape_class* s = pending.unchecked(pending.count - 1);
        pending.remove_last();
        // Each kind is counted as visit_subtree_point counts it: spheres and disks add one, lines
        // and polygon meshes add their editable points, and parts add none.
        if (s->kind() == shape_kind_sphere || s->kind() == shape_kind_disk)
            ++total;
        else
            total += editable_point_count(s);
        for (shape_class* child : children(s))
            pending.append(child);
    }
    return total;
}

void shape_interface::make_local_and_update(void*)
{
    detached_parent_scope scope(shape_);
    // Applies the inverse of the world matrix to the shape itself. The shape is not marked
    // modified.
    shape_->apply_transform(shape_world_matrix(shape_, true).inverse());
    shape_->invalidate_display_cache();
}

mesh_interface* shape_interface::get_mesh_interface(int32_t first, int32_t second, void*)
{
    detached_parent_scope scope(shape_);
    mesh_class* grid = shape_->make_mesh_grid(first, second);
    // A shape that gives no grid answers nullptr with no error.
    if (!grid)
        return nullptr;
    // The maker's reference passes to the interface.
    mesh_interface* made = handed_out(new mesh_interface(grid));
    grid->release_reference();
    return made;
}

// ---- Plug-in attribute data

stream_interface* shape_interface::set_attribute_stream(int32_t id, int32_t wireframe_id,
                                                        int32_t intersection_id, void*)
{
    // Opens no detached_parent_scope. An existing entry has its stream cut to length 0 and
    // rewound, so the caller always writes fresh data.
    plugin_attribute_entry* entry = find_attribute(shape_, id);
    if (entry) {
        entry->stream->set_length(0);
        entry->stream->seek(0);
    } else {
        plugin_attribute_entry made;
        made.id = id;
        made.stream = new memory_stream_class;
        // The new stream starts with one reference, held by the entry.
        made.stream->add_reference();
        shape_->plugin_attributes.append(made);
        // The entry is found again in the list after the append, because the local made is only a
        // copy of what the list now holds.
        entry = &shape_->plugin_attributes[shape_->plugin_attributes.count - 1];
    }
    // Both ids are overwritten on reuse as well as on creation.
    entry->wireframe_id = wireframe_id;
    entry->intersection_id = intersection_id;
    return make_stream_interface(entry->stream, true, nullptr);
}

stream_interface* shape_interface::get_attribute_stream(int32_t id, void*)
{
    detached_parent_scope scope(shape_);
    return attribute_entry_stream(shape_->plugin_attributes, id, shape_->figure);
}

bool shape_interface::remove_attribute_stream(int32_t id, void*)
{
    detached_parent_scope scope(shape_);
    return remove_attribute_entry(shape_->plugin_attributes, id);
}

// ---- Drawing and updates

void shape_interface::draw_marker_gl(const mat4& a, const mat4& b, void*)
{
    detached_parent_scope scope(shape_);
    // The two matrices are combined as a * b before the scope multiplies them in.
    draw_shape_marker_gl(shape_, a * b);
}

void shape_interface::set_revolution_matrix(const mat4& matrix, void*)
{
    detached_parent_scope scope(shape_);
    if (sweep_kind(shape_) == 2) {
        // Keeps the block and its inverse as a pair, as set_revolution_axis does. Shapes that do
        // not revolve only get their display cache invalidated.
        std::memcpy(shape_->sweep->shape_block, &matrix, sizeof shape_->sweep->shape_block);
        shape_->sweep->inverse_block = matrix.inverse();
    }
    shape_->invalidate_display_cache();
}

int32_t shape_interface::tree_index(void*)
{
    detached_parent_scope scope(shape_);
    figure_class* figure = shape_->figure;
    int32_t number = 0;
    // A pre-order count from the root at 0. Example: root with children A and B, and A with child
    // C: root is 0, A is 1, C is 2 and B is 3. An unlinked shape, or one not found, falls through
    // to the throw.
    if (figure && figure->root_part.get() && shape_is_linked(shape_)) {
        list_template<shape_class*> pending;
        pending.append(figure->root_part.get());
        while (pending.count > 0) {
            shape_class* s = pending.unchecked(pending.count - 1);
            pending.remove_last();
            if (s == shape_)
                return number;
            ++number;
            // Children pushed last to first, so that the first comes out next.
            if (sentinel_class* head = s->child_ring_head())
                for (shape_class* c = head->previous_sibling(); c != head; c = c->previous_sibling())
                    pending.append(c);
        }
    }
    throw zolve_error(414, "scene", 57);
}

void shape_interface::set_surface_interface(surface_interface* surface, void*)
{
    detached_parent_scope scope(shape_);
    require_object(surface, here, __LINE__);
    shape_->surface.assign(surface->surface());
    // The interface is bound to this shape after its surface is shared.
    surface->bind(shape_);
    shape_->set_modified();
}

void shape_interface::draw_outline_gl(const mat4& matrix, int32_t count, const vec3* points, bool closed,
                                      void*)
{
    detached_parent_scope scope(shape_);
    // The array is validated against count before any drawing starts.
    require_array(points, count, here, __LINE__);
    draw_outline_through_gl(matrix, count, points, closed);
}

shape_class* shape_interface::get_object_2(void*)
{
    detached_parent_scope scope(shape_);
    return shape_;
}

void shape_interface::redraw(void*)
{
    detached_parent_scope scope(shape_);
    shape_->redraw_figure_window();
}

void shape_interface::begin_update(void*)
{
    detached_parent_scope scope(shape_);
    // Batches are not counted: a second begin_update resets changed_in_batch, and the first
    // end_update closes the batch.
    shape_->update_batch_open = 1;
    shape_->changed_in_batch = 0;
}

void shape_interface::end_update(void*)
{
    detached_parent_scope scope(shape_);
    shape_->update_batch_open = 0;
    // The display cache is invalidated only if a change was recorded while the batch was open.
    if (shape_->changed_in_batch) {
        shape_->changed_in_batch = 0;
        shape_->invalidate_display_cache();
    }
}

void shape_interface::show(void*)
{
    detached_parent_scope scope(shape_);
    // Shows the shape, redraws the window, then flags the browser; hide follows the same order.
    show_shape(shape_);
    shape_->redraw_figure_window();
    flag_browser_for_refresh(shape_->figure);
}

void shape_interface::hide(void*)
{
    detached_parent_scope scope(shape_);
    hide_shape(shape_);
    shape_->redraw_figure_window();
    flag_browser_for_refresh(shape_->figure);
}

// ---- Moves, clipboard, copies

void shape_interface::move_out(int32_t count, void*)
{
    // The checks come before the scope, so a ring head or an unlinked shape throws 414 before
    // anything is opened. The shape is marked modified even when count is 0 or less.
    require_linked(shape_);
    detached_parent_scope scope(shape_);
    shape_->set_modified();
    for (int32_t i = 0; i < count; ++i)
        move_shape_out(shape_->figure, shape_);
}

void shape_interface::move_into_next(int32_t count, void*)
{
    require_linked(shape_);
    detached_parent_scope scope(shape_);
    shape_->set_modified();
    // Moves into the next shape once whatever the count, then moves down count - 1 times. Count 3
    // gives the move in followed by two moves down; count 0 still moves in.
    move_shape_into_next(shape_->figure, shape_);
    for (int32_t i = 1; i < count; ++i)
        move_shape_down(shape_->figure, shape_);
}

void shape_interface::move_down(int32_t count, void*)
{
    require_linked(shape_);
    detached_parent_scope scope(shape_);
    shape_->set_modified();
    for (int32_t i = 0; i < count; ++i)
        move_shape_down(shape_->figure, shape_);
}

void shape_interface::move_up(int32_t count, void*)
{
    require_linked(shape_);
    detached_parent_scope scope(shape_);
    shape_->set_modified();
    for (int32_t i = 0; i < count; ++i)
        move_shape_up(shape_->figure, shape_);
}

void shape_interface::move_after(shape_class* target, void*)
{
    require_linked(shape_);
    detached_parent_scope scope(shape_);
    require_object(target, here, __LINE__);
    shape_->set_modified();
    move_shape_after(shape_->figure, shape_, target);
}

void shape_interface::copy_to_clipboard(void*)
{
    detached_parent_scope scope(shape_);
    // The clipboard receives a list of this single shape.
    copy_shapes_to_clipboard(shape_list::from_shape(shape_));
}

void shape_interface::paste_from_clipboard(void*)
{
    detached_parent_scope scope(shape_);
    // The clipboard's shapes are pasted relative to this shape.
    paste_shapes_from_clipboard(shape_);
}

shape_class* shape_interface::duplicate(const mat4& matrix, void*)
{
    // Rejects a ring head but, unlike the moves, accepts a shape that is out of the tree.
    require_shape(shape_);
    detached_parent_scope scope(shape_);
    return duplicate_shape(shape_, matrix);
}

void shape_interface::notify_transformed(const mat4& matrix, void*)
{
    detached_parent_scope scope(shape_);
    // The matrix is not applied here. The cache is invalidated, and plug-ins are told that the
    // one-shape list was transformed by it.
    shape_->invalidate_display_cache();
    notify_plugins_shapes_transformed(shape_list::from_shape(shape_), matrix);
}

bool shape_interface::is_visible(void*)
{
    detached_parent_scope scope(shape_);
    return shape_->hidden == 0;
}

float shape_interface::get_base_color_value(void*)
{
    detached_parent_scope scope(shape_);
    return base_color_value(shape_);
}

void shape_interface::set_base_color_value(float value, void*)
{
    detached_parent_scope scope(shape_);
    // Keeps the colour and changes only its value.
    set_shape_base_color(shape_, shape_->base_color, value);
    shape_->set_modified();
}

// ---- Sweeps

void shape_interface::set_extrusion(const vec3& vector, void*)
{
    detached_parent_scope scope(shape_);
    // Throws for kinds other than line and disk. Cached objects are not dropped and the shape is
    // not marked modified; only the display cache is invalidated.
    if (!is_line_or_disk(shape_))
        throw zolve_error(414, here, __LINE__);
    shape_modification_class* sweep = get_or_create_sweep(shape_);
    sweep->kind = 1;
    sweep->shape_block[0] = vector.x;
    sweep->shape_block[1] = vector.y;
    sweep->shape_block[2] = vector.z;
    shape_->invalidate_display_cache();
}

void shape_interface::set_revolution_axis(const vec3& p0, const vec3& p1, void*)
{
    detached_parent_scope scope(shape_);
    if (!is_line_or_disk(shape_))
        throw zolve_error(414, here, __LINE__);
    vec3 d = p1 - p0;
    const float components[3] = {d.x, d.y, d.z};
    // The direction is negated when its component at dominant_axis(d) is negative, so the stored
    // direction is never negative in that component.
    if (components[dominant_axis(d)] < 0)
        d = vec3{-d.x, -d.y, -d.z};
    // b translates by -p0 and then turns d onto z, taking points into the axis frame; a, its
    // inverse, takes them back.
    mat4 b = translation_matrix(vec3{-p0.x, -p0.y, -p0.z}) * rotation_to_z_matrix(d);
    mat4 a = b.inverse();
    shape_modification_class* sweep = get_or_create_sweep(shape_);
    sweep->kind = 2;
    // The block receives a and inverse_block receives b, the same pair that set_revolution_matrix
    // keeps.
    std::memcpy(sweep->shape_block, &a, sizeof sweep->shape_block);
    sweep->inverse_block = b;
    // The angles are reset to a full turn, so earlier set_revolve_from and set_revolve_to values
    // are lost.
    sweep->start_angle = 0.0f;
    sweep->end_angle = 6.2831855f;
    shape_->invalidate_display_cache();
}

void shape_interface::clear_sweep(void*)
{
    detached_parent_scope scope(shape_);
    if (!is_line_or_disk(shape_))
        throw zolve_error(414, here, __LINE__);
    // Removes either kind of sweep. Lines and disks only, with 414 for other kinds.
    shape_->sweep.release();
    shape_->invalidate_display_cache();
}

// Accepts and ignores its flag; unlike the reserved slots it raises no error.
void shape_interface::freeze_transformation(bool, void*) {}

meshes_interface* shape_interface::get_meshes_interface(int32_t first, int32_t second, void*)
{
    detached_parent_scope scope(shape_);
    // second is passed on as a bool (nonzero becomes true). A null result gives nullptr.
    meshes_class* meshes = shape_->make_meshes(first, second != 0);
    if (!meshes)
        return nullptr;
    // The maker's reference passes to the interface.
    meshes_interface* made = handed_out(new meshes_interface(meshes));
    meshes->release_reference();
    return made;
}

polygon_mesh_interface* shape_interface::get_polygon_mesh_interface(int32_t first, int32_t second, void*)
{
    detached_parent_scope scope(shape_);
    polygon_mesh_class* mesh = shape_->make_polygon_mesh(first, second != 0);
    if (!mesh)
        return nullptr;
    // The maker's reference passes to the interface.
    polygon_mesh_interface* made = handed_out(new polygon_mesh_interface(mesh));
    mesh->release_reference();
    return made;
}

bool shape_interface::get_switched(void*)
{
    detached_parent_scope scope(shape_);
    part_class* part = as_part(shape_);
    // Only parts have the switch; other kinds report false.
    return part && part->switched != 0;
}

// Does nothing and raises no error.
void shape_interface::align_frame_to_joint(void*) {}

// ---- Switches and point selection

bool shape_interface::is_editable(void*)
{
    detached_parent_scope scope(shape_);
    return shape_->editable != 0;
}

void shape_interface::set_editable(bool editable, void*)
{
    detached_parent_scope scope(shape_);
    // Turning editing off first clears every selected point, which also notifies the skin window,
    // so a non-editable shape keeps no selected points.
    if (!editable)
        set_all_points_selected(false);
    shape_->editable = editable ? 1 : 0;
    shape_->set_modified();
}

bool shape_interface::is_disclosed(void*)
{
    detached_parent_scope scope(shape_);
    part_class* part = as_part(shape_);
    return part && part->disclosed != 0;
}

void shape_interface::set_disclosed(bool disclosed, void*)
{
    detached_parent_scope scope(shape_);
    // Only parts store the flag, but the shape is marked modified and the browser flagged for any
    // kind.
    if (part_class* part = as_part(shape_))
        part->disclosed = disclosed ? 1 : 0;
    shape_->set_modified();
    flag_browser_for_refresh(shape_->figure);
}

int32_t shape_interface::get_switch_2(void*)
{
    detached_parent_scope scope(shape_);
    return shape_->switch2;
}

void shape_interface::set_switch_2(int32_t value, void*)
{
    detached_parent_scope scope(shape_);
    // Stored as given, with no range check.
    shape_->switch2 = value;
    shape_->set_modified();
}

bool shape_interface::set_point_selected(int32_t index, bool selected, void*)
{
    detached_parent_scope scope(shape_);
    bool found = false;
    int32_t i = index;
    // A negative index visits nothing. When no point is found, the call returns false with no
    // skin-window notice and no redraw.
    if (index >= 0)
        found = visit_subtree_point(shape_, i,
                                    [&](shape_class* s, int32_t local) { s->select_point(local, selected); });
    if (!found)
        return false;
    skin_window_selection_changed(shape_->figure);
    shape_->redraw_figure_window();
    return true;
}

bool shape_interface::get_point_selected(int32_t index, uint8_t& selected, void*)
{
    detached_parent_scope scope(shape_);
    int32_t i = index;
    // The index is counted across the subtree as in set_point_selected. selected is written only
    // when a point is found; on false it is left untouched.
    return index >= 0 && visit_subtree_point(shape_, i, [&](shape_class* s, int32_t local) {
               selected = point_selected(s, local);
           });
}

void shape_interface::bind_selected_points(part_interface* joint, float weight, void*)
{
    detached_parent_scope scope(shape_);
    require_object(joint, here, __LINE__);
    ::bind_selected_points(shape_, joint->get_part_object(), weight);
    skin_window_selection_changed(shape_->figure);
    shape_->refresh_views();
}

void shape_interface::unbind_points(void*)
{
    detached_parent_scope scope(shape_);
    ::unbind_points(shape_, false);
    skin_window_selection_changed(shape_->figure);
    shape_->refresh_views();
}

void shape_interface::select(void*)
{
    require_linked(shape_);
    detached_parent_scope scope(shape_);
    // Replaces the figure's selection with this shape alone; a shape with no figure is left
    // unselected without an error.
    if (shape_->figure)
        set_selection(shape_->figure, shape_list::from_shape(shape_), false);
}

void shape_interface::set_all_points_selected(bool selected, void*)
{
    detached_parent_scope scope(shape_);
    // Selects or clears every point of the shape, then notifies the skin window.
    shape_->select_all_points(selected, true);
    skin_window_selection_changed(shape_->figure);
}

bool shape_interface::is_point_selected(int32_t index, void*)
{
    detached_parent_scope scope(shape_);
    // Unlike get_point_selected, the index here is local to this shape and bounded by
    // selectable_point_count. Lights are accepted here although the subtree numbering gives them
    // no points; parts and other kinds answer false for any index.
    switch (shape_->kind()) {
    case shape_kind_line:
    case shape_kind_polygon_mesh:
    case shape_kind_sphere:
    case shape_kind_disk:
    case shape_kind_light:
        if (index < 0 || index >= shape_->selectable_point_count())
            throw_index_error(here, __LINE__);
        return point_selected(shape_, index);
    default: return false;
    }
}

bool shape_interface::get_light_flag(void*)
{
    detached_parent_scope scope(shape_);
    return shape_->light_source != 0;
}

// ---- Shadow settings

void shape_interface::set_shadow_map_size_enabled(uint8_t enabled, void*)
{
    detached_parent_scope scope(shape_);
    // The shadow accessors pass straight through to the shape, with no modified mark and no redraw
    // from here.
    shape_->set_shadow_map_size_enabled(enabled);
}

uint8_t shape_interface::get_shadow_map_size_enabled(void*)
{
    detached_parent_scope scope(shape_);
    return shape_->get_shadow_map_size_enabled();
}

void shape_interface::set_shadow_map_size(int32_t size, void*)
{
    detached_parent_scope scope(shape_);
    shape_->set_shadow_map_size(size);
}

int32_t shape_interface::get_shadow_map_size(void*)
{
    detached_parent_scope scope(shape_);
    return shape_->get_shadow_map_size();
}

void shape_interface::set_shadow_map_bias_enabled(uint8_t enabled, void*)
{
    detached_parent_scope scope(shape_);
    shape_->set_shadow_map_bias_enabled(enabled);
}

uint8_t shape_interface::get_shadow_map_bias_enabled(void*)
{
    detached_parent_scope scope(shape_);
    return shape_->get_shadow_map_bias_enabled();
}

void shape_interface::set_shadow_map_bias(float bias, void*)
{
    detached_parent_scope scope(shape_);
    shape_->set_shadow_map_bias(bias);
}

float shape_interface::get_shadow_map_bias(void*)
{
    detached_parent_scope scope(shape_);
    return shape_->get_shadow_map_bias();
}

void shape_interface::set_shadow_map_blur_enabled(uint8_t enabled, void*)
{
    detached_parent_scope scope(shape_);
    shape_->set_shadow_map_blur_enabled(enabled);
}

uint8_t shape_interface::get_shadow_map_blur_enabled(void*)
{
    detached_parent_scope scope(shape_);
    return shape_->get_shadow_map_blur_enabled();
}

void shape_interface::set_shadow_map_blur(float blur, void*)
{
    detached_parent_scope scope(shape_);
    shape_->set_shadow_map_blur(blur);
}

float shape_interface::get_shadow_map_blur(void*)
{
    detached_parent_scope scope(shape_);
    return shape_->get_shadow_map_blur();
}

void shape_interface::set_shadow_type(int32_t type, void*)
{
    detached_parent_scope scope(shape_);
    // The setter goes through store_shadow_type while the getter reads get_shadow_type.
    shape_->store_shadow_type(type);
}

int32_t shape_interface::get_shadow_type(void*)
{
    detached_parent_scope scope(shape_);
    return shape_->get_shadow_type();
}

// ---- Reserved

void shape_interface::reserved_326(void*)
{
    // Each reserved slot from 326 to 403 throws through not_implemented with the same number, 156,
    // so the error cannot tell the slots apart.
    not_implemented(156);
}
void shape_interface::reserved_327(void*)
{
    not_implemented(156);
}
void shape_interface::reserved_328(void*)
{
    not_implemented(156);
}
void shape_interface::reserved_329(void*)
{
    not_implemented(156);
}
void shape_interface::reserved_330(void*)
{
    not_implemented(156);
}
void shape_interface::reserved_331(void*)
{
    not_implemented(156);
}
void shape_interface::reserved_332(void*)
{
    not_implemented(156);
}
void shape_interface::reserved_333(void*)
{
    not_implemented(156);
}
void shape_interface::reserved_334(void*)
{
    not_implemented(156);
}
void shape_interface::reserved_335(void*)
{
    not_implemented(156);
}
void shape_interface::reserved_336(void*)
{
    not_implemented(156);
}
void shape_interface::reserved_337(void*)
{
    not_implemented(156);
}
void shape_interface::reserved_338(void*)
{
    not_implemented(156);
}
void shape_interface::reserved_339(void*)
{
    not_implemented(156);
}
void shape_interface::reserved_340(void*)
{
    not_implemented(156);
}
void shape_interface::reserved_341(void*)
{
    not_implemented(156);
}
void shape_interface::reserved_342(void*)
{
    not_implemented(156);
}
void shape_interface::reserved_343(void*)
{
    not_implemented(156);
}
void shape_interface::reserved_344(void*)
{
    not_implemented(156);
}
void shape_interface::reserved_345(void*)
{
    not_implemented(156);
}
void shape_interface::reserved_346(void*)
{
    not_implemented(156);
}
void shape_interface::reserved_347(void*)
{
    not_implemented(156);
}
void shape_interface::reserved_348(void*)
{
    not_implemented(156);
}
void shape_interface::reserved_349(void*)
{
    not_implemented(156);
}
void shape_interface::reserved_350(void*)
{
    not_implemented(156);
}
void shape_interface::reserved_351(void*)
{
    not_implemented(156);
}
void shape_interface::reserved_352(void*)
{
    not_implemented(156);
}
void shape_interface::reserved_353(void*)
{
    not_implemented(156);
}
void shape_interface::reserved_354(void*)
{
    not_implemented(156);
}
void shape_interface::reserved_355(void*)
{
    not_implemented(156);
}
void shape_interface::reserved_356(void*)
{
    not_implemented(156);
}
void shape_interface::reserved_357(void*)
{
    not_implemented(156);
}
void shape_interface::reserved_358(void*)
{
    not_implemented(156);
}
void shape_interface::reserved_359(void*)
{
    not_implemented(156);
}
void shape_interface::reserved_360(void*)
{
    not_implemented(156);
}
void shape_interface::reserved_361(void*)
{
    not_implemented(156);
}
void shape_interface::reserved_362(void*)
{
    not_implemented(156);
}
void shape_interface::reserved_363(void*)
{
    not_implemented(156);
}
void shape_interface::reserved_364(void*)
{
    // The slots in the middle of the run behave identically: nothing is read and the call always
    // throws.
    not_implemented(156);
}
void shape_interface::reserved_365(void*)
{
    not_implemented(156);
}
void shape_interface::reserved_366(void*)
{
    not_implemented(156);
}
void shape_interface::reserved_367(void*)
{
    not_implemented(156);
}
void shape_interface::reserved_368(void*)
{
    not_implemented(156);
}
void shape_interface::reserved_369(void*)
{
    not_implemented(156);
}
void shape_interface::reserved_370(void*)
{
    not_implemented(156);
}
void shape_interface::reserved_371(void*)
{
    not_implemented(156);
}
void shape_interface::reserved_372(void*)
{
    not_implemented(156);
}
void shape_interface::reserved_373(void*)
{
    not_implemented(156);
}
void shape_interface::reserved_374(void*)
{
    not_implemented(156);
}
void shape_interface::reserved_375(void*)
{
    not_implemented(156);
}
void shape_interface::reserved_376(void*)
{
    not_implemented(156);
}
void shape_interface::reserved_377(void*)
{
    not_implemented(156);
}
void shape_interface::reserved_378(void*)
{
    not_implemented(156);
}
void shape_interface::reserved_379(void*)
{
    not_implemented(156);
}
void shape_interface::reserved_380(void*)
{
    not_implemented(156);
}
void shape_interface::reserved_381(void*)
{
    not_implemented(156);
}
void shape_interface::reserved_382(void*)
{
    not_implemented(156);
}
void shape_interface::reserved_383(void*)
{
    not_implemented(156);
}
void shape_interface::reserved_384(void*)
{
    not_implemented(156);
}
void shape_interface::reserved_385(void*)
{
    not_implemented(156);
}
void shape_interface::reserved_386(void*)
{
    not_implemented(156);
}
void shape_interface::reserved_387(void*)
{
    not_implemented(156);
}
void shape_interface::reserved_388(void*)
{
    not_implemented(156);
}
void shape_interface::reserved_389(void*)
{
    not_implemented(156);
}
void shape_interface::reserved_390(void*)
{
    not_implemented(156);
}
void shape_interface::reserved_391(void*)
{
    not_implemented(156);
}
void shape_interface::reserved_392(void*)
{
    not_implemented(156);
}
void shape_interface::reserved_393(void*)
{
    not_implemented(156);
}
void shape_interface::reserved_394(void*)
{
    not_implemented(156);
}
void shape_interface::reserved_395(void*)
{
    not_implemented(156);
}
void shape_interface::reserved_396(void*)
{
    not_implemented(156);
}
void shape_interface::reserved_397(void*)
{
    not_implemented(156);
}
void shape_interface::reserved_398(void*)
{
    not_implemented(156);
}
void shape_interface::reserved_399(void*)
{
    not_implemented(156);
}
void shape_interface::reserved_400(void*)
{
    not_implemented(156);
}
void shape_interface::reserved_401(void*)
{
    not_implemented(156);
}
void shape_interface::reserved_402(void*)
{
    not_implemented(156);
}
void shape_interface::reserved_403(void*)
{
    // The last reserved slot. Giving any slot real behaviour means replacing its whole body, since
    // not_implemented throws unconditionally.
    not_implemented(156);
}
