/*
 * Wraps one figure's current camera as a plug-in style interface object. The constructor captures
 * the figure, the camera record current at that moment, and the object that keeps that record
 * alive, whose reference it holds until destruction. Setters pass each value through the
 * camera-window hooks and then call set_modified(false) on the figure. Most getters read fields of
 * the captured record directly. Per-camera calls take a selector that must be 0. Plug-in data
 * lives in keyed entries on the camera, each holding its own memory stream, and a long run of slot
 * methods only throw error 940.
 */
#include "interfaces/camera_interface.h"

#include <memory>
#include <typeinfo>

#include "files/setting_file_commands.h"
#include "files/setting_files.h"
#include "foundation/errors.h"
#include "foundation/file_path_class.h"
#include "foundation/ktfile_class.h"
#include "foundation/list_template.h"
#include "foundation/mat4.h"
#include "foundation/memory_stream_class.h"
#include "foundation/point.h"
#include "foundation/vec3.h"
#include "interfaces/camera_window_hooks.h"
#include "interfaces/interface_checks.h"
#include "interfaces/interface_factories.h"
#include "interfaces/shape_interface.h"
#include "scene/camera_class.h"
#include "scene/current_camera.h"
#include "scene/change_notice.h"
#include "scene/figure_class.h"
#include "scene/part_class.h"
#include "scene/plugin_attribute_entry.h"
#include "scene/rendering_settings_record.h"

namespace {

// Source name passed, with the caller's line, to every zolve_error thrown in this file, so an
// error shows where it came from.
constexpr const char* here = "source/camerainterface";

// The camera-window commands the interface gives.
constexpr int32_t command_line_object = 33327;
constexpr int32_t command_spotlight = 33328;
constexpr int32_t command_camera_joint = 33401;
constexpr int32_t command_restore_default = 33519;
// set_camera_mode adds the checked mode to this value, so modes 0, 1 and 2 run commands 33394,
// 33395 and 33396.
constexpr int32_t command_camera_mode_normal = 33394;
// set_master_camera_mode adds its mode the same way, giving commands 33402 to 33404, just above
// command_camera_joint.
constexpr int32_t command_master_camera_none = 33402;

// Every per-camera accessor calls this first, so a nonzero selector throws 414 before any camera
// state is read or changed.
void check_selector(int32_t selector, int32_t line)
{
    if (selector != 0)
        throw zolve_error(414, here, line);
}

// Accepts 0, 1 and 2 only; for example -1 or 3 throws 414 with the caller's line.
void check_mode(int32_t mode, int32_t line)
{
    if (mode < 0 || mode > 2)
        throw zolve_error(414, here, line);
}

// set_camera_window_value takes a vec3 for every value, so a scalar travels in x with y and z set
// to zero.
vec3 single(float value)
{
    return vec3(value, 0.0f, 0.0f);
}

// Linear scan of the camera's plugin_data. With duplicate ids the first match wins. On a miss it
// returns null and leaves *at untouched, which is why remove_attribute starts at at -1.
plugin_attribute_entry* find_entry(camera_class& camera, int32_t key, int32_t* at = nullptr)
{
    for (int32_t i = 0; i < camera.plugin_data.count; ++i) {
        if (camera.plugin_data[i].id == key) {
            if (at)
                *at = i;
            return &camera.plugin_data[i];
        }
    }
    return nullptr;
}

// Lets unique_ptr end a file through destroy(1) instead of delete, so every early exit or throw
// after opening still releases the file.
struct file_destroyer {
    void operator()(ktfile_class* file) const { file->destroy(1); }
};
using file_pointer = std::unique_ptr<ktfile_class, file_destroyer>;

// The file on the path, opened (1 read, 2 write: emptied); without a path
// the Open or Save dialog of camera files chooses it.
file_pointer open_camera_file(const file_path_class* path, int32_t mode)
{
    // A null path or an empty path falls through to the dialog. Otherwise the file is built from
    // the path and opened with the caller's mode.
    if (path && !path->empty()) {
        file_pointer file(new ktfile_class(*path));
        file->open(mode);
        return file;
    }
    // The dialog's filter list holds only the camera setting-file type. Mode 1 is passed as 1 and
    // any other mode as 2.
    list_template<file_type_entry> kinds;
    kinds.append(setting_file_type(setting_file_kind::camera));
    return file_pointer(ktfile_class::ktfile_class_from_dialog(kinds, mode == 1 ? 1 : 2, true));
}

}  // namespace

