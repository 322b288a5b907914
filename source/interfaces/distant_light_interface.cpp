/*
 * Implements the plug-in facing distant-light interface by forwarding every call to the lights of
 * one figure held by pointer. Reads and writes of a single light go through light(n), which checks
 * the index against the figure's light list and then hands back a reference into that list. Most
 * setters wrap their store in edit_light, which stores first and then runs lights_changed.
 * lights_changed flags the distant-light tool window when this figure is the active one, and calls
 * set_modified on the figure. File calls read or write the whole light set through the settings
 * file helpers, and every reserved entry point raises error 940.
 */
#include "interfaces/distant_light_interface.h"

#include <new>
#include <typeinfo>

#include "files/setting_files.h"
#include "foundation/errors.h"
#include "foundation/file_path_class.h"
#include "foundation/ktfile_class.h"
#include "foundation/list_template.h"
#include "interfaces/attribute_entry_streams.h"
#include "interfaces/interface_checks.h"
#include "platform/tool_window_table.h"
#include "scene/distant_light_record.h"
#include "scene/figure_class.h"
#include "scene/pane_repaint_notice.h"

namespace {

// Source tag passed with every error raised in this file, together with a line number from
// __LINE__, so a caught zolve_error points back to this file.
constexpr const char* here = "source/distantlightinterface";

// Redraws the figure's window only when it has one, so callers need not test for a window
// themselves. It is used after loading a file and after a new direction is set.
void repaint_panes(figure_class* figure)
{
    if (figure->figure_window)
        figure->figure_window->redraw();
}

}  // namespace

// lights_ points straight at the figure's own distant_lights list, so every read and edit below
// acts on the figure itself rather than on a copy. A null figure leaves lights_ null.
distant_light_interface::distant_light_interface(figure_class* figure)
    : figure_(figure), lights_(figure ? &figure->distant_lights : nullptr)
{
}

// Runs the destructor in place and frees the storage only when bit 0 of flags is set: flags 1 or 3
// free it, while flags 0 or 2 only destroy it. Outside code ends an interface here because the
// destructor is protected.
distant_light_interface* distant_light_interface::destroy(int32_t flags)
{
    this->~distant_light_interface();
    if (flags & 1)
        ::operator delete(this);
    return this;
}

// Shared body of every reserved entry point. It is declared noreturn, so its callers need no
// return value after the call.
void distant_light_interface::not_implemented()
{
    // __LINE__ names this throw, not the caller, so every reserved entry point reports the same
    // place and the error alone cannot tell them apart.
    throw zolve_error(940, here, __LINE__);
}

// Two interfaces count as the same object when they share a light list, so separate interface
// objects over one figure compare equal.
bool distant_light_interface::is_same_object(zolve_interface* other, void*)
{
    require_object(other, here, __LINE__);
    // A dynamic_cast to a reference throws std::bad_cast instead of yielding null, and that is
    // what turns an interface of another class into an exception.
    return lights_ == dynamic_cast<distant_light_interface&>(*other).lights_;
}

// Every per-light getter and setter passes through here. The test admits 0 to count - 1: with
// three lights, 0, 1 and 2 pass while 3 and -1 raise 414, and the check runs before any field is
// read or stored.
distant_light_record& distant_light_interface::light(int32_t n)
{
    // A plug-in's index would otherwise reach past the list.
    if (n < 0 || n >= lights_->count)
        throw zolve_error(414, here, __LINE__);
    // The bounds were checked just above, so the list's unchecked access is used.
    return lights_->unchecked(n);
}

// Runs after a light or the sky light has changed. The tool window is flagged only when this
// figure is the active one, while set_modified runs for the figure either way.
void distant_light_interface::lights_changed()
{
    if (figure_ == active_figure())
        flag_tool_window(distant_light_entry);
    figure_->set_modified(false);
}

template <typename Change> void distant_light_interface::edit_light(int32_t n, Change change)
{
    // The index check inside light(n) runs before the change is applied, so a bad n throws before
    // anything is stored, and lights_changed never runs.
    change(light(n));
    lights_changed();
}

// ---- Files

