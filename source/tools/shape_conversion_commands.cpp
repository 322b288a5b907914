/*
 * Implements Convert, turning a shape into one of another kind. Every routine takes a
 * command_state_buffer. When the buffer is non-null the routine only sets enabled if the
 * conversion applies. When it is null the routine builds the new shape and passes it to
 * finish_conversion, which calls replace_converted_shape. convert_selected_shape first queries
 * with a local buffer. It then opens an undo step, records the matching undo action, converts,
 * reports to the script interface and calls end_conversion_command. Surface parts take their own
 * path through given divisions or the Division dialog. install_shape_conversions registers the
 * null-buffer forms as hooks for undo replay.
 */
#include "tools/shape_conversion_commands.h"

#include "foundation/errors.h"
#include "foundation/mat4.h"
#include "foundation/shared_pointer_template.h"
#include "geometry/polygon_mesh_data.h"
#include "geometry/shape_conversions.h"
#include "platform/command_state_buffer.h"
#include "scene/child_range.h"
#include "scene/disk_class.h"
#include "scene/figure_class.h"
#include "scene/insert_shape.h"
#include "scene/line_class.h"
#include "scene/master_surfaces.h"
#include "scene/part_class.h"
#include "scene/polygon_mesh_class.h"
#include "scene/preview_scene_notice.h"
#include "scene/quickrendering_caches.h"
#include "scene/refresh_after_edit.h"
#include "scene/shape_list.h"
#include "scene/shape_modification_class.h"
#include "scene/sphere_class.h"
#include "scene/texture_class.h"
#include "scene/undo/conversion_actions.h"
#include "scene/undo/tree_edit_procedures.h"
#include "script/script_interface.h"
#include "tools/tool_selection.h"
#include "toolwindows/division_dialog.h"