namespace {

// What keeps the figure's current camera record alive: a camera joint's part
// holds its record, a record of the camera list is counted itself.
shared_object_class* keeper_of_current_camera(figure_class& figure)
{
    // A figure with a camera joint is kept alive through the joint; otherwise the camera list's
    // current record is counted directly.
    if (figure.camera_joint)
        return figure.camera_joint;
    return figure.cameras.current_camera();
}

}  // namespace

// keeper_ is found from the same figure state as camera_, so the reference taken below protects
// the record that camera_ points to.
camera_interface::camera_interface(figure_class* figure)
    : figure_(figure), camera_(&current_camera(*figure)), keeper_(keeper_of_current_camera(*figure))
{
    // Balanced by release_reference in the destructor; the interface holds exactly one reference
    // for its whole life.
    keeper_->add_reference();
}

camera_interface::~camera_interface()
{
    keeper_->release_reference();
}

// Runs the destructor explicitly and frees the storage only when bit 1 of flags is set, so flags 0
// ends the object but leaves its memory to the caller. The pointer returned refers to an ended
// object either way and must not be used.
camera_interface* camera_interface::destroy(int32_t flags)
{
    this->~camera_interface();
    if (flags & 1)
        ::operator delete(this);
    return this;
}

// require_object checks other first. The reference dynamic_cast throws std::bad_cast when other is
// not a camera_interface. Two interfaces are the same object when they captured the same camera
// record, even if they were made separately.
bool camera_interface::is_same_object(zolve_interface* other, void*)
{
    require_object(other, here, __LINE__);
    return camera_ == dynamic_cast<camera_interface&>(*other).camera_;
}

// Shared body of every reserved slot. It always throws 940, tagged with the slot's own line.
void camera_interface::reserved_position(int32_t line)
{
    throw zolve_error(940, here, line);
}

// which is cast to camera_window_value, so callers pass one of that enum's members as an int. The
// value takes the same path as an edit in the camera window, and the figure is marked afterwards.
void camera_interface::set_through_window(int32_t which, const vec3& value)
{
    set_camera_window_value(figure_, static_cast<camera_window_value>(which), value);
    figure_->set_modified(false);
}

// ---- Files

void camera_interface::save_camera(const file_path_class* path, void*)
{
    // Mode 2 opens the file for writing, or asks through the Save dialog when there is no path.
    file_pointer file = open_camera_file(path, 2);
    // Writes the figure's camera data and the captured record, then flushes before file_pointer
    // destroys the file at scope end.
    write_camera_file(*figure_, *camera_, *file, 0);
    file->flush();
}

// The file is read into a copy first: a file that fails halfway changes
// nothing.
void camera_interface::load_camera(const file_path_class* path, void*)
{
    // Mode 1 opens the file for reading, or asks through the Open dialog when there is no path.
    file_pointer file = open_camera_file(path, 1);
    // read_camera_file is given the captured record itself. On a false result 417 is thrown, no
    // change notice or modified mark follows, and file_pointer still destroys the file during
    // unwinding.
    if (!read_camera_file(*figure_, *file, *camera_))
        throw zolve_error(417, here, __LINE__);
    // Closes the file before the change notice goes out, so listeners run with the file already
    // released.
    file.reset();
    notify_camera_changed(figure_);
    figure_->set_modified(false);
}

// Always 1, however many records figure_->cameras holds.
int32_t camera_interface::get_camera_count(void*)
{
    return 1;
}

// ---- Eye, target, zoom

void camera_interface::set_eye(int32_t selector, const vec3& eye, void*)
{
    check_selector(selector, __LINE__);
    // After this call, get_eye reads the record's eye_point(), not the vec3 that was passed.
    set_through_window(int32_t(camera_window_value::eye), eye);
}

