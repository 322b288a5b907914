// The motion of the active part and of its first selected key point, the
// name and matrix of the active shape, the figure's animation frames, its
// print command and the rendering-server switches. Setters and commands act
// with the execute bit set; getters read in every mode; only the name and
// the interpolation type record.

#include <cstdint>

#include "foundation/errors.h"
#include "foundation/mat4.h"
#include "interfaces/interface_pointer_template.h"
#include "interfaces/motion_interface.h"
#include "interfaces/part_interface.h"
#include "interfaces/shape_interface.h"
#include "scene/figure_class.h"
#include "script/script_active_shape.h"
#include "script/script_interface.h"
#include "script/script_interface_execution.h"

namespace {

// Script accessors for the active part's motion and its first selected key point, the active
// part's matrix, the active shape's name and motion test, the scene's sequence time and frame
// counts, and printing. Motion setters go through set_motion, which calls on_active_motion only
// when script_mode has the execute bit. The getters call on_active_motion, on_active_part,
// on_active_shape or on_active_scene directly. Key-point accessors look up the first selected
// point on each call: a setter skips when there is none, and a getter throws 414. The three macros
// stamp out the plain forwarding methods, and set_object_name and set_interpolation_type also hand
// their value to note.
template <class Call> void set_motion(Call call)
{
    if (script_mode & script_mode_execute)
        on_active_motion(call);
}

// A setter of the first selected key point: nothing when none is selected.
template <class Call> void set_first_point(Call call)
{
    set_motion([&](scene_interface&, motion_interface& motion) {
        // get_first_selected_point answers -1 when no key point is selected, the same value
        // motion_get_first_selected_point passes on to the script.
        const int32_t index = motion.get_first_selected_point();
        if (index != -1)
            call(motion, index);
    });
}

// A getter of the first selected key point: 414 here when none is selected.
template <class Call> auto read_first_point(Call call)
{
    return on_active_motion([&](scene_interface&, motion_interface& motion) {
        const int32_t index = motion.get_first_selected_point();
        if (index == -1)
            throw zolve_error(414, "source/scriptinterface", __LINE__);
        return call(motion, index);
    });
}

// A setting of the figure read or set through its scene, without the shape chain.
template <class Call> void set_on_scene(Call call)
{
    // No script_mode test is made here, unlike set_motion; the call goes straight to execute with
    // the scene only.
    execute(call);
}

}  // namespace

// ---- The active part's motion

#define MOTION_COMMAND(name)                                                             \
    void script_interface::name(void*)                                                   \
    {                                                                                    \
        set_motion([](scene_interface&, motion_interface& motion) { motion.name(); });  \
    }

// The script names and the motion members may differ, as motion_set_shift forwarding to set_shift
// shows; the setter obeys the execute bit through set_motion, while the getter reads in every
// mode.
#define MOTION_PAIR(set, get, wrapped_set, wrapped_get, type)                                                    \
    void script_interface::set(type value, void*)                                                                \
    {                                                                                                            \
        set_motion([&](scene_interface&, motion_interface& motion) { motion.wrapped_set(value); });             \
    }                                                                                                            \
    type script_interface::get(void*)                                                                            \
    {                                                                                                            \
        return on_active_motion([](scene_interface&, motion_interface& motion) { return motion.wrapped_get(); });    \
    }

// Here the script name doubles as the motion member, which takes the first selected point's index
// before the value; with no selection the setter does nothing and the getter throws 414.
#define POINT_PAIR(set, get, type)                                                                              \
    void script_interface::set(type value, void*)                                                               \
    {                                                                                                           \
        set_first_point([&](motion_interface& motion, int32_t index) { motion.set(index, value); });           \
    }                                                                                                           \
    type script_interface::get(void*)                                                                           \
    {                                                                                                           \
        return read_first_point([](motion_interface& motion, int32_t index) { return motion.get(index); });    \
    }

// Passes the frame count to the motion as it is, without looking up a selected point.
void script_interface::set_point_at_time(float frames, void*)
{
    set_motion([&](scene_interface&, motion_interface& motion) { motion.set_point_at_time(frames); });
}

// Each line makes a script method of that name that calls the motion member of the same name with
// no arguments, only with the execute bit.
MOTION_COMMAND(delete_selected_points)
MOTION_COMMAND(copy_selected_points)
MOTION_COMMAND(paste_points)

MOTION_PAIR(set_value, get_value, set_value, get_value, float)
MOTION_PAIR(set_min_value, get_min_value, set_min_value, get_min_value, float)
MOTION_PAIR(set_max_value, get_max_value, set_max_value, get_max_value, float)
MOTION_PAIR(set_repeat_count, get_repeat_count, set_repeat_count, get_repeat_count, int32_t)
MOTION_PAIR(motion_set_shift, motion_get_shift, set_shift, get_shift, bool)

POINT_PAIR(set_point_value, get_point_value, float)
POINT_PAIR(set_point_corner, get_point_corner, bool)
POINT_PAIR(set_point_slow_in, get_point_slow_in, float)
POINT_PAIR(set_point_slow_out, get_point_slow_out, float)

void script_interface::set_point_time(float frames, void*)
{
    set_first_point([&](motion_interface& motion, int32_t index) { motion.set_point_time(index, frames); });
}

