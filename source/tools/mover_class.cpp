/*
 * The Move and Copy tools. Building a mover installs it as the figure's tool and, for the pivoting
 * commands, appends the selection's centre to the figure's placed points and puts the edit state
 * there. Each press either runs Special with mouse capture released, or hands the press to the
 * drag that make_transformation_drag builds. The Copy commands duplicate the selection first, and
 * the copied flag keeps later presses from copying again. finish undoes the constructor's work: it
 * removes the pushed points, resets edit mode and restores the relative origin that was saved when
 * the mover was built.
 */
#include "tools/mover_class.h"

#include "compat/input_focus.h"
#include "compat/message_box.h"
#include "foundation/mat4.h"
#include "platform/mouse_tracker_class.h"
#include "resources/command_ids.h"
#include "scene/cursor_moves.h"
#include "scene/figure_class.h"
#include "scene/shape_class.h"
#include "scene/shape_list.h"
#include "scene/shape_specifier.h"
#include "scene/shape_specifier_list.h"
#include "scene/world_matrices.h"
#include "script/script_interface.h"
#include "tools/normal_click_handler_class.h"
#include "tools/tool_box_window.h"
#include "tools/tool_selection.h"
#include "tools/trans_dialog_class.h"
#include "tools/transform_selection.h"
#include "views/view_trackers.h"

// Only the four commands just after Translate count, in either the Move or the Copy range; for
// example move_translate + 2 (Scale) pivots, while move_translate + 5 (Special) does not.
bool is_pivoting_command(int32_t command)
{
    return (command >= move_translate + 1 && command <= move_translate + 4) ||
           (command >= copy_translate + 1 && command <= copy_translate + 4);
}

// The relative origin is saved here so that end_transforming can put it back, however the cursor
// moves while the tool is active.
mover_class::mover_class(figure_class* owner, int32_t move_command, bool keep_tool)
    : click_handler_class(owner), command(move_command), keep(keep_tool ? 1 : 0),
      relative_origin(owner->cursor.relative_origin), cursor_scope_(owner)
{
    // The saved tool kept here decides the rest of the mover's work: with a saved tool the
    // selected points are transformed, without one the whole shapes are.
    install_keeping_pending_tool();
    light_group(is_copy_command(command) ? tool_box_copy : tool_box_move);
    if (is_pivoting_command(command)) {
        bool found = false;
        const vec3 centre = selection_centre(found);
        // Without a selected point the pivot stays at the relative origin.
        owner->placed_points.append(found ? centre : owner->cursor.relative_origin);
        // Every point this mover appends is counted, so that end_transforming removes exactly that
        // many from the end of the list.
        ++pushed_points;
        owner->set_edit_state_at(found ? centre : owner->cursor.relative_origin);
        if (owner == active_figure())
            move_cursor(owner->cursor.relative_origin, true);
    }
    mark_tool_box_for_refresh();
}

mover_class::~mover_class()
{
    mark_tool_box_for_refresh();
}

// A retired tool loses its figure before it is deleted: the mover gives the
// figure back its points, edit mode and origin when it is replaced.
void mover_class::finish()
{
    // A retired tool has no figure, and ended_ makes sure the restore runs only once even if
    // finish is called again.
    if (figure != nullptr && !ended_) {
        ended_ = 1;
        end_transforming();
    }
    click_handler_class::finish();
}

void mover_class::end_transforming()
{
    // Points are taken from the end, and the loop also stops if the list empties before the count
    // reaches zero.
    for (; pushed_points > 0 && figure->placed_points.count > 0; --pushed_points)
        figure->placed_points.remove_at(figure->placed_points.count - 1);
    figure->reset_edit_mode();
    figure->cursor.relative_origin = relative_origin;
    if (figure == active_figure() && figure->figure_window) {
        track_cursor(true, 0, 0, 0, figure);
        track_cursor(false, 0, 0, 0, figure);
    }
}

// With a saved tool, each selected shape adds its selected points to the sum and count; otherwise
// each shape's centre, projected through its view matrix, counts once. For example, centres
// (0,0,0) and (2,4,0) give (1,2,0). With nothing counted, found is false and the zero vector is
// returned.
vec3 mover_class::selection_centre(bool& found) const
{
    vec3 sum(0, 0, 0);
    int32_t count = 0;
    if (saved_tool) {
        for (shape_class* shape : figure->selection)
            shape->accumulate_selected_points(count, sum);
    } else {
        for (shape_class* shape : figure->selection) {
            sum = sum + project_point(shape->center(), shape_view_matrix(shape));
            ++count;
        }
    }
    found = count > 0;
    return found ? sum.divide(static_cast<float>(count)) : sum;
}

vec3 mover_class::pivot_press_point(const vec3& at, int32_t pane, int32_t x, int32_t y) const
{
    // Only point transformation in a figure window snaps to a hit point; in every other case the
    // press point is used as it is.
    if (!saved_tool || !figure->figure_window)
        return at;
    const shape_specifier hit = figure->pick_handle(pane, x, y, 5);
    // Only a hit on a point with handle code 0 is used; a handle or a missed point keeps the press
    // point.
    if (!hit.addresses_point() || hit.handle_code() != 0)
        return at;
    shape_class* shape = resolve_shape_specifier(hit);
    if (shape == nullptr)
        return at;
    vec3 out = project_point(shape->world_point(hit.element_index()), figure->view_matrix());
    // The pane's viewing axis keeps the press depth.
    if (pane == 0)
        out.x = at.x;
    else if (pane == 1)
        out.y = at.y;
    else if (pane == 2)
        out.z = at.z;
    return out;
}