vec3& camera_interface::get_eye(int32_t selector, vec3& out, void*)
{
    check_selector(selector, __LINE__);
    out = camera_->eye_point();
    return out;
}

void camera_interface::set_target(int32_t selector, const vec3& target, void*)
{
    check_selector(selector, __LINE__);
    set_through_window(int32_t(camera_window_value::target), target);
}

vec3& camera_interface::get_target(int32_t selector, vec3& out, void*)
{
    check_selector(selector, __LINE__);
    out = camera_->target_point();
    return out;
}

void camera_interface::set_zoom(int32_t selector, float focal_length, void*)
{
    check_selector(selector, __LINE__);
    set_through_window(int32_t(camera_window_value::zoom), single(focal_length));
}

float camera_interface::get_zoom(int32_t selector, void*)
{
    check_selector(selector, __LINE__);
    // set_zoom hands the focal length to the window unchanged, while reading returns 18 divided by
    // the stored zoom. For example, a stored zoom of 0.5 reads back as 36.
    return 18.0f / *camera_->zoom;
}

// Ignores all arguments and changes nothing.
void camera_interface::set_inert_flag(int32_t, int32_t, void*) {}

// Returns 116 for every key, with nothing stored behind it.
uint8_t camera_interface::get_inert_flag(int32_t, void*)
{
    return 116;
}

void camera_interface::set_distant(int32_t selector, bool on, void*)
{
    check_selector(selector, __LINE__);
    // The bool is sent as 1.0 or 0.0 in x.
    set_through_window(int32_t(camera_window_value::distant), single(on ? 1.0f : 0.0f));
}

bool camera_interface::get_distant(int32_t selector, void*)
{
    check_selector(selector, __LINE__);
    // Any nonzero distant value reads as true.
    return camera_->distant != 0;
}

// inert_command, set_inert_value and get_inert_value do nothing; the getter always returns 0.
void camera_interface::inert_command(int32_t, void*) {}

void camera_interface::set_inert_value(int32_t, int32_t, void*) {}

float camera_interface::get_inert_value(int32_t, void*)
{
    return 0.0f;
}

// The interface's own figure, which the camera window redraws.
void camera_interface::set_bank(int32_t selector, float bank, void*)
{
    check_selector(selector, __LINE__);
    set_through_window(int32_t(camera_window_value::bank), single(bank));
}

float camera_interface::get_bank(int32_t selector, void*)
{
    check_selector(selector, __LINE__);
    // Dereferences bank the same way get_zoom dereferences zoom.
    return *camera_->bank;
}

void camera_interface::set_focus(int32_t selector, float focus, void*)
{
    check_selector(selector, __LINE__);
    set_through_window(int32_t(camera_window_value::focus), single(focus));
}

float camera_interface::get_focus(int32_t selector, void*)
{
    check_selector(selector, __LINE__);
    return camera_->focus;
}

void camera_interface::set_focus_point(int32_t selector, const vec3& point, void*)
{
    check_selector(selector, __LINE__);
    set_through_window(int32_t(camera_window_value::focus_point), point);
}

vec3& camera_interface::get_focus_point(int32_t selector, vec3& out, void*)
{
    check_selector(selector, __LINE__);
    out = camera_->focus_point;
    return out;
}

void camera_interface::set_shift(int32_t selector, float shift, void*)
{
    check_selector(selector, __LINE__);
    set_through_window(int32_t(camera_window_value::shift), single(shift));
}

float camera_interface::get_shift(int32_t selector, void*)
{
    check_selector(selector, __LINE__);
    // Shift and rise share one field: shift is camera_->shift.x and get_rise reads shift.y, though
    // each setter sends its own window value.
    return camera_->shift.x;
}

void camera_interface::set_rise(int32_t selector, float rise, void*)
{
    check_selector(selector, __LINE__);
    set_through_window(int32_t(camera_window_value::rise), single(rise));
}

float camera_interface::get_rise(int32_t selector, void*)
{
    check_selector(selector, __LINE__);
    return camera_->shift.y;
}

// Ignores its arguments; is_top_view only reads the mode.
void camera_interface::set_top_view(int32_t, int32_t, void*) {}

