// A setting changed through a script operation, as a keyboard shortcut runs
// it (execute and record), marks the document modified: quitting then asks
// to save it.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "foundation/rectangle.h"
#include "interfaces/interface_pointer_template.h"
#include "interfaces/root_service_hooks.h"
#include "scene/figure_class.h"
#include "scene/line_class.h"
#include "scene/sphere_class.h"
#include "script/script_interface.h"
#include "shell/install_root_services.h"
#include "support/model_seams_environment.h"
#include "support/modified_document.h"
#include "support/part_tree.h"
#include "toolwindows/settings_window_state.h"

namespace {

// Each test runs on a figure attached to a modified_document whose flag the test checks. The
// figure holds a sphere and a line, with the sphere selected.
struct script_modified : ::testing::Test, part_tree_builder {
    figure_class figure;  // the active figure while it lives
    modified_document document;
    interface_pointer_template<script_interface> script{make_script_interface()};
    root_service_hooks saved_hooks = installed_root_service_hooks();
    int32_t saved_mode = script_mode;
    sphere_class* ball = nullptr;
    line_class* line = nullptr;

    script_modified()
    {
        // Root services are installed and the settings windows reset before the figure is built;
        // the destructor undoes both.
        install_root_services();
        settings_windows = settings_window_state();
        owner = &figure;
        figure.document = &document;
        ball = add_sphere(figure.root_part.get(), "ball");
        line = add_line(figure.root_part.get(), {{0, 0, 0}, {10, 0, 0}});
        figure.selection = shape_list::from_shape(ball);
        script_mode = script_mode_execute;
        // Preparing the sphere's surface and the mapping layer may itself mark the document, so
        // the flag is cleared only after these calls.
        script->set_has_surface(true);
        script->set_current_mapping_layer(1);
        document.modified = false;
        script_mode = script_mode_execute | script_mode_record;
    }
    ~script_modified() override
    {
        script_mode = saved_mode;
        // Clearing the pointer first means the figure never points at the document. The document
        // is destroyed before the figure because it is declared after it.
        figure.document = nullptr;
        settings_windows = settings_window_state();
        install_root_service_hooks(saved_hooks);
    }
};

// One row of the table: a name for the failure message and a call to make on the interface.
struct setter_case {
    const char* name;
    std::function<void(script_interface&)> set;
    bool on_line = false;  // else on the sphere, which has a surface of its own
};

}  // namespace

