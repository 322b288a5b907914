/*
 * Serves every preference_interface slot from program-wide state. Most accessors read or write a
 * field of preference_values, get_language and set_language use use_language_module, and the Targa
 * pair goes through current_targa_options(), so any number of interface objects see and change the
 * same values. Switches are kept as integer 1 or 0 and read back as true for any nonzero value.
 * Colour getters copy into a buffer the caller supplies and return that buffer. The accelerator,
 * backing-store and line-object setters finish by rebuilding and redrawing every open figure
 * window, and the reserved slots all throw through one helper.
 */
#include "interfaces/preference_interface.h"

#include <new>

#include "files/images/targa_options.h"
#include "files/preference_records.h"
#include "foundation/errors.h"
#include "foundation/preference_values.h"
#include "foundation/vec3.h"
#include "platform/window_class.h"
#include "scene/figure_class.h"
#include "scene/pane_repaint_notice.h"

namespace {

// The OpenGL switches change how the modelling windows draw: each takes its
// own size again (which makes its drawing context anew) and redraws.
void resize_figure_windows()
{
    // The loop condition keeps i within 0 to count-1, which unchecked(i) relies on since it does
    // no bounds test of its own. A window whose client area is 640 by 480, for example, is handed
    // size_changed(640, 480, 1).
    for (int32_t i = 0; i < open_figure_list.count; ++i) {
        figure_class* figure = open_figure_list.unchecked(i);
        // A figure with no window is skipped entirely: it is neither resized nor redrawn.
        if (!figure->figure_window)
            continue;
        // A figure window without a platform window is not resized here but still reaches the
        // redraw below.
        if (window_class* window = figure->figure_window->platform_window()) {
            const rectangle client = window->client_rect();
            window->size_changed(client.width(), client.height(), 1);
        }
        // The redraw runs for every figure that has a window, resized or not.
        figure->figure_window->redraw();
    }
}

}  // namespace

void preference_interface::reserved()
{
    // Every reserved slot ends here. The zolve_error carries code 940, the source tag and the
    // __LINE__ of this throw, so all reserved calls report the same line, whichever slot was
    // called.
    throw zolve_error(940, "source/preferenceinterface", __LINE__);
}

preference_interface* preference_interface::destroy(int32_t flags)
{
    // The destructor runs whatever the flags are; bit 0 only decides whether the storage is
    // released as well, so flags 1 or 3 free it and 0 or 2 leave the memory to the caller.
    // Releasing with ::operator delete requires the object to have been allocated with plain
    // ::operator new.
    this->~preference_interface();
    if (flags & 1)
        ::operator delete(this);
    return this;
}

bool preference_interface::get_backward_compatible_file(void*)
{
    // A stored 2 reads as true just like 1. The switch setters that store into preference_values
    // in this file write only 1 or 0.
    return preference_values.backward_compatible_file != 0;
}

void preference_interface::set_backward_compatible_file(bool value, void*)
{
    // true is stored as 1 and false as 0, never the bool itself.
    preference_values.backward_compatible_file = value ? 1 : 0;
}

bool preference_interface::get_add_preview_image(void*)
{
    return preference_values.add_preview_image != 0;
}

void preference_interface::set_add_preview_image(bool value, void*)
{
    preference_values.add_preview_image = value ? 1 : 0;
}

bool preference_interface::get_language(void*)
{
    // Unlike its neighbours, this pair works on use_language_module rather than on a
    // preference_values field.
    return use_language_module != 0;
}

void preference_interface::set_language(bool value, void*)
{
    use_language_module = value ? 1 : 0;
}

bool preference_interface::get_cross_up_menu(void*)
{
    return preference_values.cross_up_menu != 0;
}

void preference_interface::set_cross_up_menu(bool value, void*)
{
    preference_values.cross_up_menu = value ? 1 : 0;
}

bool preference_interface::get_sticky_mouse(void*)
{
    return preference_values.sticky_mouse != 0;
}

void preference_interface::set_sticky_mouse(bool value, void*)
{
    preference_values.sticky_mouse = value ? 1 : 0;
}

// Writes the colour into *out and returns out itself, so out must point to a writable vec3. Every
// colour getter below follows the same pattern.
vec3* preference_interface::get_background_color(vec3* out, void*)
{
    *out = preference_values.background_color;
    return out;
}

void preference_interface::set_background_color(const vec3* value, void*)
{
    // value must point to a valid vec3. The field takes *value by assignment and the pointer is
    // not kept, so the caller may reuse its vec3 at once.
    preference_values.background_color = *value;
}

