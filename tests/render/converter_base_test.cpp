/*
 * Tests the scene walker converter_class: which shapes of a part tree are begun and turned into
 * output (morph parts, hidden curved surfaces, parts hidden by name), how surface mesh flags and
 * the surface owner are found, how patterned surfaces bake pictures through a swappable surface
 * evaluation function, how area lights and lights reach their outputs, the fixed order of its
 * virtual slots, and what state comes back when an output throws. Each test subclasses
 * converter_class, sets start_shape, and overrides only the hooks it wants to record or steer. It
 * then calls convert and checks what the hooks saw or what the converter's fields hold afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/shared_pointer_template.h"
#include "geometry/meshes_class.h"
#include "geometry/polygon_mesh_data.h"
#include "render/converter_class.h"
#include "platform/offscreen_class.h"
#include "scene/joint_class.h"
#include "scene/light_class.h"
#include "scene/line_class.h"
#include "scene/mapping_class.h"
#include "scene/figure_class.h"
#include "scene/part_class.h"
#include "scene/polygon_mesh_class.h"
#include "scene/sphere_class.h"
#include "scene/surface_evaluation_query.h"
#include "scene/texture_class.h"
#include "support/line_through.h"
#include "support/virtual_slot.h"
#include "foundation/errors.h"
#include "support/math_test_support.h"

namespace {

// A line through the four corners of the unit square in the z = 0 plane. The caller owns the
// result, either by inserting it under a part or by wrapping it in a shared pointer.
line_class* square_line()
{
    return line_through({vec3(0, 0, 0), vec3(1, 0, 0), vec3(1, 1, 0), vec3(0, 1, 0)}, true);
}

// A polygon mesh of one triangle.
polygon_mesh_class* triangle_mesh(const vec3& a, const vec3& b, const vec3& c)
{
    // Three vertices, each made with the value 1.0, and one face that uses indices 0, 1 and 2 in
    // order. The returned mesh has no parent and belongs to the caller.
    polygon_mesh_data data;
    for (const vec3& p : {a, b, c})
        data.vertices.append(mesh_vertex(p, 1.0f));
    polygon_mesh_face face;
    for (int32_t i = 0; i < 3; ++i)
        face.vertex_number.push_back(i);
    data.add_face(face);
    return new polygon_mesh_class(nullptr, data);
}

// Records each shape begun and each polygon with the morph parameter of the moment.
class walk_recorder : public converter_class {
public:
    // The figure stays null unless a test needs one. The walk starts at start, not at the figure's
    // root.
    explicit walk_recorder(shape_class* start, figure_class* figure = nullptr) : converter_class(figure)
    {
        start_shape = start;
    }
    void begin_shape() override { ++begun; }
    // The morph_parameter pushed here is the one current when the polygon arrives, so the vector
    // shows which morph state each polygon was made under.
    void polygon(const polyline_list&, const polyline*) override { morphs.push_back(morph_parameter); }
    int32_t begun = 0;
    std::vector<float> morphs;
};

}  // namespace

// Five begun shapes are every shape in the tree: root, morph part, both lines under it and the
// sibling after it. Yet only two polygons arrive. The first comes from the morph's first line,
// seen with the part's scalar 0.25. The second comes from the sibling, seen with the parameter
// back at -1. The second line under the morph is begun but gives no polygon, and morph_parameter
// is -1 again after the walk.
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
    // part_type 1 together with render_flags bit 1 marks this part as a hidden curved surface, per
    // the test's name. Begun counts 2, so its two lines are never reached.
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

// Asking for polygons of up to five sides without triangles must make convert throw a zolve_error
// with code 414. Any other exception type escapes the catch and fails the test.
TEST(converter_base, five_polygon_sides_are_refused)
{
    struct sides : converter_class {
        explicit sides(shape_class* start) : converter_class(nullptr) { start_shape = start; }
        bool wants_triangles() override { return false; }
        int32_t max_polygon_sides() override { return 5; }
    };
    shared_pointer_template<polygon_mesh_class> mesh(triangle_mesh(vec3(0, 0, 0), vec3(1, 0, 0), vec3(0, 1, 0)));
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
    // Builds a surface with the given switches. When attribute is not negative, layer 0 carries an
    // image pattern with wrap projection feeding that attribute. With attribute -1 the surface
    // still exists but has no picture, which matters for the rows that test hiding.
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
    // The expected flags show a diffuse picture giving 1 and a bump picture giving 3. A shape's
    // own surface, even one without a picture, hides the parent's unless switch 0x2 or 0x4 lets it
    // through. In the morph row the shape's own diffuse flag (1) becomes 3 because the part's
    // second target has a bump picture.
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
        // With no picture wanted on the parent, the part is given no surface at all rather than an
        // empty one.
        parent->surface.assign(r.parent >= 0 ? surface_with(r.parent, 0) : nullptr);
        line_class* shape = square_line();
        parent->insert_child(shape, -1);
        // The shape always gets its own surface, including the rows where own is -1. This is why
        // the "parent hidden" row comes out 0.
        shape->surface.assign(surface_with(r.own, r.own_switches));
        if (r.morph) {
            // The target goes in after the shape, so the shape stays the morph part's first child
            // and the target is the second.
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
            // The polygon hook copies the surface state current at that moment. Fields left at
            // their starting values would show the hook never ran.
            owner = surface_owner;
            bake = bake_pictures;
            flags = mesh_flags;
        }
        // The starting owner value 1 is neither null nor a real shape, so a null result proves
        // polygon wrote it.
        shape_class* owner = reinterpret_cast<shape_class*>(1);
        bool bake = false;
        int32_t flags = -1;
    };
    shared_pointer_template<part_class> parent(new part_class(nullptr));
    auto* surface = new texture_class;
    // Layer 1 gets a check pattern and layer 2 an image pattern with wrap projection. Together
    // they give flags 1 and a bake request once the owner is looked up.
    surface->layers[1].pattern_kind = pattern_kind_check;
    surface->layers[2].pattern_kind = pattern_kind_image;
    surface->layers[2].projections[pattern_kind_image] = mapping_projection_wrap;
    parent->surface.assign(surface);
    line_class* line = square_line();
    parent->insert_child(line, -1);

    // Without surface_information_wanted, no owner is reported and the flags stay 0, even though
    // the parent has a patterned surface.
    owner_recorder plain(parent.get());
    plain.convert();
    EXPECT_EQ(plain.owner, nullptr);
    EXPECT_EQ(plain.flags, 0);

    owner_recorder asked(parent.get());
    asked.surface_information_wanted = true;
    asked.convert();
    // The line has no surface of its own, so the nearest shape with one is its parent part.
    EXPECT_EQ(asked.owner, parent.get());
    EXPECT_TRUE(asked.bake);
    EXPECT_EQ(asked.flags, 1);
}

// Later renderers override these by slot: after the walker's, each in turn.
TEST(converter_base, the_operations_follow_each_other_in_their_slots)
{
    using c = converter_class;
    // Each entry is a member's virtual slot number. The list must stay in declaration order
    // starting from level, because the loop below expects every slot to be exactly one past the
    // previous one. Adding or moving a virtual anywhere before stop changes these numbers.
    const intptr_t slots[] = {
        virtual_slot(&c::level),
        virtual_slot(&c::enter),
        virtual_slot(&c::leave),
        virtual_slot(&c::step_progress),
        virtual_slot(&c::skips_shape),
        virtual_slot(&c::set_matrix),
        virtual_slot(&c::reset_matrix),
        virtual_slot(&c::convert_whole_shape),
        virtual_slot(&c::begin_conversion),
        virtual_slot(&c::end_conversion),
        virtual_slot(&c::begin_shape),
        virtual_slot(&c::end_shape),
        virtual_slot(&c::before_convert),
        virtual_slot(&c::after_convert),
        virtual_slot(&c::predivide_option),
        virtual_slot(&c::wants_open_lines),
        virtual_slot(&c::open_line),
        virtual_slot(&c::wants_outlines),
        virtual_slot(&c::convert_line),
        virtual_slot(&c::polygon),
        virtual_slot(&c::meshes),
        virtual_slot(&c::wants_control_nets),
        virtual_slot(&c::control_net_option),
        virtual_slot(&c::control_net),
        virtual_slot(&c::wants_polygon_meshes),
        virtual_slot(&c::wants_triangles),
        virtual_slot(&c::max_polygon_sides),
        virtual_slot(&c::begin_polygon_mesh),
        virtual_slot(&c::set_point_count),
        virtual_slot(&c::set_point),
        virtual_slot(&c::end_points),
        virtual_slot(&c::begin_faces),
        virtual_slot(&c::face),
        virtual_slot(&c::end_faces),
        virtual_slot(&c::end_polygon_mesh),
        virtual_slot(&c::wants_whole_polygon_meshes),
        virtual_slot(&c::whole_polygon_mesh),
        virtual_slot(&c::wants_spheres),
        virtual_slot(&c::sphere),
        virtual_slot(&c::wants_disks),
        virtual_slot(&c::disk),
        virtual_slot(&c::wants_cylinders),
        virtual_slot(&c::cylinder),
        virtual_slot(&c::wants_lights),
        virtual_slot(&c::light),
        virtual_slot(&c::wants_area_light_lines),
        virtual_slot(&c::convert),
        virtual_slot(&c::polygon_mesh_face),
        virtual_slot(&c::tick),
        virtual_slot(&c::output_space),
        virtual_slot(&c::stop),
    };
    for (size_t i = 1; i < std::size(slots); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(slots[i], slots[0] + static_cast<intptr_t>(i));
    }
}

TEST(converter_base, area_light_lines_and_their_outline_area)
{
    struct area_recorder : converter_class {
        area_recorder(shape_class* start, bool wanted) : converter_class(nullptr), wanted(wanted)
        {
            start_shape = start;
        }
        bool wants_area_light_lines() override { return wanted; }
        void polygon(const polyline_list&, const polyline*) override { ++polygons; }
        bool wanted;
        int32_t polygons = 0;
    };
    struct row {
        bool visible;
        bool wanted;
        int32_t polygons;
    };
    // Only three cases are tested. A line neither visible nor wanted gives no polygon and area 0.
    // A line that is wanted but not visible, or visible but not wanted, gives one polygon with
    // area 9.
    for (const row& r : {row{false, false, 0}, row{false, true, 1}, row{true, false, 1}}) {
        SCOPED_TRACE(testing::Message() << r.visible << r.wanted);
        shared_pointer_template<line_class> line(square_line());
        line->area_light_intensity = 1.0f;
        line->area_light_visible = r.visible;
        area_recorder converter(line.get(), r.wanted);
        // The area is measured in the world, not in the output space.
        converter.second_transformation = mat4(3.0f);
        converter.to_world = mat4(5.0f);
        converter.convert();
        EXPECT_EQ(converter.polygons, r.polygons);
        EXPECT_FLOAT_EQ(converter.outline_area, r.polygons ? 9.0f : 0.0f);
    }
}

TEST(converter_base, lights_go_out_only_when_wanted)
{
    struct light_recorder : converter_class {
        light_recorder(shape_class* start, bool wanted) : converter_class(nullptr), wanted(wanted)
        {
            start_shape = start;
        }
        bool wants_lights() override { return wanted; }
        // Records whether each light is a spot, plus the last colour and cone passed in. The
        // direction, position and last float are ignored.
        void light(bool spot, const rgb& c, const vec3&, const vec3&, float angle, float) override
        {
            lights.push_back(spot);
            colour = c;
            cone = angle;
        }
        bool wanted;
        std::vector<bool> lights;
        rgb colour;
        float cone = 0;
    };
    shared_pointer_template<light_class> lamp(new light_class(nullptr));
    lamp->spotlight = 1;
    lamp->base_color = rgb(1.0f, 0.5f, 0.25f);
    lamp->intensity = 2.0f;
    lamp->angle = 0.5f;
    // With wants_lights false the light hook is never called, even for a spot lamp.
    light_recorder unwanted(lamp.get(), false);
    unwanted.convert();
    EXPECT_TRUE(unwanted.lights.empty());
    light_recorder wanted(lamp.get(), true);
    wanted.convert();
    EXPECT_EQ(wanted.lights, std::vector<bool>{true});
    EXPECT_FLOAT_EQ(wanted.colour.y, 1.0f);  // colour times intensity
    EXPECT_FLOAT_EQ(wanted.cone, 1.0f);      // twice the cone angle
}

namespace {

// Every point the surface evaluation function is asked to shade, in call order. It is shared by
// the baking tests and cleared by the fixture before each test.
std::vector<vec3> sampled_points;

// Shades a point by where it is and notes it.
void point_colour(figure_class*, shape_class*, const vec3& point, const void*, int32_t, const float*,
                  surface_evaluation_record& out)
{
    sampled_points.push_back(point);
    // Every point gets the same grey with value 1, so the tests check only where the samples are
    // taken, not what they look like.
    out.color = rgb(0.5f, 0.5f, 0.5f);
    out.value = 1.0f;
}

// Wants surface information and bakes pictures of side size. Spheres are refused, so a sphere
// reaches the output as a grid through meshes, while polygon meshes come whole. Both hooks keep
// the baked image. The whole-mesh hook also gathers the texture coordinates of every face of the
// mesh it is given.
struct bake_recorder : converter_class {
    bake_recorder(shape_class* start, int32_t size) : converter_class(nullptr)
    {
        start_shape = start;
        bake_picture_size = size;
        surface_information_wanted = true;
    }
    bool wants_spheres() override { return false; }
    bool wants_whole_polygon_meshes() override { return true; }
    void meshes(meshes_class& grid) override { picture.assign(grid.image.get()); }
    void whole_polygon_mesh(polygon_mesh_class& mesh) override
    {
        picture.assign(mesh.image.get());
        for (const ::polygon_mesh_face& f : mesh.mesh.faces)
            for (int32_t k = 0; k < f.uv.count; ++k)
                uv.push_back(f.uv.data()[k]);
    }
    shared_pointer_template<offscreen_class> picture;
    std::vector<vec2> uv;
};

// A surface whose layer 0 has a check pattern and nothing else.
texture_class* patterned_surface()
{
    auto* surface = new texture_class;
    surface->layers[0].pattern_kind = pattern_kind_check;
    return surface;
}

class converter_bake : public testing::Test {
protected:
    void SetUp() override
    {
        sampled_points.clear();
        // Installing the recorder for every baking test, and removing it in TearDown, keeps the
        // global evaluation function from reaching tests outside this fixture.
        set_surface_evaluation_function(point_colour);
    }
    void TearDown() override { set_surface_evaluation_function(nullptr); }
};

}  // namespace

TEST_F(converter_bake, a_patterned_diffuse_surface_bakes_the_grid_picture)
{
    shared_pointer_template<sphere_class> ball(new sphere_class(nullptr));
    // The sphere is converted three times: with no surface, with a surface that has no pattern,
    // and with a patterned one. Only the last gives a picture.
    bake_recorder plain(ball.get(), 4);
    plain.convert();
    EXPECT_EQ(plain.picture.get(), nullptr);  // nothing patterned
    ball->surface.assign(new texture_class);
    bake_recorder unpatterned(ball.get(), 4);
    unpatterned.convert();
    EXPECT_EQ(unpatterned.picture.get(), nullptr);  // a surface, but no pattern

    ball->surface.assign(patterned_surface());
    bake_recorder baked(ball.get(), 4);
    baked.convert();
    ASSERT_NE(baked.picture.get(), nullptr);
    EXPECT_EQ(baked.picture->width, 4);
    EXPECT_EQ(baked.picture->height, 4);
    // A 4 by 4 picture takes 16 samples, one per pixel. The tolerance of 1.0001 allows for
    // rounding on points of radius 1.
    EXPECT_EQ(sampled_points.size(), 16u);
    for (const vec3& p : sampled_points)
        EXPECT_LE(vec3_length(p), 1.0001f);  // on the unit sphere's coarse grid
}

// The mesh picture spans the vertices' box; a box flat in y, or a picture of
// one pixel, must not divide by zero.
TEST_F(converter_bake, the_mesh_picture_spans_the_box_of_the_vertices)
{
    // The triangle's box spans x 0 to 2 and z 0 to 1 but has no extent in y. Sizes 1 and 3 test
    // the flat axis and a one-pixel picture.
    shared_pointer_template<polygon_mesh_class> mesh(triangle_mesh(vec3(0, 0, 0), vec3(2, 0, 0), vec3(1, 0, 1)));
    mesh->surface.assign(patterned_surface());
    for (int32_t size : {1, 3}) {
        SCOPED_TRACE(size);
        sampled_points.clear();
        bake_recorder converter(mesh.get(), size);
        converter.convert();
        ASSERT_NE(converter.picture.get(), nullptr);
        EXPECT_EQ(converter.picture->width, size);
        ASSERT_EQ(sampled_points.size(), size_t(size * size));
        for (const vec3& p : sampled_points)
            EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
        // For size 3 the last sample lies at the box's far x edge, 2. For size 1 the only sample
        // stays at x 0. Both sit at z 0.5.
        expect_near(sampled_points.back(), size == 1 ? vec3(0, 0, 0.5f) : vec3(2, 0, 0.5f), 1e-6f);
        ASSERT_EQ(converter.uv.size(), 3u);
        // Vertex (2, 0, 0) is at the far x end of the box, so its u is 1. Because the box is flat
        // in y, every v is 0 rather than the result of dividing by zero.
        EXPECT_EQ(converter.uv[1].x, 1.0f);
        for (const vec2& t : converter.uv)
            EXPECT_EQ(t.y, 0.0f);
    }
    // The shape's own mesh keeps its faces as they were.
    EXPECT_EQ(mesh->mesh.faces[0].uv.count, 0);
}

// A converter refreshes the tree's render flags when it is made: a part
// marked '#' hides its descendants from the walk, not its next sibling.
TEST(converter_base, construction_refreshes_the_render_flags_of_the_whole_tree)
{
    // The figure is passed to the converter so that construction can refresh the flags of its
    // tree. The rename comes after the tree is built.
    figure_class figure;
    auto* marked = new part_class(&figure);
    figure.root_part->insert_child(marked, -1);
    marked->insert_child(square_line(), -1);
    figure.root_part->insert_child(square_line(), -1);
    marked->rename("#marked");
    walk_recorder converter(figure.root_part.get(), &figure);
    converter.convert();
    // The marked part's child carries hide bit 1. The sibling under the root is still converted
    // and gives the single polygon.
    EXPECT_EQ(marked->first_child()->render_flags & 1, 1u);
    EXPECT_EQ(converter.morphs.size(), 1u);  // the sibling's polygon alone
}

// Whatever an output throws, the flip, the flags, the polygon guard and the
// shape's geometry come back.
TEST(converter_base, state_comes_back_when_an_output_throws)
{
    struct thrower : converter_class {
        explicit thrower(shape_class* start) : converter_class(nullptr)
        {
            start_shape = start;
            // With surface_update off and mesh_flags set by hand to 3, the test can check that a
            // throwing output leaves mesh_flags at 3.
            surface_update = false;
            mesh_flags = 3;
        }
        bool wants_outlines() override { return false; }
        bool wants_spheres() override { return false; }
        bool wants_control_nets() override { return false; }
        // Both hooks throw, and outlines, spheres and control nets are refused. This sends each
        // shape toward one of the throwing hooks, and convert is expected to pass the exception
        // on.
        void meshes(meshes_class&) override { throw std::runtime_error("meshes"); }
        void face(bool, const list_template<int32_t>&, const list_template<vec3>&, const list_template<vec2>*,
                  const double[4]) override
        {
            throw std::runtime_error("face");
        }
    };
    shared_pointer_template<part_class> root(new part_class(nullptr));
    auto* joint = new part_class(nullptr);
    root->insert_child(joint, -1);
    // A rotator with scalar 0.5 and points[1] at (0, 0, 1). Vertex 1 of the mesh is bound to it
    // with weight 1, so converting the skinned mesh moves that vertex.
    joint->joint.set_type(false, joint_rotator);
    joint->joint.points[1] = {0, 0, 1};
    joint->joint.set_scalar(0.5f);

    polygon_mesh_class* mesh = triangle_mesh(vec3(1, 0, 0), vec3(2, 0, 0), vec3(1, 1, 0));
    root->insert_child(mesh, -1);
    mesh->mesh.vertices[1].skin_bindings.append(joint, 1.0f);

    // A curved-surface part built from two lines, each with two control points, at y 0 and y 1.
    auto* surface = new part_class(nullptr);
    surface->part_type = 1;
    for (int i = 0; i < 2; ++i) {
        auto* l = new line_class(nullptr);
        l->control_points.append(control_point_class(vec3(0, float(i), 0)));
        l->control_points.append(control_point_class(vec3(1, float(i), 0)));
        surface->insert_child(l, -1);
    }
    root->insert_child(surface, -1);

    struct row {
        const char* name;
        shape_class* shape;
    };
    const row rows[] = {
        {"sphere grid", new sphere_class(nullptr)},
        {"divided outline", square_line()},
        {"skinned mesh", mesh},
        {"curved surface", surface},
    };
    // The sphere and the square line are made without a parent, so they are put under a part of
    // their own before they are converted.
    shared_pointer_template<part_class> loose(new part_class(nullptr));
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        if (!r.shape->parent())
            loose->insert_child(r.shape, -1);
        thrower converter(r.shape);
        EXPECT_THROW(converter.convert(), std::runtime_error);
        // After each throw, flip and polygon_guard are off again and mesh_flags still holds the 3
        // set in the constructor.
        EXPECT_FALSE(converter.flip);
        EXPECT_FALSE(converter.polygon_guard);
        EXPECT_EQ(converter.mesh_flags, 3);
    }
    // A tolerance of 0 requires the skinned vertex to be back exactly at its bind position (2, 0,
    // 0).
    expect_near(mesh->mesh.vertices[1].position, vec3(2, 0, 0), 0);
}