bool camera_interface::is_top_view(int32_t selector, void*)
{
    check_selector(selector, __LINE__);
    // True only for camera_mode exactly 1; modes 0 and 2 read false.
    return camera_->camera_mode == 1;
}

void camera_interface::failing_command_a(void*)
{
    // Throws the int 0 rather than a zolve_error, so a handler that catches only zolve_error does
    // not see it.
    throw 0;
}

void camera_interface::failing_command_b(void*)
{
    throw 0;
}

// ---- Makers and restoring

void camera_interface::create_line_object_from_camera(void*)
{
    // Runs the same window command as the menu item, then marks the figure.
    run_camera_window_command(figure_, command_line_object);
    figure_->set_modified(false);
}

void camera_interface::create_spotlight_from_camera(void*)
{
    run_camera_window_command(figure_, command_spotlight);
    figure_->set_modified(false);
}

void camera_interface::restore_camera_from_shape_interface(shape_interface* shape, void*)
{
    // Checks shape before get_object_2 is called on it, then restores through the shape_class
    // overload.
    require_object(shape, here, __LINE__);
    restore_camera_from_shape(shape->get_object_2());
}

void camera_interface::restore_camera_from_shape(shape_class* shape, void*)
{
    restore_figure_camera_from_shape(figure_, shape);
    figure_->set_modified(false);
}

void camera_interface::restore_default_camera(void*)
{
    // Unlike the other command wrappers, it does not call set_modified afterwards.
    run_camera_window_command(figure_, command_restore_default);
}

int32_t camera_interface::next_view(void*)
{
    // Steps the camera history forward one view; the result is always 0. previous_view steps back
    // with -1.
    step_camera_history(figure_, 1);
    return 0;
}

int32_t camera_interface::previous_view(void*)
{
    step_camera_history(figure_, -1);
    return 0;
}

// ---- Plug-ins' data: each entry's stream is a counted object of its own,
// so a handed-out stream interface outlives moves and removals of entries.

stream_interface* camera_interface::create_attribute_stream(int32_t selector, int32_t key, void*)
{
    // Shared by create_attribute_stream and the two methods below: the selector must be 0.
    check_selector(selector, __LINE__);
    plugin_attribute_entry* entry = find_entry(*camera_, key);
    // An existing key is reused. Truncating the stream to length 0 and rewinding it makes the new
    // writes replace the old data rather than extend it.
    if (entry) {
        entry->stream->set_length(0);
        entry->stream->seek(0);
    } else {
        plugin_attribute_entry made;
        made.id = key;
        // A new entry owns a fresh memory stream and holds one reference to it, taken here.
        made.stream = new memory_stream_class;
        made.stream->add_reference();
        camera_->plugin_data.append(made);
        // The pointer is taken from the list's last element, not from made, because made is a
        // local copy that dies on return.
        entry = &camera_->plugin_data[camera_->plugin_data.count - 1];
    }
    // Each call wraps the entry's stream in a new stream interface, so interfaces on the same key
    // share one stream and one position.
    return make_stream_interface(entry->stream, true, nullptr);
}

stream_interface* camera_interface::get_attribute_stream(int32_t selector, int32_t key, void*)
{
    check_selector(selector, __LINE__);
    plugin_attribute_entry* entry = find_entry(*camera_, key);
    // A missing key returns null rather than throwing.
    if (!entry)
        return nullptr;
    // Rewinds on every get, so reading starts at the beginning even after earlier reads.
    entry->stream->seek(0);
    return make_stream_interface(entry->stream, true, nullptr);
}

bool camera_interface::remove_attribute(int32_t selector, int32_t key, void*)
{
    check_selector(selector, __LINE__);
    int32_t at = -1;
    plugin_attribute_entry* entry = find_entry(*camera_, key, &at);
    if (!entry)
        return false;
    // free runs before remove_at so the entry releases what it holds while it is still in the
    // list. Removing an absent key returns false.
    entry->free();
    camera_->plugin_data.remove_at(at);
    return true;
}

// ---- Matrices

