// The M:Object, Camera Restore and Master Camera menus: shapes made from
// the current camera, the camera restored from a shape or to its defaults,
// and the pivot of the active camera object.

#include <cmath>
#include <numbers>

#include "files/part_records.h"
#include "foundation/errors.h"
#include "foundation/mat4.h"
#include "scene/camera_class.h"
#include "scene/child_range.h"
#include "scene/current_camera.h"
#include "scene/figure_class.h"
#include "scene/inherit_wireframe_color.h"
#include "scene/insert_new_shape.h"
#include "scene/insert_shape.h"
#include "scene/light_class.h"
#include "scene/line_class.h"
#include "scene/part_class.h"
#include "scene/refresh_after_edit.h"
#include "scene/tool_mode_notice.h"
#include "scene/world_matrices.h"
#include "script/script_interface.h"
#include "toolwindows/camera_window/camera_commands.h"
#include "toolwindows/camera_window/camera_window.h"
#include "toolwindows/camera_window_operations.h"

namespace {

// Converts between the camera's zoom and a spotlight's cone angle in degrees: atan going to the
// light, tan coming back.
constexpr float degrees_per_radian = 180.0f / std::numbers::pi_v<float>;

// Records the operation name with no point or value, in record mode only for this call.
void record(const char* operation)
{
    script_mode_scope recording(script_mode_record);
    global_script_interface().record(operation, nullptr, nullptr, 0.0);
}

// Where the spotlight and the camera object go: after the first selected
// shape, into an empty part or the root part, never inside a surface part.
void insert_beside_selection(figure_class& figure, shape_class* shape)
{
    shape_class* root = figure.root_part.get();
    // With nothing selected the root part stands in for the selection.
    shape_class* selected = figure.first_selected() ? figure.first_selected() : root;
    // The new shape becomes the last child of the root or of an empty part; otherwise it goes
    // after the selection. Example: a part holding shapes is selected under the root, so into is
    // false, parent is the root, and the shape goes after that part.
    const bool into = selected == root || (as_part(selected) && !selected->first_child());
    shape_class* parent = into ? selected : selected->parent();
    // A non-root surface part as parent takes the shape after itself, so the shape is kept out of
    // it.
    if (parent && parent != root && parent->is_surface_part()) {
        insert_shape(shape, parent, insert_after);
        return;
    }
    // A selection inside a surface part likewise puts the shape after its parent rather than after
    // the selection.
    if (!into && selected->is_in_surface_part()) {
        insert_shape(shape, parent, insert_after);
        return;
    }
    insert_shape(shape, selected, into ? insert_last_child : insert_after);
}

// The matrix from the camera's space into the shape's own.
mat4 into_shape(const figure_class& figure, const shape_class* shape)
{
    // The inverse of the shape's world matrix, so the shape must already be inserted under its
    // parent when this is called.
    mat4 m = shape_world_matrix(shape, true).inverse();
    // With a camera object the camera's space is first composed with that object's world matrix.
    if (figure.camera_joint)
        m = shape_world_matrix(figure.camera_joint, true) * m;
    return m;
}

// Selects, redraws and marks the figure before the undo step that records the creation is opened.
void finish_new_shape(figure_class& figure, shape_class* shape)
{
    figure.selection.assign_single(shape);
    figure.redraw();
    figure.set_modified(false);
    figure.undo_manager.start_new_step(true);
    figure.undo_manager.record_create_shape(shape, true);
}

void make_line_object(figure_class& figure)
{
    const camera_class& camera = current_camera(figure);
    // The line copies the camera and is then moved by the camera object's view matrix, or the
    // figure's when there is none.
    auto* line = new line_class(&figure);
    line->from_camera(camera);
    line->apply_transform(figure.camera_joint ? shape_view_matrix(figure.camera_joint) : figure.view_matrix());
    insert_new_shape(line);
    figure.undo_manager.start_new_step(true);
    figure.undo_manager.record_create_shape(line, true);
    figure.set_modified(false);
    // Only the active figure gets the window refresh and the script record.
    if (&figure == active_figure()) {
        refresh_after_edit(true);
        record("camera_to_line_object");
    }
}

void make_spotlight(figure_class& figure)
{
    const camera_class& camera = current_camera(figure);
    auto* light = new light_class(&figure);
    insert_beside_selection(figure, light);
    inherit_wireframe_color(light);
    light->spotlight = 1;
    // Computed after insert_beside_selection because it depends on the light's new parent.
    const mat4 m = into_shape(figure, light);
    const vec3 eye = project_point(camera.eye_point(), m);
    const vec3 target = project_point(camera.target_point(), m);
    light->position = eye;
    light->set_direction(target - eye);
    // Intensity takes the camera's distance. The cone angle is the arctangent of zoom in degrees:
    // zoom 1 gives 45.
    light->intensity = *camera.distance;
    light->angle = std::atan(*camera.zoom) * degrees_per_radian;
    finish_new_shape(figure, light);
    if (&figure == active_figure()) {
        refresh_after_edit(true);
        record("camera_to_spotlight");
    }
}

void make_camera_object(figure_class& figure)
{
    const camera_class& camera = current_camera(figure);
    auto* part = new part_class(&figure);
    insert_beside_selection(figure, part);
    inherit_wireframe_color(part);
    part->make_camera_joint();
    part->camera.assign(camera);
    // The assigned camera keeps the current camera's values, still in camera space until
    // apply_transform below.
    if (figure.settings.current_frame_is_good) {
        // In sequence mode the pose it is made in is also its saved one.
        part->joint.saved_value = part->joint.value;
        part->joint.saved_switch = 1;
    }
    part->camera.show_volume = 1;
    part->camera.show_sight = 1;
    part->camera.show_path = 1;
    add_keyframe_row(part);
    // Done after the camera values are assigned, so those values are taken into the part's own
    // space too.
    part->apply_transform(into_shape(figure, part));
    finish_new_shape(figure, part);
    if (&figure == active_figure())
        refresh_after_edit(true);
}

}  // namespace