void mover_class::copy_selection()
{
    // The sources are taken before duplicating. The saved selection is set to the originals before
    // the duplicate and to the copies after, and the index from duplicate goes into the copy
    // record.
    const shape_specifier_list sources = shape_specifier_list::from_shapes(figure->selection);
    figure->undo_manager.saved_selection = figure->selection;
    int32_t index = -1;
    figure->selection.duplicate(true, &index);
    refresh_after_transform(figure, command, figure->selection);
    figure->undo_manager.start_new_step(true).record_copy(sources, mat4_identity, index);
    figure->undo_manager.saved_selection = figure->selection;
    // Marks the copy as done, so that later presses with this tool do not duplicate the selection
    // again.
    copied = 1;
}

void mover_class::mouse_down(int32_t, vec3 at, int32_t pane, int32_t x, int32_t y, int32_t modifier_bits,
                             int32_t time, vec3*)
{
    const vec3 pivot_point = pivot_press_point(at, pane, x, y);
    // A kept tool stays current after Special instead of handing over to another tool.
    if (modifier_bits & 5)  // Z or Ctrl
        keep = 1;
    script_mode_scope recording(script_mode_record);
    // step is the offset from Translate in the command's own range: 0 is Translate and 5 is
    // Special.
    const int32_t step = is_copy_command(command) ? command - copy_translate : command - move_translate;
    const bool copy = is_copy_command(command);
    // The return comes before any undo step is started.
    if (copy && step < 5 && saved_tool)
        return;  // selected points cannot be copied
    if (copy && step < 5 && !copied)
        copy_selection();
    // If this press or an earlier one already copied, no further undo step is started here.
    if (!(copy && copied))
        figure->undo_manager.start_new_step(true);
    if (step == 5) {
        // Capture is released while Special runs and is set back afterwards on both the normal
        // path and the exception path.
        const HWND capture = GetCapture();
        ReleaseCapture();
        try {
            run_special_transformation(figure, command, pivot_point);
        } catch (...) {
            if (capture != nullptr)
                SetCapture(capture);
            throw;
        }
        if (capture != nullptr)
            SetCapture(capture);
        if (!keep) {
            // The tool that replaces this one is deleted only when the press
            // returns: nothing here reads the mover after it.
            if (!restore_saved_tool())
                new normal_click_handler_class(figure);
        }
        mark_tool_box_for_refresh();
        return;
    }
    // Rotate, Scale and Uni-Scale start from the pivot point; Translate and Skew start from the
    // press itself.
    const vec3 start = (step >= 1 && step <= 3) ? pivot_point : at;
    mouse_tracker_class* drag = make_transformation_drag(this, figure, command, point{x, y},
                                                         static_cast<uint32_t>(time), pane, start);
    // The result is null while no drag maker is installed, and in that case the press starts
    // nothing.
    if (drag != nullptr)
        active_tracker_holder::set(drag);
    if (step == 0) {
        mark_tool_box_for_refresh();
        // Without a saved tool, Copy Translate clears copied here, so each press duplicates the
        // selection anew.
        if (!saved_tool)
            copied = 0;
    }
}

namespace {

void make_mover(figure_class* figure, uint16_t id, bool keep)
{
    // The constructor installs the mover, so the pointer is not kept.
    new mover_class(figure, id, keep);
}

// A Move or Copy press in a pane (X or X+Shift): a mover for the
// translation takes the press at once.
void start_mover_at(figure_class* figure, uint16_t command, int32_t pane, const vec3& start, int32_t x, int32_t y)
{
    tool_call_scope scope(figure);
    auto* mover = new mover_class(figure, command, false);
    // The cursor position is pushed as a placed point and counted, so that finish removes it along
    // with the others.
    figure->placed_points.append(figure->cursor.position);
    ++mover->pushed_points;
    // The press is given at once, with no modifiers and time 0.
    mover->mouse_down(0, start, pane, x, y, 0, 0, nullptr);
}

bool show_trans_dialog_modal(trans_dialog_values& values)
{
    kttrans_dialog_class dialog;
    float* fields[9] = {&dialog.rotate_x,    &dialog.rotate_y,    &dialog.rotate_z,
                        &dialog.scale_x,     &dialog.scale_y,     &dialog.scale_z,
                        &dialog.translate_x, &dialog.translate_y, &dialog.translate_z};
    // The nine kept values are copied into the dialog's fields, and copied back only when the
    // dialog ends with OK.
    float* kept[9] = {&values.rotate[0], &values.rotate[1], &values.rotate[2], &values.scale[0],    &values.scale[1],
                      &values.scale[2],  &values.translate[0], &values.translate[1], &values.translate[2]};
    for (int i = 0; i < 9; ++i)
        *fields[i] = *kept[i];
    if (dialog.DoModal() != IDOK)
        return false;
    for (int i = 0; i < 9; ++i)
        *kept[i] = *fields[i];
    return true;
}

}  // namespace

void install_move_tools()
{
    start_mover.install(start_mover_at);
    show_trans_dialog.install(show_trans_dialog_modal);
    // Both the Move range and the Copy range map to the same maker, and the command picks the
    // behaviour.
    set_tool_maker(command_move_translate, command_move_special, make_mover);
    set_tool_maker(command_copy_translate, command_copy_special, make_mover);
}
