/*
 * Builds rectangles, disks and spheres by dragging. shape_creation_drag holds the new shape
 * unlinked and shows it as the figure's line_being_made while the drag lasts. begin sets the first
 * geometry and draws it in an XOR overlay. Each update erases the previous drawing, reshapes the
 * shape and draws it again, and drawn_ keeps erasing and drawing paired. end calls create, which
 * erases the overlay and then either inserts the shape with an undo record and a script report, or
 * hands the geometry values to a plug-in component.
 */
#include "tools/shape_creation_drags.h"

#include <algorithm>
#include <cmath>

#include "foundation/mat4.h"
#include "foundation/quaternion.h"
#include "interfaces/creator_interface.h"
#include "interfaces/modifier_interface.h"
#include "scene/disk_class.h"
#include "scene/figure_class.h"
#include "scene/insert_new_shape.h"
#include "scene/line_class.h"
#include "scene/quickrendering_object_class.h"
#include "scene/record_new_line.h"
#include "scene/sphere_class.h"
#include "scene/wireframe_drawing.h"
#include "script/script_interface.h"
#include "tools/xor_overlay_scope.h"
#include "views/figure_window_class.h"

namespace {

// The pane mapping's factor: display value per world millimetre.
float unit_factor(const figure_class& figure)
{
    // Default radii are stored in display units. Dividing by this factor gives world units, and
    // multiplying converts back; with 10 units per millimetre, a default of 50 gives a radius of
    // 5.
    return static_cast<float>(figure.units_per_millimetre());
}

mat4 view_rotation(const mat4& view)
{
    quaternion turn;
    // The quaternion round trip keeps only the rotation of the view matrix.
    turn.set_from_matrix(view);
    return turn.to_matrix();
}

}  // namespace

// Builds the axis-aligned box of a and b and raises two coordinates per corner on the plane of the
// axis, leaving the third at its lower value. Example for axis 2, with a (0,0,0) and b (2,3,5):
// corners (2,3,0), (2,0,0), (0,0,0), (0,3,0).
void rectangle_corners(int32_t axis, const mat4& view, vec3 a, vec3 b, vec3 corners[4])
{
    mat4 rotation;
    // For axis 3 both points are first turned into the view's frame, and the default case then
    // works on its XY plane.
    if (axis == 3) {
        rotation = view_rotation(view);
        a = transform_point(a, rotation);
        b = transform_point(b, rotation);
    }
    const vec3 low(std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z));
    const vec3 high(std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z));
    const vec3 d = high - low;
    for (int32_t i = 0; i < 4; ++i)
        corners[i] = low;
    switch (axis) {
    case 0:
        corners[0].y += d.y;
        corners[2].z += d.z;
        corners[3].y += d.y;
        corners[3].z += d.z;
        break;
    case 1:
        corners[0].x += d.x;
        corners[1].x += d.x;
        corners[1].z += d.z;
        corners[2].z += d.z;
        break;
    default:
        corners[0].x += d.x;
        corners[0].y += d.y;
        corners[1].x += d.x;
        corners[3].y += d.y;
        break;
    }
    if (axis == 3) {
        // The corners are turned back into world coordinates with the inverse rotation.
        const mat4 back = rotation.inverse();
        for (int32_t i = 0; i < 4; ++i)
            corners[i] = transform_point(corners[i], back);
    }
}

// ---- The common part

shape_creation_drag::shape_creation_drag(figure_window_class* window, point press, uint32_t press_time,
                                         int32_t pane, const vec3& start, const vec3* origin, shape_class* shape,
                                         const plugin_drag_source& source)
    : dragging_tracker_class(window, press, press_time, pane, start, origin), shape_(shape),
      hand_over_(source.creator, source.modifier, source.module)
{
    // The shape shows as the figure's shape under creation for as long as the drag lives.
    if (figure)
        figure->line_being_made.assign(shape);
}

shape_creation_drag::~shape_creation_drag()
{
    // Released only if it still holds this drag's shape, so a later assignment is left alone.
    if (figure && figure->line_being_made.get() == shape_.get())
        figure->line_being_made.release();
}

