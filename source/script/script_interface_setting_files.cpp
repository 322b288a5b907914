// The single-setting files by path: camera, distant light, background,
// correction, the active shape's surface and motion through the scene's
// interfaces; colour lists and shortcuts through the root. An empty path
// lets the wrapped operation ask for the file. Nothing here records: the
// tool windows report their own saves and loads (setting_file_reports).

#include "foundation/errors.h"
#include "foundation/file_path_class.h"
#include "interfaces/background_interface.h"
#include "interfaces/camera_interface.h"
#include "interfaces/correction_interface.h"
#include "interfaces/distant_light_interface.h"
#include "interfaces/interface_pointer_template.h"
#include "interfaces/motion_interface.h"
#include "interfaces/part_interface.h"
#include "interfaces/scene_interface.h"
#include "interfaces/shape_interface.h"
#include "interfaces/surface_interface.h"
#include "interfaces/zolve_interface.h"
#include "script/script_active_shape.h"
#include "script/script_interface.h"
#include "script/script_interface_execution.h"

namespace {

// The location string attached, with __LINE__, to the 414 that on_setting raises when the scene
// has no interface of the requested kind.
constexpr const char* here = "source/scriptinterface";

// A settings interface from the scene's factory, then the call with the path.
template <class Interface, class Factory, class Call>
void on_setting(const char* path, Factory factory, Call call)
{
    // Unlike on_root and the surface helpers below, on_setting does not test script_mode itself,
    // so whether the scene code runs in the current mode is decided by execute alone.
    execute([&](scene_interface& scene) {
        // The member-function pointer is called on the scene with nullptr as its only argument,
        // and the result is wrapped; if the scene returns nothing, the wrapper tests false.
        interface_pointer_template<Interface> setting((scene.*factory)(nullptr));
        // An interface the scene cannot give raises 414 before any file object is built, so saving
        // and loading fail the same way for a missing setting.
        if (!setting)
            throw zolve_error(414, here, __LINE__);
        // A null path is turned into an empty one rather than passed on. The file object is a
        // local, so the pointer handed to call is valid only while call runs.
        const file_path_class file(path ? path : "");
        call(*setting.get(), &file);
    });
}

// The root's own files: no scene, no selection copy.
template <class Call> void on_root(Call call)
{
    // Root files take the raw path, null included, with no file_path_class wrapping, and only with
    // the execute bit set; in any other mode the call is skipped without error.
    if (script_mode & script_mode_execute)
        call(script_root());
}

// This follows the pattern of on_setting, but for the active shape's surface: it tests the execute
// bit first, then turns a null path into an empty one before the surface call.
template <class Call> void on_active_surface_file(const char* path, Call call)
{
    if (!(script_mode & script_mode_execute))
        return;
    // The scene and shape that on_active_surface supplies are ignored; only the surface reaches
    // call.
    on_active_surface([&](scene_interface&, shape_interface&, surface_interface& surface) {
        const file_path_class file(path ? path : "");
        call(surface, &file);
    });
}

// The active shape's motion: 414 for a shape that is not a jointed part.
template <class Call> void execute_on_active_motion(Call call)
{
    // The execute test is done here; when it passes, only the motion is passed to call and the
    // scene from on_active_motion is dropped.
    if (script_mode & script_mode_execute)
        on_active_motion([&](scene_interface&, motion_interface& motion) { call(motion); });
}

}  // namespace

// The camera save and load differ only in the member they call; both get the interface from
// get_camera_interface, so a missing camera raises the same 414 for either.
void script_interface::save_camera(const char* path, void*)
{
    on_setting<camera_interface>(
        path, &scene_interface::get_camera_interface,
        [](camera_interface& camera, const file_path_class* file) { camera.save_camera(file); });
}

void script_interface::load_camera(const char* path, void*)
{
    on_setting<camera_interface>(
        path, &scene_interface::get_camera_interface,
        [](camera_interface& camera, const file_path_class* file) { camera.load_camera(file); });
}