vec3* preference_interface::get_active_wireframe_color(vec3* out, void*)
{
    *out = preference_values.active_wireframe;
    return out;
}

void preference_interface::set_active_wireframe_color(const vec3* value, void*)
{
    preference_values.active_wireframe = *value;
}

vec3* preference_interface::get_modify_wireframe_color(vec3* out, void*)
{
    *out = preference_values.modify_wireframe;
    return out;
}

void preference_interface::set_modify_wireframe_color(const vec3* value, void*)
{
    preference_values.modify_wireframe = *value;
}

vec3* preference_interface::get_inactive_wireframe_color(vec3* out, void*)
{
    *out = preference_values.inactive_wireframe;
    return out;
}

void preference_interface::set_inactive_wireframe_color(const vec3* value, void*)
{
    preference_values.inactive_wireframe = *value;
}

vec3* preference_interface::get_ruler_color(vec3* out, void*)
{
    *out = preference_values.ruler_color;
    return out;
}

void preference_interface::set_ruler_color(const vec3* value, void*)
{
    preference_values.ruler_color = *value;
}

vec3* preference_interface::get_major_grid_color(vec3* out, void*)
{
    *out = preference_values.major_grid_color;
    return out;
}

void preference_interface::set_major_grid_color(const vec3* value, void*)
{
    preference_values.major_grid_color = *value;
}

vec3* preference_interface::get_minor_grid_color(vec3* out, void*)
{
    *out = preference_values.minor_grid_color;
    return out;
}

void preference_interface::set_minor_grid_color(const vec3* value, void*)
{
    preference_values.minor_grid_color = *value;
}

vec3* preference_interface::get_active_control_point_color(vec3* out, void*)
{
    *out = preference_values.active_control_points;
    return out;
}

void preference_interface::set_active_control_point_color(const vec3* value, void*)
{
    preference_values.active_control_points = *value;
}

vec3* preference_interface::get_inactive_control_point_color(vec3* out, void*)
{
    *out = preference_values.inactive_control_points;
    return out;
}

void preference_interface::set_inactive_control_point_color(const vec3* value, void*)
{
    preference_values.inactive_control_points = *value;
}

vec3* preference_interface::get_x_axis_color(vec3* out, void*)
{
    *out = preference_values.x_axis_color;
    return out;
}

void preference_interface::set_x_axis_color(const vec3* value, void*)
{
    preference_values.x_axis_color = *value;
}

vec3* preference_interface::get_y_axis_color(vec3* out, void*)
{
    *out = preference_values.y_axis_color;
    return out;
}

void preference_interface::set_y_axis_color(const vec3* value, void*)
{
    preference_values.y_axis_color = *value;
}

vec3* preference_interface::get_z_axis_color(vec3* out, void*)
{
    *out = preference_values.z_axis_color;
    return out;
}

void preference_interface::set_z_axis_color(const vec3* value, void*)
{
    preference_values.z_axis_color = *value;
}

int32_t preference_interface::get_colored_wireframe(void*)
{
    // The integer comes back exactly as stored. Its setter accepts any int32_t without a range
    // check: set_colored_wireframe(7) makes this answer 7. The scroll-mode, cursor-mode and
    // texture-format setters behave the same way.
    return preference_values.colored_wireframe;
}

void preference_interface::set_colored_wireframe(int32_t value, void*)
{
    preference_values.colored_wireframe = value;
}

bool preference_interface::get_white_cursor(void*)
{
    // Reads alternate_cursor, which is true for any nonzero value.
    return preference_values.alternate_cursor != 0;
}

void preference_interface::set_white_cursor(bool value, void*)
{
    preference_values.alternate_cursor = value ? 1 : 0;
}

bool preference_interface::get_accelerator(void*)
{
    return preference_values.accelerator != 0;
}

void preference_interface::set_accelerator(bool value, void*)
{
    preference_values.accelerator = value ? 1 : 0;
    // The value is stored before the windows are rebuilt, so it is in place when they make their
    // drawing contexts again. The rebuild runs on every call, even when the value did not change.
    resize_figure_windows();
}

int32_t preference_interface::get_scroll_mode(void*)
{
    return preference_values.scroll_mode;
}

void preference_interface::set_scroll_mode(int32_t value, void*)
{
    preference_values.scroll_mode = value;
}

bool preference_interface::get_break_menu(void*)
{
    // Reads menu_column_break.
    return preference_values.menu_column_break != 0;
}

void preference_interface::set_break_menu(bool value, void*)
{
    preference_values.menu_column_break = value ? 1 : 0;
}