void distant_light_interface::save_distant_light(const file_path_class* path, void*)
{
    // The path is checked before it is dereferenced to build the file object.
    require_object(path, here, __LINE__);
    ktfile_class file(*path);
    file.open(2);
    // The figure's whole distant-light set is written in one call. Saving changes no light, so no
    // window flag or repaint follows.
    write_distant_light_file(*figure_, file, 0);
    // Pushes buffered output before the file object is destroyed at the end of the function.
    file.flush();
}

void distant_light_interface::load_distant_light(const file_path_class* path, void*)
{
    require_object(path, here, __LINE__);
    {
        // The inner block destroys the file object before the repaint and the change notice run.
        // If reading throws, neither repaint_panes nor lights_changed is reached.
        ktfile_class file(*path);
        file.open(1);
        read_distant_light_file(*figure_, file);
    }
    // A load can change every light, so the panes are redrawn as well as the window being flagged.
    repaint_panes(figure_);
    lights_changed();
}

int32_t distant_light_interface::get_light_count(void*)
{
    // This is the upper bound for n in every indexed call: valid indices run from 0 to this value
    // minus one, and a count of 0 leaves no valid index.
    return lights_->count;
}

// ---- One light

void distant_light_interface::set_intensity(int32_t n, float value, void*)
{
    // Each one-light setter follows this shape. The lambda captures the new value by reference,
    // edit_light applies it to the checked record, and the change is then announced.
    edit_light(n, [&](distant_light_record& edited) { edited.intensity = value; });
}

float distant_light_interface::get_intensity(int32_t n, void*)
{
    // Getters go through the same range check, so reading past the list raises 414 just as writing
    // does.
    return light(n).intensity;
}

void distant_light_interface::set_ambient(int32_t n, float value, void*)
{
    edit_light(n, [&](distant_light_record& edited) { edited.ambient = value; });
}

float distant_light_interface::get_ambient(int32_t n, void*)
{
    return light(n).ambient;
}

void distant_light_interface::set_light_color(int32_t n, const rgb& color, void*)
{
    edit_light(n, [&](distant_light_record& edited) { edited.color = color; });
}

rgb distant_light_interface::get_light_color(int32_t n, void*)
{
    return light(n).color;
}

void distant_light_interface::set_direction(int32_t n, const vec3& direction, void*)
{
    // Unlike the other setters, this one does not use edit_light. It stores the vector, flags the
    // window the same way lights_changed does, repaints the panes, and only then calls
    // set_modified. A bad n still throws here before any of those steps.
    light(n).direction = direction;
    if (figure_ == active_figure())
        flag_tool_window(distant_light_entry);
    // The pane repaint is the one step lights_changed does not take; here it comes before
    // set_modified.
    repaint_panes(figure_);
    figure_->set_modified(false);
}

vec3 distant_light_interface::get_direction(int32_t n, void*)
{
    return light(n).direction;
}

void distant_light_interface::set_shadow(int32_t n, float value, void*)
{
    edit_light(n, [&](distant_light_record& edited) { edited.shadow = value; });
}

float distant_light_interface::get_shadow(int32_t n, void*)
{
    return light(n).shadow;
}

void distant_light_interface::set_softness(int32_t n, float value, void*)
{
    edit_light(n, [&](distant_light_record& edited) { edited.softness = value; });
}

float distant_light_interface::get_softness(int32_t n, void*)
{
    return light(n).softness;
}

void distant_light_interface::set_glare(int32_t n, float value, void*)
{
    edit_light(n, [&](distant_light_record& edited) { edited.glare = value; });
}

float distant_light_interface::get_glare(int32_t n, void*)
{
    return light(n).glare;
}

void distant_light_interface::set_size(int32_t n, float value, void*)
{
    edit_light(n, [&](distant_light_record& edited) { edited.size = value; });
}

float distant_light_interface::get_size(int32_t n, void*)
{
    return light(n).size;
}

void distant_light_interface::set_specular(int32_t n, float value, void*)
{
    edit_light(n, [&](distant_light_record& edited) { edited.specular = value; });
}

float distant_light_interface::get_specular(int32_t n, void*)
{
    return light(n).specular;
}

void distant_light_interface::set_diffuse(int32_t n, float value, void*)
{
    edit_light(n, [&](distant_light_record& edited) { edited.diffuse = value; });
}

float distant_light_interface::get_diffuse(int32_t n, void*)
{
    return light(n).diffuse;
}

// ---- Plug-in data of a light

