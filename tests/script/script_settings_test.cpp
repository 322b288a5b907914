// Scripts dress and light the scene: the active shape's surface, its flags,
// shading values and mapping layers, the camera, the distant lights, fog,
// background and radiosity, in the display unit and the windows' numbering.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <utility>

#include "foundation/matrix_builders.h"
#include "foundation/rectangle.h"
#include "interfaces/background_interface.h"
#include "interfaces/camera_interface.h"
#include "interfaces/distant_light_interface.h"
#include "interfaces/interface_pointer_template.h"
#include "interfaces/radiosity_interface.h"
#include "interfaces/root_service_hooks.h"
#include "interfaces/scene_interface.h"
#include "interfaces/shape_interface.h"
#include "interfaces/surface_interface.h"
#include "scene/figure_class.h"
#include "scene/mapping_class.h"
#include "scene/master_surface_class.h"
#include "scene/sentinel_class.h"
#include "scene/sphere_class.h"
#include "scene/texture_class.h"
#include "script/script_interface.h"
#include "script/script_interface_execution.h"
#include "script/script_record.h"
#include "shell/install_root_services.h"
#include "support/expect_zolve_error.h"
#include "support/model_seams_environment.h"
#include "support/part_tree.h"
#include "toolwindows/settings_window_state.h"

namespace {

// Filled by keep_area when a script operation is recorded. The fixture's constructor resets it to
// null, so a test sees only the record made by its own calls.
const rectangle* recorded_area = nullptr;
const char* recorded_key = nullptr;
// Matches the recorder hook of script_interface and keeps the record's pointers, not copies.
// recorded_area is compared by address with the caller's rectangle, and it means something only
// while that rectangle lives.
void keep_area(const script_record& record)
{
    recorded_key = record.operation;
    recorded_area = record.area;
}

// Compares component by component, because values that pass through the display unit or a part's
// transformation come back with float rounding. The default 1e-4 suits the factor of 10 for
// centimetres; the rotated frame passes a looser tolerance.
void expect_near(const vec3& got, const vec3& expected, float tolerance = 1e-4f)
{
    EXPECT_NEAR(got.x, expected.x, tolerance);
    EXPECT_NEAR(got.y, expected.y, tolerance);
    EXPECT_NEAR(got.z, expected.z, tolerance);
}

// A figure in centimetres with a selected sphere that has a surface of its
// own, and the program's root services (the windows' current choices).
struct script_settings : ::testing::Test, part_tree_builder {
    // Declared first, so it is built before the script interface and the spheres and destroyed
    // after them.
    figure_class figure;  // the active figure while it lives
    interface_pointer_template<script_interface> script{make_script_interface()};
    sphere_class* ball = nullptr;
    sphere_class* other = nullptr;
    // Taken when the fixture is built, before the constructor body installs the root services and
    // changes the mode. The destructor can then put back the hooks and mode that were there before
    // the test.
    root_service_hooks saved_hooks = installed_root_service_hooks();
    int32_t saved_mode = script_mode;

