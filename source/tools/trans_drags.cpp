/*
 * Turns a Move or Copy drag into one matrix. make_drag picks the drag subclass from the command's
 * step counted from the translate command of its group. begin saves the selected points when a
 * point edit is pending. update asks the subclass's compute for a matrix measured from the drag's
 * start and shows it as a preview. end either keeps a plain click as the next pivot or commits the
 * matrix: it records undo, transforms or refreshes, records the script, and hands the tool back
 * unless keep is set. The rest-pose scope made in started covers the whole drag until end releases
 * it.
 */
#include "tools/trans_drags.h"

#include <cmath>

#include "compat/beep.h"
#include "foundation/matrix_builders.h"
#include "platform/keys.h"
#include "scene/figure_class.h"
#include "scene/quickrendering_caches.h"
#include "scene/shape_class.h"
#include "scene/skin_rest_pose_scope.h"
#include "script/script_interface.h"
#include "tools/mover_class.h"
#include "tools/normal_click_handler_class.h"
#include "tools/point_drags.h"
#include "tools/tool_box_window.h"
#include "tools/transform_selection.h"
#include "views/figure_window_class.h"

namespace {

constexpr float pi = 3.14159265358979f;

// Coordinate k (of the pane's plane normal) set to 0 for k of 0 to 2.
vec3 in_plane(vec3 v, int32_t k)
{
    if (k >= 0 && k <= 2)
        v[k] = 0.0f;
    return v;
}

}  // namespace

// Inputs need not be unit length, because both are divided by their length. acos is used where
// |sine| dominates and asin elsewhere, so each is taken where its argument is small. Traced: (-1,
// 0) gives asin 0, and because cosine < 0 the result is pi. (0, -1) gives acos 0 = pi/2, and
// because sine < 0 the result is 3pi/2.
float full_turn_angle(float cosine, float sine)
{
    const float length = std::sqrt(cosine * cosine + sine * sine);
    // A NaN length also fails this test, so NaN input gives 0.
    if (!(length > 0.0f))
        return 0.0f;
    float angle;
    if (std::fabs(sine) > std::fabs(cosine)) {
        angle = std::acos(cosine / length);
        if (sine < 0.0f)
            angle = 2.0f * pi - angle;
    } else {
        angle = std::asin(sine / length);
        if (cosine < 0.0f)
            angle = pi - angle;
        // Traced: (1, -0.5) has asin about -0.46, which becomes about 5.82.
        if (angle < 0.0f)
            angle += 2.0f * pi;
    }
    return angle;
}

trans_dragging_class::trans_dragging_class(mover_class* owner, figure_window_class* window, point press,
                                           uint32_t press_time, int32_t pane, const vec3& start,
                                           const vec3* origin)
    : dragging_tracker_class(window, press, press_time, pane, start, origin), mover(owner)
{
    // The pivot is the figure's last placed point. With none placed it stays at the origin.
    if (figure && figure->placed_points.count > 0)
        pivot = figure->placed_points.last();
}

trans_dragging_class::~trans_dragging_class() = default;

bool trans_dragging_class::started()
{
    // Whole shapes move in the rest pose; selected points are moved as they are seen.
    if (figure && mover && !mover->saved_tool)
        rest_pose.reset(new skin_rest_pose_scope(skin_rest_pose_scope::from_list(figure->selection, true, false)));
    return dragging_tracker_class::started();
}

bool trans_dragging_class::snap_reference(vec3& reference)
{
    reference = pivot;
    return true;
}

bool trans_dragging_class::begin()
{
    if (!figure)
        return false;
    // Pivot drags mark the edit state at the pivot. A translate drag marks it at the press point.
    figure->set_edit_state_at(uses_pivot() ? pivot : start_point);
    scale[0] = scale[1] = scale[2] = 1.0f;
    angles[0] = angles[1] = angles[2] = 0.0f;
    translation = vec3(0, 0, 0);
    matrix = mat4();
    figure->drag_preview_matrix = mat4();
    // When a point edit is pending, the selected points are saved once so that each update can
    // reload them. Otherwise only the preview flag is set, and the shapes move through
    // drag_preview_matrix.
    if (figure->current_tool_query()) {
        for (shape_class* shape : figure->selection)
            shape->save_points(saved_points, true, true);
    } else {
        figure->drag_preview = 1;
    }
    return true;
}

void trans_dragging_class::update(const vec3& p, int32_t, int32_t)
{
    if (!figure)
        return;
    compute(p);
    figure->drag_preview_matrix = matrix;
    if (figure->current_tool_query()) {
        // Each update reloads the saved points and applies the whole matrix from the start.
        // Changes therefore never pile up across pointer moves.
        saved_points.seek(0);
        for (shape_class* shape : figure->selection) {
            shape->load_points(saved_points, true, true);
            shape->move_selected_points(matrix, true);
        }
        drop_selected_point_caches(*figure);
    } else {
        // Without a point edit only the parts' joint caches are discarded. The shapes are shown
        // through the preview matrix.
        for (shape_class* shape : figure->selection)
            if (shape->kind() == shape_kind_part)
                discard_skin_quickrendering_caches_of_joints(shape);
    }
}