mat4& camera_interface::get_world_to_view_matrix(int32_t selector, mat4& out, void*)
{
    check_selector(selector, __LINE__);
    // Built from the captured record together with the figure.
    out = camera_->render_view_matrix(*figure_);
    return out;
}

mat4& camera_interface::get_world_to_image_matrix(int32_t selector, mat4& out, void*)
{
    check_selector(selector, __LINE__);
    // The image matrix uses the current rendering settings' width and height, so changing the
    // render size changes the result.
    const rendering_settings_record& settings = figure_->current_rendering_settings();
    out = camera_->render_matrix(*figure_, point{settings.width, settings.height});
    return out;
}

// ---- Film and lens

void camera_interface::set_correction(float value, void*)
{
    // Film and lens calls take no selector and perform no checks of their own.
    set_through_window(int32_t(camera_window_value::correction), single(value));
}

float camera_interface::get_correction(void*)
{
    return camera_->correction_value;
}

void camera_interface::set_film_shift(float value, void*)
{
    set_through_window(int32_t(camera_window_value::film_shift), single(value));
}

float camera_interface::get_film_shift(void*)
{
    // Film shift and rise are film_shift.x and .y; film swing and tilt are film_tilt.x and .y;
    // lens swing and tilt are lens_tilt.x and .y.
    return camera_->film_shift.x;
}

void camera_interface::set_film_rise(float value, void*)
{
    set_through_window(int32_t(camera_window_value::film_rise), single(value));
}

float camera_interface::get_film_rise(void*)
{
    return camera_->film_shift.y;
}

void camera_interface::set_film_swing(float value, void*)
{
    set_through_window(int32_t(camera_window_value::film_swing), single(value));
}

float camera_interface::get_film_swing(void*)
{
    return camera_->film_tilt.x;
}

void camera_interface::set_film_tilt(float value, void*)
{
    set_through_window(int32_t(camera_window_value::film_tilt), single(value));
}

float camera_interface::get_film_tilt(void*)
{
    return camera_->film_tilt.y;
}

void camera_interface::set_lens_swing(float value, void*)
{
    set_through_window(int32_t(camera_window_value::lens_swing), single(value));
}

float camera_interface::get_lens_swing(void*)
{
    return camera_->lens_tilt.x;
}

void camera_interface::set_lens_tilt(float value, void*)
{
    set_through_window(int32_t(camera_window_value::lens_tilt), single(value));
}

float camera_interface::get_lens_tilt(void*)
{
    return camera_->lens_tilt.y;
}

void camera_interface::set_lens_scale(float value, void*)
{
    set_through_window(int32_t(camera_window_value::lens_scale), single(value));
}

float camera_interface::get_lens_scale(void*)
{
    return camera_->scale_factor;
}

// ---- The list of cameras and the modes

// A negative index selects nothing and is refused.
void camera_interface::set_current_camera(int32_t index, void*)
{
    // Only the lower bound is checked here.
    if (index < 0)
        throw zolve_error(414, here, __LINE__);
    select_figure_camera(figure_, index);
    figure_->set_modified(false);
}

int32_t camera_interface::get_current_camera(void*)
{
    // Returns the index the camera menu uses, from figure_ rather than from camera_.
    return current_camera_menu_index(figure_);
}

int32_t camera_interface::remove_current_camera(void*)
{
    // Always returns 0.
    remove_current_camera_record(figure_);
    return 0;
}

// camera_ keeps the record captured at construction; selecting or removing cameras through this
// interface does not move it.
void camera_interface::create_camera_joint_from_camera(void*)
{
    run_camera_window_command(figure_, command_camera_joint);
    figure_->set_modified(false);
}

int32_t camera_interface::get_camera_mode(void*)
{
    // Reads current_camera(*figure_) afresh rather than camera_, so it follows set_current_camera.
    return current_camera(*figure_).camera_mode;
}

void camera_interface::set_camera_mode(int32_t mode, void*)
{
    check_mode(mode, __LINE__);
    // Example: mode 2 passes the check and runs command 33396.
    run_camera_window_command(figure_, command_camera_mode_normal + mode);
}

int32_t camera_interface::get_master_camera_mode(void*)
{
    // Always 0, whatever set_master_camera_mode last ran.
    return 0;
}

