// The modelling window's options of the active figure (unit, cursor, layout,
// snap, grid, template), facts about the active shape and the selection,
// the swap between the selection and the memory list, and the few later
// operations: browser flags, tool state, baking, the abort key and pi.

#include <vector>

#include "foundation/abort_request.h"
#include "foundation/errors.h"
#include "foundation/shared_pointer_template.h"
#include "foundation/vec3.h"
#include "interfaces/interface_pointer_template.h"
#include "interfaces/part_interface.h"
#include "interfaces/scene_interface.h"
#include "interfaces/shape_interface.h"
#include "interfaces/zolve_interface.h"
#include "scene/figure_class.h"
#include "scene/part_class.h"
#include "scene/shape_class.h"
#include "scene/shape_edits.h"
#include "scene/shape_list.h"
#include "script/script_active_shape.h"
#include "script/script_interface.h"
#include "script/script_interface_execution.h"

namespace {

// Source tag for the zolve_errors of this file, paired with the __LINE__ of the throw.
constexpr const char* here = "source/scriptinterface";

// While set (from the start), check_abort_key answers false whatever the keyboard.
uint8_t ignore_abort_key = 1;

// The caller's line goes into the error, so it names the operation that was refused.
void require_execute(int32_t line)
{
    if (!(script_mode & script_mode_execute))
        throw zolve_error(414, here, line);
}

// Without the execute bit the part call is skipped and nothing is raised.
template <class Call> void execute_on_active_part(Call call)
{
    if (script_mode & script_mode_execute)
        on_active_part([&](scene_interface&, part_interface& part) { call(part); });
}

template <class Call> void execute_on_active_shape(Call call)
{
    if (script_mode & script_mode_execute)
        on_active_shape([&](scene_interface&, shape_interface& shape) { call(shape); });
}

// The selection kept between two swaps. It holds counted references and
// remembers its figure by its generation: raw pointers would select shapes
// deleted since, or shapes of another figure.
struct swapped_selection_record {
    // The generation of the figure the shapes were taken from, compared with figure generations
    // rather than by pointer.
    uint32_t figure_generation = 0;
    // Each entry holds a counted reference, so a shape stays alive after deletion; the swap later
    // keeps only those the scene still contains.
    std::vector<shared_pointer_template<shape_class>> shapes;
};

swapped_selection_record& swapped_selection()
{
    // One record for the whole program, created on first use and shared by every figure.
    static swapped_selection_record record;
    return record;
}

bool figure_is_open(uint32_t generation)
{
    // Linear scan of the open figures by generation.
    for (int32_t i = 0; i < open_figure_list.count; ++i)
        if (open_figure_list.unchecked(i)->generation == generation)
            return true;
    return false;
}

}  // namespace

// ---- Scene modes

void script_interface::set_display_unit(int32_t unit, void*)
{
    execute([&](scene_interface& scene) { scene.set_display_unit(unit); });
}

int32_t script_interface::get_display_unit(void*)
{
    return on_active_scene([](scene_interface& scene) { return scene.get_display_unit(); });
}

void script_interface::place_cursor(const vec3& point, void*)
{
    // The point is in display units: (1, 2, 3) at 10 millimetres per unit is placed at (10, 20,
    // 30).
    execute(
        [&](scene_interface& scene) { scene.place_cursor(point.scaled(scene.get_millimetres_per_unit())); });
}

vec3* script_interface::get_cursor_position(vec3* out, void*)
{
    // The scene gives millimetres, scaled back to display units; the result goes into out and the
    // same pointer is returned.
    return on_active_scene([&](scene_interface& scene) {
        vec3 position;
        scene.get_cursor_position(&position);
        *out = position.scaled(scene.get_units_per_millimetre());
        return out;
    });
}

void script_interface::set_relative(bool relative, void*)
{
    // The relative flag is the root's, not the scene's; without the execute bit it stays as it
    // was.
    if (script_mode & script_mode_execute)
        script_root().set_relative(relative);
}

bool script_interface::is_relative(void*)
{
    return script_root().is_relative();
}

void script_interface::set_view_layout(int32_t layout, void*)
{
    execute([&](scene_interface& scene) { scene.set_view_layout(layout); });
}

int32_t script_interface::get_view_layout(void*)
{
    return on_active_scene([](scene_interface& scene) { return scene.get_view_layout(); });
}

void script_interface::set_snap_enabled(bool on, void*)
{
    execute([&](scene_interface& scene) { scene.set_snap_enabled(on); });
}