void make_object_from_camera(figure_class* figure, int32_t id)
{
    if (!figure)
        return;
    // The whole operation runs in record mode, and finish_tool runs before the id is checked, so a
    // bad id throws 414 after it.
    script_mode_scope recording(script_mode_record);
    finish_tool(figure);
    switch (id) {
    case 33327: make_line_object(*figure); return;
    case 33328: make_spotlight(*figure); return;
    case 33401: make_camera_object(*figure); return;
    default: throw zolve_error(414, "camera1", __LINE__);
    }
}

void set_master_camera_pivot(figure_class* figure, int32_t id)
{
    part_class* object = figure ? figure->camera_joint : nullptr;
    // Ids outside 33402 to 33404, or no active camera object, change nothing.
    if (!object || id < 33402 || id > 33404)
        return;
    const mat4 before = part_joint_matrix(object, 1.0f);
    // 33402, 33403 and 33404 give master modes 0, 1 and 2.
    object->camera.master_mode = id - 33402;
    const mat4 after = part_joint_matrix(object, 1.0f);
    // The children keep their place when the joint's pivot moves.
    const mat4 d = before * after.inverse();
    for (shape_class* child : children(object))
        child->apply_transform(d);
    // The camera window is flagged only when the figure is the active one.
    if (figure == active_figure())
        flag_camera_window();
}

bool restore_camera_from_object(figure_class* figure, shape_class* shape)
{
    if (!figure || !shape)
        return false;
    camera_class& camera = current_camera(*figure);
    // A copy of the camera before the change, used as the start of the view-history step.
    camera_class before(camera);
    if (auto* light = dynamic_cast<light_class*>(shape)) {
        const mat4 m = shape_view_matrix(light);
        *camera.position = project_point(light->position, m) - *camera.offset;
        // A spotlight also aims the camera along its direction and sets zoom from its cone angle:
        // 45 degrees gives zoom 1. A plain light only moves the camera, with no history entry.
        if (light->spotlight) {
            camera.look_at(project_point(light->position + light->direction, m), false);
            *camera.zoom = std::tan(light->angle / degrees_per_radian);
            camera.view_history.start(before);
            camera.view_history.push(camera);
        }
    } else if (auto* line = dynamic_cast<line_class*>(shape)) {
        // A line with any other point count leaves the camera as it is, but the call still records
        // and returns true.
        if (line->number_of_control_points() == 2) {
            const mat4 m = shape_view_matrix(line);
            const vec3 p0 = project_point(line->point_position(0), m);
            const vec3 p1 = project_point(line->point_position(1), m);
            *camera.position = p0 - *camera.offset;
            camera.look_at(p1, false);
            camera.view_history.start(before);
            camera.view_history.push(camera);
        }
    } else {
        // Any shape that is neither a light nor a line gives false, and nothing is recorded.
        return false;
    }
    record("camera_from_object");
    return true;
}

void restore_camera_from_shape(figure_class* figure, shape_class* shape)
{
    // A false result leaves everything as it was, with no redraw.
    if (!restore_camera_from_object(figure, shape))
        return;
    redraw_after_camera_change(figure, true);
    // The redraw happens for any figure; the camera and light windows are refreshed only for the
    // active one.
    if (figure == active_figure()) {
        flag_camera_window();
        refresh_light_window_after_camera_change();
    }
}
