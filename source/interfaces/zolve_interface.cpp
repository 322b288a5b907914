/*
 * Implements the host services that plug-ins call by position through zolve_interface. Most
 * methods forward to hooks that the root installs, reached through installed_root_service_hooks
 * and required_root_hook, or they act on the active figure, the tool window table and the shared
 * math helpers. A missing figure or a bad argument raises zolve_error 414 with the caller's line.
 * Reserved positions raise 940. Each factory creates an interface object with new and calls AddRef
 * once before returning it, so the plug-in holds the single reference and its Release ends the
 * object. Several setters quietly ignore indices out of range, because later code indexes with
 * them.
 */
#include "interfaces/zolve_interface.h"

#include <cmath>
#include <cstring>
#include <new>
#include <utility>

#include "compat/CWnd.h"
#include "compat/tick_count.h"
#include "files/images/image_files.h"
#include "files/preferences/shortcut_table.h"
#include "foundation/allocator_implementation.h"
#include "foundation/errors.h"
#include "foundation/file_path_class.h"
#include "foundation/file_type_entry.h"
#include "foundation/geometry.h"
#include "foundation/ktfile_class.h"
#include "foundation/ktthread_class.h"
#include "foundation/list_template.h"
#include "foundation/mat4.h"
#include "foundation/matrix_builders.h"
#include "foundation/shared_pointer_template.h"
#include "foundation/sized_block.h"
#include "foundation/vec3.h"
#include "geometry/polygon_divider_class.h"
#include "interfaces/image_interface.h"
#include "interfaces/root_service_hooks.h"
#include "platform/hidden_tool_windows_scope.h"
#include "platform/message_class.h"
#include "platform/offscreen_class.h"
#include "platform/tool_window_table.h"
#include "platform/window_class.h"
#include "render/image_window_class.h"
#include "scene/shape_class.h"
#include "scene/texture_class.h"
#include "scene/view_matrices.h"
#include "interfaces/color_interface.h"
#include "interfaces/color_list_interface.h"
#include "interfaces/critical_section_interface.h"
#include "interfaces/progress_dialog_interface.h"
#include "interfaces/dialog_interface.h"
#include "interfaces/interface_factories.h"
#include "interfaces/preference_interface.h"
#include "interfaces/scene_interface.h"
#include "scene/figure_class.h"

// Here __LINE__ is this function's own line, so every reserved position reports the same location.
void zolve_interface::not_implemented()
{
    throw zolve_error(940, "source/zolveinterface", __LINE__);
}

// The non-virtual destructor call runs only zolve_interface's part and its bases, so a derived
// class with more to release replaces destroy, as text_stream_interface does.
zolve_interface* zolve_interface::destroy(int32_t flags)
{
    this->~zolve_interface();
    if (flags & 1)
        ::operator delete(this);
    return this;
}

// Raises 414 when no figure is active, so a plug-in never gets a scene interface over nothing.
scene_interface* zolve_interface::get_scene_interface(void*)
{
    figure_class* figure = active_figure();
    if (!figure)
        throw zolve_error(414, "source/zolveinterface", __LINE__);
    return make_scene_interface(figure);
}

int32_t zolve_interface::get_build_number(void*)
{
    return interface_build_number;
}

// The base answer is true for any argument, null included; text_stream_interface replaces it with
// a real comparison.
bool zolve_interface::is_same_object(zolve_interface*, void*)
{
    return true;
}

namespace {

// Takes the caller's line so the error points at the method that failed, not at this helper.
[[noreturn]] void raise_internal(int32_t line)
{
    throw zolve_error(414, "source/zolveinterface", line);
}

figure_class* required_active_figure(int32_t line)
{
    figure_class* figure = active_figure();
    if (!figure)
        raise_internal(line);
    return figure;
}

// This build has no language resource module: the user interface is never
// switched to the system's language.
bool language_resource_in_use()
{
    return false;
}

// An installed hook takes precedence. Otherwise the environment is checked in the order LC_ALL,
// LC_MESSAGES, LANG, and the first non-empty value wins. For example, with LC_ALL empty and LANG
// set to "de_DE", LANG is used. With no hook and no value set, the answer is 0.
int32_t system_language()
{
    if (auto hook = installed_root_service_hooks().system_language)
        return hook();
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value)
            return language_of_locale(value);
    }
    return 0;
}

