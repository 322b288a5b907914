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
    struct row {
        shape_class* shape;
        const char* text;
    };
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
    };
    for (const row& r : rows) {
        shared_pointer_template<shape_class> holder(r.shape);
        SCOPED_TRACE(r.text);
        EXPECT_EQ(std::string(shape_kind_name(r.shape)), r.text);
    }
    shared_pointer_template<shape_class> odd(line(false, 3));
    EXPECT_THROW(shape_kind_name(odd.get()), zolve_error);
}