    // Root services are installed first, and owner is set to this figure before any sphere is
    // added. Only the ball is selected, so other keeps using its parent's surface until a test
    // gives it one.
    script_settings()
    {
        install_root_services();
        owner = &figure;
        // With unit 1, stored values are ten times the script's values: a script origin of 1 is
        // stored as 10, as the first test traces.
        figure.settings.units[0].unit = 1;  // centimetres
        ball = add_sphere(figure.root_part.get(), "ball");
        other = add_sphere(figure.root_part.get(), "other");
        figure.selection = shape_list::from_shape(ball);
        script_mode = script_mode_execute;
        // Gives the selected ball a surface of its own and makes layer 1 current, so surface and
        // layer calls have a target in every test. Layer 1 is the windows' number for the first
        // stored layer.
        script->set_has_surface(true);
        script->set_current_mapping_layer(1);
        // The distant light and background choices start from their defaults in each test. The
        // destructor resets them again, because some tests write them directly.
        settings_windows = settings_window_state();
        recorded_area = nullptr;
        recorded_key = nullptr;
    }
    ~script_settings() override
    {
        script_mode = saved_mode;
        // Cleared because the mapping area test installs keep_area, which writes into this file's
        // globals.
        script_interface::recorder = nullptr;
        settings_windows = settings_window_state();
        install_root_service_hooks(saved_hooks);
    }
    void select(shape_class* shape) { figure.selection = shape_list::from_shape(shape); }
    // Calls the given scene_interface getter on the active scene with a null argument and wraps
    // the result. A test can then read camera, background or radiosity values as stored, rather
    // than through the script's conversions.
    template <class Interface, class Get> interface_pointer_template<Interface> settings(Get get)
    {
        interface_pointer_template<scene_interface> scene(active_scene_interface());
        return interface_pointer_template<Interface>((scene.get()->*get)(nullptr));
    }
    // The active surface as the host interface gives it.
    interface_pointer_template<surface_interface> active_surface()
    {
        interface_pointer_template<scene_interface> scene(active_scene_interface());
        // Index 0 takes the first selected shape, which is the one that select last set.
        interface_pointer_template<shape_interface> shape(scene->get_selected_shape_interface(0));
        return interface_pointer_template<surface_interface>(shape->get_surface_interface());
    }
    vec3 stored_origin(int32_t layer)
    {
        // Reads a layer's origin by its zero-based index, in the stored unit. After the script
        // sets (1, 2, 3) on the ball, this gives (10, 20, 30).
        vec3 origin;
        active_surface()->get_mapping_origin(layer, origin);
        return origin;
    }
    // Writes the stored origin directly, past the script's unit and frame conversion, so a test
    // can check how the script reads a known stored value.
    void set_stored_origin(int32_t layer, const vec3& origin) { active_surface()->set_mapping_origin(layer, origin); }
};

}  // namespace

// ---- The surface of the active shape

TEST_F(script_settings, the_mapping_origin_is_exchanged_in_the_display_unit)
{
    // Centimetres are multiplied by 10 on the way in and divided by 10 on the way out, so (1, 2,
    // 3) is stored as (10, 20, 30) and read back unchanged.
    script->set_mapping_origin(vec3{1, 2, 3});
    expect_near(stored_origin(0), {10, 20, 30});
    expect_near(script->get_mapping_origin(), {1, 2, 3});

    // In the shape's own frame: the layer's origin moves with the shape.
    part_class* holder = add_part(figure.root_part.get(), "holder");
    // holder shifts its children by 100 stored units along x, which is 10 centimetres.
    holder->transformation = translation_matrix(vec3{100, 0, 0});
    sphere_class* moved = add_sphere(holder, "moved");
    select(moved);
    script->set_has_surface(true);
    // This set happens while the texture transformation is still off. The set made after the flag
    // is switched on overwrites it, and only that one is checked.
    script->set_mapping_origin(vec3{1, 2, 3});
    script->set_texture_transformation(true);
    script->set_mapping_origin(vec3{1, 2, 3});
    // With the flag on, the origin is stored in the shape's frame. x goes from 1 to 10 stored,
    // minus the holder's 100, giving -90; y and z are untouched by a pure translation.
    expect_near(stored_origin(0), {-90, 20, 30});
    expect_near(script->get_mapping_origin(), {1, 2, 3});
    set_stored_origin(0, {0, 0, 0});
    // Going the other way, a stored x of 0 plus the holder's 100 is 100 stored units, which reads
    // as 10 centimetres.
    expect_near(script->get_mapping_origin(), {10, 0, 0});
}

TEST_F(script_settings, the_mapping_origin_in_the_local_frame_comes_back_as_given)
{
    part_class* holder = add_part(figure.root_part.get(), "holder");
    // A rotation of 0.5 radians about z is combined with a translation, so the round trip passes
    // through a non-trivial frame. The 1e-3 tolerance allows for the extra rounding.
    holder->transformation = rotation_matrix(vec3{0, 0, 1}, 0.5f) * translation_matrix(vec3{5, 6, 7});
    sphere_class* inner = add_sphere(holder, "inner");
    select(inner);
    script->set_has_surface(true);
    figure.enter_local();
    // Checks that the local frame was really entered; otherwise the round trip below would only
    // repeat the first test.
    ASSERT_NE(figure.settings.local_part, nullptr);
    script->set_mapping_origin(vec3{1, 2, 3});
    expect_near(script->get_mapping_origin(), {1, 2, 3}, 1e-3f);
    figure.leave_local();
}