// The 2, 4 or 8 bytes reversed in place; other sizes change nothing.
void reverse_bytes(int32_t size, void* value)
{
    // Example: the bytes {1,2,3,4} with size 4 swap 0 with 3 and 1 with 2, giving {4,3,2,1}. With
    // size 3, nothing changes.
    if (size != 2 && size != 4 && size != 8)
        return;
    auto* bytes = static_cast<uint8_t*>(value);
    for (int32_t i = 0; i < size / 2; ++i)
        std::swap(bytes[i], bytes[size - 1 - i]);
}

// Plug-ins size their blocks with a signed 32-bit count: a negative one
// would become a huge allocation.
size_t checked_block_size(int32_t size, int32_t line)
{
    // For example, -1 converted to size_t would become the largest size; it raises 414 instead.
    // Zero passes through to the allocator.
    if (size < 0)
        raise_internal(line);
    return static_cast<size_t>(size);
}

// The tool windows the root shows and hides, by their table entry.
window_class* tool_window(int32_t entry)
{
    // The table is indexed directly. An entry whose window does not exist yet comes back null, and
    // the callers below raise 414 for it.
    return tool_window_table[entry];
}

void set_window_visible(ktwindow_class* window, bool show)
{
    if (!window)
        raise_internal(__LINE__);
    // Hiding is done unconditionally; showing does nothing for a window that is already visible,
    // so the hidden group is left alone.
    if (!show) {
        window->hide();
        return;
    }
    if (window->is_visible())
        return;
    // Showing one window ends the hiding of the group without showing the others.
    drop_current_hidden_tool_windows();
    window->show();
    window->activate_top_level();
}

bool is_window_visible(ktwindow_class* window)
{
    if (!window)
        raise_internal(__LINE__);
    return window->is_visible();
}

// Hands each piece of the divided polygon to the plug-in's receiver.
class piece_forwarder final : public polygon_divider_class {
public:
    // The points are handed to the divider with no second argument, and the quads choice is passed
    // inverted as its third argument. The receiver is not owned and must outlive divide_all.
    piece_forwarder(const list_template<vec3>& points, bool quads, polygon_piece_receiver* receiver)
        : polygon_divider_class(points, nullptr, !quads), receiver_(receiver)
    {}
    void emit(int32_t a, int32_t b, int32_t c, int32_t d) override { receiver_->receive_piece(a, b, c, d); }

private:
    polygon_piece_receiver* receiver_;
};

// A new image interface on an image nobody holds yet, brought to 32 bits a pixel.
image_interface* new_image_interface_on(offscreen_class* image)
{
    // The shared pointer takes hold of the loaded image. Reassigning held to the 32-bit copy means
    // the original is no longer held here, and the interface is built on whichever image held ends
    // up with.
    shared_pointer_template<offscreen_class> held(image);
    if (image && image->bits_per_pixel() != 32) {
        shared_pointer_template<offscreen_class> full(new offscreen_class(image->width, image->height, 32));
        full->copy_from(*image);
        held = full;
    }
    // One AddRef, so the plug-in's single Release ends the interface.
    auto* face = new image_interface(held.get());
    face->AddRef();
    return face;
}

}  // namespace

