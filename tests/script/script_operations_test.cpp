// The script operations on the active figure: the modify commands on the
// first selected shape, the contour and mesh sequences, navigation and its
// recording, and the geometry and kind properties of the active shape in
// script coordinates.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <typeinfo>
#include <vector>

#include "foundation/errors.h"
#include "foundation/mat4.h"
#include "foundation/vec2.h"
#include "interfaces/interface_pointer_template.h"
#include "scene/disk_class.h"
#include "scene/figure_class.h"
#include "scene/light_class.h"
#include "scene/line_class.h"
#include "scene/part_class.h"
#include "scene/polygon_mesh_class.h"
#include "scene/sphere_class.h"
#include "script/script_interface.h"
#include "script/script_interface_execution.h"
#include "script/script_record.h"
#include "support/expect_zolve_error.h"
#include "support/part_tree.h"

namespace {

// Keeps the navigation calls the record routines make through the table.
class recording_script : public script_interface {
public:
    // Each navigation call, written as name(n), in the order the record routines made them.
    std::vector<std::string> calls;

    // The base's destroy runs the base's destructor only.
    script_interface* destroy(int32_t flags) override
    {
        // Runs this class's destructor, and frees the memory only when bit 0 of flags is set.
        this->~recording_script();
        if (flags & 1)
            ::operator delete(this);
        return this;
    }