// On the interface's own figure, not the first open one.
void camera_interface::set_master_camera_mode(int32_t mode, void*)
{
    check_mode(mode, __LINE__);
    // Example: mode 0 runs 33402 and mode 2 runs 33404.
    run_camera_window_command(figure_, command_master_camera_none + mode);
}

// ---- Reserved

void camera_interface::reserved_271(void*)
{
    // reserved_271 and every slot after it throw 940 through reserved_position, each passing its
    // own line so the error shows which slot was called.
    reserved_position(__LINE__);
}

void camera_interface::reserved_272(void*)
{
    reserved_position(__LINE__);
}

void camera_interface::reserved_273(void*)
{
    reserved_position(__LINE__);
}

void camera_interface::reserved_274(void*)
{
    reserved_position(__LINE__);
}

void camera_interface::reserved_275(void*)
{
    reserved_position(__LINE__);
}

void camera_interface::reserved_276(void*)
{
    reserved_position(__LINE__);
}

void camera_interface::reserved_277(void*)
{
    reserved_position(__LINE__);
}

void camera_interface::reserved_278(void*)
{
    reserved_position(__LINE__);
}

void camera_interface::reserved_279(void*)
{
    reserved_position(__LINE__);
}

void camera_interface::reserved_280(void*)
{
    reserved_position(__LINE__);
}

void camera_interface::reserved_281(void*)
{
    reserved_position(__LINE__);
}

void camera_interface::reserved_282(void*)
{
    reserved_position(__LINE__);
}

void camera_interface::reserved_283(void*)
{
    reserved_position(__LINE__);
}

void camera_interface::reserved_284(void*)
{
    reserved_position(__LINE__);
}

void camera_interface::reserved_285(void*)
{
    reserved_position(__LINE__);
}

void camera_interface::reserved_286(void*)
{
    reserved_position(__LINE__);
}

void camera_interface::reserved_287(void*)
{
    reserved_position(__LINE__);
}

void camera_interface::reserved_288(void*)
{
    reserved_position(__LINE__);
}

void camera_interface::reserved_289(void*)
{
    reserved_position(__LINE__);
}

void camera_interface::reserved_290(void*)
{
    reserved_position(__LINE__);
}

void camera_interface::reserved_291(void*)
{
    reserved_position(__LINE__);
}

void camera_interface::reserved_292(void*)
{
    reserved_position(__LINE__);
}

void camera_interface::reserved_293(void*)
{
    reserved_position(__LINE__);
}

void camera_interface::reserved_294(void*)
{
    reserved_position(__LINE__);
}

void camera_interface::reserved_295(void*)
{
    reserved_position(__LINE__);
}

void camera_interface::reserved_296(void*)
{
    reserved_position(__LINE__);
}

void camera_interface::reserved_297(void*)
{
    reserved_position(__LINE__);
}

void camera_interface::reserved_298(void*)
{
    reserved_position(__LINE__);
}

void camera_interface::reserved_299(void*)
{
    reserved_position(__LINE__);
}

void camera_interface::reserved_300(void*)
{
    reserved_position(__LINE__);
}

void camera_interface::reserved_301(void*)
{
    reserved_position(__LINE__);
}

void camera_interface::reserved_302(void*)
{
    reserved_position(__LINE__);
}

void camera_interface::reserved_303(void*)
{
    reserved_position(__LINE__);
}

void camera_interface::reserved_304(void*)
{
    reserved_position(__LINE__);
}

void camera_interface::reserved_305(void*)
{
    reserved_position(__LINE__);
}

void camera_interface::reserved_306(void*)
{
    reserved_position(__LINE__);
}

void camera_interface::reserved_307(void*)
{
    reserved_position(__LINE__);
}

void camera_interface::reserved_308(void*)
{
    reserved_position(__LINE__);
}

void camera_interface::reserved_309(void*)
{
    reserved_position(__LINE__);
}

void camera_interface::reserved_310(void*)
{
    reserved_position(__LINE__);
}

void camera_interface::reserved_311(void*)
{
    reserved_position(__LINE__);
}