// This takes the same path as the camera, through get_distant_light_interface.
void script_interface::save_distant_light(const char* path, void*)
{
    on_setting<distant_light_interface>(
        path, &scene_interface::get_distant_light_interface,
        [](distant_light_interface& light, const file_path_class* file) { light.save_distant_light(file); });
}

void script_interface::load_distant_light(const char* path, void*)
{
    on_setting<distant_light_interface>(
        path, &scene_interface::get_distant_light_interface,
        [](distant_light_interface& light, const file_path_class* file) { light.load_distant_light(file); });
}

// Colour lists bypass the scene and its factories, so no scene is needed; a null path reaches the
// root as null.
void script_interface::save_color_list(const char* path, void*)
{
    on_root([&](zolve_interface& root) { root.save_color_list(path); });
}

void script_interface::load_color_list(const char* path, void*)
{
    on_root([&](zolve_interface& root) { root.load_color_list(path); });
}

// The second colour list uses its own pair of root members, so it is saved and loaded separately
// from the first.
void script_interface::save_second_color_list(const char* path, void*)
{
    on_root([&](zolve_interface& root) { root.save_second_color_list(path); });
}

void script_interface::load_second_color_list(const char* path, void*)
{
    on_root([&](zolve_interface& root) { root.load_second_color_list(path); });
}

// The background goes through on_setting with get_background_interface, so an empty path is passed
// to the background as an empty file_path_class.
void script_interface::save_background(const char* path, void*)
{
    on_setting<background_interface>(path, &scene_interface::get_background_interface,
                                     [](background_interface& background, const file_path_class* file) {
                                         background.save_background(file);
                                     });
}

void script_interface::load_background(const char* path, void*)
{
    on_setting<background_interface>(path, &scene_interface::get_background_interface,
                                     [](background_interface& background, const file_path_class* file) {
                                         background.load_background(file);
                                     });
}

void script_interface::surface_save_to_file(const char* path, void*)
{
    on_active_surface_file(
        path, [](surface_interface& surface, const file_path_class* file) { surface.save_to_file(file); });
}

void script_interface::surface_load_from_file(const char* path, void*)
{
    if (!(script_mode & script_mode_execute))
        return;
    // A shape that shares its parent's surface gets its own first, so the
    // loaded surface changes only that shape.
    on_active_shape([](scene_interface&, shape_interface& shape) {
        // Only a shape that lacks a surface of its own is changed. This must run before
        // on_active_surface_file, which looks up the surface afresh and so finds the shape's own
        // surface and not the shared one.
        if (!shape.has_surface())
            shape.set_has_surface(true);
    });
    on_active_surface_file(
        path, [](surface_interface& surface, const file_path_class* file) { surface.load_from_file(file); });
}

// The path argument is ignored; only the active motion's reserved_205 is called, and only when
// executing.
void script_interface::forwarder_158(const char*, void*)
{
    execute_on_active_motion([](motion_interface& motion) { motion.reserved_205(); });
}

// This works like forwarder_158, but calls reserved_206.
void script_interface::forwarder_159(const char*, void*)
{
    execute_on_active_motion([](motion_interface& motion) { motion.reserved_206(); });
}

// The correction save and load use get_correction_interface; otherwise they follow the same steps
// as the camera.
void script_interface::correction_save_to_file(const char* path, void*)
{
    on_setting<correction_interface>(
        path, &scene_interface::get_correction_interface,
        [](correction_interface& correction, const file_path_class* file) { correction.save_to_file(file); });
}

void script_interface::correction_load_from_file(const char* path, void*)
{
    on_setting<correction_interface>(path, &scene_interface::get_correction_interface,
                                     [](correction_interface& correction, const file_path_class* file) {
                                         correction.load_from_file(file);
                                     });
}

// Shortcuts, like the colour lists, pass the path to the root unwrapped and only in execute mode.
void script_interface::save_shortcuts(const char* path, void*)
{
    on_root([&](zolve_interface& root) { root.save_shortcuts(path); });
}

void script_interface::load_shortcuts(const char* path, void*)
{
    on_root([&](zolve_interface& root) { root.load_shortcuts(path); });
}
