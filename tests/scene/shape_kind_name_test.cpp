#include "scene/shape_kind_name.h"

#include <gtest/gtest.h>

#include <string>

#include "foundation/shared_pointer_template.h"
#include "foundation/string_table.h"
#include "scene/polygon_mesh_class.h"

TEST(shape_kind_name, a_polygon_mesh_in_nurb_mode_is_a_nurb)
{
    load_string_table();
    shared_pointer_template<polygon_mesh_class> mesh(new polygon_mesh_class(nullptr));
    EXPECT_EQ(std::string(shape_kind_name(mesh.get())), "Polygon Mesh");
    mesh->mesh.nurbs.is_nurbs = true;
    EXPECT_EQ(std::string(shape_kind_name(mesh.get())), "NURB");
}