namespace {

// Values compared against shape_modification_class::kind.
enum sweep_kind : int32_t { no_sweep = 0, extrusion = 1, revolution = 2 };

int32_t sweep_kind_of(const shape_class* shape)
{
    // A shape with no sweep counts as no_sweep.
    return shape->sweep ? shape->sweep->kind : no_sweep;
}

// The extrusion is read from the first three floats of shape_block.
vec3 extrusion_vector(const shape_modification_class& sweep)
{
    return vec3(sweep.shape_block[0], sweep.shape_block[1], sweep.shape_block[2]);
}

// The revolution's frame and its inverse, as the sweep keeps them.
mat4 revolution_frame(const shape_modification_class& sweep)
{
    mat4 frame;
    // All 16 floats of shape_block are copied in element order; the inverse is taken separately
    // from inverse_block by the callers.
    for (int i = 0; i < 16; ++i)
        frame.element(i) = sweep.shape_block[i];
    return frame;
}

void enable(command_state_buffer* state)
{
    // Only ever sets the flag, so a caller reads "applies" only if the buffer started unset.
    state->enabled = 1;
}

template <typename Shape> void finish(shape_class* old_shape, const shared_pointer_template<Shape>& made, bool rename)
{
    // A null result leaves the old shape in place, untouched.
    if (made)
        finish_conversion(old_shape, made.get(), rename);
}

// A revolved result faces the other way than its profile.
template <typename Shape> void invert_flipped(const shared_pointer_template<Shape>& made, const shape_class* old_shape)
{
    // Example: an old flipped of 0 gives 1, and any non-zero value gives 0.
    if (made)
        made->flipped = old_shape->flipped ? 0 : 1;
}

// Swept lines become parts through extrusion or revolution. Unswept lines become surface parts
// unless they already lie in one.
void convert_line(command_state_buffer* state, line_class* line)
{
    figure_class* figure = line->figure;
    const control_point_list& points = line->control_points;
    const int32_t kind = sweep_kind_of(line);
    if (kind != no_sweep) {
        // An unknown sweep kind throws in query mode as well as in real mode.
        if (kind != extrusion && kind != revolution)
            throw zolve_error(414, "tools", 1076);
        // A swept line reports as applicable without any feasibility test.
        if (state) {
            enable(state);
            return;
        }
        const shape_modification_class& sweep = *line->sweep;
        if (kind == extrusion) {
            finish(line, extruded_line_to_part(figure, extrusion_vector(sweep), points, points.closed()), true);
        } else {
            shared_pointer_template<part_class> made =
                revolved_line_to_part(figure, revolution_frame(sweep), sweep.inverse_block, points, points.closed());
            invert_flipped(made, line);
            finish(line, made, true);
        }
        return;
    }
    // A line already inside a surface part is skipped, leaving a query buffer unset.
    if (line->is_in_surface_part())
        return;
    if (state) {
        conversion_query query;
        // In query mode the builder gets a conversion_query; its returned shape is ignored and
        // only query.feasible decides.
        closed_line_to_surface_part(figure, &query, points);
        if (query.feasible)
            enable(state);
        return;
    }
    finish(line, closed_line_to_surface_part(figure, nullptr, points), true);
}

// Every disk with a known sweep kind applies. A plain disk becomes a line, and a swept disk
// becomes a part.
void convert_disk(command_state_buffer* state, disk_class* disk)
{
    const int32_t kind = sweep_kind_of(disk);
    if (kind != no_sweep && kind != extrusion && kind != revolution)
        throw zolve_error(414, "tools", 1045);
    if (state) {
        enable(state);
        return;
    }
    figure_class* figure = disk->figure;
    mat4 matrix;
    disk->get_matrix(matrix);
    if (kind == no_sweep) {
        finish(disk, disk_to_line(figure, matrix), true);
    } else if (kind == extrusion) {
        finish(disk, extruded_disk_to_part(figure, extrusion_vector(*disk->sweep), matrix), true);
    } else {
        shared_pointer_template<part_class> made =
            revolved_disk_to_part(figure, revolution_frame(*disk->sweep), disk->sweep->inverse_block, matrix);
        invert_flipped(made, disk);
        finish(disk, made, true);
    }
}

// The divisions a surface part offers, below 1 when it is too small.
void surface_part_divisions(const part_class* part, int32_t& lateral, int32_t& longitudinal)
{
    // Example: 4 lines with surface_closed 0 gives lateral 3; smallest 5 with the lines not all
    // closed gives longitudinal 4. A single open line gives lateral 0, and the part is refused.
    bool all_closed = false;
    int32_t lines = 0, smallest = 0;
    part->surface_line_stats(all_closed, lines, &smallest, nullptr);
    lateral = part->surface_closed ? lines : lines - 1;
    longitudinal = all_closed ? smallest : smallest - 1;
}

// A child the part-to-mesh conversion takes: a closed line of three or more
// corners without handles, or a polygon mesh.
bool is_polygon_child(shape_class* child)
{
    // Meshes pass as they are. Lines must be closed, have at least 3 points and have no point with
    // handles.
    if (child->kind() == shape_kind_polygon_mesh)
        return true;
    if (child->kind() != shape_kind_line)
        return false;
    const control_point_list& points = static_cast<line_class*>(child)->control_points;
    if (!points.closed() || points.count() < 3)
        return false;
    for (const control_point_class& point : points)
        if (point.handle_kind != handle_kind_none)
            return false;
    return true;
}

void add_line_face(polygon_mesh_data& mesh, const line_class& line)
{
    const control_point_list& points = line.control_points;
    const int32_t n = points.count();
    if (n < 3)
        throw zolve_error(414, "tools3", 232);
    // first is the index the new vertices will occupy after those already in the mesh.
    const int32_t first = mesh.vertices.count;
    polygon_mesh_face face;
    for (int32_t i = 0; i < n; ++i) {
        mesh_vertex vertex(points[i].anchor_point, 1.0f);
        // Each vertex keeps its control point's skin bindings and rest_pose_depth.
        vertex.skin_bindings = points[i].skin_bindings.copy_taking_stored_paths();
        vertex.rest_pose_depth = points[i].rest_pose_depth;
        mesh.add_vertex(vertex);
    }
    // Indices are pushed in reverse, so the face winds against the line's point order; n 4 with
    // first 10 gives 13, 12, 11, 10.
    for (int32_t i = n - 1; i >= 0; --i)
        face.vertex_number.push_back(first + i);
    mesh.add_face(face);
}

// Steps 4 and 5 of the command; a cancelled Division dialog ends here too.
void end_conversion_command(figure_class* figure)
{
    figure->clear_pick_lists();
    // The quick-render preview scene is rebuilt after the tree changed.
    figure->quickrendering_scene.owned_pointer_reset(preview_scene_maker(figure));
    figure->set_modified(false);
}

// A part too small to divide is refused silently in query mode and with a quiet_error otherwise.
void convert_surface_part_command(figure_class* figure, command_state_buffer* state, bool alternate,
                                  const int32_t* divisions, part_class* part)
{
    int32_t lateral = 0, longitudinal = 0;
    surface_part_divisions(part, lateral, longitudinal);
    if (lateral < 1 || longitudinal < 1) {
        if (state)
            return;
        throw quiet_error();
    }
    if (state) {
        enable(state);
        return;
    }
    // A zero entry keeps the computed value; divisions {0, 8} over computed 3 and 4 give 3 and 8.
    if (divisions) {
        if (divisions[0] != 0)
            lateral = divisions[0];
        if (divisions[1] != 0)
            longitudinal = divisions[1];
    } else if (!run_division_dialog(alternate, lateral, longitudinal)) {
        end_conversion_command(figure);
        return;
    }
    figure->undo_manager.start_new_step(true);
    // The action records the final divisions and the alternate flag, so the redo hook repeats the
    // same conversion.
    figure->undo_manager.record_convert_to_polygonmesh(lateral, longitudinal, alternate ? 1 : 0, part);
    convert_surface_part(lateral, longitudinal, alternate, part);
    const int32_t given[2] = {lateral, longitudinal};
    // The script interface receives the divisions actually used.
    global_script_interface().convert(given, alternate);
    end_conversion_command(figure);
}

}  // namespace

