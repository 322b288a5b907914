#include "scene/skin_rest_pose_scope.h"

#include "geometry/polygon_mesh_data.h"
#include "scene/child_range.h"
#include "scene/control_point_class.h"
#include "scene/disk_class.h"
#include "scene/light_class.h"
#include "scene/line_class.h"
#include "scene/part_class.h"
#include "scene/polygon_mesh_class.h"
#include "scene/shape_walk.h"
#include "scene/skin_binding_list.h"
#include "scene/sphere_class.h"
#include "scene/world_matrices.h"

#include <vector>

namespace {

// One shape's pass: W and W^-1 are computed once, on first need.
class rest_pose_pass {
public:
    rest_pose_pass(shape_class* shape, bool entering, bool forced, const shape_list* joints)
        : shape_(shape), entering_(entering), forced_(forced), joints_(joints)
    {}

    // Steps one element with count c; apply takes the matrix to put on it.
    template <class Apply> void step(const skin_binding_list& bindings, int32_t& c, Apply&& apply)
    {
        if (entering_) {
            if (!forced_ && c > 0) {
                ++c;
                return;
            }
            if (bindings.binds_outside(joints_))
                apply(bindings.blend_transform(mat4_identity) * world_inverse());
            if (!forced_)
                ++c;
            return;
        }
        // A leave without a matching enter (count 0) changes nothing.
        if (!forced_ && c <= 0)
            return;
        if ((forced_ || c == 1) && bindings.binds_outside(joints_))
            apply(world() * bindings.blend_transform(mat4_identity).inverse());
        if (!forced_)
            --c;
    }

    // Lines without sweep and meshes: the own count c decides for all points.
    // Answers whether the points are to be stepped; count_points afterwards.
    bool own_count_lets_points(int32_t& c) const
    {
        if (forced_)
            return true;
        if (entering_) {
            if (c > 0) {
                ++c;
                return false;
            }
            return true;
        }
        if (c != 1) {
            if (c > 1)
                --c;
            return false;
        }
        return true;
    }
    void count_points(int32_t& c) const
    {
        if (!forced_)
            c += entering_ ? 1 : -1;
    }

private:
    const mat4& world()
    {
        if (!have_world_) {
            world_ = shape_world_matrix(shape_, true);
            world_inverse_ = world_.inverse();
            have_world_ = true;
        }
        return world_;
    }
    const mat4& world_inverse()
    {
        world();
        return world_inverse_;
    }

    shape_class* shape_;
    bool entering_, forced_;
    const shape_list* joints_;
    bool have_world_ = false;
    mat4 world_, world_inverse_;
};

// The list and count of a light, sphere or disk.
skin_binding_list* whole_shape_bindings(shape_class* shape, int32_t*& count)
{
    switch (shape->kind()) {
    case shape_kind_light: {
        auto* light = static_cast<light_class*>(shape);
        count = &light->rest_pose_depth;
        return &light->skin_bindings;
    }
    case shape_kind_sphere: {
        auto* sphere = static_cast<sphere_class*>(shape);
        count = &sphere->rest_pose_depth;
        return &sphere->skin_bindings;
    }
    default: {
        auto* disk = static_cast<disk_class*>(shape);
        count = &disk->rest_pose_depth;
        return &disk->skin_bindings;
    }
    }
}

// One shape's own elements (not its children).
void rest_pose_own(shape_class* shape, bool entering, bool forced, const shape_list* joints)
{
    rest_pose_pass pass(shape, entering, forced, joints);
    auto whole = [shape](const mat4& m) { shape->apply_transform(m); };
    switch (shape->kind()) {
    case shape_kind_part: {
        part_class* part = as_part(shape);
        pass.step(part->skin_bindings, part->rest_pose_depth, whole);
        break;
    }
    case shape_kind_light:
    case shape_kind_sphere:
    case shape_kind_disk: {
        int32_t* count = nullptr;
        skin_binding_list* bindings = whole_shape_bindings(shape, count);
        pass.step(*bindings, *count, whole);
        break;
    }
    case shape_kind_line: {
        auto* line = static_cast<line_class*>(shape);
        // Only a sweep that deforms the line makes it one element.
        if (line->is_swept()) {
            pass.step(line->skin_bindings, line->rest_pose_depth, whole);
            break;
        }
        if (!pass.own_count_lets_points(line->rest_pose_depth))
            break;
        for (control_point_class& point : line->control_points)
            pass.step(point.skin_bindings, point.rest_pose_depth,
                      [&point](const mat4& m) { point.transform(m); });
        pass.count_points(line->rest_pose_depth);
        break;
    }
    case shape_kind_polygon_mesh: {
        auto* mesh = static_cast<polygon_mesh_class*>(shape);
        if (!pass.own_count_lets_points(mesh->rest_pose_depth))
            break;
        list_template<mesh_vertex>& vertices = mesh->mesh.vertices;
        for (int32_t i = 0; i < vertices.count; ++i) {
            mesh_vertex& vertex = vertices[i];
            pass.step(vertex.skin_bindings, vertex.rest_pose_depth,
                      [&vertex](const mat4& m) { vertex.position = project_point(vertex.position, m); });
        }
        pass.count_points(mesh->rest_pose_depth);
        break;
    }
    default: break;
    }
}

// The shape and its subtree in pre-order (deep trees need no stack).
std::vector<shape_class*> subtree_of(shape_class* shape)
{
    std::vector<shape_class*> shapes;
    walk_subtree(shape, [&shapes](shape_class* s) {
        if (s->kind() != shape_kind_sentinel)
            shapes.push_back(s);
    });
    return shapes;
}

}  // namespace