void shape_creation_drag::draw(const xor_overlay_scope& scope)
{
    // Draws in the view through the inverse view matrix, with the overlay scope's flags.
    shape_->draw_wireframe(figure->view_matrix().inverse(), scope.draw_flags);
}

void shape_creation_drag::create(void (*report)(dragging_tracker_class& drag, void* context),
                                 void (*geometry)(creator_interface* creator, modifier_interface* modifier,
                                                  const void* values),
                                 const void* values)
{
    if (!figure)
        return;
    // The last overlay drawing is erased before the window redraws.
    if (drawn_ && figure_window) {
        xor_overlay_scope scope(*figure_window);
        draw(scope);
        drawn_ = false;
    }
    if (figure_window)
        figure_window->redraw();
    // With a plug-in source the shape is never inserted, and it goes with the drag.
    if (hand_over_.active()) {
        // This drag may be gone when the component creates: the call runs on locals.
        hand_over_.run(figure, geometry, values);
        return;
    }
    shape_class* shape = shape_.get();
    // The commit inserts the shape and then records its creation for undo; report runs afterwards.
    commit(
        [](dragging_tracker_class&, void* context) {
            auto* made = static_cast<shape_class*>(context);
            insert_new_shape(made);
            made->figure->undo_manager.record_create_shape(made, true);
        },
        shape, report);
}

// ---- Rectangle

rectangle_dragging_class::rectangle_dragging_class(figure_window_class* window, point press, uint32_t press_time,
                                                   int32_t pane, const vec3& start, const vec3* origin,
                                                   const plugin_drag_source& source)
    : shape_creation_drag(window, press, press_time, pane, start, origin,
                          new line_class(window ? window->figure : nullptr), source)
{
}

line_class* rectangle_dragging_class::line() const
{
    return static_cast<line_class*>(shape_.get());
}

bool rectangle_dragging_class::begin()
{
    line_class* made = line();
    // Four closed points, all at the press point, so the first drawing is degenerate.
    made->set_closed(true);
    for (int32_t i = 0; i < 4; ++i)
        made->control_points.append(control_point_class(start_point));
    if (figure_window) {
        xor_overlay_scope scope(*figure_window);
        draw(scope);
        drawn_ = true;
    }
    return true;
}

void rectangle_dragging_class::update(const vec3& point, int32_t, int32_t)
{
    // Axis 3 builds its plane from the camera view matrix; other axes use the pane view.
    const mat4 view = axis_index == 3 ? figure->camera_view_matrix : figure->view_matrix();
    vec3 corners[4];
    rectangle_corners(axis_index, view, start_point, point, corners);
    line_class* made = line();
    xor_overlay_scope scope(*figure_window);
    if (drawn_)
        draw(scope);
    // The loop is bounded by the point count as well as by 4.
    for (int32_t i = 0; i < 4 && i < made->control_points.count(); ++i)
        made->control_points[i].take_position_and_handles(control_point_class(corners[i]), false);
    // The cached render object is dropped after the points move.
    made->quickrendering_object.delete_owned_object();
    draw(scope);
    drawn_ = true;
}

namespace {

// The values a drag hands to a plug-in component.
struct round_values {
    vec3 centre;
    float radius;
    int32_t axis;
};
struct span_values {
    vec3 start, end;
    int32_t axis;
};

}  // namespace

void rectangle_dragging_class::end()
{
    // The values are captured at the release and passed by address to create, which uses them
    // before end returns.
    const span_values values{start_point, current_point, axis_index};
    create(
        [](dragging_tracker_class& drag, void*) {
            // The report records the new line for the script.
            record_new_line(static_cast<rectangle_dragging_class&>(drag).line());
        },
        [](creator_interface* creator, modifier_interface* modifier, const void* given) {
            const auto& v = *static_cast<const span_values*>(given);
            if (creator)
                creator->mouse_rectangle(v.start, v.end, v.axis);
            else
                modifier->mouse_rectangle(v.start, v.end, v.axis);
        },
        &values);
}

// ---- Disk

disk_dragging_class::disk_dragging_class(figure_window_class* window, point press, uint32_t press_time,
                                         int32_t pane, const vec3& start, const vec3* origin,
                                         const plugin_drag_source& source)
    : shape_creation_drag(window, press, press_time, pane, start, origin,
                          new disk_class(window ? window->figure : nullptr), source)
{
}