stream_interface* distant_light_interface::create_light_attribute_stream(int32_t n, int32_t key, void*)
{
    // light(n) is called only for its range check and its result is dropped, so an out-of-range n
    // raises 414 before distant_light_attributes is indexed with it.
    light(n);
    // Returns whatever create_attribute_entry_stream builds for the attribute entries of light n
    // under key.
    return create_attribute_entry_stream(figure_->distant_light_attributes[n], key);
}

stream_interface* distant_light_interface::get_light_attribute_stream(int32_t n, int32_t key, void*)
{
    // Range check only, as in create_light_attribute_stream; the light(n) call below checks the
    // index a second time.
    light(n);
    // The open figure that owns the light is the one whose writes count.
    figure_class* owner = figure_of_distant_light(&light(n));
    // The attribute list comes from figure_, while owner is looked up from the record's address;
    // both are handed to attribute_entry_stream.
    return attribute_entry_stream(figure_->distant_light_attributes[n], key, owner);
}

bool distant_light_interface::remove_light_attribute(int32_t n, int32_t key, void*)
{
    // The index is checked before the attribute list is indexed; the bool result comes straight
    // from remove_attribute_entry.
    light(n);
    return remove_attribute_entry(figure_->distant_light_attributes[n], key);
}

// ---- Sky light

void distant_light_interface::set_sky_light_color(const rgb& color, void*)
{
    // The sky light has no index, so there is no range check. The change is still announced
    // through lights_changed, with no pane repaint.
    figure_->sky_light.color = color;
    lights_changed();
}

rgb distant_light_interface::get_sky_light_color(void*)
{
    return figure_->sky_light.color;
}

void distant_light_interface::set_sky_light(float value, void*)
{
    figure_->sky_light.intensity = value;
    lights_changed();
}

float distant_light_interface::get_sky_light(void*)
{
    return figure_->sky_light.intensity;
}

// ---- Shadow maps

void distant_light_interface::set_use_shadow_map_size(int32_t n, bool on, void*)
{
    // The flag is stored as 1 or 0, and the getter treats any nonzero value as on, so a record
    // holding 2 still reads back true.
    edit_light(n, [&](distant_light_record& edited) { edited.shadow_map_size_override = on ? 1 : 0; });
}

bool distant_light_interface::get_use_shadow_map_size(int32_t n, void*)
{
    return light(n).shadow_map_size_override != 0;
}

void distant_light_interface::set_light_shadow_map_size(int32_t n, int32_t size, void*)
{
    // The size is stored as given, with no range test of its own.
    edit_light(n, [&](distant_light_record& edited) { edited.shadow_map_size = size; });
}

int32_t distant_light_interface::get_light_shadow_map_size(int32_t n, void*)
{
    return light(n).shadow_map_size;
}

void distant_light_interface::set_use_shadow_map_bias(int32_t n, bool on, void*)
{
    edit_light(n, [&](distant_light_record& edited) { edited.shadow_map_bias_override = on ? 1 : 0; });
}

bool distant_light_interface::get_use_shadow_map_bias(int32_t n, void*)
{
    return light(n).shadow_map_bias_override != 0;
}

void distant_light_interface::set_light_shadow_map_bias(int32_t n, float percent, void*)
{
    // The caller passes percent and a fraction is stored: 25 becomes 0.25, and
    // get_light_shadow_map_bias multiplies by 100 to give 25 back, subject to float rounding.
    edit_light(n, [&](distant_light_record& edited) { edited.shadow_map_bias = percent * 0.01f; });
}

float distant_light_interface::get_light_shadow_map_bias(int32_t n, void*)
{
    // This reverses the setter's scaling, so callers always see percent.
    return light(n).shadow_map_bias * 100.0f;
}

void distant_light_interface::set_use_shadow_map_blur(int32_t n, bool on, void*)
{
    edit_light(n, [&](distant_light_record& edited) { edited.shadow_map_blur_override = on ? 1 : 0; });
}

bool distant_light_interface::get_use_shadow_map_blur(int32_t n, void*)
{
    return light(n).shadow_map_blur_override != 0;
}

void distant_light_interface::set_light_shadow_map_blur(int32_t n, float blur, void*)
{
    edit_light(n, [&](distant_light_record& edited) { edited.shadow_map_blur = blur; });
}