bool script_interface::is_snap_enabled(void*)
{
    return on_active_scene([](scene_interface& scene) { return scene.is_snap_enabled(); });
}

void script_interface::set_grid_shown(bool on, void*)
{
    execute([&](scene_interface& scene) { scene.set_grid_shown(on); });
}

bool script_interface::is_grid_shown(void*)
{
    return on_active_scene([](scene_interface& scene) { return scene.is_grid_shown(); });
}

void script_interface::set_large_cursor_enabled(bool on, void*)
{
    execute([&](scene_interface& scene) { scene.set_large_cursor_enabled(on); });
}

bool script_interface::is_large_cursor_enabled(void*)
{
    return on_active_scene([](scene_interface& scene) { return scene.is_large_cursor_enabled(); });
}

void script_interface::set_template_shown(bool on, void*)
{
    execute([&](scene_interface& scene) { scene.set_template_shown(on); });
}

bool script_interface::is_template_shown(void*)
{
    return on_active_scene([](scene_interface& scene) { return scene.is_template_shown(); });
}

void script_interface::set_reserved_flag(int32_t value, void*)
{
    execute([&](scene_interface& scene) { scene.inert_332(value); });
}

bool script_interface::get_reserved_flag(void*)
{
    return on_active_scene([](scene_interface& scene) { return scene.inert_333(); });
}

// ---- The active shape and the selection

vec3* script_interface::shape_get_position(vec3* out, void*)
{
    // The shape's reported position is mapped through local_to_script_matrix before it reaches
    // out, which is also the return value.
    return on_active_shape([&](scene_interface& scene, shape_interface& shape) {
        vec3 position;
        shape.get_position(position);
        *out = transform_point(position, local_to_script_matrix(scene, shape));
        return out;
    });
}

int32_t script_interface::shape_get_point_count(void*)
{
    return on_active_shape(
        [](scene_interface&, shape_interface& shape) { return shape.point_count_checked(); });
}

int32_t script_interface::shape_get_total_point_count(void*)
{
    return on_active_shape(
        [](scene_interface&, shape_interface& shape) { return shape.total_point_count(); });
}

void script_interface::select_shape_pointer(shape_class* shape, void*)
{
    // The pointer goes to select_shape as given.
    select_shape(shape);
}

shape_class* script_interface::shape_get_shape(void*)
{
    // The object pointer returned here is the kind that select_shape_pointer accepts.
    return on_active_shape([](scene_interface&, shape_interface& shape) { return shape.get_object(); });
}

void script_interface::select_shape_index(int32_t index, void*)
{
    select_shape_at_index(index);
}

int32_t script_interface::shape_get_index(void*)
{
    return on_active_shape([](scene_interface&, shape_interface& shape) { return shape.tree_index(); });
}

int32_t script_interface::shape_get_kind(void*)
{
    return on_active_shape([](scene_interface&, shape_interface& shape) { return shape.kind_checked(); });
}

int32_t script_interface::part_get_part_kind(void*)
{
    return on_active_part([](scene_interface&, part_interface& part) { return part.get_part_type(); });
}

void script_interface::swap_selection_and_memory(void*)
{
    // A first call saves the selection and selects the memory list; the next call on the same
    // figure restores the saved shapes still in the scene; a call with none of them left saves
    // again.
    on_active_scene([](scene_interface& scene) {
        figure_class* figure = scene.figure();
        // A missing figure or an empty memory list raises 414, even when a saved selection is
        // waiting to come back.
        if (figure == nullptr || figure->shape_stack.count == 0)
            throw zolve_error(414, here, __LINE__);
        swapped_selection_record& swapped = swapped_selection();
        // A saved selection from another figure blocks the swap while that figure is still open.
        if (!swapped.shapes.empty() && swapped.figure_generation != figure->generation) {
            // The other figure's selection waits for it; once it has closed
            // nothing can come back to it.
            if (figure_is_open(swapped.figure_generation))
                throw zolve_error(414, here, __LINE__);
            // The saved figure is no longer open, so its shapes are dropped and this call goes on
            // to save afresh.
            swapped.shapes.clear();
        }

        shape_list kept;
        // Shapes deleted since the save fail contains_shape and are skipped.
        for (const shared_pointer_template<shape_class>& shape : swapped.shapes)
            if (scene.contains_shape(shape.get()))
                kept.append(shape.get());
        // The saved list is emptied whether or not anything was kept, so its references are
        // dropped here.
        swapped.shapes.clear();
        // Anything kept becomes the selection and nothing new is saved; if every saved shape was
        // deleted, the call goes on as a save.
        if (kept.count > 0) {
            figure->set_selection_list(kept, true);
            return;
        }

        // The current selection is saved, with the figure's generation, before the memory list
        // replaces it.
        for (int32_t i = 0; i < figure->selection.count; ++i)
            swapped.shapes.emplace_back(figure->selection.unchecked(i));
        swapped.figure_generation = figure->generation;
        // The memory list is copied into a local before it is passed to set_selection_list.
        const shape_list memory = figure->shape_stack;
        figure->set_selection_list(memory, true);
    });
}