float script_interface::get_point_time(void*)
{
    // The motion's point time is cast to float for the script.
    return read_first_point(
        [](motion_interface& motion, int32_t index) { return static_cast<float>(motion.get_point_time(index)); });
}

// Selects exactly the key frame of one key point. The index is checked
// before anything changes: outside the point list it is refused, and the
// figure's key-frame selection stays as it was.
void script_interface::select_point(int32_t index, void*)
{
    set_motion([&](scene_interface& scene, motion_interface& motion) {
        // With five key points, 0 to 4 pass, while -1 or 5 throw 414 before any key frame of the
        // figure is deselected.
        if (index < 0 || index >= motion.get_number_of_points())
            throw zolve_error(414, "source/scriptinterface", __LINE__);
        // Clearing every key frame first leaves the chosen point's key frame as the only one
        // selected.
        scene.deselect_all_keyframes();
        motion.select_point(index);
    });
}

int32_t script_interface::motion_get_first_selected_point(void*)
{
    return on_active_motion([](scene_interface&, motion_interface& motion) { return motion.get_first_selected_point(); });
}

void script_interface::set_interpolation_type(int32_t type, void*)
{
    // The motion interface reports the new type through this operation.
    static uint8_t outer_records = 0;
    // run_reported_once gets the static counter, which is shared by every call of this method;
    // when it returns false, note is skipped.
    if (!run_reported_once(outer_records, [&] {
            set_motion([&](scene_interface&, motion_interface& motion) { motion.set_interpolation_type(type); });
        }))
        return;
    // The type goes to note twice, in both numeric slots.
    note("motion_interpolation_type", {}, nullptr, type, type);
}

int32_t script_interface::get_interpolation_type(void*)
{
    return on_active_motion([](scene_interface&, motion_interface& motion) { return motion.get_interpolation_type(); });
}

// ---- The active shape and the active part

void script_interface::part_set_matrix(const mat4* matrix, void*)
{
    // Without the execute bit the method returns at once, so a null matrix is refused only when
    // executing, and then only inside the on_active_part call.
    if (!(script_mode & script_mode_execute))
        return;
    on_active_part([&](scene_interface&, part_interface& part) {
        if (matrix == nullptr)
            throw zolve_error(414, "source/scriptinterface", __LINE__);
        part.set_matrix(*matrix);
    });
}

mat4 script_interface::part_get_matrix(void*)
{
    return on_active_part([](scene_interface&, part_interface& part) {
        mat4 matrix;
        part.get_matrix(matrix);
        return matrix;
    });
}

void script_interface::set_object_name(const char* name, void*)
{
    // The name is set only with the execute bit, but note receives it in every mode.
    if (script_mode & script_mode_execute)
        on_active_shape([&](scene_interface&, shape_interface& shape) { shape.set_name(name); });
    note("object_name", {}, name);
}

const char* script_interface::get_object_name(void*)
{
    return on_active_shape([](scene_interface&, shape_interface& shape) { return shape.get_name(); });
}

bool script_interface::has_motion(void*)
{
    return on_active_shape([](scene_interface&, shape_interface& shape) {
        // The motion interface is held only for the test; the result is true when the shape hands
        // back a non-null interface.
        interface_pointer_template<motion_interface> motion(shape.get_motion_interface());
        return static_cast<bool>(motion);
    });
}

void script_interface::motion_set_sequence_time(float frames, void*)
{
    // The frame count is truncated toward zero: 12.9 becomes 12 and -0.5 becomes 0.
    set_on_scene([&](scene_interface& scene) { scene.set_sequence_time(static_cast<int32_t>(frames)); });
}

float script_interface::motion_get_sequence_time(void*)
{
    return on_active_scene([](scene_interface& scene) { return scene.get_sequence_time(); });
}

// ---- Animation frames and printing

int32_t script_interface::get_total_frames(void*)
{
    return on_active_scene([](scene_interface& scene) { return scene.get_total_frames(); });
}

// With the figure's auto scaling on, a changed total rescales the key-frame
// times and the sequence time; the scene refuses totals below 2.
void script_interface::set_total_frames(int32_t count, void*)
{
    execute_and_mark([&](scene_interface& scene) {
        const figure_class* figure = scene.figure();
        // Without a figure the auto-scaling flag counts as off; any nonzero auto_scaling turns it
        // on.
        scene.set_total_frames(count, figure != nullptr && figure->animation_settings.auto_scaling != 0);
    });
}

// Each use makes an int32_t setter that goes through execute_and_mark and a getter that reads the
// scene in every mode, both calling the scene member of the same name.
#define SCENE_FRAME_PAIR(set, get)                                                                  \
    void script_interface::set(int32_t value, void*)                                                \
    {                                                                                               \
        execute_and_mark([&](scene_interface& scene) { scene.set(value); });                        \
    }                                                                                               \
    int32_t script_interface::get(void*)                                                            \
    {                                                                                               \
        return on_active_scene([](scene_interface& scene) { return scene.get(); });                 \
    }

SCENE_FRAME_PAIR(set_start_frame, get_start_frame)
SCENE_FRAME_PAIR(set_end_frame, get_end_frame)
SCENE_FRAME_PAIR(set_frame_rate, get_frame_rate)

void script_interface::file_print(void*)
{
    // Printing goes through set_on_scene, so it reaches the scene directly, without the motion or
    // shape lookup.
    set_on_scene([](scene_interface& scene) { scene.file_print(); });
}
