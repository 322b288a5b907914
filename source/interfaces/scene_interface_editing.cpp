// The scene interface's editing commands: numeric Move and Copy of the
// selection, Move > Clear, Repeat, the Solid sweeps, the current tool's
// Modify operations, Round Edge and Bevel Edge, each marking the figure modified.

#include <typeinfo>

#include "foundation/errors.h"
#include "foundation/mat4.h"
#include "foundation/vec3.h"
#include "interfaces/interface_commands.h"
#include "interfaces/scene_interface.h"
#include "interfaces/scene_service_hooks.h"
#include "resources/command_ids.h"
#include "scene/figure_class.h"
#include "scene/line_class.h"
#include "scene/pane_transforms.h"
#include "scene/shape_list.h"
#include "scene/shape_specifier_list.h"
#include "scene/sweeps.h"
#include "scene/view_matrices.h"

namespace {

// A scale component kept at least this far from zero: a zero scale would
// flatten the selection beyond undoing.
float clamp_scale_factor(float s)
{
    // Values in [0, least) become least and values in (-least, 0) become -least, so the sign
    // survives: 0.0001 gives 0.0002, -0.0001 gives -0.0002, and an exact 0 passes the first test
    // and gives 0.0002.
    constexpr float least = 0.0002f;
    if (s >= 0.0f && s < least)
        return least;
    if (s < 0.0f && s > -least)
        return -least;
    return s;
}

void transform_selection(figure_class& figure, int32_t command, const vec3* centre, const vec3* scale,
                         const vec3* rotation, const vec3* offset)
{
    // The undo step is opened first, ahead of the copy record and the transform that follow in
    // this function.
    figure.undo_manager.start_new_step(true);
    // Each null argument takes its neutral value: centre, rotation and offset zero, scale one. A
    // call with only an offset is a plain translation.
    const vec3 c = centre ? *centre : vec3(0, 0, 0);
    vec3 s = scale ? *scale : vec3(1, 1, 1);
    const vec3 r = rotation ? *rotation : vec3(0, 0, 0);
    const vec3 t = offset ? *offset : vec3(0, 0, 0);
    s = vec3(clamp_scale_factor(s.x), clamp_scale_factor(s.y), clamp_scale_factor(s.z));
    // Rotation arrives in degrees and is scaled to radians before composing: 90 becomes about
    // 1.5708.
    constexpr float to_radians = 0.017453293f;
    const mat4 m = compose_transform_matrix(c, s, r.scaled(to_radians), t);
    if (command == command_copy_translate) {
        // The copies are recorded too, or Undo would take back their move
        // and leave them behind.
        const shape_specifier_list sources = shape_specifier_list::from_shapes(figure.selection);
        // duplicate writes into index, and record_copy then receives that index, the sources
        // captured before duplicate ran, and the identity matrix. The move itself is applied
        // afterwards by apply_transform_command.
        int32_t index = -1;
        // The selection as it stood before duplicate is stored on the undo manager.
        figure.undo_manager.saved_selection = figure.selection;
        figure.selection.duplicate(true, &index);
        figure.undo_manager.record_copy(sources, mat4_identity, index);
    }
    // Move and Copy reach this call with the same matrix; only the command id passed along
    // differs.
    apply_transform_command(&figure, command, m);
    figure.set_modified(false);
}

void perform_tool_operation(figure_class& figure, int32_t operation, const int32_t* divisions = nullptr,
                    bool alternative = false)
{
    // The defaults, null divisions and false alternative, are what the operations without options
    // pass on.
    run_tool_operation(&figure, operation, divisions, alternative);
    figure.set_modified(false);
}

}  // namespace

void scene_interface::move_transform(const vec3* centre, const vec3* scale, const vec3* rotation,
                                     const vec3* offset, void*)
{
    transform_selection(open_figure(), command_move_translate, centre, scale, rotation, offset);
}

void scene_interface::copy_transform(const vec3* centre, const vec3* scale, const vec3* rotation,
                                     const vec3* offset, void*)
{
    transform_selection(open_figure(), command_copy_translate, centre, scale, rotation, offset);
}

void scene_interface::clear_part_transformations(void*)
{
    figure_class& figure = open_figure();
    clear_transformation_command(&figure);
    figure.set_modified(false);
}

void scene_interface::repeat_transformation(int32_t n, void*)
{
    // The qualified name reaches the free function rather than this member of the same name, which
    // would otherwise hide it. It works on the figure's repeat record and receives n unchanged.
    figure_class& figure = open_figure();
    ::repeat_transformation(&figure.repeat, nullptr, n);
    figure.set_modified(false);
}

void scene_interface::sweep_extrude(const vec3& vector, void*)
{
    figure_class& figure = open_figure();
    // Extrusion is a sweep_selection call with the zero vector as first argument and the given
    // vector as second.
    sweep_selection(&figure, vec3(0, 0, 0), vector);
    figure.set_modified(false);
}

void scene_interface::sweep_revolve(const vec3& first, const vec3& second, void*)
{
    figure_class& figure = open_figure();
    revolve_selection(&figure, first, second);
    figure.set_modified(false);
}

void scene_interface::sweep_clear(void*)
{
    figure_class& figure = open_figure();
    clear_sweep_of_selection(&figure);
    figure.set_modified(false);
}

void scene_interface::iron(void*)
{
    perform_tool_operation(open_figure(), tool_iron);
}

void scene_interface::smooth(void*)
{
    perform_tool_operation(open_figure(), tool_smooth);
}

void scene_interface::unsmooth(void*)
{
    perform_tool_operation(open_figure(), tool_unsmooth);
}

void scene_interface::degenerate(void*)
{
    perform_tool_operation(open_figure(), tool_degenerate);
}

void scene_interface::reverse(void*)
{
    perform_tool_operation(open_figure(), tool_reverse);
}

void scene_interface::switch_direction(void*)
{
    perform_tool_operation(open_figure(), tool_switch);
}

void scene_interface::convert(const int32_t* division_counts, void*)
{
    perform_tool_operation(open_figure(), tool_convert, division_counts, false);
}

void scene_interface::perform_tool_action(const int32_t* division_counts, bool alternative, void*)
{
    // The same tool_convert operation as convert, except that the caller chooses alternative
    // instead of it being fixed to false.
    perform_tool_operation(open_figure(), tool_convert, division_counts, alternative);
}

namespace {

// Round Edge and Bevel Edge: a radius above 0 (millimetres) becomes the
// figure's edge radius in display units; the first selected shape must be
// a line.
void cut_edge_at_first_line(figure_class& figure, float radius, bool round)
{
    // edge_radius refers into the figure's settings, so a positive radius is stored there, while 0
    // or a negative radius keeps and reuses whatever value is already stored.
    float& edge_radius = figure.settings.default_bevel_radius;
    if (radius > 0.0f)
        edge_radius = radius * display_unit_factor(figure.settings.units[0].unit);
    // dynamic_cast yields null both when nothing is selected and when the first selected shape is
    // not a line_class, and either case throws bad_cast.
    auto* line = dynamic_cast<line_class*>(figure.first_selected());
    if (line == nullptr)
        throw std::bad_cast();
    // When the cut fails, a quiet_error is thrown and the figure is not marked modified.
    if (!round_or_bevel_surface_line(&figure, line, round, edge_radius))
        throw quiet_error();
    figure.set_modified(false);
}

}  // namespace

void scene_interface::round_edge(float radius, void*)
{
    cut_edge_at_first_line(open_figure(), radius, true);
}

void scene_interface::bevel_edge(float radius, void*)
{
    cut_edge_at_first_line(open_figure(), radius, false);
}
