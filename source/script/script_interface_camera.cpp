// The active figure's camera: lengths in the display unit and angles in
// degrees, the camera interface's in millimetres and radians. Setters act
// with the execute bit set; getters read in every mode; nothing records.
// The camera interface is taken anew for every call, so a getter reads the
// figure's current camera.

#include "foundation/errors.h"
#include "foundation/vec3.h"
#include "interfaces/camera_interface.h"
#include "interfaces/interface_pointer_template.h"
#include "script/script_interface.h"
#include "script/script_interface_execution.h"

namespace {

// The single-precision pi the camera window converts with.
constexpr float pi = 3.1415927f;

// Each camera accessor goes through on_camera, which reaches the active scene via on_active_scene
// and takes a fresh camera interface, raising 414 when there is none. It then hands the scene and
// camera to the given lambda and returns that lambda's result through both layers. Setters wrap
// this in set_on_camera, which calls on_camera only when the execute bit is set. The three macros
// stamp out setter and getter pairs: point accessors scale between the display unit and
// millimetres, plain and record values pass through unchanged, and bank alone converts between
// degrees and radians.
template <class Call> auto on_camera(Call call)
{
    return on_active_scene([&](scene_interface& scene) {
        interface_pointer_template<camera_interface> camera(scene.get_camera_interface());
        // A scene without a camera interface is an error, so a getter never returns a value it did
        // not read from a camera.
        if (!camera)
            throw zolve_error(414, "source/scriptinterface", __LINE__);
        // The interface pointer is local to this lambda, so the camera reference passed to call is
        // valid only until call returns.
        return call(scene, *camera.get());
    });
}

template <class Call> void set_on_camera(Call call)
{
    // Outside execute mode a setter does nothing at all: it neither reaches the scene nor raises
    // 414 when the camera is missing.
    if (script_mode & script_mode_execute)
        on_camera(call);
}

}  // namespace

// A point of the camera (selector 0), in the display unit.
#define CAMERA_POINT(set, get)                                                                \
    void script_interface::camera_##set(const vec3& point, void*)                             \
    {                                                                                         \
        set_on_camera([&](scene_interface& scene, camera_interface& camera) {                 \
            camera.set(0, point.scaled(scene.get_millimetres_per_unit()));                   \
        });                                                                                   \
    }                                                                                         \
    vec3 script_interface::camera_##get(void*)                                                \
    {                                                                                         \
        return on_camera([](scene_interface& scene, camera_interface& camera) {              \
            vec3 point;                                                                       \
            camera.get(0, point);                                                             \
            return point.scaled(scene.get_units_per_millimetre());                            \
        });                                                                                   \
    }

// A value of the camera (selector 0), passed as it is.
#define CAMERA_VALUE(set, get, type)                                                                    \
    void script_interface::camera_##set(type value, void*)                                              \
    {                                                                                                   \
        set_on_camera([&](scene_interface&, camera_interface& camera) { camera.set(0, value); });      \
    }                                                                                                   \
    type script_interface::camera_##get(void*)                                                          \
    {                                                                                                   \
        return on_camera([](scene_interface&, camera_interface& camera) { return camera.get(0); });    \
    }

// A value of the figure's camera record without a selector.
#define CAMERA_RECORD_VALUE(set, get)                                                               \
    void script_interface::camera_##set(float value, void*)                                         \
    {                                                                                               \
        set_on_camera([&](scene_interface&, camera_interface& camera) { camera.set(value); });     \
    }                                                                                               \
    float script_interface::camera_##get(void*)                                                     \
    {                                                                                               \
        return on_camera([](scene_interface&, camera_interface& camera) { return camera.get(); }); \
    }

// Points are multiplied by millimetres per unit on the way in and by units per millimetre on the
// way out. For example, at 25.4 mm per unit an eye set to (1,0,0) is stored as (25.4,0,0) and read
// back as (1,0,0).
CAMERA_POINT(set_eye, get_eye)
CAMERA_POINT(set_target, get_target)
CAMERA_POINT(set_focus_point, get_focus_point)

CAMERA_VALUE(set_zoom, get_zoom, float)
CAMERA_VALUE(set_distant, get_distant, bool)
CAMERA_VALUE(set_focus, get_focus, float)
CAMERA_VALUE(set_shift, get_shift, float)
CAMERA_VALUE(set_rise, get_rise, float)

void script_interface::camera_set_bank(float degrees, void*)
{
    // Degrees become radians with the single-precision pi, so 90 degrees becomes 90 × 3.1415927 /
    // 180 ≈ 1.5708.
    set_on_camera([&](scene_interface&, camera_interface& camera) { camera.set_bank(0, degrees * pi * (1.0f / 180.0f)); });
}

float script_interface::camera_get_bank(void*)
{
    // The inverse factor of the setter, so a stored 1.5708 reads back as about 90.
    return on_camera([](scene_interface&, camera_interface& camera) { return camera.get_bank(0) * (180.0f / pi); });
}

// These use the set and get overloads that take no selector, so they act on the camera record
// rather than on selector 0.
CAMERA_RECORD_VALUE(set_correction, get_correction)
CAMERA_RECORD_VALUE(set_film_shift, get_film_shift)
CAMERA_RECORD_VALUE(set_film_rise, get_film_rise)
CAMERA_RECORD_VALUE(set_film_swing, get_film_swing)
CAMERA_RECORD_VALUE(set_film_tilt, get_film_tilt)
CAMERA_RECORD_VALUE(set_lens_swing, get_lens_swing)
CAMERA_RECORD_VALUE(set_lens_tilt, get_lens_tilt)
CAMERA_RECORD_VALUE(set_lens_scale, get_lens_scale)

// Cameras count from 0, as the camera list does.
void script_interface::camera_set_current_camera(int32_t index, void*)
{
    // The index goes to the camera interface unchanged; no range check happens here.
    set_on_camera([&](scene_interface&, camera_interface& camera) { camera.set_current_camera(index); });
}

int32_t script_interface::camera_get_current_camera(void*)
{
    return on_camera([](scene_interface&, camera_interface& camera) { return camera.get_current_camera(); });
}

void script_interface::camera_remove_current_camera(void*)
{
    // Removal follows the setter rule: it runs only with the execute bit set and is otherwise a
    // silent no-op.
    set_on_camera([](scene_interface&, camera_interface& camera) { camera.remove_current_camera(); });
}
