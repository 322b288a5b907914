/*
 * Checks that shape_kind_name picks its kind text from each shape's own state: a mesh's nurbs
 * flag, a line's closed flag with its sweep kind, a disk's sweep kind, a light's spotlight flag,
 * and a part's joint type, part_type and master_surface. The string table is loaded before any
 * lookup. Each case builds a fresh shape and hands it to a shared pointer, so the shape is
 * released after its check. A sweep kind or joint type outside the listed ones must raise
 * zolve_error.
 */
#include "scene/shape_kind_name.h"

#include <gtest/gtest.h>

#include <string>

#include "foundation/shared_pointer_template.h"
#include "foundation/string_table.h"
#include "foundation/errors.h"
#include "scene/disk_class.h"
#include "scene/joint_class.h"
#include "scene/light_class.h"
#include "scene/line_class.h"
#include "scene/part_class.h"
#include "scene/polygon_mesh_class.h"
#include "scene/shape_modification_class.h"
#include "scene/sphere_class.h"

// The same mesh object is checked before and after the change, so the nurbs flag alone switches
// the text from "Polygon Mesh" to "NURB".
TEST(shape_kind_name, a_polygon_mesh_in_nurb_mode_is_a_nurb)
{
    load_string_table();
    shared_pointer_template<polygon_mesh_class> mesh(new polygon_mesh_class(nullptr));
    EXPECT_EQ(std::string(shape_kind_name(mesh.get())), "Polygon Mesh");
    mesh->mesh.nurbs.is_nurbs = true;
    EXPECT_EQ(std::string(shape_kind_name(mesh.get())), "NURB");
}

TEST(shape_kind_name, kinds_by_sweep_joint_and_flags)
{
    load_string_table();
    // Attaches a new shape_modification_class as the sweep only when kind is nonzero, so kind 0
    // leaves the shape without a sweep. The rows expect kind 1 to read "Extruded" and kind 2 to
    // read "Revolved".
    auto swept = [](shape_class* shape, int32_t kind) {
        if (kind) {
            shape->sweep.assign(new shape_modification_class);
            shape->sweep->kind = kind;
        }
        return shape;
    };
    auto line = [&](bool closed, int32_t kind) {
        auto* l = new line_class(nullptr);
        l->control_points.set_closed(closed);
        return swept(l, kind);
    };
    auto part = [](int32_t joint, int32_t part_type) {
        auto* p = new part_class(nullptr);
        p->joint.set_type(false, joint);
        p->part_type = part_type;
        return p;
    };
    auto spot = [](bool on) {
        auto* l = new light_class(nullptr);
        l->spotlight = on;
        return l;
    };
    // master_surface takes precedence over the joint: the last row is a rotator part with this
    // flag set, and it expects "Master Surface" rather than "Rotator".
    auto master = [](part_class* p) {
        p->master_surface = 1;
        return p;
    };
    struct row {
        shape_class* shape;
        const char* text;
    };
    // Both joint_rotator and joint_handed_rotator expect "Rotator". part_type 1 with no joint
    // expects "Curved Surface", while part_type 0 with no joint expects plain "Part".
    const row rows[] = {
        {line(false, 2), "Revolved Open Line"},
        {line(true, 1), "Extruded Closed Line"},
        {line(true, 0), "Closed Line"},
        {swept(new disk_class(nullptr), 2), "Revolved Disk"},
        {new sphere_class(nullptr), "Sphere"},
        {spot(true), "Spotlight"},
        {spot(false), "Point Light"},
        {part(joint_none, 1), "Curved Surface"},
        {part(joint_handed_rotator, 0), "Rotator"},
        {part(joint_morph, 0), "Morph"},
        {part(joint_camera, 0), "Camera"},
        {line(false, 0), "Open Line"},
        {line(false, 1), "Extruded Open Line"},
        {line(true, 2), "Revolved Closed Line"},
        {new disk_class(nullptr), "Disk"},
        {swept(new disk_class(nullptr), 1), "Extruded Disk"},
        {part(joint_none, 0), "Part"},
        {part(joint_rotator, 0), "Rotator"},
        {part(joint_slider, 0), "Slider"},
        {part(joint_scale, 0), "Scaler"},
        {part(joint_uni_scale, 0), "UniScaler"},
        {part(joint_light, 0), "Light"},
        {part(joint_along_path, 0), "Path"},
        {part(joint_custom, 0), "Custom Joint"},
        {part(joint_ball, 0), "Ball Joint"},
        {master(part(joint_rotator, 0)), "Master Surface"},
    };
    for (const row& r : rows) {
        // The holder takes ownership of the raw shape built in the table, so each shape is freed
        // when its iteration ends, even if its check fails.
        shared_pointer_template<shape_class> holder(r.shape);
        SCOPED_TRACE(r.text);
        EXPECT_EQ(std::string(shape_kind_name(r.shape)), r.text);
    }
    // Sweep kind 3 is none of the kinds in the table, so it must throw rather than return a name.
    shared_pointer_template<shape_class> odd(line(false, 3));
    EXPECT_THROW(shape_kind_name(odd.get()), zolve_error);
    // The part is built with a valid joint first, and then its type field is overwritten directly,
    // which bypasses set_type.
    part_class* seventh = part(joint_none, 0);
    seventh->joint.type = 7;  // no such joint kind
    shared_pointer_template<shape_class> unknown_joint(seventh);
    EXPECT_THROW(shape_kind_name(unknown_joint.get()), zolve_error);
}