// Entering takes every shape below a part off before the part itself (their
// world matrices still hold the part's deformation); leaving puts the part
// back first. The joint list reaches the whole subtree, so that a restricted
// scope on a part holding both joint and bound shape leaves them alone.
void skin_enter_rest_pose(shape_class* shape, bool forced, const shape_list* joints)
{
    if (!shape)
        return;
    if (shape->kind() != shape_kind_part) {
        rest_pose_own(shape, true, forced, joints);
        return;
    }
    const std::vector<shape_class*> shapes = subtree_of(shape);
    for (auto s = shapes.rbegin(); s != shapes.rend(); ++s)
        rest_pose_own(*s, true, forced, joints);
}

void skin_leave_rest_pose(shape_class* shape, bool forced, const shape_list* joints)
{
    if (!shape)
        return;
    if (shape->kind() != shape_kind_part) {
        rest_pose_own(shape, false, forced, joints);
        return;
    }
    for (shape_class* s : subtree_of(shape))
        rest_pose_own(s, false, forced, joints);
}

skin_rest_pose_scope::skin_rest_pose_scope(shape_class* shape, bool is_enabled, bool is_restricted)
    : enabled(is_enabled ? 1 : 0), shapes(shape_list::from_shape(shape)), restricted(is_restricted ? 1 : 0)
{
    enter_all();
}

skin_rest_pose_scope::skin_rest_pose_scope(const shape_list& list, bool is_enabled, bool is_restricted, int)
    : enabled(is_enabled ? 1 : 0), restricted(is_restricted ? 1 : 0)
{
    for (int32_t i = 0; i < list.count; ++i)
        shapes.append(list[i]);
    enter_all();
}

skin_rest_pose_scope skin_rest_pose_scope::from_list(const shape_list& list, bool enabled, bool restricted)
{
    return skin_rest_pose_scope(list, enabled, restricted, 0);
}

void skin_rest_pose_scope::enter_all()
{
    if (!enabled)
        return;
    const shape_list* joints = restricted ? &shapes : nullptr;
    int32_t entered = 0;
    try {
        for (; entered < shapes.count; ++entered)
            skin_enter_rest_pose(shapes[entered], false, joints);
    } catch (...) {
        // The destructor does not run for a constructor that throws.
        for (int32_t i = 0; i < entered; ++i)
            skin_leave_rest_pose(shapes[i], false, joints);
        throw;
    }
}

skin_rest_pose_scope::~skin_rest_pose_scope()
{
    if (!enabled)
        return;
    const shape_list* joints = restricted ? &shapes : nullptr;
    for (int32_t i = 0; i < shapes.count; ++i) {
        try {
            skin_leave_rest_pose(shapes[i], false, joints);
        } catch (...) {
            // A destructor must not throw; the others still go back.
        }
    }
    enabled = 0;
}

namespace {

// A part bound to a joint inside itself would follow its own motion.
bool binding_would_loop(const shape_class* owner, const part_class* joint)
{
    if (owner->kind() != shape_kind_part)
        return false;
    for (const shape_class* s = joint; s; s = s->parent())
        if (s == owner)
            return true;
    return false;
}

// The shapes whose selection addresses points; a plain part passes the call
// on to its children.
bool owns_points(const shape_class* shape)
{
    const part_class* part = as_part(shape);
    return shape->is_object() && !(part && part->part_type != 1);
}

template <class Visit> void for_selected_points(shape_class* shape, Visit&& visit)
{
    list_template<uint8_t> selection;
    shape->get_point_selection(selection);
    for (int32_t i = 0; i < selection.count; ++i)
        if (selection[i])
            visit(i);
}

}  // namespace

void bind_selected_points(shape_class* shape, part_class* joint, float weight)
{
    if (!shape)
        return;
    if (!owns_points(shape)) {
        for (shape_class* child : children(shape))
            bind_selected_points(child, joint, weight);
        return;
    }
    skin_rest_pose_scope scope(shape, true, false);
    for_selected_points(shape, [&](int32_t i) {
        skin_binding_list* bindings = shape->point_skin_bindings(i);
        if (bindings && !binding_would_loop(shape, joint))
            bindings->append(joint, weight);
    });
}

void unbind_points(shape_class* shape, bool all)
{
    if (!shape)
        return;
    if (owns_points(shape)) {
        skin_rest_pose_scope scope(shape, true, false);
        if (all) {
            const int32_t n = shape->selectable_point_count();
            for (int32_t i = 0; i < n; ++i)
                if (skin_binding_list* bindings = shape->point_skin_bindings(i))
                    bindings->clear();
        } else {
            for_selected_points(shape, [shape](int32_t i) {
                if (skin_binding_list* bindings = shape->point_skin_bindings(i))
                    bindings->clear();
            });
        }
    }
    if (all && shape->kind() == shape_kind_part)
        for (shape_class* child : children(shape))
            unbind_points(child, true);
}