void trans_dragging_class::end()
{
    if (!figure)
        return;
    figure->drag_preview = 0;
    // Only pivot drags treat an unmoved release as a click. A translate drag that did not move
    // goes on to commit.
    if (uses_pivot() && !moved_flag) {
        // A click: its point is the pivot of the next drag.
        if (mover) {
            mover->relative_origin = figure->cursor.relative_origin;
            ++mover->pushed_points;
        }
        figure->set_edit_state_at(start_point);
        figure->placed_points.append(start_point);
        redraw();
        return;
    }
    // With no mover the drag commits as a move translate, without keep.
    const int32_t command = mover ? mover->command : move_translate;
    const bool keep = mover && mover->keep;
    const bool points = mover && mover->saved_tool;
    // The undo step gets saved_points, which still hold the points from before the drag.
    if (moved_flag && figure->current_tool_query())
        figure->undo_manager.start_new_step(true).record_modify_control_points(figure->selection, saved_points,
                                                                               true);
    // On this path transform_selection is not called. The matrix is only stored as the figure's
    // repeat before the refresh.
    if (points) {
        figure->repeat.set_kind(repeat_class::moved);
        figure->repeat.transformation = matrix;
        refresh_after_transform(figure, command, figure->selection);
    } else {
        transform_selection(figure, command, matrix);
        // Reported in record mode as every commit is (a click without a move
        // records nothing).
        if (moved_flag) {
            script_mode_scope recording(script_mode_record);
            // Translation and pivot are recorded in display units. Scale is a ratio and angles are
            // degrees, so neither is converted.
            const float factor = static_cast<float>(figure->units_per_millimetre());
            const vec3 shown_translation = translation * factor;
            const vec3 shown_pivot = pivot * factor;
            const vec3 shown_scale(scale[0], scale[1], scale[2]);
            const vec3 shown_angles(angles[0], angles[1], angles[2]);
            // The step matches make_drag: 0 translate, 1 rotate, 2 scale, 3 uni-scale. Rotate and
            // scale drags in the View plane (axis_index 3) record nothing, uni-scale always
            // records, and a shear falls to default and records nothing.
            const int32_t step = is_copy_command(command) ? command - copy_translate : command - move_translate;
            script_interface& script = global_script_interface();
            switch (step) {
            case 0: script.record_transformation(command, nullptr, nullptr, nullptr, &shown_translation); break;
            case 1:
                if (axis_index != 3)
                    script.record_transformation(command, &shown_pivot, nullptr, &shown_angles, nullptr);
                break;
            case 2:
                if (axis_index != 3)
                    script.record_transformation(command, &shown_pivot, &shown_scale, nullptr, nullptr);
                break;
            case 3: script.record_transformation(command, &shown_pivot, &shown_scale, nullptr, nullptr); break;
            default: break;
            }
        }
    }
    if (!keep && mover) {
        // The mover goes with this replacement (its deletion is deferred):
        // nothing reads it after.
        figure_class* owner = figure;
        mover_class* replaced = mover;
        mover = nullptr;
        if (!replaced->restore_saved_tool())
            new normal_click_handler_class(owner);
    }
    // The rest pose is released only after the commit, so the transform above was applied in it.
    mark_tool_box_for_refresh();
    rest_pose.reset();
    redraw();
}

// ---- The subclasses' steps

bool translate_dragging_class::constrains_with_shift()
{
    // The test is for equality, so Shift held with any other modifier does not constrain.
    return modifier_bits() == modifier_shift;
}

// A translation has no pivot, so snapping is measured from the press point.
bool translate_dragging_class::snap_reference(vec3& reference)
{
    reference = start_point;
    return true;
}

void translate_dragging_class::compute(const vec3& p)
{
    // Traced: start (1,0,0) and pointer (3,1,0) give translation (2,1,0).
    translation = p - start_point;
    matrix = mat4(translation);
}

void rotate_dragging_class::compute(const vec3& p)
{
    // Both offsets from the pivot are flattened into the pane's plane. The turn between them is
    // signed by the constraint axis.
    const int32_t k = axis_index;
    vec3 u = in_plane(start_point - pivot, k);
    vec3 v = in_plane(p - pivot, k);
    const float u_length = vec3_normalize(u);
    const float v_length = vec3_normalize(v);
    // With the pointer on the pivot there is no direction: no turn (the
    // zero sine and cosine would flatten the selection onto the axis).
    if (!(u_length > 0.0f) || !(v_length > 0.0f)) {
        if (k <= 2)
            angles[k] = 0.0f;
        matrix = mat4();
        return;
    }
    const vec3 f = u.cross(v);
    const vec3& g = constraint_axis;
    // Traced with k 2 and g along +z: u (1,0,0) and v (0,1,0) give f (0,0,1), sine 1 and cosine 0,
    // so the angle is 90 degrees.
    float sine = vec3_length(f);
    if (vec3_dot(f, g) < 0.0f)
        sine = -sine;
    const float cosine = vec3_dot(u, v);
    // The View plane (k 3) keeps no angle. end records no rotation for that plane either.
    if (k <= 2)
        angles[k] = full_turn_angle(cosine, sine) * 180.0f / pi;
    matrix = rotation_about_matrix_cos_sin(pivot, g, cosine, sine);
}