void convert_selected_shape(figure_class* figure, command_state_buffer* state, bool alternate, int32_t* divisions)
{
    // Works only with exactly one selected shape; rendering blocks only the real run, not the
    // query.
    if (!figure || (!state && figure->is_rendering()) || figure->selection.count != 1)
        return;
    shape_class* shape = figure->first_selected();
    part_class* part = as_part(shape);
    // part_type 1 takes the surface-part path. A query runs in script_mode, and the real command
    // runs in record mode after finishing the current tool.
    if (part && part->part_type == 1) {
        script_mode_scope recording(state ? script_mode : script_mode_record);
        if (!state)
            finish_current_tool(figure);
        convert_surface_part_command(figure, state, alternate, divisions, part);
        return;
    }
    // Any part_type other than 0 or 1 is an error.
    if (part && part->part_type != 0)
        throw zolve_error(414, "tools", 1165);
    // A joint part is not converted.
    if (part && part->has_joint())
        return;
    // Performing only what the menu would offer: a refused conversion would
    // leave an undo step that takes the shape out and reads it back (for the
    // root part, the whole tree).
    command_state_buffer applies;
    // A query fills the caller's buffer; the real command asks through the local applies first.
    command_state_buffer* query = state ? state : &applies;
    switch (shape->kind()) {
    case shape_kind_part: convert_part_to_polygon_mesh(query, part); break;
    case shape_kind_line:
    case shape_kind_sphere:
    case shape_kind_disk: convert_shape_to_surface(query, shape); break;
    case shape_kind_polygon_mesh: convert_mesh_to_polygons(query, shape); break;
    default: break;
    }
    // A query stops here with its answer, and a real run whose conversion does not apply stops
    // before any undo step.
    if (state || !applies.enabled)
        return;

    script_mode_scope recording(script_mode_record);
    finish_current_tool(figure);
    undo_manager_class& undo = figure->undo_manager;
    // Each case records its undo action before converting, while the old shape is still in the
    // tree.
    undo.start_new_step(true);
    switch (shape->kind()) {
    case shape_kind_part:
        // A plain part records zero divisions and no alternate flag.
        undo.record_convert_to_polygonmesh(0, 0, 0, part);
        convert_part_to_polygon_mesh(nullptr, part);
        break;
    case shape_kind_polygon_mesh:
        undo.record_convert_to_polygons(shape);
        convert_mesh_to_polygons(nullptr, shape);
        break;
    default:
        undo.record_convert_to_surface(shape);
        convert_shape_to_surface(nullptr, shape);
        break;
    }
    // Divisions are null here, since only surface parts use them.
    global_script_interface().convert(nullptr, alternate);
    end_conversion_command(figure);
}

void convert_shape_to_surface(command_state_buffer* state, shape_class* shape)
{
    switch (shape->kind()) {
    case shape_kind_line: convert_line(state, static_cast<line_class*>(shape)); break;
    case shape_kind_sphere:
        if (state) {
            // A sphere always applies.
            enable(state);
        } else {
            mat4 matrix;
            static_cast<sphere_class*>(shape)->get_matrix(matrix);
            finish(shape, sphere_to_surface_part(shape->figure, matrix), true);
        }
        break;
    case shape_kind_disk: convert_disk(state, static_cast<disk_class*>(shape)); break;
    default: break;
    }
}

void convert_mesh_to_polygons(command_state_buffer* state, shape_class* shape)
{
    // Any other kind is ignored, leaving a query buffer unset.
    if (shape->kind() != shape_kind_polygon_mesh)
        return;
    if (state) {
        enable(state);
        return;
    }
    finish(shape, polygon_mesh_to_lines(shape->figure, static_cast<polygon_mesh_class*>(shape)->mesh), true);
}