int32_t preference_interface::get_cursor_mode(void*)
{
    return preference_values.cursor_mode;
}

void preference_interface::set_cursor_mode(int32_t value, void*)
{
    preference_values.cursor_mode = value;
}

bool preference_interface::get_vertex_array(void*)
{
    return preference_values.vertex_array != 0;
}

void preference_interface::set_vertex_array(bool value, void*)
{
    // Unlike the accelerator, backing-store and line-object setters, this setter and
    // set_texture_format only store the value and do not rebuild the figure windows.
    preference_values.vertex_array = value ? 1 : 0;
}

int32_t preference_interface::get_texture_format(void*)
{
    return preference_values.texture_format;
}

void preference_interface::set_texture_format(int32_t value, void*)
{
    preference_values.texture_format = value;
}

bool preference_interface::get_backing_store(void*)
{
    // The backing-store switch lives in the copy_swap field.
    return preference_values.copy_swap != 0;
}

void preference_interface::set_backing_store(bool value, void*)
{
    preference_values.copy_swap = value ? 1 : 0;
    // Same order as set_accelerator: store first, then rebuild and redraw every open figure
    // window.
    resize_figure_windows();
}

bool preference_interface::get_cache_line_objects(void*)
{
    return preference_values.cache_line_objects != 0;
}

void preference_interface::set_cache_line_objects(bool value, void*)
{
    preference_values.cache_line_objects = value ? 1 : 0;
    // Same store-then-rebuild order as the two other OpenGL switches.
    resize_figure_windows();
}

// The stored values offered to plug-ins, and positions that hold nothing.

bool preference_interface::get_inert_switch(void*)
{
    // Holds nothing: it always answers false, and set_inert_switch discards what it is given.
    return false;
}

void preference_interface::set_inert_switch(bool, void*) {}

bool preference_interface::get_stored_switch(void*)
{
    // Reads the image_cache field, true for any nonzero value.
    return preference_values.image_cache != 0;
}

void preference_interface::set_stored_switch(bool value, void*)
{
    preference_values.image_cache = value ? 1 : 0;
}

const char* preference_interface::get_stored_text(void*)
{
    // Empty stored text is answered as nullptr, so after set_stored_text(nullptr) or
    // set_stored_text("") a plug-in reads nullptr. A non-empty answer points into the stored text
    // and may stop being valid at the next set_stored_text.
    return preference_values.stored_text.empty() ? nullptr : preference_values.stored_text.c_str();
}

// Keeps a copy of the text: storing what always_null answers would leave
// the stored text empty whatever a plug-in gave.
void preference_interface::set_stored_text(const char* text, void*)
{
    // nullptr is stored as empty text rather than being read.
    preference_values.stored_text = text != nullptr ? text : "";
}

bool preference_interface::always_true(void*)
{
    // Answers true whatever the preference state.
    return true;
}

const char* preference_interface::always_null(const char*, void*)
{
    // Ignores its text argument and answers nullptr.
    return nullptr;
}

int32_t preference_interface::answers_zero_255(void*)
{
    // The three int pairs at 255-260 keep no state: each getter answers 0 and each setter drops
    // its value, so a write never reads back.
    return 0;
}

void preference_interface::ignores_value_256(int32_t, void*) {}

int32_t preference_interface::answers_zero_257(void*)
{
    // Like answers_zero_255, this answers 0 whatever was passed to ignores_value_258.
    return 0;
}

void preference_interface::ignores_value_258(int32_t, void*) {}

int32_t preference_interface::answers_zero_259(void*)
{
    // Like answers_zero_255, this answers 0 whatever was passed to ignores_value_260.
    return 0;
}

void preference_interface::ignores_value_260(int32_t, void*) {}

// The Targa writer checks the resolution when it writes.
int32_t preference_interface::get_targa_resolution(void*)
{
    // Reads through whatever current_targa_options() refers to on each call; nothing is cached in
    // this object.
    return current_targa_options().resolution;
}

void preference_interface::set_targa_resolution(int32_t value, void*)
{
    // Any value, zero or negative included, is stored as given.
    current_targa_options().resolution = value;
}

bool preference_interface::get_targa_compression(void*)
{
    // Answers the compression flag held in the current Targa options.
    return current_targa_options().compression;
}

void preference_interface::set_targa_compression(bool value, void*)
{
    // The bool is assigned directly, without the 1 or 0 conversion used for preference_values
    // switches.
    current_targa_options().compression = value;
}

