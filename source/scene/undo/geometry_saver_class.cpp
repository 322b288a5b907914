/*
 * Per-kind snapshots of a shape's geometry, taken in each saver's constructor and written back by
 * restore. make_geometry_saver switches on the shape's kind to pick the saver, and restore casts
 * the given shape back to that kind. Sweeps are deep-copied when taken and again when restored, so
 * the saver never shares its copy with the shape and can restore more than once. The line and mesh
 * savers put back only the points the shape still has. The part saver throws when the number of
 * motion points has changed. The master surface saver holds nothing.
 */
#include "scene/undo/geometry_saver_class.h"

#include <vector>

#include "foundation/errors.h"
#include "foundation/mat4.h"
#include "foundation/shared_pointer_template.h"
#include "scene/disk_class.h"
#include "scene/joint_value.h"
#include "scene/light_class.h"
#include "scene/line_class.h"
#include "scene/part_class.h"
#include "scene/polygon_mesh_class.h"
#include "scene/shape_modification_class.h"
#include "scene/sphere_class.h"
#include "scene/undo/control_point_data.h"

namespace {

// A sweep kept by a saver: the saver's own copy, never the shape's record.
shared_pointer_template<shape_modification_class> copy_of_sweep(const shape_class* shape)
{
    // The copy stays empty when the shape has no sweep.
    shared_pointer_template<shape_modification_class> copy;
    if (shape->sweep)
        copy.assign(new shape_modification_class(*shape->sweep));
    return copy;
}

// A fresh copy of the kept sweep replaces the shape's; none kept, none left.
void restore_sweep(shape_class* shape, const shared_pointer_template<shape_modification_class>& kept)
{
    // Each restore gives the shape a fresh copy, so later edits of the shape's sweep never alter
    // the kept one and a repeated undo gives the same result. When no sweep was kept, the shape's
    // sweep is released.
    if (kept)
        shape->sweep.assign(new shape_modification_class(*kept));
    else
        shape->sweep.release();
}

class part_geometry_saver_class : public geometry_saver_class {
public:
    // Takes the transformation, both joint axis points, the joint value's offset and rotation, the
    // rest rotation, and each motion point's value in list order.
    explicit part_geometry_saver_class(const part_class* part)
        : transformation(part->transformation),
          axis_points{part->joint.points[0], part->joint.points[1]},
          offset(part->joint.value.offset),
          rotation(part->joint.value.rotation),
          rest_rotation(part->joint.rest_value.rotation)
    {
        motion_values.reserve(part->joint.motion.points.size());
        for (const motion_point_class& point : part->joint.motion.points)
            motion_values.push_back(point.value);
    }

    void restore(shape_class* shape) const override
    {
        auto* part = static_cast<part_class*>(shape);
        part->transformation = transformation;
        part->joint.points[0] = axis_points[0];
        part->joint.points[1] = axis_points[1];
        part->joint.value.offset = offset;
        part->joint.value.rotation = rotation;
        // A transformation turns the rest rotation too; leaving it turned would
        // make the joint's rest pose drift with every undone move.
        part->joint.rest_value.rotation = rest_rotation;
        std::vector<motion_point_class>& points = part->joint.motion.points;
        // Values are paired with points by index, so a different count means they cannot be
        // matched; this raises 414 ("undo", 309).
        if (points.size() != motion_values.size())
            throw zolve_error(414, "undo", 309);
        for (size_t i = 0; i < points.size(); ++i)
            points[i].value = motion_values[i];
        // The motion is flagged as changed, since the values of its points were just rewritten.
        part->joint.motion.dirty = 1;
    }

private:
    mat4 transformation;
    vec3 axis_points[2];
    vec3 offset;
    quaternion rotation;
    quaternion rest_rotation;
    std::vector<joint_value> motion_values;
};

class light_geometry_saver_class : public geometry_saver_class {
public:
    explicit light_geometry_saver_class(const light_class* light)
        : position(light->position), direction(light->direction)
    {
    }