TEST_F(script_settings, without_a_current_layer_the_origin_fails_where_the_part_says)
{
    figure.selection.clear();
    select(ball);
    // A current layer of -1 points at no layer.
    ball->surface->current_layer = -1;
    // The getter refuses the missing layer itself, while the setter passes the index on and the
    // layer list refuses it. set_mapping_size, in a later test, skips silently instead.
    expect_zolve_error_in(414, "source/scriptinterface", [&] { script->get_mapping_origin(); });
    expect_zolve_error_in(414, "source/listtemplate", [&] { script->set_mapping_origin(vec3{1, 2, 3}); });
}

TEST_F(script_settings, a_shape_using_its_parents_surface_has_no_flags_or_values)
{
    // other has no surface of its own, so each of these flag, value and layer calls, setters and
    // getters alike, raises 414 in the script interface.
    select(other);
    const std::function<void()> calls[] = {
        [&] { script->set_no_shading(true); },  [&] { script->get_dont_cast_shadow(); },
        [&] { script->get_dracula(); },         [&] { script->set_texture_transformation(true); },
        [&] { script->get_reflection(); },      [&] { script->get_mapping_origin(); },
        [&] { script->get_mapping_weight(); },
    };
    for (const auto& call : calls)
        expect_zolve_error_in(414, "source/scriptinterface", call);
    // Once the shape has its own surface the calls work, and a new surface reads a reflection of
    // 0.
    script->set_has_surface(true);
    EXPECT_EQ(script->get_reflection(), 0.0f);
}

TEST_F(script_settings, flags_set_and_read_on_the_surface)
{
    script->set_dont_cast_shadow(true);
    script->set_white_key_mask(true);
    EXPECT_TRUE(script->get_dont_cast_shadow());
    EXPECT_TRUE(script->get_white_key_mask());
    EXPECT_FALSE(script->get_dont_show_shadow());
    // In record mode the setter leaves the flag as it was; only an executing script changes the
    // surface.
    script_mode = script_mode_record;
    script->set_dont_cast_shadow(false);
    EXPECT_TRUE(script->get_dont_cast_shadow());
}

TEST_F(script_settings, reserved_positions_fail_by_their_parity)
{
    // reserved_333 raises 940 for every mode value from 0 to 3.
    for (int32_t mode = 0; mode < 4; ++mode) {
        script_mode = mode;
        expect_zolve_error_in(940, "source/scriptinterface", [&] { script->reserved_333(); });
    }
    // reserved_332 is silent while recording but raises 940 when executing. The two inert calls
    // raise nothing in execute mode.
    script_mode = script_mode_record;
    script->reserved_332(1);
    script_mode = script_mode_execute;
    expect_zolve_error_in(940, "source/scriptinterface", [&] { script->reserved_332(1); });
    script->inert_284(5);
    script->inert_324(5);
}