void convert_surface_part(int32_t lateral, int32_t longitudinal, bool alternate, part_class* part)
{
    if (lateral <= 0 || longitudinal <= 0)
        return;
    // The alternate path resamples the lines and keeps the part's name because rename is false;
    // otherwise a polygon mesh is built, honouring part->switched.
    if (alternate)
        finish(part, resample_surface_part_lines(part, lateral, longitudinal), false);
    else
        finish(part, surface_part_to_polygon_mesh(part, lateral, longitudinal, part->switched != 0), true);
}

void convert_part_to_polygon_mesh(command_state_buffer* state, part_class* part)
{
    // Only plain parts (part_type 0) that have a parent qualify.
    if (part->parent() == nullptr || part->part_type != 0)
        return;
    int32_t child_count = 0;
    // One unsuitable child rejects the whole part in both modes; a part without children passes
    // with child_count 0.
    for (shape_class* child : children(part)) {
        if (!is_polygon_child(child))
            return;
        ++child_count;
    }
    if (state) {
        enable(state);
        return;
    }
    shared_pointer_template<polygon_mesh_class> made(new polygon_mesh_class(part->figure));
    polygon_mesh_data& mesh = made->mesh;
    // Estimates: a quadrilateral per child.
    mesh.vertices.reserve(mesh.vertices.count + 4 * child_count);
    mesh.edges.reserve(mesh.edges.count + 4 * child_count);
    mesh.faces.reserve(mesh.faces.count + child_count);
    // Lines add one face each, and mesh children are appended whole.
    for (shape_class* child : children(part)) {
        if (child->kind() == shape_kind_line)
            add_line_face(mesh, *static_cast<line_class*>(child));
        else
            mesh.append_mesh(static_cast<polygon_mesh_class*>(child)->mesh);
    }
    // Merging joins the corners that adjacent faces share, and the edges are then rebuilt from the
    // merged faces.
    mesh.merge_coincident_vertices();
    mesh.rebuild_edges();
    made->apply_transform(part->transformation);
    finish(part, made, true);
}

void finish_conversion(shape_class* old_shape, shape_class* new_shape, bool rename)
{
    // The new shape is linked right after the old one, so it takes that place when the old one is
    // unlinked.
    insert_shape(new_shape, old_shape, insert_after);
    // The wireframe colour is carried over only when the old shape has its own.
    if (old_shape->own_base_color) {
        new_shape->own_base_color = 1;
        set_wireframe_color(new_shape, old_shape->base_color, old_shape->base_color_word, false, true);
    }
    replace_converted_shape(old_shape, new_shape, rename);
}

void replace_converted_shape(shape_class* old_shape, shape_class* new_shape, bool rename)
{
    figure_class* figure = old_shape->figure;
    // The current shape follows the conversion.
    if (figure->active_shape == old_shape)
        figure->active_shape = new_shape;
    // The surface moves to the new shape, and the old one releases its hold on it.
    new_shape->surface.assign(old_shape->surface.get());
    old_shape->surface.release();
    // Without rename both names stay as they are and the boolean code is not updated.
    if (rename) {
        new_shape->rename(old_shape->name.c_str());
        old_shape->rename("");
        new_shape->update_boolean_code();
    }
    // The first selection slot is overwritten, or the new shape is appended when the selection is
    // empty.
    if (figure->selection.count > 0)
        figure->selection.items[0] = new_shape;
    else
        figure->selection.append(new_shape);
    // The figure's other plain pointers into the old subtree would dangle.
    forget_subtree(figure, old_shape);
    // The old shape is unlinked only after the figure's pointers into it are forgotten.
    old_shape->unlink();
    redraw_figure(figure);
    // The full refresh runs only for the active figure; other figures only redraw.
    if (figure == active_figure())
        refresh_after_edit(true);
}

void notify_shapes_changed(const shape_list& shapes)
{
    // An empty list does nothing, since the figure is taken from the first shape.
    if (shapes.count == 0)
        return;
    discard_quickrendering_caches(shapes);
    redraw_figure(shapes.items[0]->figure);
}

void install_shape_conversions()
{
    // Hooks always pass a null buffer, so a replay converts instead of querying.
    convert_shape_to_surface_hook.install([](shape_class* shape) { convert_shape_to_surface(nullptr, shape); });
    convert_mesh_to_polygons_hook.install([](shape_class* shape) { convert_mesh_to_polygons(nullptr, shape); });
    convert_surface_part_hook.install(convert_surface_part);
    convert_part_to_polygon_mesh_hook.install([](part_class* part) { convert_part_to_polygon_mesh(nullptr, part); });
}