float distant_light_interface::get_light_shadow_map_blur(int32_t n, void*)
{
    return light(n).shadow_map_blur;
}

void distant_light_interface::set_shadow_type(int32_t n, int32_t type, void*)
{
    // The type is stored unchecked, and no set of valid types is tested here.
    edit_light(n, [&](distant_light_record& edited) { edited.shadow_type = type; });
}

int32_t distant_light_interface::get_shadow_type(int32_t n, void*)
{
    return light(n).shadow_type;
}

// Each reserved body is this same single call. None reads its argument or touches the figure, and
// control never returns from not_implemented.
void distant_light_interface::reserved_249(void*)
{
    not_implemented();
}
void distant_light_interface::reserved_250(void*)
{
    not_implemented();
}
void distant_light_interface::reserved_251(void*)
{
    not_implemented();
}
void distant_light_interface::reserved_252(void*)
{
    not_implemented();
}
void distant_light_interface::reserved_253(void*)
{
    not_implemented();
}
void distant_light_interface::reserved_254(void*)
{
    not_implemented();
}
void distant_light_interface::reserved_255(void*)
{
    not_implemented();
}
void distant_light_interface::reserved_256(void*)
{
    not_implemented();
}
void distant_light_interface::reserved_257(void*)
{
    not_implemented();
}
void distant_light_interface::reserved_258(void*)
{
    not_implemented();
}
void distant_light_interface::reserved_259(void*)
{
    not_implemented();
}
void distant_light_interface::reserved_260(void*)
{
    not_implemented();
}
void distant_light_interface::reserved_261(void*)
{
    not_implemented();
}
void distant_light_interface::reserved_262(void*)
{
    not_implemented();
}
void distant_light_interface::reserved_263(void*)
{
    not_implemented();
}
void distant_light_interface::reserved_264(void*)
{
    not_implemented();
}
void distant_light_interface::reserved_265(void*)
{
    not_implemented();
}
void distant_light_interface::reserved_266(void*)
{
    not_implemented();
}
void distant_light_interface::reserved_267(void*)
{
    not_implemented();
}
void distant_light_interface::reserved_268(void*)
{
    not_implemented();
}
void distant_light_interface::reserved_269(void*)
{
    not_implemented();
}
void distant_light_interface::reserved_270(void*)
{
    not_implemented();
}
void distant_light_interface::reserved_271(void*)
{
    not_implemented();
}
void distant_light_interface::reserved_272(void*)
{
    not_implemented();
}
void distant_light_interface::reserved_273(void*)
{
    not_implemented();
}
void distant_light_interface::reserved_274(void*)
{
    not_implemented();
}
void distant_light_interface::reserved_275(void*)
{
    not_implemented();
}
void distant_light_interface::reserved_276(void*)
{
    not_implemented();
}
void distant_light_interface::reserved_277(void*)
{
    not_implemented();
}
void distant_light_interface::reserved_278(void*)
{
    not_implemented();
}
void distant_light_interface::reserved_279(void*)
{
    not_implemented();
}
void distant_light_interface::reserved_280(void*)
{
    not_implemented();
}
void distant_light_interface::reserved_281(void*)
{
    not_implemented();
}
void distant_light_interface::reserved_282(void*)
{
    not_implemented();
}
void distant_light_interface::reserved_283(void*)
{
    not_implemented();
}
void distant_light_interface::reserved_284(void*)
{
    not_implemented();
}
void distant_light_interface::reserved_285(void*)
{
    not_implemented();
}
void distant_light_interface::reserved_286(void*)
{
    not_implemented();
}
void distant_light_interface::reserved_287(void*)
{
    not_implemented();
}
void distant_light_interface::reserved_288(void*)
{
    not_implemented();
}
void distant_light_interface::reserved_289(void*)
{
    not_implemented();
}
void distant_light_interface::reserved_290(void*)
{
    not_implemented();
}
void distant_light_interface::reserved_291(void*)
{
    not_implemented();
}
void distant_light_interface::reserved_292(void*)
{
    not_implemented();
}
void distant_light_interface::reserved_293(void*)
{
    not_implemented();
}
void distant_light_interface::reserved_294(void*)
{
    not_implemented();
}
void distant_light_interface::reserved_295(void*)
{
    not_implemented();
}
void distant_light_interface::reserved_296(void*)
{
    not_implemented();
}
void distant_light_interface::reserved_297(void*)
{
    not_implemented();
}
void distant_light_interface::reserved_298(void*)
{
    not_implemented();
}
void distant_light_interface::reserved_299(void*)
{
    not_implemented();
}
void distant_light_interface::reserved_300(void*)
{
    not_implemented();
}
void distant_light_interface::reserved_301(void*)
{
    not_implemented();
}
void distant_light_interface::reserved_302(void*)
{
    not_implemented();
}
void distant_light_interface::reserved_303(void*)
{
    not_implemented();
}
void distant_light_interface::reserved_304(void*)
{
    not_implemented();
}
void distant_light_interface::reserved_305(void*)
{
    not_implemented();
}
void distant_light_interface::reserved_306(void*)
{
    not_implemented();
}
void distant_light_interface::reserved_307(void*)
{
    not_implemented();
}
void distant_light_interface::reserved_308(void*)
{
    not_implemented();
}
void distant_light_interface::reserved_309(void*)
{
    not_implemented();
}
void distant_light_interface::reserved_310(void*)
{
    not_implemented();
}
void distant_light_interface::reserved_311(void*)
{
    not_implemented();
}
void distant_light_interface::reserved_312(void*)
{
    not_implemented();
}
void distant_light_interface::reserved_313(void*)
{
    not_implemented();
}
void distant_light_interface::reserved_314(void*)
{
    not_implemented();
}
void distant_light_interface::reserved_315(void*)
{
    not_implemented();
}
void distant_light_interface::reserved_316(void*)
{
    not_implemented();
}
void distant_light_interface::reserved_317(void*)
{
    not_implemented();
}
void distant_light_interface::reserved_318(void*)
{
    not_implemented();
}
void distant_light_interface::reserved_319(void*)
{
    not_implemented();
}
void distant_light_interface::reserved_320(void*)
{
    not_implemented();
}
void distant_light_interface::reserved_321(void*)
{
    not_implemented();
}
void distant_light_interface::reserved_322(void*)
{
    not_implemented();
}
void distant_light_interface::reserved_323(void*)
{
    not_implemented();
}
void distant_light_interface::reserved_324(void*)
{
    not_implemented();
}
void distant_light_interface::reserved_325(void*)
{
    not_implemented();
}
void distant_light_interface::reserved_326(void*)
{
    not_implemented();
}
// Like every reserved body, this one reports the line inside not_implemented rather than its own,
// so the error does not say which reserved entry was called.
void distant_light_interface::reserved_327(void*)
{
    not_implemented();
}
void distant_light_interface::reserved_328(void*)
{
    not_implemented();
}
void distant_light_interface::reserved_329(void*)
{
    not_implemented();
}
void distant_light_interface::reserved_330(void*)
{
    not_implemented();
}
void distant_light_interface::reserved_331(void*)
{
    not_implemented();
}
void distant_light_interface::reserved_332(void*)
{
    not_implemented();
}
void distant_light_interface::reserved_333(void*)
{
    not_implemented();
}
void distant_light_interface::reserved_334(void*)
{
    not_implemented();
}
void distant_light_interface::reserved_335(void*)
{
    not_implemented();
}
void distant_light_interface::reserved_336(void*)
{
    not_implemented();
}
void distant_light_interface::reserved_337(void*)
{
    not_implemented();
}
void distant_light_interface::reserved_338(void*)
{
    not_implemented();
}
void distant_light_interface::reserved_339(void*)
{
    not_implemented();
}
void distant_light_interface::reserved_340(void*)
{
    not_implemented();
}
void distant_light_interface::reserved_341(void*)
{
    not_implemented();
}
void distant_light_interface::reserved_342(void*)
{
    not_implemented();
}
void distant_light_interface::reserved_343(void*)
{
    not_implemented();
}
void distant_light_interface::reserved_344(void*)
{
    not_implemented();
}
void distant_light_interface::reserved_345(void*)
{
    not_implemented();
}
void distant_light_interface::reserved_346(void*)
{
    not_implemented();
}
void distant_light_interface::reserved_347(void*)
{
    not_implemented();
}
void distant_light_interface::reserved_348(void*)
{
    not_implemented();
}
void distant_light_interface::reserved_349(void*)
{
    not_implemented();
}
void distant_light_interface::reserved_350(void*)
{
    not_implemented();
}
void distant_light_interface::reserved_351(void*)
{
    not_implemented();
}
void distant_light_interface::reserved_352(void*)
{
    not_implemented();
}
void distant_light_interface::reserved_353(void*)
{
    not_implemented();
}
void distant_light_interface::reserved_354(void*)
{
    not_implemented();
}
void distant_light_interface::reserved_355(void*)
{
    not_implemented();
}
void distant_light_interface::reserved_356(void*)
{
    not_implemented();
}
void distant_light_interface::reserved_357(void*)
{
    not_implemented();
}
void distant_light_interface::reserved_358(void*)
{
    not_implemented();
}
void distant_light_interface::reserved_359(void*)
{
    not_implemented();
}
void distant_light_interface::reserved_360(void*)
{
    not_implemented();
}
void distant_light_interface::reserved_361(void*)
{
    not_implemented();
}
void distant_light_interface::reserved_362(void*)
{
    not_implemented();
}
void distant_light_interface::reserved_363(void*)
{
    not_implemented();
}
void distant_light_interface::reserved_364(void*)
{
    not_implemented();
}
void distant_light_interface::reserved_365(void*)
{
    not_implemented();
}
void distant_light_interface::reserved_366(void*)
{
    not_implemented();
}
void distant_light_interface::reserved_367(void*)
{
    not_implemented();
}
void distant_light_interface::reserved_368(void*)
{
    not_implemented();
}
void distant_light_interface::reserved_369(void*)
{
    not_implemented();
}
void distant_light_interface::reserved_370(void*)
{
    not_implemented();
}
void distant_light_interface::reserved_371(void*)
{
    not_implemented();
}
void distant_light_interface::reserved_372(void*)
{
    not_implemented();
}
void distant_light_interface::reserved_373(void*)
{
    not_implemented();
}
void distant_light_interface::reserved_374(void*)
{
    not_implemented();
}
void distant_light_interface::reserved_375(void*)
{
    not_implemented();
}
void distant_light_interface::reserved_376(void*)
{
    not_implemented();
}
void distant_light_interface::reserved_377(void*)
{
    not_implemented();
}
void distant_light_interface::reserved_378(void*)
{
    not_implemented();
}
void distant_light_interface::reserved_379(void*)
{
    not_implemented();
}
void distant_light_interface::reserved_380(void*)
{
    not_implemented();
}
void distant_light_interface::reserved_381(void*)
{
    not_implemented();
}
void distant_light_interface::reserved_382(void*)
{
    not_implemented();
}
void distant_light_interface::reserved_383(void*)
{
    not_implemented();
}
void distant_light_interface::reserved_384(void*)
{
    not_implemented();
}
void distant_light_interface::reserved_385(void*)
{
    not_implemented();
}
void distant_light_interface::reserved_386(void*)
{
    not_implemented();
}
void distant_light_interface::reserved_387(void*)
{
    not_implemented();
}
void distant_light_interface::reserved_388(void*)
{
    not_implemented();
}
void distant_light_interface::reserved_389(void*)
{
    not_implemented();
}
void distant_light_interface::reserved_390(void*)
{
    not_implemented();
}
void distant_light_interface::reserved_391(void*)
{
    not_implemented();
}
void distant_light_interface::reserved_392(void*)
{
    not_implemented();
}
void distant_light_interface::reserved_393(void*)
{
    not_implemented();
}
void distant_light_interface::reserved_394(void*)
{
    not_implemented();
}
void distant_light_interface::reserved_395(void*)
{
    not_implemented();
}
void distant_light_interface::reserved_396(void*)
{
    not_implemented();
}
void distant_light_interface::reserved_397(void*)
{
    not_implemented();
}
void distant_light_interface::reserved_398(void*)
{
    not_implemented();
}
void distant_light_interface::reserved_399(void*)
{
    not_implemented();
}
void distant_light_interface::reserved_400(void*)
{
    not_implemented();
}
void distant_light_interface::reserved_401(void*)
{
    not_implemented();
}
void distant_light_interface::reserved_402(void*)
{
    not_implemented();
}
void distant_light_interface::reserved_403(void*)
{
    not_implemented();
}
// Last of the reserved bodies; like the others it throws and returns nothing.
void distant_light_interface::reserved_404(void*)
{
    not_implemented();
}
