#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/shared_pointer_template.h"
#include "geometry/polygon_mesh_data.h"
#include "render/converter_class.h"
#include "scene/joint_class.h"
#include "scene/line_class.h"
#include "scene/mapping_class.h"
#include "scene/part_class.h"
#include "scene/polygon_mesh_class.h"
#include "scene/texture_class.h"
#include "foundation/errors.h"

namespace {

line_class* square_line()
{
    auto* line = new line_class(nullptr);
    for (const vec3& p : {vec3(0, 0, 0), vec3(1, 0, 0), vec3(1, 1, 0), vec3(0, 1, 0)})
        line->control_points.append(control_point_class(p));
    line->control_points.set_closed(true);
    return line;
}

// Records each shape begun and each polygon with the morph parameter of the moment.
class walk_recorder : public converter_class {
public:
    explicit walk_recorder(shape_class* start) : converter_class(nullptr) { start_shape = start; }
    void begin_shape() override { ++begun; }
    void polygon(const polyline_list&, const polyline*) override { morphs.push_back(morph_parameter); }
    int32_t begun = 0;
    std::vector<float> morphs;
};

}  // namespace

TEST(converter_base, in_a_morph_part_only_the_first_child_converts)
{
    shared_pointer_template<part_class> root(new part_class(nullptr));
    auto* morph = new part_class(nullptr);
    morph->joint.set_type(false, joint_morph);
    morph->joint.set_scalar(0.25f);
    root->insert_child(morph, -1);
    morph->insert_child(square_line(), -1);
    morph->insert_child(square_line(), -1);
    root->insert_child(square_line(), -1);  // after the part
    walk_recorder converter(root.get());
    converter.convert();
    EXPECT_EQ(converter.begun, 5);
    EXPECT_EQ(converter.morphs, (std::vector<float>{0.25f, -1.0f}));
    EXPECT_EQ(converter.morph_parameter, -1.0f);
}

TEST(converter_base, a_hidden_curved_surface_keeps_its_lines_unwalked)
{
    shared_pointer_template<part_class> root(new part_class(nullptr));
    auto* surface = new part_class(nullptr);
    surface->part_type = 1;
    surface->render_flags = 1;
    root->insert_child(surface, -1);
    surface->insert_child(square_line(), -1);
    surface->insert_child(square_line(), -1);
    walk_recorder converter(root.get());
    converter.convert();
    EXPECT_EQ(converter.begun, 2);  // the root and the surface
    EXPECT_TRUE(converter.morphs.empty());
}

TEST(converter_base, five_polygon_sides_are_refused)
{
    struct sides : converter_class {
        explicit sides(shape_class* start) : converter_class(nullptr) { start_shape = start; }
        bool wants_triangles() override { return false; }
        int32_t max_polygon_sides() override { return 5; }
    };
    polygon_mesh_data data;
    for (const vec3& p : {vec3(0, 0, 0), vec3(1, 0, 0), vec3(0, 1, 0)})
        data.vertices.append(mesh_vertex(p, 1.0f));
    polygon_mesh_face face;
    for (int32_t i = 0; i < 3; ++i)
        face.vertex_number.push_back(i);
    data.add_face(face);
    shared_pointer_template<polygon_mesh_class> mesh(new polygon_mesh_class(nullptr, data));
    sides converter(mesh.get());
    try {
        converter.convert();
        ADD_FAILURE() << "no error";
    } catch (const zolve_error& error) {
        EXPECT_EQ(error.code, 414);
    }
}

// The mesh flags a shape's surfaces ask of its grids.
TEST(converter_base, surface_mesh_flags_by_layers_key_masks_and_morph_targets)
{
    auto surface_with = [](int32_t attribute, uint8_t switches) {
        auto* surface = new texture_class;
        surface->switches = switches;
        mapping_class& layer = surface->layers[0];
        if (attribute >= 0) {
            layer.pattern_kind = pattern_kind_image;
            layer.projections[pattern_kind_image] = mapping_projection_wrap;
            layer.attribute_kind = attribute;
        }
        return surface;
    };
    struct row {
        const char* name;
        int32_t own;         // attribute of the shape's picture layer, -1 none
        uint8_t own_switches;
        int32_t parent;      // of the parent part's
        bool morph;          // the parent is a morph part with a second target
        int32_t target;      // attribute of that target's picture layer
        int32_t flags;
    };
    const row rows[] = {
        {"no picture", -1, 0, -1, false, -1, 0},
        {"picture on diffuse", attribute_kind_diffuse, 0, -1, false, -1, 1},
        {"picture on bump", attribute_kind_bump, 0, -1, false, -1, 3},
        {"parent hidden by own surface", -1, 0, attribute_kind_diffuse, false, -1, 0},
        {"parent through a white key", -1, 0x2, attribute_kind_diffuse, false, -1, 1},
        {"parent through a black key", -1, 0x4, attribute_kind_bump, false, -1, 3},
        {"a morph target's bump", attribute_kind_diffuse, 0, -1, true, attribute_kind_bump, 3},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        shared_pointer_template<part_class> parent(new part_class(nullptr));
        if (r.morph)
            parent->joint.set_type(false, joint_morph);
        parent->surface.assign(r.parent >= 0 ? surface_with(r.parent, 0) : nullptr);
        line_class* shape = square_line();
        parent->insert_child(shape, -1);
        shape->surface.assign(surface_with(r.own, r.own_switches));
        if (r.morph) {
            line_class* target = square_line();
            target->surface.assign(surface_with(r.target, 0));
            parent->insert_child(target, -1);
        }
        EXPECT_EQ(converter_class::surface_mesh_flags(shape), r.flags);
    }
}

// Surface information: the owner is the nearest shape with a surface, and a
// patterned diffuse layer asks for baked pictures.
TEST(converter_base, update_surface_finds_the_owner_when_asked)
{
    struct owner_recorder : converter_class {
        explicit owner_recorder(shape_class* start) : converter_class(nullptr) { start_shape = start; }
        void polygon(const polyline_list&, const polyline*) override
        {
            owner = surface_owner;
            bake = bake_pictures;
            flags = mesh_flags;
        }
        shape_class* owner = reinterpret_cast<shape_class*>(1);
        bool bake = false;
        int32_t flags = -1;
    };
    shared_pointer_template<part_class> parent(new part_class(nullptr));
    auto* surface = new texture_class;
    surface->layers[1].pattern_kind = pattern_kind_check;
    surface->layers[2].pattern_kind = pattern_kind_image;
    surface->layers[2].projections[pattern_kind_image] = mapping_projection_wrap;
    parent->surface.assign(surface);
    line_class* line = square_line();
    parent->insert_child(line, -1);

    owner_recorder plain(parent.get());
    plain.convert();
    EXPECT_EQ(plain.owner, nullptr);
    EXPECT_EQ(plain.flags, 0);

    owner_recorder asked(parent.get());
    asked.surface_information_wanted = true;
    asked.convert();
    EXPECT_EQ(asked.owner, parent.get());
    EXPECT_TRUE(asked.bake);
    EXPECT_EQ(asked.flags, 1);
}
