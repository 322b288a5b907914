/*
 * Moves and reshapes the first selected shape's current mapping layer from drags on its gizmo.
 * Both drags convert between the view frame and layer space with mapping_class::view_frame_matrix.
 * begin snaps the tracker's start and current points to the pressed gizmo part and moves the
 * cursor there. The handle drag restores its saved matrix and scale at every update, so each
 * update works from the press state rather than piling onto the last one. end only marks the
 * document modified and drops the quick-rendering cache, and only if the pointer moved.
 */
#include "tools/mapping_drags.h"

#include <cmath>

#include "foundation/matrix_builders.h"
#include "foundation/quaternion.h"
#include "platform/keys.h"
#include "scene/cursor_moves.h"
#include "scene/figure_class.h"
#include "scene/mapping_class.h"
#include "scene/quickrendering_caches.h"
#include "scene/texture_class.h"
#include "scene/shape_specifier.h"

namespace {

mapping_class* layer_of(const shape_class* shape)
{
    // A null shape, or a shape with no current layer, gives null, and each drag then does nothing.
    return shape ? current_mapping_layer(shape) : nullptr;
}

// A drag changes the document without an undo step: closing must still ask.
// The shape's quick rendering was baked with the old placement.
void mark_changed(figure_class* figure, shape_class* shape, bool moved)
{
    if (!figure || !moved)
        return;
    figure->set_modified(false);
    discard_quickrendering_cache(shape);
}

}  // namespace

// ---- The origin

mapping_point_dragging_class::mapping_point_dragging_class(figure_window_class* window, point press,
                                                           uint32_t press_time, int32_t pane, const vec3& start,
                                                           const vec3* origin)
    : dragging_tracker_class(window, press, press_time, pane, start, origin, tracker_sticky_after_move),
      hidden_cursor(figure)
{
}

bool mapping_point_dragging_class::begin()
{
    const shape_class* shape = figure ? figure->first_selected() : nullptr;
    const mapping_class* layer = layer_of(shape);
    if (!layer)
        return false;
    // Returning false above means no drag starts; here the start moves to the layer origin as seen
    // in the view frame.
    start_point = transform_point(layer->origin(), mapping_class::view_frame_matrix(shape));
    current_point = working_point = last_point = start_point;
    move_cursor(start_point, true);
    return true;
}

void mapping_point_dragging_class::update(const vec3& point, int32_t, int32_t)
{
    const shape_class* shape = figure ? figure->first_selected() : nullptr;
    if (mapping_class* layer = layer_of(shape))
        layer->move_to(transform_point(point, mapping_class::view_frame_matrix(shape).inverse()));
}

void mapping_point_dragging_class::end()
{
    mark_changed(figure, figure ? figure->first_selected() : nullptr, moved_flag != 0);
}

// ---- An axis handle

mapping_handle_dragging_class::mapping_handle_dragging_class(figure_window_class* window, shape_class* pressed,
                                                             int32_t code, point press, uint32_t press_time,
                                                             int32_t pane, const vec3& start, const vec3* origin)
    : handle_dragging_base_class(window, pressed, false, press, press_time, pane, start, origin),
      axis_code(code),
      hidden_cursor(figure)
{
}

bool mapping_handle_dragging_class::begin()
{
    const mapping_class* layer = layer_of(shape);
    if (!figure || !layer)
        return false;
    // Saved once at the press, then restored by every update.
    saved_matrix = layer->matrix;
    saved_scale = layer->mapping_scale;
    // The handle's distance from the origin, for example a size of 1 and a scale of 0.5 give 100
    // along the axis.
    const float distance = 200.0f * layer->mapping_size * layer->mapping_scale;
    const vec3 handle = axis_direction(axis_code) * distance;
    start_point = transform_point(transform_point(handle, saved_matrix.inverse()),
                                  mapping_class::view_frame_matrix(shape));
    current_point = working_point = last_point = start_point;
    move_cursor(start_point, true);
    return true;
}

void mapping_handle_dragging_class::update(const vec3& point, int32_t, int32_t)
{
    mapping_class* layer = layer_of(shape);
    if (!figure || !layer)
        return;
    // Each update starts again from the press state, so the turn and scale are always measured
    // from the press and never stacked.
    layer->matrix = saved_matrix;
    layer->mapping_scale = saved_scale;
    const mat4 to_layer_space = mapping_class::view_frame_matrix(shape).inverse();
    const vec3 r = layer->origin();
    vec3 c = transform_point(start_point, to_layer_space) - r;
    vec3 e = transform_point(point, to_layer_space) - r;
    // m and l are the press and pointer distances from the origin; c and e become the directions
    // used for the turn.
    const float m = vec3_normalize(c);
    const float l = vec3_normalize(e);
    quaternion turn = quaternion_identity;
    // With shift held the turn stays the identity, so the drag only scales the layer.
    if ((modifier_bits() & modifier_shift) == 0)
        turn.set_arc_about_axis(c, e, transform_vector(constraint_axis, to_layer_space), false);
    const mat4 inverse = saved_matrix.inverse() * quaternion_rotation_about_matrix(r, turn);
    // The turn is applied on the inverse side about the origin r, and the result is inverted back
    // into the layer matrix.
    layer->matrix = inverse.inverse();
    // A handle on the origin (a size of 0) has no length to stretch from.
    if (m > 0.0f && std::isfinite(m))
        layer->mapping_scale = saved_scale * (l / m);
}

void mapping_handle_dragging_class::end()
{
    mark_changed(figure, shape, moved_flag != 0);
}