void script_interface::select_shape_pointers(int32_t count, shape_class* const* shapes, void*)
{
    select_shapes(count, shapes);
}

void script_interface::select_shape_indexes(int32_t count, const int32_t* indexes, void*)
{
    select_shapes_at_indexes(count, indexes);
}

// ---- Later additions

bool script_interface::contains_shape(shape_class* shape, void*)
{
    return on_active_scene([&](scene_interface& scene) { return scene.contains_shape(shape); });
}

void script_interface::part_set_open(bool open, void*)
{
    execute_on_active_part([&](part_interface& part) { part.set_part_disclosed(open); });
}

bool script_interface::part_is_open(void*)
{
    return on_active_part([](scene_interface&, part_interface& part) { return part.is_part_disclosed(); });
}

void script_interface::part_open_all(void*)
{
    execute_on_active_part([](part_interface& part) { part.disclose_all(); });
}

void script_interface::part_close_all(void*)
{
    execute_on_active_part([](part_interface& part) { part.close_all(); });
}

bool script_interface::tool_has_pending_operation(void*)
{
    return on_active_scene([](scene_interface& scene) { return scene.tool_has_pending_operation(); });
}

void script_interface::switch_modify_control_points(bool on, void*)
{
    execute([&](scene_interface& scene) {
        if (on)
            scene.modify_control_points();
        else
            scene.finish_pending_operation();
    });
}

void script_interface::require_execute_mode(int32_t, void*)
{
    // The int32_t argument is ignored; the call only raises 414 outside execute mode.
    require_execute(__LINE__);
}

double script_interface::get_pi(void*)
{
    // A constant, answered in every mode.
    return 3.141592653589793;
}

void script_interface::bake_selected_part_transforms(void*)
{
    execute([](scene_interface& scene) { scene.bake_selected_part_transforms(); });
}

void script_interface::bake_selected_part_transforms_recursive(void*)
{
    execute([](scene_interface& scene) { scene.bake_selected_part_transforms_recursive(); });
}

bool script_interface::get_ignore_abort_key(void*)
{
    require_execute(__LINE__);
    // Reading the flag also needs the execute bit.
    return ignore_abort_key != 0;
}

void script_interface::set_ignore_abort_key(bool ignore, void*)
{
    require_execute(__LINE__);
    ignore_abort_key = ignore ? 1 : 0;
}

bool script_interface::check_abort_key(void*)
{
    require_execute(__LINE__);
    // True only when the flag is clear and an abort was requested; since the flag starts set, a
    // script must call set_ignore_abort_key(false) before this can answer true.
    return !ignore_abort_key && is_abort_requested();
}

void script_interface::refresh_selected_joints(void*)
{
    execute([](scene_interface& scene) { scene.refresh_selected_joints(); });
}

bool script_interface::shape_are_points_selectable(void*)
{
    // is_editable's answer, given in every mode.
    return on_active_shape([](scene_interface&, shape_interface& shape) { return shape.is_editable(); });
}

void script_interface::shape_set_points_selectable(bool selectable, void*)
{
    execute_on_active_shape([&](shape_interface& shape) { shape.set_editable(selectable); });
}

// The scene browser's listing flag, apart from the disclosure of slots 300/301.
bool script_interface::shape_is_listed(void*)
{
    return on_active_shape(
        [](scene_interface&, shape_interface& shape) { return shape.get_object()->listed != 0; });
}

void script_interface::shape_set_listed(bool listed, void*)
{
    execute_on_active_shape([&](shape_interface& shape) {
        // The listed byte is written straight on the object, then the object is marked modified
        // and its figure's browser flagged, in that order.
        shape_class* object = shape.get_object();
        object->listed = listed ? 1 : 0;
        object->set_modified();
        flag_browser_for_refresh(object->figure);
    });
}

void script_interface::fit_view_to_scene(void*)
{
    execute([](scene_interface& scene) { scene.fit_view_to_scene(); });
}