void camera_interface::reserved_312(void*)
{
    reserved_position(__LINE__);
}

void camera_interface::reserved_313(void*)
{
    reserved_position(__LINE__);
}

void camera_interface::reserved_314(void*)
{
    reserved_position(__LINE__);
}

void camera_interface::reserved_315(void*)
{
    reserved_position(__LINE__);
}

void camera_interface::reserved_316(void*)
{
    reserved_position(__LINE__);
}

void camera_interface::reserved_317(void*)
{
    reserved_position(__LINE__);
}

void camera_interface::reserved_318(void*)
{
    reserved_position(__LINE__);
}

void camera_interface::reserved_319(void*)
{
    reserved_position(__LINE__);
}

void camera_interface::reserved_320(void*)
{
    reserved_position(__LINE__);
}

void camera_interface::reserved_321(void*)
{
    reserved_position(__LINE__);
}

void camera_interface::reserved_322(void*)
{
    reserved_position(__LINE__);
}

void camera_interface::reserved_323(void*)
{
    reserved_position(__LINE__);
}

void camera_interface::reserved_324(void*)
{
    reserved_position(__LINE__);
}

void camera_interface::reserved_325(void*)
{
    reserved_position(__LINE__);
}

void camera_interface::reserved_326(void*)
{
    reserved_position(__LINE__);
}

void camera_interface::reserved_327(void*)
{
    reserved_position(__LINE__);
}

void camera_interface::reserved_328(void*)
{
    reserved_position(__LINE__);
}

void camera_interface::reserved_329(void*)
{
    reserved_position(__LINE__);
}

void camera_interface::reserved_330(void*)
{
    reserved_position(__LINE__);
}

void camera_interface::reserved_331(void*)
{
    reserved_position(__LINE__);
}

void camera_interface::reserved_332(void*)
{
    reserved_position(__LINE__);
}

void camera_interface::reserved_333(void*)
{
    reserved_position(__LINE__);
}

void camera_interface::reserved_334(void*)
{
    reserved_position(__LINE__);
}

void camera_interface::reserved_335(void*)
{
    reserved_position(__LINE__);
}

void camera_interface::reserved_336(void*)
{
    reserved_position(__LINE__);
}

void camera_interface::reserved_337(void*)
{
    reserved_position(__LINE__);
}

void camera_interface::reserved_338(void*)
{
    reserved_position(__LINE__);
}

void camera_interface::reserved_339(void*)
{
    reserved_position(__LINE__);
}

void camera_interface::reserved_340(void*)
{
    reserved_position(__LINE__);
}

void camera_interface::reserved_341(void*)
{
    reserved_position(__LINE__);
}

void camera_interface::reserved_342(void*)
{
    reserved_position(__LINE__);
}

void camera_interface::reserved_343(void*)
{
    reserved_position(__LINE__);
}

void camera_interface::reserved_344(void*)
{
    reserved_position(__LINE__);
}

void camera_interface::reserved_345(void*)
{
    reserved_position(__LINE__);
}

void camera_interface::reserved_346(void*)
{
    reserved_position(__LINE__);
}

void camera_interface::reserved_347(void*)
{
    reserved_position(__LINE__);
}

void camera_interface::reserved_348(void*)
{
    reserved_position(__LINE__);
}

void camera_interface::reserved_349(void*)
{
    reserved_position(__LINE__);
}

void camera_interface::reserved_350(void*)
{
    reserved_position(__LINE__);
}

void camera_interface::reserved_351(void*)
{
    reserved_position(__LINE__);
}

void camera_interface::reserved_352(void*)
{
    reserved_position(__LINE__);
}

void camera_interface::reserved_353(void*)
{
    reserved_position(__LINE__);
}

void camera_interface::reserved_354(void*)
{
    reserved_position(__LINE__);
}

void camera_interface::reserved_355(void*)
{
    reserved_position(__LINE__);
}

void camera_interface::reserved_356(void*)
{
    reserved_position(__LINE__);
}

void camera_interface::reserved_357(void*)
{
    reserved_position(__LINE__);
}

void camera_interface::reserved_358(void*)
{
    reserved_position(__LINE__);
}

