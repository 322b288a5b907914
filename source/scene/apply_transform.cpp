// Slot 152 for every kind with geometry, and the containment test the drag
// preview needs.

#include "foundation/errors.h"
#include "scene/disk_class.h"
#include "scene/light_class.h"
#include "scene/line_class.h"
#include "scene/part_class.h"
#include "scene/shape_list.h"
#include "scene/shape_modification_class.h"
#include "scene/sphere_class.h"
#include "scene/world_matrices.h"

namespace {

// The sweep moves with its shape: an extrusion vector is a direction and
// takes no translation; a revolution matrix keeps its inverse beside it.
void transform_sweep(shape_modification_class* sweep, const mat4& m, int32_t error_line)
{
    if (sweep == nullptr || sweep->kind == 0)
        return;
    float* block = sweep->shape_block;
    if (sweep->kind == 1) {
        vec3 v = transform_vector({block[0], block[1], block[2]}, m);
        block[0] = v.x;
        block[1] = v.y;
        block[2] = v.z;
    } else if (sweep->kind == 2) {
        mat4 r;
        for (int i = 0; i < 16; ++i)
            r.element(i) = block[i];
        r = r * m;
        for (int i = 0; i < 16; ++i)
            block[i] = r.element(i);
        sweep->inverse_block = r.inverse();
    } else {
        throw zolve_error(414, "SHAPEOP", error_line);
    }
}

}  // namespace

void shape_class::apply_transform(const mat4&) {}

void part_class::apply_transform(const mat4& m)
{
    if (joint.type == joint_none) {
        transformation = transformation * m;
        return;
    }
    mat4 before = part_joint_matrix(this, 1.0f);
    joint.transform(m);
    mat4 original = transformation;
    transformation = original * m;
    mat4 after = part_joint_matrix(this, 1.0f);
    transformation = original * before * m * after.inverse();
}

void sphere_class::apply_transform(const mat4& m)
{
    transformation = transformation * m;
}

void disk_class::apply_transform(const mat4& m)
{
    transformation = transformation * m;
    transform_sweep(sweep.get(), m, 762);
}

void line_class::apply_transform(const mat4& m)
{
    for (control_point_class& point : control_points)
        point.transform(m);
    transform_sweep(sweep.get(), m, 737);
}

// A degenerate matrix (a scale to nothing) keeps the old direction.
void light_class::apply_transform(const mat4& m)
{
    position = transform_point(position, m);
    const float determinant = mat4_minor(m, 0, 1, 2, 0, 1, 2);
    if (determinant >= -0.0002f && determinant <= 0.0002f)
        return;
    vec3 turned = transform_vector(direction, m);
    if (vec3_normalize(turned) != 0.0f)
        direction = turned;
}

bool shape_class::is_within_any(const shape_list& list) const
{
    for (const shape_class* s = this; s != nullptr; s = s->parent())
        for (int32_t i = 0; i < list.count; ++i)
            if (list[i] == s)
                return true;
    return false;
}