TEST_F(script_settings, copy_surface_from_takes_only_a_shape_of_the_active_figure)
{
    figure_class stranger_figure;  // made active: the fixture's figure is put back in front
    // Creating stranger_figure put it at the front of the open figure list. Swapping the first two
    // entries makes the fixture's figure active again, which the assertion checks.
    std::swap(open_figure_list.unchecked(0), open_figure_list.unchecked(1));
    ASSERT_EQ(active_figure(), &figure);
    auto* stranger = new sphere_class(&stranger_figure);
    stranger_figure.root_part->insert_child(stranger, -1);
    // Belongs to the figure but was never inserted in its tree, so it is held only by the shared
    // pointer.
    shared_pointer_template<sphere_class> loose(new sphere_class(&figure));  // of the figure, not in its tree
    // The sentinel head of the root's child ring is reachable from the tree, yet it is refused as
    // a source.
    sentinel_class* head = figure.root_part->child_ring_head();
    select(other);
    const struct {
        const char* what;
        shape_class* shape;
    } bad_shapes[] = {{"null", nullptr}, {"the ring's head", head}, {"another figure's shape", stranger},
                      {"a shape out of the tree", loose.get()}};
    // Each of the four bad sources raises 414 in the script interface. As checked after the loop,
    // other is left without a surface of its own.
    for (const auto& bad : bad_shapes) {
        SCOPED_TRACE(bad.what);
        expect_zolve_error_in(414, "source/scriptinterface", [&] { script->copy_surface_from(bad.shape); });
    }
    EXPECT_FALSE(script->has_surface());

    // A valid source makes other share the ball's surface object, so a glow set through other is
    // read back through the ball.
    script->copy_surface_from(ball);
    EXPECT_EQ(other->surface.get(), ball->surface.get());
    script->set_glow(0.25f);
    select(ball);
    EXPECT_EQ(script->get_glow(), 0.25f);
    // A surface copied from an ordinary shape has no master surface.
    EXPECT_EQ(script->get_master_surface(), nullptr);

    // Sharing a master surface's surface makes it the shape's master.
    script->create_master_surface("gold");
    // create_master_surface leaves the new master as the first selected shape, which is how the
    // test reaches it.
    shape_class* gold = script->first_selected_shape();
    ASSERT_NE(gold, nullptr);
    ASSERT_TRUE(gold->is_master_surface());
    select(other);
    // Copying from the master shape makes that shape the master of other, not just a sharer of its
    // values.
    script->copy_surface_from(gold);
    EXPECT_EQ(static_cast<shape_class*>(script->get_master_surface()), gold);
}

TEST_F(script_settings, the_memory_smooth_toggle_needs_no_figure)
{
    // Static so the capture-free hook lambdas can reach it. The hooks changed here are put back by
    // the fixture's destructor from the ones saved at construction.
    static bool smooth = false;
    root_service_hooks hooks = installed_root_service_hooks();
    hooks.set_memory_smooth = [](bool on) { smooth = on; };
    hooks.is_memory_smooth = [] { return smooth; };
    install_root_service_hooks(hooks);
    const list_template<figure_class*> open = open_figure_list;
    // With no open figure the toggle still works; the saved list is put back at the end of the
    // test.
    open_figure_list.clear();
    script->set_memory_smooth(true);
    EXPECT_TRUE(script->is_memory_smooth());
    // While recording, the off switch does not reach the hook, so the state stays on.
    script_mode = script_mode_record;
    script->set_memory_smooth(false);
    EXPECT_TRUE(script->is_memory_smooth());
    script_mode = script_mode_execute;
    script->set_memory_smooth(false);
    EXPECT_FALSE(script->is_memory_smooth());
    open_figure_list = open;
}

// ---- Surface attributes

TEST_F(script_settings, record_only_leaves_the_highlight_while_the_getter_reads)
{
    script->set_highlight(0.7f);
    // Recording only leaves 0.7 in place; with mode 0, the getter still reads.
    script_mode = script_mode_record;
    script->set_highlight(0.2f);
    EXPECT_EQ(script->get_highlight(), 0.7f);
    script_mode = 0;
    EXPECT_EQ(script->get_highlight(), 0.7f);
}

TEST_F(script_settings, base_colour_and_its_diffuse_value)
{
    script->set_base_color(vec3{1, 0, 0});
    EXPECT_TRUE(script->has_base_color());
    // Setting a base colour also makes the diffuse value read 1.0 until it is set on its own. The
    // colour keeps its components after the diffuse value changes.
    EXPECT_EQ(script->get_diffuse_value(), 1.0f);
    script->set_diffuse_value(0.5f);
    EXPECT_EQ(script->get_diffuse_value(), 0.5f);
    expect_near(script->get_base_color(), {1, 0, 0});
    script->set_flip_face(true);
    EXPECT_TRUE(script->get_flip_face());
    // Switching the surface off removes the ball's own surface, which has_surface then reports.
    script->set_has_surface(false);
    EXPECT_FALSE(script->has_surface());
}