void camera_interface::reserved_359(void*)
{
    reserved_position(__LINE__);
}

void camera_interface::reserved_360(void*)
{
    reserved_position(__LINE__);
}

void camera_interface::reserved_361(void*)
{
    reserved_position(__LINE__);
}

void camera_interface::reserved_362(void*)
{
    reserved_position(__LINE__);
}

void camera_interface::reserved_363(void*)
{
    reserved_position(__LINE__);
}

void camera_interface::reserved_364(void*)
{
    reserved_position(__LINE__);
}

void camera_interface::reserved_365(void*)
{
    reserved_position(__LINE__);
}

void camera_interface::reserved_366(void*)
{
    reserved_position(__LINE__);
}

void camera_interface::reserved_367(void*)
{
    reserved_position(__LINE__);
}

void camera_interface::reserved_368(void*)
{
    reserved_position(__LINE__);
}

void camera_interface::reserved_369(void*)
{
    reserved_position(__LINE__);
}

void camera_interface::reserved_370(void*)
{
    reserved_position(__LINE__);
}

void camera_interface::reserved_371(void*)
{
    reserved_position(__LINE__);
}

void camera_interface::reserved_372(void*)
{
    reserved_position(__LINE__);
}

void camera_interface::reserved_373(void*)
{
    reserved_position(__LINE__);
}

void camera_interface::reserved_374(void*)
{
    reserved_position(__LINE__);
}

void camera_interface::reserved_375(void*)
{
    reserved_position(__LINE__);
}

void camera_interface::reserved_376(void*)
{
    reserved_position(__LINE__);
}

void camera_interface::reserved_377(void*)
{
    reserved_position(__LINE__);
}

void camera_interface::reserved_378(void*)
{
    reserved_position(__LINE__);
}

void camera_interface::reserved_379(void*)
{
    reserved_position(__LINE__);
}

void camera_interface::reserved_380(void*)
{
    reserved_position(__LINE__);
}

void camera_interface::reserved_381(void*)
{
    reserved_position(__LINE__);
}

void camera_interface::reserved_382(void*)
{
    reserved_position(__LINE__);
}

void camera_interface::reserved_383(void*)
{
    reserved_position(__LINE__);
}

void camera_interface::reserved_384(void*)
{
    reserved_position(__LINE__);
}

void camera_interface::reserved_385(void*)
{
    reserved_position(__LINE__);
}

void camera_interface::reserved_386(void*)
{
    reserved_position(__LINE__);
}

void camera_interface::reserved_387(void*)
{
    reserved_position(__LINE__);
}

void camera_interface::reserved_388(void*)
{
    reserved_position(__LINE__);
}

void camera_interface::reserved_389(void*)
{
    reserved_position(__LINE__);
}

void camera_interface::reserved_390(void*)
{
    reserved_position(__LINE__);
}

void camera_interface::reserved_391(void*)
{
    reserved_position(__LINE__);
}

void camera_interface::reserved_392(void*)
{
    reserved_position(__LINE__);
}

void camera_interface::reserved_393(void*)
{
    reserved_position(__LINE__);
}

void camera_interface::reserved_394(void*)
{
    reserved_position(__LINE__);
}

void camera_interface::reserved_395(void*)
{
    reserved_position(__LINE__);
}

void camera_interface::reserved_396(void*)
{
    reserved_position(__LINE__);
}

void camera_interface::reserved_397(void*)
{
    reserved_position(__LINE__);
}

void camera_interface::reserved_398(void*)
{
    reserved_position(__LINE__);
}

void camera_interface::reserved_399(void*)
{
    reserved_position(__LINE__);
}

void camera_interface::reserved_400(void*)
{
    reserved_position(__LINE__);
}

void camera_interface::reserved_401(void*)
{
    reserved_position(__LINE__);
}

void camera_interface::reserved_402(void*)
{
    reserved_position(__LINE__);
}

void camera_interface::reserved_403(void*)
{
    reserved_position(__LINE__);
}

// Last slot of the reserved run. It behaves like all the others and always throws.
void camera_interface::reserved_404(void*)
{
    reserved_position(__LINE__);
}