// Each axis's factor is the pointer's offset from the centre divided by the start's offset. In the
// View plane the three points are first taken into view coordinates and the matrix is conjugated
// back.
void scale_dragging_class::compute(const vec3& p)
{
    vec3 start = start_point;
    vec3 centre = pivot;
    vec3 current = p;
    const bool view_plane = axis_index == 3;
    const mat4 view = figure->camera_view_matrix;
    if (view_plane) {
        start = transform_point(start, view);
        centre = transform_point(centre, view);
        current = transform_point(current, view);
    }
    // The cursor's relative origin is set to the centre, and in the View plane this is the centre
    // in view coordinates.
    figure->cursor.relative_origin = centre;
    vec3 u = start - centre;
    if (!(vec3_normalize(u) > 0.0f))
        u = vec3(0, 0, 0);
    for (int i = 0; i < 3; ++i) {
        const float a = start[i] - centre[i];
        const float b = current[i] - centre[i];
        // An axis along which the start direction barely runs, or where either offset is zero,
        // keeps 1. Traced with centre 0, start (2,1,0) and pointer (4,3,0): x 2, y 3, z 1.
        float s = (std::fabs(u[i]) <= 0.00001f || a == 0.0f || b == 0.0f) ? 1.0f : b / a;
        // A NaN ratio, or one beyond ±10000, falls back to 1.
        if (!(s >= -10000.0f && s <= 10000.0f))
            s = 1.0f;
        scale[i] = s;
    }
    matrix = scaling_about_matrix(centre, vec3(scale[0], scale[1], scale[2]));
    if (view_plane)
        matrix = view * matrix * view.inverse();
}

void uniscale_dragging_class::compute(const vec3& p)
{
    const vec3 u = in_plane(start_point - pivot, axis_index);
    const vec3 v = in_plane(p - pivot, axis_index);
    // The factor is the ratio of distances in the pane's plane. Traced: start 2 from the pivot and
    // pointer 3 gives 1.5. A start on the pivot gives 1.
    const float u_length = vec3_length(u);
    const float s = u_length > 0.0f ? vec3_length(v) / u_length : 1.0f;
    scale[0] = scale[1] = scale[2] = s;
    matrix = scaling_about_matrix(pivot, vec3(s, s, s));
}

void shear_dragging_class::compute(const vec3& p)
{
    const vec3 d = p - start_point;
    const vec3 a = start_point - pivot;
    // The sheared coordinate and the one driving it, by the pane's plane.
    int32_t sheared = 0, driver = 1;
    switch (axis_index) {
    case 0:
        if (std::fabs(a.y) < std::fabs(a.z))
            sheared = 1, driver = 2;
        else
            sheared = 2, driver = 1;
        break;
    case 1:
        if (std::fabs(a.x) < std::fabs(a.z))
            sheared = 0, driver = 2;
        else
            sheared = 2, driver = 0;
        break;
    default:
        if (std::fabs(a.x) < std::fabs(a.y))
            sheared = 0, driver = 1;
        else
            sheared = 1, driver = 0;
        break;
    }
    mat4 m;
    // Traced: axis 0 with a (0,0.5,2) and d (0,1,0) shears y by z with factor 0.5. A driver offset
    // within ±0.0002 leaves the identity.
    if (a[driver] < -0.0002f || a[driver] > 0.0002f)
        m.m[driver][sheared] = d[sheared] / a[driver];
    // The shear is wrapped in translations by -pivot and pivot, so it acts about the pivot.
    matrix = translation_matrix(-pivot) * m * translation_matrix(pivot);
}

namespace {

// Move and Copy commands share one step numbering from their own translate command. No figure
// window, or a step outside 0 to 4, gives no drag.
mouse_tracker_class* make_drag(mover_class* mover, figure_class* figure, int32_t command, point press,
                               uint32_t time, int32_t pane, const vec3& start)
{
    figure_window_class* window = figure_window_of(figure);
    if (!window)
        return nullptr;
    const int32_t step = is_copy_command(command) ? command - copy_translate : command - move_translate;
    switch (step) {
    case 0: return new translate_dragging_class(mover, window, press, time, pane, start, nullptr);
    case 1: return new rotate_dragging_class(mover, window, press, time, pane, start, nullptr);
    case 2: return new scale_dragging_class(mover, window, press, time, pane, start, nullptr);
    case 3: return new uniscale_dragging_class(mover, window, press, time, pane, start, nullptr);
    case 4:
        // The shear needs a pane plane: the View cursor plane has none.
        if (pane == 3 && figure->working_plane == 3) {
            Beep(750, 300);
            return nullptr;
        }
        return new shear_dragging_class(mover, window, press, time, pane, start, nullptr);
    default: return nullptr;
    }
}

}  // namespace

void install_transformation_drags()
{
    make_transformation_drag.install(make_drag);
}