int32_t preference_interface::get_stored_number(void*)
{
    // Answered as stored, with no range applied.
    return preference_values.stored_number;
}

void preference_interface::set_stored_number(int32_t value, void*)
{
    // Any int32_t is kept unchanged.
    preference_values.stored_number = value;
}

void preference_interface::reserved_279(void*)
{
    // Each body from reserved_279 to reserved_404 only calls reserved(), which is [[noreturn]], so
    // none of these slots returns to its caller; any call raises zolve_error 940.
    reserved();
}
void preference_interface::reserved_280(void*)
{
    reserved();
}
void preference_interface::reserved_281(void*)
{
    reserved();
}
void preference_interface::reserved_282(void*)
{
    reserved();
}
void preference_interface::reserved_283(void*)
{
    reserved();
}
void preference_interface::reserved_284(void*)
{
    reserved();
}
void preference_interface::reserved_285(void*)
{
    reserved();
}
void preference_interface::reserved_286(void*)
{
    reserved();
}
void preference_interface::reserved_287(void*)
{
    reserved();
}
void preference_interface::reserved_288(void*)
{
    reserved();
}
void preference_interface::reserved_289(void*)
{
    reserved();
}
void preference_interface::reserved_290(void*)
{
    reserved();
}
void preference_interface::reserved_291(void*)
{
    reserved();
}
void preference_interface::reserved_292(void*)
{
    reserved();
}
void preference_interface::reserved_293(void*)
{
    reserved();
}
void preference_interface::reserved_294(void*)
{
    reserved();
}
void preference_interface::reserved_295(void*)
{
    reserved();
}
void preference_interface::reserved_296(void*)
{
    reserved();
}
void preference_interface::reserved_297(void*)
{
    reserved();
}
void preference_interface::reserved_298(void*)
{
    reserved();
}
void preference_interface::reserved_299(void*)
{
    reserved();
}
void preference_interface::reserved_300(void*)
{
    reserved();
}
void preference_interface::reserved_301(void*)
{
    reserved();
}
void preference_interface::reserved_302(void*)
{
    reserved();
}
void preference_interface::reserved_303(void*)
{
    reserved();
}
void preference_interface::reserved_304(void*)
{
    reserved();
}
void preference_interface::reserved_305(void*)
{
    reserved();
}
void preference_interface::reserved_306(void*)
{
    reserved();
}
void preference_interface::reserved_307(void*)
{
    reserved();
}
void preference_interface::reserved_308(void*)
{
    reserved();
}
void preference_interface::reserved_309(void*)
{
    reserved();
}
void preference_interface::reserved_310(void*)
{
    reserved();
}
void preference_interface::reserved_311(void*)
{
    reserved();
}
void preference_interface::reserved_312(void*)
{
    reserved();
}
void preference_interface::reserved_313(void*)
{
    reserved();
}
void preference_interface::reserved_314(void*)
{
    reserved();
}
void preference_interface::reserved_315(void*)
{
    reserved();
}
void preference_interface::reserved_316(void*)
{
    reserved();
}
void preference_interface::reserved_317(void*)
{
    reserved();
}
void preference_interface::reserved_318(void*)
{
    reserved();
}
void preference_interface::reserved_319(void*)
{
    reserved();
}
void preference_interface::reserved_320(void*)
{
    reserved();
}
void preference_interface::reserved_321(void*)
{
    reserved();
}
void preference_interface::reserved_322(void*)
{
    reserved();
}
void preference_interface::reserved_323(void*)
{
    reserved();
}
void preference_interface::reserved_324(void*)
{
    reserved();
}
void preference_interface::reserved_325(void*)
{
    reserved();
}
void preference_interface::reserved_326(void*)
{
    reserved();
}
void preference_interface::reserved_327(void*)
{
    reserved();
}
void preference_interface::reserved_328(void*)
{
    reserved();
}
void preference_interface::reserved_329(void*)
{
    reserved();
}
void preference_interface::reserved_330(void*)
{
    reserved();
}
void preference_interface::reserved_331(void*)
{
    reserved();
}
void preference_interface::reserved_332(void*)
{
    reserved();
}
void preference_interface::reserved_333(void*)
{
    reserved();
}
void preference_interface::reserved_334(void*)
{
    reserved();
}
void preference_interface::reserved_335(void*)
{
    reserved();
}
void preference_interface::reserved_336(void*)
{
    reserved();
}
void preference_interface::reserved_337(void*)
{
    reserved();
}
void preference_interface::reserved_338(void*)
{
    reserved();
}
void preference_interface::reserved_339(void*)
{
    reserved();
}
void preference_interface::reserved_340(void*)
{
    reserved();
}
void preference_interface::reserved_341(void*)
{
    reserved();
}
void preference_interface::reserved_342(void*)
{
    reserved();
}
void preference_interface::reserved_343(void*)
{
    reserved();
}
void preference_interface::reserved_344(void*)
{
    reserved();
}
void preference_interface::reserved_345(void*)
{
    reserved();
}
void preference_interface::reserved_346(void*)
{
    reserved();
}
void preference_interface::reserved_347(void*)
{
    reserved();
}
void preference_interface::reserved_348(void*)
{
    reserved();
}
void preference_interface::reserved_349(void*)
{
    reserved();
}
void preference_interface::reserved_350(void*)
{
    reserved();
}
void preference_interface::reserved_351(void*)
{
    reserved();
}
void preference_interface::reserved_352(void*)
{
    reserved();
}
void preference_interface::reserved_353(void*)
{
    reserved();
}
void preference_interface::reserved_354(void*)
{
    reserved();
}
void preference_interface::reserved_355(void*)
{
    reserved();
}
void preference_interface::reserved_356(void*)
{
    reserved();
}
void preference_interface::reserved_357(void*)
{
    reserved();
}
void preference_interface::reserved_358(void*)
{
    reserved();
}
void preference_interface::reserved_359(void*)
{
    reserved();
}
void preference_interface::reserved_360(void*)
{
    reserved();
}
void preference_interface::reserved_361(void*)
{
    reserved();
}
void preference_interface::reserved_362(void*)
{
    reserved();
}
void preference_interface::reserved_363(void*)
{
    reserved();
}
void preference_interface::reserved_364(void*)
{
    reserved();
}
void preference_interface::reserved_365(void*)
{
    reserved();
}
void preference_interface::reserved_366(void*)
{
    reserved();
}
void preference_interface::reserved_367(void*)
{
    reserved();
}
void preference_interface::reserved_368(void*)
{
    reserved();
}
void preference_interface::reserved_369(void*)
{
    reserved();
}
void preference_interface::reserved_370(void*)
{
    reserved();
}
void preference_interface::reserved_371(void*)
{
    reserved();
}
void preference_interface::reserved_372(void*)
{
    reserved();
}
void preference_interface::reserved_373(void*)
{
    reserved();
}
void preference_interface::reserved_374(void*)
{
    reserved();
}
void preference_interface::reserved_375(void*)
{
    reserved();
}
void preference_interface::reserved_376(void*)
{
    reserved();
}
void preference_interface::reserved_377(void*)
{
    reserved();
}
void preference_interface::reserved_378(void*)
{
    reserved();
}
void preference_interface::reserved_379(void*)
{
    reserved();
}
void preference_interface::reserved_380(void*)
{
    reserved();
}
void preference_interface::reserved_381(void*)
{
    reserved();
}
void preference_interface::reserved_382(void*)
{
    reserved();
}
void preference_interface::reserved_383(void*)
{
    reserved();
}
void preference_interface::reserved_384(void*)
{
    reserved();
}
void preference_interface::reserved_385(void*)
{
    reserved();
}
void preference_interface::reserved_386(void*)
{
    reserved();
}
void preference_interface::reserved_387(void*)
{
    reserved();
}
void preference_interface::reserved_388(void*)
{
    reserved();
}
void preference_interface::reserved_389(void*)
{
    reserved();
}
void preference_interface::reserved_390(void*)
{
    reserved();
}
void preference_interface::reserved_391(void*)
{
    reserved();
}
void preference_interface::reserved_392(void*)
{
    reserved();
}
void preference_interface::reserved_393(void*)
{
    reserved();
}
void preference_interface::reserved_394(void*)
{
    reserved();
}
void preference_interface::reserved_395(void*)
{
    reserved();
}
void preference_interface::reserved_396(void*)
{
    reserved();
}
void preference_interface::reserved_397(void*)
{
    reserved();
}
void preference_interface::reserved_398(void*)
{
    reserved();
}
void preference_interface::reserved_399(void*)
{
    reserved();
}
void preference_interface::reserved_400(void*)
{
    reserved();
}
void preference_interface::reserved_401(void*)
{
    reserved();
}
void preference_interface::reserved_402(void*)
{
    reserved();
}
void preference_interface::reserved_403(void*)
{
    reserved();
}
void preference_interface::reserved_404(void*)
{
    // The last reserved slot. Giving any reserved slot a real body means changing it here and in
    // the header together, at the same position.
    reserved();
}