TEST_F(script_settings, colours_and_values_reach_the_surface)
{
    // These are colours and factors, not lengths, so each comes back exactly as given, without the
    // display unit.
    script->set_specular_color(vec3{0.1f, 0.2f, 0.3f});
    script->set_back_light_color(vec3{0.4f, 0.5f, 0.6f});
    script->set_pseudo_caustics_bump(0.3f);
    script->set_aberration(0.9f);
    expect_near(script->get_specular_color(), {0.1f, 0.2f, 0.3f});
    expect_near(script->get_back_light_color(), {0.4f, 0.5f, 0.6f});
    EXPECT_EQ(script->get_pseudo_caustics_bump(), 0.3f);
    EXPECT_EQ(script->get_aberration(), 0.9f);
}

// ---- Mapping layers

TEST_F(script_settings, layers_are_numbered_from_one_and_checked_by_the_surface)
{
    // Layer 1 in the windows' numbering is index 0 of the surface's layer list.
    EXPECT_EQ(script->get_current_mapping_layer(), 1);
    script->set_mapping_weight(0.5f);
    EXPECT_EQ(ball->surface->layers[0].get_weight(), 0.5f);

    script->set_current_mapping_layer(5);  // one past the four layers of a new surface
    EXPECT_EQ(script->get_current_mapping_layer(), 5);
    // Index 4 lies past the four stored layers, so the layer list refuses the read with 414.
    expect_zolve_error_in(414, "source/listtemplate", [&] { script->get_mapping_weight(); });
    // A setter on the layer just past the end appends that layer, making five. The new layer
    // starts with a weight of 1.0.
    script->set_mapping_pattern(14);
    EXPECT_EQ(ball->surface->layers.count, 5);
    EXPECT_EQ(script->get_mapping_weight(), 1.0f);
}

TEST_F(script_settings, the_texture_code_is_checked_before_the_mode)
{
    script_mode = script_mode_record;
    // Even while recording, codes 18 and -1 raise 414, so the range is checked before the mode. 17
    // passes the check but is not stored, because this is recording only.
    expect_zolve_error_in(414, "source/scriptinterface", [&] { script->set_mapping_texture(18); });
    expect_zolve_error_in(414, "source/scriptinterface", [&] { script->set_mapping_texture(-1); });
    const int32_t before = script->get_mapping_texture();
    script->set_mapping_texture(17);
    EXPECT_EQ(script->get_mapping_texture(), before);
    script_mode = script_mode_execute;
    // Executing, the code is stored.
    script->set_mapping_texture(9);
    EXPECT_EQ(script->get_mapping_texture(), 9);
}

TEST_F(script_settings, a_negative_current_layer_skips_setters_and_fails_getters)
{
    ball->surface->current_layer = -1;
    // With no current layer the setter returns with no effect, while the getter raises 414.
    script->set_mapping_size(3.0f);
    expect_zolve_error_in(414, "source/scriptinterface", [&] { script->get_mapping_size(); });
}

TEST_F(script_settings, the_layer_list_grows_no_further_than_its_cap)
{
    // Each pass appends one layer just past the end, from layer 5 up to 256.
    for (int32_t number = 5; number <= 256; ++number) {
        script->set_current_mapping_layer(number);
        script->set_mapping_pattern(2);
    }
    ASSERT_EQ(ball->surface->layers.count, 256);
    script->set_current_mapping_layer(257);
    ASSERT_EQ(script->get_current_mapping_layer(), 257);
    // Layer 257 is past the cap, so the layer list refuses the append with 414 and the count stays
    // at 256.
    expect_zolve_error_in(414, "source/listtemplate", [&] { script->set_mapping_texture(3); });
    EXPECT_EQ(ball->surface->layers.count, 256);
}

TEST_F(script_settings, layer_values_read_back_and_softness_is_the_turbulence)
{
    script->set_mapping_turbulence(0.4f);
    // The softness getter returns the value that was set as turbulence.
    EXPECT_EQ(script->get_mapping_softness(), 0.4f);
    script->set_mapping_color(vec3{0, 1, 0});
    expect_near(script->get_mapping_color(), {0, 1, 0});
    script->set_mapping_repetition_x(3);
    script->set_mapping_swap_axis(true);
    EXPECT_EQ(script->get_mapping_repetition_x(), 3);
    EXPECT_TRUE(script->get_mapping_swap_axis());
}