// The inert positions keep their slots and give fixed answers with no effect.
int32_t zolve_interface::inert_5(void*)
{
    return 0;
}
void zolve_interface::inert_6(void*) {}
void zolve_interface::inert_7(void*) {}
void zolve_interface::inert_8(int32_t, void*) {}
bool zolve_interface::inert_9(void*)
{
    return true;
}
bool zolve_interface::is_japanese_ui(void*)
{
    // language_resource_in_use is always false in this build, so this is false whatever the system
    // language.
    return is_japanese_system() && language_resource_in_use();
}
int32_t zolve_interface::new_document(void*)
{
    // The command number goes to the root's router unchanged, and the router's result is returned
    // as it comes.
    return required_root_hook(installed_root_service_hooks().route_command)(57600);
}
int32_t zolve_interface::open_document_with_dialog(void*)
{
    return required_root_hook(installed_root_service_hooks().route_command)(57601);
}
void* zolve_interface::open_document(const char* const& path, void*)
{
    // A null or empty path falls back to the dialog, and its integer result is returned cast to a
    // pointer.
    if (!path || !*path)
        return reinterpret_cast<void*>(static_cast<intptr_t>(open_document_with_dialog()));
    // A path whose extension does not match the zlv file type raises 98 before the root hook sees
    // it.
    if (!file_path_class(path).has_extension(file_type_entry("", "zlv")))
        throw zolve_error(98, "source/zolveinterface", __LINE__);
    return required_root_hook(installed_root_service_hooks().open_document)(path);
}
int32_t zolve_interface::exit_application(void*)
{
    return required_root_hook(installed_root_service_hooks().route_command)(57665);
}
void zolve_interface::save_color_list(const char* const& path, void*)
{
    // The first hook argument chooses the list: 0 here, 1 for the second list below.
    required_root_hook(installed_root_service_hooks().save_color_list)(0, path);
}
void zolve_interface::load_color_list(const char* const& path, void*)
{
    required_root_hook(installed_root_service_hooks().load_color_list)(0, path);
}
void zolve_interface::save_second_color_list(const char* const& path, void*)
{
    required_root_hook(installed_root_service_hooks().save_color_list)(1, path);
}
void zolve_interface::load_second_color_list(const char* const& path, void*)
{
    required_root_hook(installed_root_service_hooks().load_color_list)(1, path);
}
void zolve_interface::save_shortcuts(const char* const& path, void*)
{
    ktfile_class file(path);
    // The file is opened with mode 2, written and flushed; it closes when it leaves scope.
    file.open(2);
    write_shortcuts(file, 0);
    file.flush();
}
void zolve_interface::load_shortcuts(const char* const& path, void*)
{
    {
        ktfile_class file(path);
        file.open(1);
        read_shortcuts(file);
    }
    shortcut_table_changed();
    flag_tool_window(shortcut_entry);
}
bool zolve_interface::inert_23(void*)
{
    return true;
}
void zolve_interface::set_memory_smooth(bool smooth, void*)
{
    required_root_hook(installed_root_service_hooks().set_memory_smooth)(smooth);
}
bool zolve_interface::is_memory_smooth(void*)
{
    return required_root_hook(installed_root_service_hooks().is_memory_smooth)();
}
void zolve_interface::beep(void*)
{
    beep_error();
}
void zolve_interface::print_message(const char* text, void*)
{
    // Without a message window the text is dropped without any error. A null text writes an empty
    // line.
    if (!message_stream.window)
        return;
    message_stream << (text ? text : "") << message_new_line;
}
mat4 zolve_interface::get_perspective_matrix(const vec3& eye, const vec3& target, float twist, uint8_t perspective,
                                             float shear_x, float shear_y, float depth_offset, bool swap_axes,
                                             void*)
{
    // The perspective byte is widened to float, and the two middle vec2 arguments are always zero.
    return look_at_view_matrix(eye, target, twist, static_cast<float>(perspective), vec2{shear_x, shear_y},
                               vec2{}, vec2{}, depth_offset, swap_axes);
}
void zolve_interface::get_polygon_plane(int32_t count, const vec3* points, float* plane, void*)
{
    // The plane is found in double and narrowed to float; plane must have room for four values.
    double found[4];
    // Fewer than three points, a null array or a failed fit raises 414.
    if (count < 3 || !points || !polygon_plane(count, points, found))
        raise_internal(__LINE__);
    for (int i = 0; i < 4; ++i)
        plane[i] = static_cast<float>(found[i]);
}
const char* zolve_interface::get_document_path(void*)
{
    figure_class* figure = required_active_figure(__LINE__);
    // A figure with no document answers an empty string, not null.
    return figure->document ? figure->document->path() : "";
}
float zolve_interface::sin(float x, void*)
{
    return std::sin(x);
}
float zolve_interface::cos(float x, void*)
{
    return std::cos(x);
}
float zolve_interface::tan(float x, void*)
{
    return std::tan(x);
}
float zolve_interface::asin(float x, void*)
{
    return std::asin(x);
}
float zolve_interface::acos(float x, void*)
{
    return std::acos(x);
}
float zolve_interface::atan(float x, void*)
{
    // atan2(x, 1) equals atan(x) for every x; for example, x = 1 gives pi/4.
    return std::atan2(x, 1.0f);
}
float zolve_interface::sqrt(float x, void*)
{
    return std::sqrt(x);
}
void zolve_interface::inert_39(int32_t, int32_t, void*) {}
const char* zolve_interface::get_name_mark_characters(void*)
{
    // A string literal, so the pointer stays valid for the life of the program.
    return "`-=[]\\;',./~!@#$%^&*()_+{}|:<>?";
}
void zolve_interface::set_current_mapping_layer(int32_t layer, void*)
{
    figure_class* figure = active_figure();
    shape_class* shape = figure ? figure->first_selected() : nullptr;
    // A missing figure, no selection or a selected light leaves the layer as it was.
    if (!shape || shape->kind() == shape_kind_light)
        return;
    texture_class* surface = shape->surface.get();
    if (!surface)
        return;
    // The index grows the layer list when the surface is next edited: one
    // past the last layer (a new layer) is the most it may be.
    if (layer < 0 || layer > surface->layers.count)
        return;
    surface->current_layer = layer;
    flag_tool_window(surface_entry);
    // The window is flagged and the root is told only after the index has been stored, so both see
    // the new layer.
    required_root_hook(installed_root_service_hooks().mapping_layer_chosen)(figure);
}
int32_t zolve_interface::get_current_mapping_layer(void*)
{
    // Until the surface window's layer pop-up is there, its value is the
    // active surface's current layer.
    if (auto popup = installed_root_service_hooks().current_mapping_layer)
        return popup();
    texture_class* surface = active_surface();
    return surface ? surface->current_layer : 0;
}
void zolve_interface::set_relative(bool relative, void*)
{
    // With no active figure the call does nothing, and is_relative answers false.
    if (figure_class* figure = active_figure())
        figure->set_relative(relative);
}
bool zolve_interface::is_relative(void*)
{
    figure_class* figure = active_figure();
    return figure && figure->is_relative();
}
void zolve_interface::decompose_matrix(const mat4& matrix, float& translate_x, float& translate_y,
                                       float& translate_z, float& scale_z, float& scale_y, float& scale_x,
                                       float& shear_xy, float& shear_xz, float& shear_yz, float& rotate_x,
                                       float& rotate_y, float& rotate_z, void*)
{
    // The outputs come in the parameters' order: scale as z, y, x, and each shear pairs with the
    // component of the third axis (xy takes z, xz y, yz x).
    const matrix_decomposition parts = ::decompose_matrix(matrix);
    translate_x = parts.translation.x;
    translate_y = parts.translation.y;
    translate_z = parts.translation.z;
    scale_z = parts.scale.z;
    scale_y = parts.scale.y;
    scale_x = parts.scale.x;
    shear_xy = parts.shear.z;
    shear_xz = parts.shear.y;
    shear_yz = parts.shear.x;
    rotate_x = parts.angles.x;
    rotate_y = parts.angles.y;
    rotate_z = parts.angles.z;
}
void zolve_interface::set_background_hemisphere(int32_t hemisphere, void*)
{
    // Every later background operation indexes with it: only the two there are.
    if (hemisphere < 0 || hemisphere > 1)
        return;
    required_root_hook(installed_root_service_hooks().select_background_hemisphere)(hemisphere);
}
int32_t zolve_interface::get_background_hemisphere(void*)
{
    return required_root_hook(installed_root_service_hooks().current_background_hemisphere)();
}
void zolve_interface::set_background_layer(int32_t layer, void*)
{
    // Accepts five layers, 0 to 4; anything else is ignored.
    if (layer < 0 || layer > 4)
        return;
    required_root_hook(installed_root_service_hooks().select_background_layer)(layer);
}
int32_t zolve_interface::get_background_layer(void*)
{
    return required_root_hook(installed_root_service_hooks().current_background_layer)();
}
void zolve_interface::set_distant_light(int32_t light, void*)
{
    // Accepts ten lights, 0 to 9; anything else is ignored.
    if (light < 0 || light > 9)
        return;
    required_root_hook(installed_root_service_hooks().select_distant_light)(light);
}
int32_t zolve_interface::get_distant_light(void*)
{
    return required_root_hook(installed_root_service_hooks().current_distant_light)();
}
dialog_interface* zolve_interface::new_dialog_interface(void* dialog_id, void*)
{
    // The dialog id goes to the interface unchanged. A single AddRef gives the plug-in the only
    // reference.
    auto* dialog = new dialog_interface(dialog_id);
    dialog->AddRef();
    return dialog;
}
float zolve_interface::inert_54(void*)
{
    return 0.0f;
}
bool zolve_interface::message_box(const char* text, bool ask, void*)
{
    // With ask, the answer is the user's OK or cancel choice; otherwise the text is only shown and
    // the answer is always true.
    if (ask)
        return ask_ok_cancel(text);
    show_information(text);
    return true;
}
image_interface* zolve_interface::choose_image_interface(void*)
{
    return new_image_interface_on(load_image_file(nullptr));
}
image_interface* zolve_interface::load_image_interface(const char* const& path, void*)
{
    return new_image_interface_on(load_image_file(path));
}
image_interface* zolve_interface::new_image_interface(int32_t width, int32_t height, void*)
{
    // Already 32 bits a pixel, so new_image_interface_on makes no copy.
    auto* image = new offscreen_class(width, height, 32);
    return new_image_interface_on(image);
}
int32_t zolve_interface::print_setup(void*)
{
    return required_root_hook(installed_root_service_hooks().route_command)(57606);
}
void* zolve_interface::allocate_memory(int32_t size, void*)
{
    // Blocks from here, and from resize_memory, go back through free_memory to the same allocator.
    return block_alloc(checked_block_size(size, __LINE__));
}
void zolve_interface::free_memory(void* block, void*)
{
    block_free(block);
}
void zolve_interface::set_image_window_visible(bool show, void*)
{
    figure_class* figure = required_active_figure(__LINE__);
    // Opening the window before any show or hide means a show always finds one; a hide request
    // also opens it.
    figure->open_image_window();
    set_window_visible(dynamic_cast<image_window_class*>(figure->image_window.get()), show);
}
bool zolve_interface::is_image_window_visible(void*)
{
    figure_class* figure = required_active_figure(__LINE__);
    // A missing image window answers false and does not raise, unlike the setter.
    auto* window = dynamic_cast<image_window_class*>(figure->image_window.get());
    return window && window->is_visible();
}
void zolve_interface::set_tool_box_window_visible(bool show, void*)
{
    set_window_visible(tool_window(tool_box_entry), show);
}
bool zolve_interface::is_tool_box_window_visible(void*)
{
    return is_window_visible(tool_window(tool_box_entry));
}
// The figure window has no visibility control here: the setter does nothing and the test is always
// false.
void zolve_interface::set_figure_window_visible(bool, void*) {}
bool zolve_interface::is_figure_window_visible(void*)
{
    return false;
}
void zolve_interface::set_camera_window_visible(bool show, void*)
{
    set_window_visible(tool_window(camera_entry), show);
}
bool zolve_interface::is_camera_window_visible(void*)
{
    return is_window_visible(tool_window(camera_entry));
}
void zolve_interface::set_distant_light_window_visible(bool show, void*)
{
    set_window_visible(tool_window(distant_light_entry), show);
}
bool zolve_interface::is_distant_light_window_visible(void*)
{
    return is_window_visible(tool_window(distant_light_entry));
}
void zolve_interface::set_color_window_visible(bool show, void*)
{
    set_window_visible(tool_window(colour_entry), show);
}
bool zolve_interface::is_color_window_visible(void*)
{
    return is_window_visible(tool_window(colour_entry));
}
void zolve_interface::set_color_list_window_visible(bool show, void*)
{
    set_window_visible(tool_window(colour_list_entry), show);
}
bool zolve_interface::is_color_list_window_visible(void*)
{
    return is_window_visible(tool_window(colour_list_entry));
}
void zolve_interface::set_background_window_visible(bool show, void*)
{
    set_window_visible(tool_window(background_entry), show);
}
bool zolve_interface::is_background_window_visible(void*)
{
    return is_window_visible(tool_window(background_entry));
}
void zolve_interface::set_surface_window_visible(bool show, void*)
{
    set_window_visible(tool_window(surface_entry), show);
}
bool zolve_interface::is_surface_window_visible(void*)
{
    return is_window_visible(tool_window(surface_entry));
}
void zolve_interface::set_browser_window_visible(bool show, void*)
{
    set_window_visible(tool_window(browser_entry), show);
}
bool zolve_interface::is_browser_window_visible(void*)
{
    return is_window_visible(tool_window(browser_entry));
}
void zolve_interface::set_correction_window_visible(bool show, void*)
{
    set_window_visible(tool_window(correction_entry), show);
}
bool zolve_interface::is_correction_window_visible(void*)
{
    return is_window_visible(tool_window(correction_entry));
}
void zolve_interface::set_backdrop_window_visible(bool show, void*)
{
    set_window_visible(tool_window(backdrop_entry), show);
}
bool zolve_interface::is_backdrop_window_visible(void*)
{
    return is_window_visible(tool_window(backdrop_entry));
}
void zolve_interface::set_ruler_window_visible(bool show, void*)
{
    set_window_visible(tool_window(ruler_entry), show);
}
bool zolve_interface::is_ruler_window_visible(void*)
{
    return is_window_visible(tool_window(ruler_entry));
}
void zolve_interface::set_shortcut_window_visible(bool show, void*)
{
    set_window_visible(tool_window(shortcut_entry), show);
}
bool zolve_interface::is_shortcut_window_visible(void*)
{
    return is_window_visible(tool_window(shortcut_entry));
}
// The script and radiosity windows are never made here.
void zolve_interface::set_script_window_visible(bool, void*)
{
    // Asking to show or hide either window raises 414; the test answers false.
    raise_internal(__LINE__);
}
bool zolve_interface::is_script_window_visible(void*)
{
    return false;
}
void zolve_interface::set_message_window_visible(bool show, void*)
{
    set_window_visible(tool_window(message_entry), show);
}
bool zolve_interface::is_message_window_visible(void*)
{
    return is_window_visible(tool_window(message_entry));
}
// This program runs on little-endian hosts only.
void zolve_interface::host_to_little_endian(int32_t, void*, void*) {}
void zolve_interface::host_to_big_endian(int32_t size, void* value, void*)
{
    reverse_bytes(size, value);
}
void zolve_interface::little_endian_to_host(int32_t size, void* value, void*)
{
    host_to_little_endian(size, value);
}
void zolve_interface::big_endian_to_host(int32_t size, void* value, void*)
{
    host_to_big_endian(size, value);
}
void* zolve_interface::get_application(void*)
{
    return required_root_hook(installed_root_service_hooks().application)();
}
bool zolve_interface::inert_99(void*)
{
    return false;
}
void zolve_interface::run_idle_tick(void*)
{
    // Off the main thread the call does nothing, so window ticks and message pumping stay on the
    // main thread.
    if (!is_main_thread())
        return;
    window_idle_tick(GetTickCount());
    required_root_hook(installed_root_service_hooks().pump_messages)();
}
bool zolve_interface::is_japanese_system(void*)
{
    return is_system_language(0x11);
}
bool zolve_interface::is_little_endian(void*)
{
    return true;
}
bool zolve_interface::is_big_endian(void*)
{
    return false;
}
script_interface* zolve_interface::new_script_interface(void*)
{
    return required_root_hook(installed_root_service_hooks().new_script_interface)();
}
int32_t zolve_interface::constant_106(void*)
{
    return 31053;
}
bool zolve_interface::inert_107(void*)
{
    return false;
}
bool zolve_interface::inert_108(void*)
{
    return false;
}
// A negative size raises 414 before the allocator sees it.
void* zolve_interface::resize_memory(void* block, int32_t size, void*)
{
    return block_resize(block, checked_block_size(size, __LINE__));
}
bool zolve_interface::is_korean_system(void*)
{
    return is_system_language(0x12);
}
bool zolve_interface::is_korean_ui(void*)
{
    return is_korean_system() && language_resource_in_use();
}
progress_dialog_interface* zolve_interface::new_progress_dialog_interface(void*)
{
    // The dialog is made with an empty string and gets a single AddRef.
    auto* made = new progress_dialog_interface("");
    made->AddRef();
    return made;
}
bool zolve_interface::is_heap_valid(void*)
{
    return heap_is_valid();
}
mat4 zolve_interface::get_rotation_to_z_matrix(const vec3& vector, void*)
{
    return rotation_to_z_matrix(vector);
}
mat4 zolve_interface::get_vector_rotation_matrix(const vec3& from, const vec3& to, void*)
{
    // A zero vector is passed through unchanged and is not divided by zero. Example: (3,0,4) has
    // length 5 and becomes (0.6,0,0.8).
    const auto unit = [](vec3 v) {
        const float length = vec3_length(v);
        return length > 0.0f ? v.scaled(1.0f / length) : v;
    };
    return vector_rotation_matrix(unit(from), unit(to));
}
bool zolve_interface::inert_116(void*)
{
    return false;
}
// The program never opens a global text stream.
text_stream_interface* zolve_interface::get_text_stream_interface(void*)
{
    // Always null, so plug-ins must check for null before they use it.
    return nullptr;
}
void zolve_interface::set_radiosity_window_visible(bool, void*)
{
    raise_internal(__LINE__);
}
bool zolve_interface::is_radiosity_window_visible(void*)
{
    return false;
}
void zolve_interface::divide_polygon(polygon_piece_receiver* callback, int32_t count, const vec3* points,
                                     uint8_t s1, uint8_t s2, uint8_t s3, void*)
{
    // A count of 0 with null points is accepted; a negative count, a missing array or a missing
    // receiver raises 414.
    if (count < 0 || (count > 0 && !points) || !callback)
        raise_internal(__LINE__);
    list_template<vec3> list;
    list.reset(count);
    for (int32_t i = 0; i < count; ++i)
        list.unchecked(i) = points[i];
    // Quads are chosen when any of the three bytes is nonzero. The pieces reach the receiver
    // during divide_all, before this method returns.
    piece_forwarder divider(list, s1 || s2 || s3, callback);
    divider.divide_all();
}
void* zolve_interface::get_main_window_handle(void*)
{
    CWnd* main_window = AfxGetMainWnd();
    // Without a main window the handle is null.
    return main_window ? main_window->m_hWnd : nullptr;
}
critical_section_interface* zolve_interface::new_critical_section_interface(void*)
{
    auto* section = new critical_section_interface;
    section->AddRef();
    return section;
}
color_interface* zolve_interface::new_color_interface(void*)
{
    auto* made = new color_interface;
    made->AddRef();
    return made;
}
color_list_interface* zolve_interface::new_color_list_interface(void*)
{
    auto* made = new color_list_interface;
    made->AddRef();
    return made;
}
void zolve_interface::set_skin_window_visible(bool show, void*)
{
    set_window_visible(tool_window(skin_entry), show);
}
bool zolve_interface::is_skin_window_visible(void*)
{
    return is_window_visible(tool_window(skin_entry));
}
preference_interface* zolve_interface::new_preference_interface(void*)
{
    auto* preferences = new preference_interface();
    preferences->AddRef();
    return preferences;
}
void zolve_interface::set_motion_window_visible(bool show, void*)
{
    set_window_visible(tool_window(motion_entry), show);
}
bool zolve_interface::is_motion_window_visible(void*)
{
    return is_window_visible(tool_window(motion_entry));
}
void zolve_interface::set_control_bar_visible(bool show, void*)
{
    set_window_visible(program_controlbar, show);
}
bool zolve_interface::is_control_bar_visible(void*)
{
    return is_window_visible(program_controlbar);
}
bool zolve_interface::is_system_language(int32_t language, void*)
{
    // Only the low ten bits are compared; for example, 0x1412 masks to 0x012.
    return (system_language() & 0x3ff) == language;
}
bool zolve_interface::is_ui_language(int32_t language, void*)
{
    // False in this build for any language, because language_resource_in_use is false.
    return is_system_language(language) && language_resource_in_use();
}
// Each reserved position raises 940 through not_implemented and never returns.
void zolve_interface::reserved_22(void*)
{
    not_implemented();
}
void zolve_interface::reserved_43(void*)
{
    not_implemented();
}
void zolve_interface::reserved_134(void*)
{
    not_implemented();
}
void zolve_interface::reserved_135(void*)
{
    not_implemented();
}
void zolve_interface::reserved_136(void*)
{
    not_implemented();
}
void zolve_interface::reserved_137(void*)
{
    not_implemented();
}
void zolve_interface::reserved_138(void*)
{
    not_implemented();
}
void zolve_interface::reserved_139(void*)
{
    not_implemented();
}
void zolve_interface::reserved_140(void*)
{
    not_implemented();
}
void zolve_interface::reserved_141(void*)
{
    not_implemented();
}
void zolve_interface::reserved_142(void*)
{
    not_implemented();
}
void zolve_interface::reserved_143(void*)
{
    not_implemented();
}
void zolve_interface::reserved_144(void*)
{
    not_implemented();
}
void zolve_interface::reserved_145(void*)
{
    not_implemented();
}
void zolve_interface::reserved_146(void*)
{
    not_implemented();
}
void zolve_interface::reserved_147(void*)
{
    not_implemented();
}
void zolve_interface::reserved_148(void*)
{
    not_implemented();
}
void zolve_interface::reserved_149(void*)
{
    not_implemented();
}
void zolve_interface::reserved_150(void*)
{
    not_implemented();
}
void zolve_interface::reserved_151(void*)
{
    not_implemented();
}
void zolve_interface::reserved_152(void*)
{
    not_implemented();
}
void zolve_interface::reserved_153(void*)
{
    not_implemented();
}
void zolve_interface::reserved_154(void*)
{
    not_implemented();
}
void zolve_interface::reserved_155(void*)
{
    not_implemented();
}
void zolve_interface::reserved_156(void*)
{
    not_implemented();
}
void zolve_interface::reserved_157(void*)
{
    not_implemented();
}
void zolve_interface::reserved_158(void*)
{
    not_implemented();
}
void zolve_interface::reserved_159(void*)
{
    not_implemented();
}
void zolve_interface::reserved_160(void*)
{
    not_implemented();
}
void zolve_interface::reserved_161(void*)
{
    not_implemented();
}
void zolve_interface::reserved_162(void*)
{
    not_implemented();
}
void zolve_interface::reserved_163(void*)
{
    not_implemented();
}
void zolve_interface::reserved_164(void*)
{
    not_implemented();
}
void zolve_interface::reserved_165(void*)
{
    not_implemented();
}
void zolve_interface::reserved_166(void*)
{
    not_implemented();
}
void zolve_interface::reserved_167(void*)
{
    not_implemented();
}
void zolve_interface::reserved_168(void*)
{
    not_implemented();
}
void zolve_interface::reserved_169(void*)
{
    not_implemented();
}
void zolve_interface::reserved_170(void*)
{
    not_implemented();
}
void zolve_interface::reserved_171(void*)
{
    not_implemented();
}
void zolve_interface::reserved_172(void*)
{
    not_implemented();
}
void zolve_interface::reserved_173(void*)
{
    not_implemented();
}
void zolve_interface::reserved_174(void*)
{
    not_implemented();
}
void zolve_interface::reserved_175(void*)
{
    not_implemented();
}
void zolve_interface::reserved_176(void*)
{
    not_implemented();
}
void zolve_interface::reserved_177(void*)
{
    not_implemented();
}
void zolve_interface::reserved_178(void*)
{
    not_implemented();
}
void zolve_interface::reserved_179(void*)
{
    not_implemented();
}
void zolve_interface::reserved_180(void*)
{
    not_implemented();
}
void zolve_interface::reserved_181(void*)
{
    not_implemented();
}
void zolve_interface::reserved_182(void*)
{
    not_implemented();
}
void zolve_interface::reserved_183(void*)
{
    not_implemented();
}
void zolve_interface::reserved_184(void*)
{
    not_implemented();
}
void zolve_interface::reserved_185(void*)
{
    not_implemented();
}
void zolve_interface::reserved_186(void*)
{
    not_implemented();
}
void zolve_interface::reserved_187(void*)
{
    not_implemented();
}
void zolve_interface::reserved_188(void*)
{
    not_implemented();
}
void zolve_interface::reserved_189(void*)
{
    not_implemented();
}
void zolve_interface::reserved_190(void*)
{
    not_implemented();
}
void zolve_interface::reserved_191(void*)
{
    not_implemented();
}
void zolve_interface::reserved_192(void*)
{
    not_implemented();
}
void zolve_interface::reserved_193(void*)
{
    not_implemented();
}
void zolve_interface::reserved_194(void*)
{
    not_implemented();
}
void zolve_interface::reserved_195(void*)
{
    not_implemented();
}
void zolve_interface::reserved_196(void*)
{
    not_implemented();
}
void zolve_interface::reserved_197(void*)
{
    not_implemented();
}
void zolve_interface::reserved_198(void*)
{
    not_implemented();
}
void zolve_interface::reserved_199(void*)
{
    not_implemented();
}
void zolve_interface::reserved_200(void*)
{
    not_implemented();
}
void zolve_interface::reserved_201(void*)
{
    not_implemented();
}
void zolve_interface::reserved_202(void*)
{
    not_implemented();
}
void zolve_interface::reserved_203(void*)
{
    not_implemented();
}
void zolve_interface::reserved_204(void*)
{
    not_implemented();
}