    void restore(shape_class* shape) const override
    {
        auto* light = static_cast<light_class*>(shape);
        light->position = position;
        light->direction = direction;
    }

private:
    vec3 position;
    vec3 direction;
};

class line_geometry_saver_class : public geometry_saver_class {
public:
    explicit line_geometry_saver_class(const line_class* line) : sweep(copy_of_sweep(line))
    {
        points = point_data_of(line->control_points);
    }

    void restore(shape_class* shape) const override
    {
        auto* line = static_cast<line_class*>(shape);
        // A line that lost points meanwhile gets back only those it still has.
        size_t next = 0;
        write_point_data(points, next, line->control_points);
        restore_sweep(line, sweep);
    }

private:
    control_point_data_list points;
    shared_pointer_template<shape_modification_class> sweep;
};

class sphere_geometry_saver_class : public geometry_saver_class {
public:
    explicit sphere_geometry_saver_class(const sphere_class* sphere) : transformation(sphere->transformation) {}

    void restore(shape_class* shape) const override
    {
        static_cast<sphere_class*>(shape)->transformation = transformation;
    }

private:
    mat4 transformation;
};

class disk_geometry_saver_class : public geometry_saver_class {
public:
    explicit disk_geometry_saver_class(const disk_class* disk)
        : transformation(disk->transformation), sweep(copy_of_sweep(disk))
    {
    }

    void restore(shape_class* shape) const override
    {
        auto* disk = static_cast<disk_class*>(shape);
        disk->transformation = transformation;
        restore_sweep(disk, sweep);
    }

private:
    mat4 transformation;
    shared_pointer_template<shape_modification_class> sweep;
};

class polygonmesh_geometry_saver_class : public geometry_saver_class {
public:
    explicit polygonmesh_geometry_saver_class(polygon_mesh_class* mesh)
    {
        // Only vertex positions are kept; the vertex count, faces and edges are not part of the
        // snapshot.
        positions.reserve(static_cast<size_t>(mesh->mesh.vertices.size()));
        for (const mesh_vertex& vertex : mesh->mesh.vertices)
            positions.push_back(vertex.position);
    }

    void restore(shape_class* shape) const override
    {
        auto& vertices = static_cast<polygon_mesh_class*>(shape)->mesh.vertices;
        // A mesh that lost vertices meanwhile gets back only those it still has.
        size_t n = static_cast<size_t>(vertices.size());
        // The count is clamped to the smaller side. Ten saved positions on a mesh that now has 8
        // vertices write 8; on a mesh of 12, only the first 10 are written and the last 2 keep
        // their positions.
        if (n > positions.size())
            n = positions.size();
        for (size_t k = 0; k < n; ++k)
            vertices.unchecked(static_cast<int32_t>(k)).position = positions[k];
    }

private:
    std::vector<vec3> positions;
};

class master_surface_geometry_saver_class : public geometry_saver_class {
public:
    // A master surface has nothing to restore, so callers need no special case for it.
    void restore(shape_class*) const override {}
};

}  // namespace

// Each listed kind gets its own saver; any other kind raises 414 ("undo", 300).
std::unique_ptr<geometry_saver_class> make_geometry_saver(shape_class* shape)
{
    switch (shape->kind()) {
    case shape_kind_part:
        return std::make_unique<part_geometry_saver_class>(static_cast<part_class*>(shape));
    case shape_kind_light:
        return std::make_unique<light_geometry_saver_class>(static_cast<light_class*>(shape));
    case shape_kind_line:
        return std::make_unique<line_geometry_saver_class>(static_cast<line_class*>(shape));
    case shape_kind_sphere:
        return std::make_unique<sphere_geometry_saver_class>(static_cast<sphere_class*>(shape));
    case shape_kind_disk:
        return std::make_unique<disk_geometry_saver_class>(static_cast<disk_class*>(shape));
    case shape_kind_polygon_mesh:
        return std::make_unique<polygonmesh_geometry_saver_class>(static_cast<polygon_mesh_class*>(shape));
    case shape_kind_master_surface:
        return std::make_unique<master_surface_geometry_saver_class>();
    default:
        throw zolve_error(414, "undo", 300);
    }
}