TEST_F(script_modified, every_setter_of_a_stored_value_marks_the_document)
{
    rectangle area;
    // A 10 by 10 area for set_mapping_area. Its lambda captures it by reference, which holds
    // because the table is used only within this test.
    area.set(0, 0, 10, 10);
    const std::vector<setter_case> setters = {
        {"set_backdrop_shown", [](script_interface& s) { s.set_backdrop_shown(true); }},
        {"set_sequence_time", [](script_interface& s) { s.set_sequence_time(5.0f); }},
        {"set_total_frames", [](script_interface& s) { s.set_total_frames(50); }},
        {"set_start_frame", [](script_interface& s) { s.set_start_frame(2); }},
        {"set_end_frame", [](script_interface& s) { s.set_end_frame(20); }},
        {"set_frame_rate", [](script_interface& s) { s.set_frame_rate(24); }},
        {"set_keep_z", [](script_interface& s) { s.set_keep_z(true); }},
        {"set_pseudo_caustics_brightness", [](script_interface& s) { s.set_pseudo_caustics_brightness(0.5f); }},
        {"set_pseudo_caustics_bump", [](script_interface& s) { s.set_pseudo_caustics_bump(0.5f); }},
        {"set_pseudo_caustics_aberration", [](script_interface& s) { s.set_pseudo_caustics_aberration(0.5f); }},
        {"set_aberration", [](script_interface& s) { s.set_aberration(0.5f); }},
        {"set_use_rendering_servers", [](script_interface& s) { s.set_use_rendering_servers(true); }},
        {"set_real_color", [](script_interface& s) { s.set_real_color(true); }},
        {"set_radiosity", [](script_interface& s) { s.set_radiosity(true); }},
        {"set_number_of_threads", [](script_interface& s) { s.set_number_of_threads(3); }},
        {"set_over_sampling", [](script_interface& s) { s.set_over_sampling(2); }},
        {"light_set_sky_light_color", [](script_interface& s) { s.light_set_sky_light_color(vec3{0.5f, 0.5f, 1}); }},
        {"light_set_sky_light", [](script_interface& s) { s.light_set_sky_light(0.5f); }},
        {"set_total_energy", [](script_interface& s) { s.set_total_energy(true); }},
        {"set_solution_convergence", [](script_interface& s) { s.set_solution_convergence(50.0f); }},
        {"set_solution_diffuse", [](script_interface& s) { s.set_solution_diffuse(50.0f); }},
        {"set_initial_mesh_spacing", [](script_interface& s) { s.set_initial_mesh_spacing(5.0f); }},
        {"set_minimum_mesh_spacing", [](script_interface& s) { s.set_minimum_mesh_spacing(1.0f); }},
        {"set_direct_radiation_sensitivity", [](script_interface& s) { s.set_direct_radiation_sensitivity(50.0f); }},
        {"set_indirect_radiation_sensitivity",
         [](script_interface& s) { s.set_indirect_radiation_sensitivity(50.0f); }},
        {"set_source_subdivision_sensitivity", [](script_interface& s) { s.set_source_subdivision_sensitivity(3); }},
        {"set_sky_light_accuracy", [](script_interface& s) { s.set_sky_light_accuracy(3); }},
        {"set_display_mesh", [](script_interface& s) { s.set_display_mesh(true); }},
        {"set_display_solid", [](script_interface& s) { s.set_display_solid(true); }},
        {"set_display_cull_face", [](script_interface& s) { s.set_display_cull_face(true); }},
        {"set_display_blend", [](script_interface& s) { s.set_display_blend(true); }},
        {"set_display_radiator", [](script_interface& s) { s.set_display_radiator(true); }},
        {"set_display_updates", [](script_interface& s) { s.set_display_updates(3); }},
        {"set_diffuse_value", [](script_interface& s) { s.set_diffuse_value(0.5f); }},
        {"line_set_area_light_intensity", [](script_interface& s) { s.line_set_area_light_intensity(2.0f); }, true},
        {"line_set_area_light_specular", [](script_interface& s) { s.line_set_area_light_specular(0.5f); }, true},
        {"line_set_area_light_visible", [](script_interface& s) { s.line_set_area_light_visible(true); }, true},
        {"set_bias", [](script_interface& s) { s.set_bias(0.5f); }},
        {"set_mapping_area", [&](script_interface& s) { s.set_mapping_area(area); }},
        {"shape_set_points_selectable", [](script_interface& s) { s.shape_set_points_selectable(false); }},
        {"shape_set_listed", [](script_interface& s) { s.shape_set_listed(false); }},
        {"set_edge_radius", [](script_interface& s) { s.set_edge_radius(3.0f); }},
        {"set_default_disk_radius", [](script_interface& s) { s.set_default_disk_radius(3.0f); }},
        {"set_default_sphere_radius", [](script_interface& s) { s.set_default_sphere_radius(3.0f); }},
        {"set_default_light_size", [](script_interface& s) { s.set_default_light_size(3.0f); }},
    };
    for (const setter_case& setter : setters) {
        // Line setters need the line selected; all the other setters act on the sphere.
        figure.selection = shape_list::from_shape(setter.on_line ? static_cast<shape_class*>(line) : ball);
        // The flag is cleared before each call, so a mark left by an earlier setter cannot let a
        // later one pass.
        document.modified = false;
        setter.set(*script.get());
        // The setter's name goes with any failure, to show which call left the flag unset.
        EXPECT_TRUE(document.modified) << setter.name;
    }
}