disk_class* disk_dragging_class::disk() const
{
    return static_cast<disk_class*>(shape_.get());
}

bool disk_dragging_class::begin()
{
    // The starting radius is the stored default, converted into world units.
    radius = figure->settings.default_disk_radius / unit_factor(*figure);
    disk()->set_geometry(start_point, radius, axis_index);
    if (figure_window) {
        xor_overlay_scope scope(*figure_window);
        draw(scope);
        drawn_ = true;
    }
    return true;
}

void disk_dragging_class::update(const vec3& point, int32_t, int32_t)
{
    // The radius is the world distance from the press point to the pointer, whatever the axis.
    radius = vec3_length(point - start_point);
    xor_overlay_scope scope(*figure_window);
    if (drawn_)
        draw(scope);
    disk()->set_geometry(start_point, radius, axis_index);
    disk()->quickrendering_object.delete_owned_object();
    draw(scope);
    drawn_ = true;
}

void disk_dragging_class::end()
{
    // Only the program's own drags update the default, stored back in display units.
    if (!hand_over_.active())
        figure->settings.default_disk_radius = radius * unit_factor(*figure);
    const round_values values{start_point, radius, axis_index};
    create(
        [](dragging_tracker_class& drag, void*) {
            auto& self = static_cast<disk_dragging_class&>(drag);
            const float f = unit_factor(*self.figure);
            // The script receives the centre and the radius in display units.
            global_script_interface().create_disk(nullptr, self.start_point * f, self.radius * f, self.axis_index);
        },
        [](creator_interface* creator, modifier_interface* modifier, const void* given) {
            const auto& v = *static_cast<const round_values*>(given);
            if (creator)
                creator->mouse_disk(v.centre, v.radius, v.axis);
            else
                modifier->mouse_disk(v.centre, v.radius, v.axis);
        },
        &values);
}

// ---- Sphere

sphere_dragging_class::sphere_dragging_class(figure_window_class* window, point press, uint32_t press_time,
                                             int32_t pane, const vec3& start, const vec3* origin,
                                             const plugin_drag_source& source)
    : shape_creation_drag(window, press, press_time, pane, start, origin,
                          new sphere_class(window ? window->figure : nullptr), source)
{
}

sphere_class* sphere_dragging_class::sphere() const
{
    return static_cast<sphere_class*>(shape_.get());
}

bool sphere_dragging_class::begin()
{
    // Same starting radius scheme as the disk, from the sphere default.
    radius = figure->settings.default_sphere_radius / unit_factor(*figure);
    sphere()->set_geometry(start_point, radius);
    if (figure_window) {
        xor_overlay_scope scope(*figure_window);
        draw(scope);
        drawn_ = true;
    }
    return true;
}

void sphere_dragging_class::update(const vec3& point, int32_t, int32_t)
{
    // The sphere ignores the axis in its geometry; the axis is only passed to the plug-in.
    radius = vec3_length(point - start_point);
    xor_overlay_scope scope(*figure_window);
    if (drawn_)
        draw(scope);
    sphere()->set_geometry(start_point, radius);
    sphere()->quickrendering_object.delete_owned_object();
    draw(scope);
    drawn_ = true;
}

void sphere_dragging_class::end()
{
    // As with the disk, a plug-in drag leaves the stored default unchanged.
    if (!hand_over_.active())
        figure->settings.default_sphere_radius = radius * unit_factor(*figure);
    const round_values values{start_point, radius, axis_index};
    create(
        [](dragging_tracker_class& drag, void*) {
            auto& self = static_cast<sphere_dragging_class&>(drag);
            const float f = unit_factor(*self.figure);
            global_script_interface().create_sphere(nullptr, self.start_point * f, self.radius * f);
        },
        [](creator_interface* creator, modifier_interface* modifier, const void* given) {
            const auto& v = *static_cast<const round_values*>(given);
            if (creator)
                creator->mouse_sphere(v.centre, v.radius, v.axis);
            else
                modifier->mouse_sphere(v.centre, v.radius, v.axis);
        },
        &values);
}