TEST_F(script_settings, the_mapping_area_records_its_rectangle)
{
    // Records reach keep_area in this test only; the fixture's destructor removes the hook.
    script_interface::recorder = keep_area;
    const rectangle before = script->get_mapping_area();
    rectangle area;
    area.set(1, 2, 30, 40);
    script_mode = script_mode_record;
    // Recording only: the area is not stored. The record carries the operation name and the
    // address of the caller's own rectangle.
    script->set_mapping_area(area);
    EXPECT_EQ(script->get_mapping_area(), before);
    EXPECT_STREQ(recorded_key, "mapping_area");
    EXPECT_EQ(recorded_area, &area);

    recorded_key = nullptr;
    // Both bits are set, so the area is stored and also recorded.
    script_mode = script_mode_execute | script_mode_record;
    script->set_mapping_area(area);
    EXPECT_EQ(script->get_mapping_area(), area);
    EXPECT_STREQ(recorded_key, "mapping_area");

    recorded_key = nullptr;
    // Executing only: the area is stored with no record, which here also puts the original area
    // back.
    script_mode = script_mode_execute;
    script->set_mapping_area(before);
    EXPECT_EQ(recorded_key, nullptr);
}

// ---- Camera

TEST_F(script_settings, the_camera_works_in_the_display_unit_and_degrees)
{
    // 10 centimetres is stored as 100.
    script->camera_set_eye(vec3{10, 0, 0});
    auto camera = settings<camera_interface>(&scene_interface::get_camera_interface);
    vec3 eye;
    camera->get_eye(0, eye);
    expect_near(eye, {100, 0, 0});
    expect_near(script->camera_get_eye(), {10, 0, 0});

    // The bank is given in degrees and stored in radians, so 90 becomes pi over 2, about
    // 1.5707964.
    script->camera_set_bank(90);
    EXPECT_NEAR(camera->get_bank(0), 1.5707964f, 1e-6);
    EXPECT_NEAR(script->camera_get_bank(), 90.0f, 1e-4);

    const float zoom = script->camera_get_zoom();
    // Neither mode 0 nor mode 2 stores a new zoom.
    for (int32_t mode : {0, 2}) {
        script_mode = mode;
        script->camera_set_zoom(zoom + 10);
        EXPECT_EQ(script->camera_get_zoom(), zoom) << mode;
    }
    script_mode = script_mode_execute;
    // The current camera is read straight through, and the lens scale is a factor, so it comes
    // back as given.
    EXPECT_EQ(script->camera_get_current_camera(), camera->get_current_camera());
    script->camera_set_lens_scale(2.0f);
    EXPECT_EQ(script->camera_get_lens_scale(), 2.0f);
}

// ---- Distant lights, sky light, fog

TEST_F(script_settings, lights_are_chosen_by_their_window_number)
{
    // Light 3 in the windows' numbering is index 2 of the figure's distant lights.
    script->set_distant_light(3);
    EXPECT_EQ(script->get_distant_light(), 3);
    script->light_set_intensity(0.5f);
    EXPECT_EQ(figure.distant_lights[2].intensity, 0.5f);
    EXPECT_EQ(script->light_get_intensity(), 0.5f);
    // 0 and 11 are refused without error, and the earlier choice stays.
    for (int32_t number : {0, 11}) {
        script->set_distant_light(number);
        EXPECT_EQ(script->get_distant_light(), 3) << number;
    }
    // With mode 0, neither the intensity nor the light choice changes.
    script_mode = 0;
    script->light_set_intensity(0.9f);
    EXPECT_EQ(script->light_get_intensity(), 0.5f);
    script->set_distant_light(1);
    EXPECT_EQ(script->get_distant_light(), 3);
}

TEST_F(script_settings, a_light_choice_out_of_range_changes_nothing)
{
    // The choice is written directly, past the script's range check. The intensity setter then
    // fails in the distant light interface, while the getter fails in the script interface. 10 is
    // refused as well, and light 0 keeps its intensity.
    settings_windows.distant_light = -1;
    const float before = figure.distant_lights[0].intensity;
    expect_zolve_error_in(414, "source/distantlightinterface", [&] { script->light_set_intensity(0.25f); });
    expect_zolve_error_in(414, "source/scriptinterface", [&] { script->light_get_intensity(); });
    settings_windows.distant_light = 10;
    expect_zolve_error_in(414, "source/distantlightinterface", [&] { script->light_set_direction(vec3{0, 1, 0}); });
    EXPECT_EQ(figure.distant_lights[0].intensity, before);
}