    void move_shape_out(uint32_t n, void*) override { keep("move_shape_out", n); }
    void move_shape_into(int32_t n, void*) override { keep("move_shape_into", n); }
    void move_shape_down(uint32_t n, void*) override { keep("move_shape_down", n); }
    void move_shape_up(uint32_t n, void*) override { keep("move_shape_up", n); }
    void select_ancestor(uint32_t n, void*) override { keep("select_ancestor", n); }
    void select_child(int32_t n, void*) override { keep("select_child", n); }
    void select_next(uint32_t n, void*) override { keep("select_next", n); }
    void select_previous(uint32_t n, void*) override { keep("select_previous", n); }

private:
    // Every call must arrive while the word holds the record bit alone. The count is widened to
    // int64_t, so signed and unsigned counts print alike.
    void keep(const char* name, int64_t n)
    {
        EXPECT_EQ(script_mode, script_mode_record);
        calls.push_back(std::string(name) + "(" + std::to_string(n) + ")");
    }
};

// Operation names of the records the hook receives while a script_operations test runs.
std::vector<std::string> keys;
void keep_key(const script_record& record)
{
    keys.emplace_back(record.operation);
}

// Length of the first three entries of a matrix row; in the sphere test this is the radius along
// that axis in scene units.
float row_length(const mat4& m, int row)
{
    return std::sqrt(m.m[row][0] * m.m[row][0] + m.m[row][1] * m.m[row][1] + m.m[row][2] * m.m[row][2]);
}

void expect_near(const vec3& a, const vec3& b)
{
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

// Fixture with the execute bit set and keep_key as the recorder. The destructor restores the mode,
// the recording-started flag and the hook, and calls release_held_creation_scene.
struct script_operations : ::testing::Test, part_tree_builder {
    figure_class figure;  // the active figure while it lives
    interface_pointer_template<script_interface> script{make_script_interface()};
    int32_t saved_mode = script_mode;
    bool saved_started = script_recording_started;

    script_operations()
    {
        owner = &figure;
        script_mode = script_mode_execute;
        keys.clear();
        script_interface::recorder = keep_key;
    }
    ~script_operations() override
    {
        script_mode = saved_mode;
        script_recording_started = saved_started;
        script_interface::recorder = nullptr;
        release_held_creation_scene();
    }
    part_class* root() { return figure.root_part.get(); }
    void select(shape_class* shape) { figure.selection = shape_list::from_shape(shape); }
    // Unit 1 makes script values a tenth of the scene's: a stored 40 reads as 4.
    void centimetres() { figure.settings.units[0].unit = 1; }
};

// ---- The modify commands on the first selected shape

TEST_F(script_operations, reverse_direction_acts_on_lines_only_and_only_when_executing)
{
    line_class* line = add_line(root(), {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
    select(line);
    script_mode = 0;  // a Reverse the user made stays as it is
    script->reverse_direction();
    EXPECT_EQ(line->control_points[0].position(), (vec3{0, 0, 0}));
    script_mode = script_mode_execute;
    script->reverse_direction();
    // Under the execute bit, the point order flips, and the old last point (2, 0, 0) comes first.
    EXPECT_EQ(line->control_points[0].position(), (vec3{2, 0, 0}));

    select(add_sphere(root()));
    // Reverse applies only to lines: a sphere or a part is refused with 414.
    expect_zolve_error_in(414, "source/scriptinterface", [&] { script->reverse_direction(); });
    select(add_part(root()));
    expect_zolve_error_in(414, "source/scriptinterface", [&] { script->reverse_direction(); });
}

TEST_F(script_operations, control_points_are_inserted_in_lines_and_removed_by_kind)
{
    line_class* line = add_line(root(), {{0, 0, 0}, {10, 0, 0}});
    select(line);
    // Inserting at 0.5 adds one point between the two ends, giving three.
    script->insert_control_point(0.5f);
    ASSERT_EQ(line->control_points.count(), 3);
    script->remove_control_point(1);
    EXPECT_EQ(line->control_points.count(), 2);

    part_class* part = add_part(root());
    line_class* inner = add_line(part, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
    select(part);
    script->remove_control_point(2);  // the part's running index
    EXPECT_EQ(inner->control_points.count(), 2);

    select(add_sphere(root()));
    // On a sphere, both calls fail their cast with std::bad_cast.
    EXPECT_THROW(script->insert_control_point(0.5f), std::bad_cast);
    EXPECT_THROW(script->remove_control_point(0), std::bad_cast);

    // Without a selection the script refuses before the scene's index error.
    figure.selection = shape_list();
    expect_zolve_error_in(414, "source/scriptinterface", [&] { script->remove_control_point(0); });
}

TEST_F(script_operations, a_tool_action_records_its_pair_under_an_empty_key)
{
    std::vector<script_record> records;
    static std::vector<script_record>* into = nullptr;
    into = &records;
    // The lambda captures nothing, so it reaches the test's vector through the static pointer.
    script_interface::recorder = [](const script_record& record) { into->push_back(record); };
    script_mode = script_mode_record;
    const int32_t pair[2] = {3, 4};
    // A tool action records under an empty operation name, with its pair split into value 3 and
    // index 4.
    script->perform_tool_action(pair, true);
    script->perform_tool_action(nullptr, false);  // 0, 0 stand in
    ASSERT_EQ(records.size(), 2u);
    EXPECT_STREQ(records[0].operation, "");
    EXPECT_EQ(records[0].value, 3.0);
    EXPECT_EQ(records[0].index, 4);
    EXPECT_STREQ(records[1].operation, "");
    EXPECT_EQ(records[1].value, 0.0);
    EXPECT_EQ(records[1].index, 0);
}

TEST_F(script_operations, is_rendering_without_the_execute_bit_answers_false_at_once)
{
    script_mode = script_mode_record;
    // Without the execute bit, the call answers false at once.
    EXPECT_FALSE(script->is_rendering());
    EXPECT_FALSE(script->inert_16());
    EXPECT_TRUE(script->exit_application());  // nothing asked
}

// ---- The contour and mesh sequences

TEST_F(script_operations, contours_and_meshes_hold_their_scene_until_the_end)
{
    // Before any begin call there is no sequence to add to or to end, so both calls raise 414.
    expect_zolve_error_in(414, "source/scriptinterface", [&] { script->append_contour_point(vec3{}); });
    expect_zolve_error_in(414, "source/scriptinterface", [&] { script->end_polygon_mesh(); });

    centimetres();
    EXPECT_TRUE(script->begin_contour("outline"));
    for (vec3 p : {vec3{0, 0, 0}, vec3{1, 0, 0}, vec3{1, 1, 0}})
        script->append_contour_point(p);
    script->append_contour_off_point(vec3{0, 1, 0});
    script->end_contour();
    // A second end finds the sequence already closed and raises 414.
    expect_zolve_error_in(414, "source/scriptinterface", [&] { script->end_contour(); });

    EXPECT_TRUE(script->begin_polygon_mesh("grid"));
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
            script->add_mesh_vertex(vec3{float(x), float(y), 0});
    // The vertices form a 3 by 3 grid with vertex index y*3+x. Each quad takes its cell's corners
    // going round the square, so the first cell is 0, 1, 4, 3.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x)
            script->add_mesh_quad(y * 3 + x, y * 3 + x + 1, y * 3 + x + 4, y * 3 + x + 3);
    script->end_polygon_mesh();
    // Once the sequence ends, the mesh is the last child of the root.
    auto* mesh = dynamic_cast<polygon_mesh_class*>(children_of(root()).back());
    ASSERT_NE(mesh, nullptr);
    select(mesh);
    // Four cells make four faces; vertex 8 is grid corner (2, 2).
    EXPECT_EQ(script->polygon_mesh_get_face_count(), 4);
    // The vertices were given in centimetres in the view's frame.
    expect_near(script->get_point_position(8), vec3{2, 2, 0});
    int32_t corners[4] = {};
    // With a null output, the call still returns the corner count of 4.
    EXPECT_EQ(script->polygon_mesh_get_face_vertices(0, nullptr), 4);
    EXPECT_EQ(script->polygon_mesh_get_face_vertices(0, corners), 4);
}

// ---- Navigation

TEST_F(script_operations, stepping_and_index_selection_refuse_what_the_scene_cannot_do)
{
    sphere_class* a = add_sphere(root(), "a");
    sphere_class* b = add_sphere(root(), "b");
    select(b);
    // b is the last child, so there is no next shape and the step raises 414.
    expect_zolve_error_in(414, "source/scriptinterface", [&] { script->select_next(1); });
    // One bad index selects nothing.
    const int32_t indexes[] = {1, 99};
    // The refusal covers index 1 as well, so b stays the only selected shape.
    expect_zolve_error_in(414, "source/scriptinterface", [&] { script->select_shapes_at_indexes(2, indexes); });
    EXPECT_EQ(figure.selection.count, 1);
    EXPECT_EQ(figure.selection[0], b);
    const int32_t good[] = {1, 2};
    // Indexes 1 and 2 are a and b, with the root at 0.
    script->select_shapes_at_indexes(2, good);
    EXPECT_EQ(figure.selection.count, 2);
    EXPECT_EQ(figure.selection[0], a);
}

TEST_F(script_operations, a_save_without_a_path_cannot_be_recorded)
{
    script_mode = script_mode_record;
    // With a null path there is nothing to record, so the call raises 414.
    expect_zolve_error_in(414, "source/scriptinterface", [&] { script->save_scene(nullptr); });
    script->save_scene("t.zlv");  // record only: nothing written, nothing refused
}

struct recorded_navigation : script_operations {
    // Made with new and held through AddRef and Release, so recording lives as long as the
    // fixture.
    recording_script* recording = new recording_script;
    part_class* p = nullptr;
    std::vector<shape_class*> kids;  // four spheres in p
    part_class* q = nullptr;         // beside p, holding r
    part_class* r = nullptr;
    sphere_class* deep = nullptr;  // in r

    recorded_navigation()
    {
        recording->AddRef();
        // Set so the record routines act; with the flag false they record nothing, as a later test
        // shows.
        script_recording_started = true;
        p = add_part(root(), "p");
        for (int i = 0; i < 4; ++i)
            kids.push_back(add_sphere(p));
        q = add_part(root(), "q");
        r = add_part(q, "r");
        deep = add_sphere(r, "deep");
        // The record bit alone, which keep checks on every navigation call.
        script_mode = script_mode_record;
    }
    ~recorded_navigation() override { recording->Release(); }
    // A copy would share the recording pointer and release it twice, so copying is deleted.
    recorded_navigation(const recorded_navigation&) = delete;
    recorded_navigation& operator=(const recorded_navigation&) = delete;
};

TEST_F(recorded_navigation, a_move_within_a_ring_steps_down_or_up)
{
    struct row {
        int shape, target;  // indexes into kids, 4 for the ring's end
        const char* call;
    };
    // The target is the sibling the shape ends up in front of. kids[1] before kids[3] passes only
    // kids[2], one step down. Before the ring's end it passes kids[2] and kids[3], two steps.
    // kids[3] before kids[0] passes three shapes going up.
    for (const row& c : {row{1, 3, "move_shape_down(1)"}, row{1, 0, "move_shape_up(1)"},
                         row{1, 4, "move_shape_down(2)"}, row{3, 0, "move_shape_up(3)"}}) {
        SCOPED_TRACE(c.call);
        recording->calls.clear();
        shape_class* target = c.target == 4 ? p->child_ring_head() : kids[c.target];
        recording->record_shape_move(kids[c.shape], target);
        EXPECT_EQ(recording->calls, (std::vector<std::string>{c.call}));
    }
    recording->calls.clear();
    // kids[1] already sits in front of kids[2], so no call is recorded.
    recording->record_shape_move(kids[1], kids[2]);  // already there
    EXPECT_TRUE(recording->calls.empty());
}

TEST_F(recorded_navigation, a_move_across_parts_goes_out_then_in)
{
    // kids[0] leaves p by one level and steps one place down among the root's children. It then
    // goes in two levels to reach r, which holds deep.
    recording->record_shape_move(kids[0], deep);
    EXPECT_EQ(recording->calls,
              (std::vector<std::string>{"move_shape_out(1)", "move_shape_down(1)", "move_shape_into(1)",
                                        "move_shape_into(1)"}));
}

TEST_F(recorded_navigation, a_selection_change_walks_the_tree)
{
    struct row {
        shape_class* from;
        shape_class* to;
        std::vector<std::string> calls;
    };
    // kids[0] to kids[2] is two steps forward among p's children, and deep to q is two levels up.
    // kids[1] to deep goes two levels up to the root, then picks child 2 (q), child 1 (r) and
    // child 1 (deep), counting children from one.
    for (const row& c : {row{kids[0], kids[2], {"select_next(2)"}}, row{kids[3], kids[1], {"select_previous(2)"}},
                         row{deep, q, {"select_ancestor(2)"}},
                         row{kids[1], deep, {"select_ancestor(2)", "select_child(2)", "select_child(1)",
                                             "select_child(1)"}}}) {
        recording->calls.clear();
        recording->record_tree_walk(c.from, c.to);
        EXPECT_EQ(recording->calls, c.calls);
    }
}

TEST_F(recorded_navigation, the_record_routines_refuse_execution_and_ignore_strangers)
{
    script_mode = script_mode_execute | script_mode_record;
    // With the execute bit set, a shape move raises 940 and a tree walk raises 414.
    expect_zolve_error_in(940, "source/scriptinterface", [&] { recording->record_shape_move(kids[0], kids[2]); });
    expect_zolve_error_in(414, "source/scriptinterface", [&] { recording->record_tree_walk(kids[0], kids[2]); });

    script_mode = script_mode_record;
    // elsewhere is a part outside the figure's tree, so its sphere is a stranger to every walk.
    shared_pointer_template<part_class> elsewhere(new part_class(nullptr));
    sphere_class* stranger = add_sphere(elsewhere.get());
    recording->record_shape_move(stranger, kids[2]);
    recording->record_tree_walk(kids[0], stranger);
    // A walk that starts from null records nothing.
    recording->record_tree_walk(nullptr, kids[0]);
    EXPECT_TRUE(recording->calls.empty());

    script_recording_started = false;  // before start-up: nothing
    recording->record_tree_walk(kids[0], kids[2]);
    EXPECT_TRUE(recording->calls.empty());
}

TEST(sibling_index, counts_from_one_with_the_sentinel_at_zero)
{
    shared_pointer_template<part_class> part(new part_class(nullptr));
    part_tree_builder build;
    sphere_class* a = build.add_sphere(part.get());
    sphere_class* b = build.add_sphere(part.get());
    EXPECT_EQ(sibling_index(a), 1);
    EXPECT_EQ(sibling_index(b), 2);
    // The ring's head sits at 0, so real children count from 1, matching the select_child counts
    // in the walk test.
    EXPECT_EQ(sibling_index(part->child_ring_head()), 0);
}

// ---- Geometry of the active shape

TEST_F(script_operations, point_positions_read_and_write_in_the_display_unit)
{
    line_class* line = add_line(root(), {{10, 20, 30}, {40, 50, 60}});
    select(line);
    // In the default unit, the stored position reads unchanged.
    expect_near(script->get_point_position(1), vec3{40, 50, 60});
    centimetres();
    const vec3 read = script->get_point_position(1);
    expect_near(read, vec3{4, 5, 6});
    // Writing the centimetre reading back restores the stored 40, 50, 60, so the setter converts
    // in the other direction.
    script->set_point_position(1, &read);
    expect_near(line->control_points[1].position(), vec3{40, 50, 60});

    script_mode = 0;  // setters need the execute bit, getters do not
    const vec3 elsewhere{0, 0, 0};
    script->set_point_position(1, &elsewhere);
    // Without the execute bit, the write is dropped and the reading stays 4, 5, 6.
    expect_near(script->get_point_position(1), vec3{4, 5, 6});
}

TEST_F(script_operations, a_part_counts_the_points_of_its_lines_in_the_world)
{
    part_class* part = add_part(root());
    add_line(part, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
    add_line(part, {{5, 0, 0}, {6, 0, 0}});
    select(part);
    // Running index 3 passes the first line's three points, 0 to 2, and lands on the second line's
    // first point, (5, 0, 0).
    expect_near(script->get_point_position(3), vec3{5, 0, 0});
    expect_near(script->get_inner_handle(4), vec3{6, 0, 0});  // no handles: the position
    // Index 5 is past the five points and is refused with 414, located in Shapes.
    expect_zolve_error_in(414, "Shapes", [&] { script->get_inner_handle(5); });
    EXPECT_FALSE(script->has_inner_handle(4));
}

TEST_F(script_operations, a_sphere_has_no_control_points)
{
    select(add_sphere(root()));
    // The point calls cast the shape and throw std::bad_cast on a sphere.
    EXPECT_THROW(script->get_point_position(0), std::bad_cast);
    EXPECT_THROW(script->get_inner_handle(0), std::bad_cast);
    EXPECT_THROW(script->is_outer_kind_2(0), std::bad_cast);
    EXPECT_THROW(script->remove_outer_handle2(0), std::bad_cast);
    // shape_get_point answers the zero vector even for index 99 on a sphere, without raising.
    expect_near(script->shape_get_point(99), vec3{0, 0, 0});

    figure.selection.clear();
    // With nothing selected, the list raises 414 before any cast.
    expect_zolve_error_in(414, "source/listtemplate", [&] { script->get_point_position(0); });
}

// ---- Properties by kind

TEST_F(script_operations, sphere_radii_and_centres_are_in_the_display_unit)
{
    centimetres();
    sphere_class* sphere = add_sphere(root());
    select(sphere);
    const vec3 radii{1, 2, 3};
    // Radii 1, 2, 3 in centimetres are stored as 10, 20, 30, which are the lengths of the matrix's
    // first three rows.
    script->sphere_set_radius(&radii);
    const mat4 m = script->sphere_get_matrix();
    EXPECT_NEAR(row_length(m, 0), 10.0f, 1e-4f);
    EXPECT_NEAR(row_length(m, 1), 20.0f, 1e-4f);
    EXPECT_NEAR(row_length(m, 2), 30.0f, 1e-4f);
    // Reading back converts to the same unit and gives 1, 2, 3.
    expect_near(script->sphere_get_radius(), radii);
    EXPECT_THROW(script->line_set_closed(true), std::bad_cast);
}

TEST_F(script_operations, setters_refuse_values_that_are_not_finite)
{
    sphere_class* sphere = add_sphere(root());
    select(sphere);
    const mat4 before = script->sphere_get_matrix();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // One NaN component is enough to refuse the whole vector.
    const vec3 bad{1, nan, 1};
    expect_zolve_error_in(414, "source/scriptinterface", [&] { script->sphere_set_radius(&bad); });
    expect_zolve_error_in(414, "source/scriptinterface", [&] { script->sphere_set_center(&bad); });
    const mat4 after = script->sphere_get_matrix();
    // The refused calls must leave every one of the sixteen elements as it was.
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(after.element(i), before.element(i));

    interface_pointer_template<scene_interface> scene(active_scene_interface());
    scene->create_disk("d", vec3{}, 5.0f, 2);
    select(children_of(root()).back());
    const float start = script->disk_get_start_angle();
    // An infinite angle is refused the same way, and the angle keeps its start value.
    expect_zolve_error_in(414, "source/scriptinterface",
                          [&] { script->disk_set_start_angle(std::numeric_limits<float>::infinity()); });
    EXPECT_EQ(script->disk_get_start_angle(), start);
    script->disk_set_start_angle(90.0f);
    EXPECT_NEAR(script->disk_get_start_angle(), 90.0f, 1e-4f);
}

TEST_F(script_operations, light_angles_are_halved_and_intensities_in_the_unit)
{
    interface_pointer_template<scene_interface> scene(active_scene_interface());
    scene->create_spotlight("s", vec3{0, 0, 0}, vec3{0, 0, 100}, 100.0f);
    auto* light = dynamic_cast<light_class*>(children_of(root()).back());
    ASSERT_NE(light, nullptr);
    select(light);
    // The light stores half the script's angle: 40 is kept as 20, and the getter doubles it back
    // to 40.
    script->light_object_set_angle(40.0f);
    EXPECT_FLOAT_EQ(light->angle, 20.0f);
    EXPECT_FLOAT_EQ(script->light_object_get_angle(), 40.0f);
    centimetres();
    script->light_object_set_intensity(3.0f);
    EXPECT_NEAR(script->light_object_get_intensity(), 3.0f, 1e-4f);
    const vec3 zero{0, 0, 0};
    // A zero vector has no direction, so the test accepts either a zero answer or a unit-length
    // one.
    script->light_object_set_direction(&zero);
    const vec3 d = script->light_object_get_direction();
    EXPECT_TRUE(vec3_length(d) == 0.0f || std::fabs(vec3_length(d) - 1.0f) < 1e-4f);
}

TEST_F(script_operations, record_only_setters_report_their_key_and_change_nothing)
{
    part_class* part = add_part(root());
    select(part);
    script_mode = script_mode_record;
    // With only the record bit, both setters report their keys through the hook but leave the part
    // unchanged.
    script->part_set_surface_closed(true);
    script->part_set_joint_blend(0.5f);
    EXPECT_FALSE(script->part_is_surface_closed());
    EXPECT_EQ(keys, (std::vector<std::string>{"surface_closed", "joint_blend"}));
    // With both bits set, the setter also changes the part.
    script_mode = script_mode_execute | script_mode_record;
    script->part_set_surface_closed(true);
    EXPECT_TRUE(script->part_is_surface_closed());
}

}  // namespace