TEST_F(script_settings, sky_light_fog_and_shadow_map_defaults)
{
    // Sky light, fog and shadow map values are stored as given. The fog lands in the figure's own
    // field.
    script->light_set_sky_light(0.3f);
    script->light_set_sky_light_color(vec3{0.2f, 0.3f, 0.4f});
    script->set_fog(0.6f);
    script->set_fog_color(vec3{0.5f, 0.5f, 0.5f});
    script->set_shadow_map_size(512);
    EXPECT_EQ(script->light_get_sky_light(), 0.3f);
    expect_near(script->light_get_sky_light_color(), {0.2f, 0.3f, 0.4f});
    EXPECT_EQ(figure.fog, 0.6f);
    expect_near(script->get_fog_color(), {0.5f, 0.5f, 0.5f});
    EXPECT_EQ(script->get_shadow_map_size(), 512);
}

// ---- Background

TEST_F(script_settings, the_background_layer_is_the_windows_choice)
{
    // Hemisphere 1 and layer 2 are both accepted as the windows' choices.
    script->set_background_hemisphere(1);
    script->set_background_layer(2);
    EXPECT_EQ(script->get_background_hemisphere(), 1);
    EXPECT_EQ(script->get_background_layer(), 2);
    // The density lands only at entry (1, 1) of the background interface; entry (0, 1) keeps its
    // own value.
    script->background_set_density(4.0f);
    auto background = settings<background_interface>(&scene_interface::get_background_interface);
    EXPECT_EQ(background->get_density(1, 1), 4.0f);
    EXPECT_NE(background->get_density(0, 1), 4.0f);
    EXPECT_EQ(script->background_get_density(), 4.0f);

    script->set_background_color(vec3{0, 0, 1});
    expect_near(background->get_background_color(1), {0, 0, 1});

    // Out of range: the choices stay.
    script->set_background_hemisphere(2);
    script->set_background_layer(6);
    EXPECT_EQ(script->get_background_hemisphere(), 1);
    EXPECT_EQ(script->get_background_layer(), 2);
}

TEST_F(script_settings, a_background_choice_out_of_range_is_refused)
{
    // Written past the script's check, layer 7 and then hemisphere 3 reach the background, which
    // raises 414 for getters and setters alike.
    settings_windows.background_layer = 7;
    expect_zolve_error_in(414, "source/background", [&] { script->background_set_size_x(2.0f); });
    expect_zolve_error_in(414, "source/background", [&] { script->background_get_swap_axis(); });
    settings_windows.background_layer = 0;
    settings_windows.background_hemisphere = 3;
    expect_zolve_error_in(414, "source/background", [&] { script->set_background_color(vec3{1, 1, 1}); });
}

// ---- Radiosity

TEST_F(script_settings, radiosity_in_percent_and_the_display_unit)
{
    // Convergence is given in percent, so 5 is stored as 0.05.
    script->set_solution_convergence(5);
    auto radiosity = settings<radiosity_interface>(&scene_interface::get_radiosity_interface);
    EXPECT_NEAR(radiosity->get_solution_convergence(), 0.05f, 1e-7);
    EXPECT_NEAR(script->get_solution_convergence(), 5.0f, 1e-5);

    // Spacing is given in centimetres, so 2 is stored as 20.
    script->set_initial_mesh_spacing(2);
    EXPECT_NEAR(radiosity->get_initial_mesh_spacing(), 20.0f, 1e-5);
    EXPECT_NEAR(script->get_initial_mesh_spacing(), 2.0f, 1e-6);

    // While recording, neither the minimum spacing nor the first command changes what is stored;
    // executing, 9 would read as 90.
    script_mode = script_mode_record;
    script->set_minimum_mesh_spacing(9);
    script->radiosity_first_command();
    EXPECT_NE(radiosity->get_minimum_mesh_spacing(), 90.0f);
}

TEST_F(script_settings, polling_radiosity_waits_and_answers_false)
{
    // Polling takes at least 30 milliseconds before it answers false.
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(script->poll_radiosity());
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(30));
}
