/*
 * Exposes one surface and its list of mapping layers to outside callers as a reference-counted
 * interface object. Each `surface_interface` holds a reference on its `texture_class` and a hold
 * on an optional shape; the shape's figure is where edits are marked modified and where the
 * surface tool window is flagged to re-read. Every call goes through `required` or `layer_of`
 * first, so a missing surface or a bad layer index throws a zolve error before anything changes; a
 * few setters grow the layer list instead. Layer setters prefer the surface window's installed
 * `mapping_layer_hooks` and store directly only when no hook is installed. Picture changes all go
 * through `give_layer_picture`, which also records an undo step.
 */
#include "interfaces/surface_interface.h"

#include <cmath>
#include <memory>
#include <new>
#include <typeinfo>
#include <utility>

#include "files/images/image_files.h"
#include "files/setting_file_commands.h"
#include "files/setting_files.h"
#include "foundation/errors.h"
#include "foundation/file_path_class.h"
#include "foundation/file_reference_class.h"
#include "foundation/ktfile_class.h"
#include "foundation/list_template.h"
#include "foundation/mat4.h"
#include "foundation/rectangle.h"
#include "foundation/shared_pointer_template.h"
#include "interfaces/interface_checks.h"
#include "interfaces/layer_pictures.h"
#include "interfaces/mapping_layer_hooks.h"
#include "platform/offscreen_class.h"
#include "platform/tool_window_table.h"
#include "scene/change_notice.h"
#include "scene/child_range.h"
#include "scene/color_setter_class.h"
#include "scene/figure_class.h"
#include "scene/image_interface_query.h"
#include "scene/interface_held_shapes.h"
#include "scene/mapping_class.h"
#include "scene/part_class.h"
#include "scene/refresh_after_edit.h"
#include "scene/shape_class.h"
#include "scene/shape_edits.h"
#include "scene/texture_class.h"
#include "scene/tree_links.h"
#include "scene/undo/undo_manager_class.h"

namespace {

// Location string passed with every error thrown from here, paired with the source line of the
// failing check.
constexpr const char* surface_location = "source/surfaceinterface";
// Growth past this many layers is refused: an index from a plug-in or a
// script could otherwise ask for billions of layers.
constexpr int32_t max_grown_layers = 256;
// Largest projection code `set_mapping_projection` accepts; codes run from 0 up to and including
// this one.
constexpr int32_t highest_projection = mapping_projection_sphere;
// Largest menu code `set_mapping_texture` accepts; larger or negative codes are ignored there
// rather than reported.
constexpr int32_t highest_texture_code = 17;

// Throws error 414 tagged with this file's location and the caller's line, so each failed check
// can be told apart by the line it reports.
[[noreturn]] void surface_error(int32_t line)
{
    // The function never returns, which lets callers such as `required` fall through to a
    // dereference after the check without an else branch.
    throw zolve_error(414, surface_location, line);
}

// Deleter for `file_pointer`, so an open file is released through its own `destroy(1)` on every
// path out of the save and load methods, including when writing or reading throws.
struct file_destroyer {
    void operator()(ktfile_class* file) const { file->destroy(1); }
};
using file_pointer = std::unique_ptr<ktfile_class, file_destroyer>;

// The file on the path in the mode (1 read, 2 write); without a path the
// surface kind's Open or Save dialog chooses it.
file_pointer open_surface_file(const file_path_class* path, int32_t mode)
{
    // A non-empty path opens that file directly; a null path and an empty path both fall through
    // to the dialog.
    if (path && !path->empty()) {
        file_pointer file(new ktfile_class(path->c_str()));
        file->open(mode);
        return file;
    }
    // The dialog is offered only the surface setting-file type, so it lists and saves surface
    // files alone.
    list_template<file_type_entry> kinds;
    kinds.append(setting_file_type(setting_file_kind::surface));
    return file_pointer(ktfile_class::ktfile_class_from_dialog(kinds, mode, true));
}

// A pattern code outside the projection entries would index past them.
void check_pattern(int32_t pattern, int32_t line)
{
    if (pattern < 0 || pattern >= pattern_kind_count)
        surface_error(line);
}

// True only when there is an active figure, it has a selected shape, and the first one is a
// polygon mesh; any missing link yields false. `set_mapping_texture` passes this to
// `apply_pattern_defaults`.
bool first_selected_is_polygon_mesh()
{
    figure_class* figure = active_figure();
    shape_class* shape = figure ? figure->first_selected() : nullptr;
    return shape && shape->kind() == shape_kind_polygon_mesh;
}

// Adds the caller's reference before returning a new interface, so the receiver owns one reference
// and releases it like any other interface it was handed.
template <class T> T* handed_out(T* made)
{
    made->AddRef();
    return made;
}

}  // namespace

// Undoes both holds taken in the constructor or in `bind`: the shape hold always, and the surface
// reference only when a surface was given.
surface_interface::~surface_interface()
{
    release_shape_for_interface(shape_);
    if (surface_)
        surface_->release_reference();
}

// Runs the destructor explicitly and frees the storage only when bit 0 of `flags` is set; with
// that bit clear only the destructor runs and the memory stays with whoever allocated it.
surface_interface* surface_interface::destroy(int32_t flags)
{
    this->~surface_interface();
    if (flags & 1)
        ::operator delete(this);
    return this;
}

// Two interfaces count as the same object when they wrap the same surface pointer, even if they
// are bound to different shapes. `require_object` checks `other` first.
bool surface_interface::is_same_object(zolve_interface* other, void*)
{
    require_object(other, "surfaceinterface", __LINE__);
    // A reference `dynamic_cast` throws `std::bad_cast` when `other` is some other interface type,
    // so mixing interface kinds ends in an exception rather than false.
    return surface_ == dynamic_cast<surface_interface&>(*other).surface_;
}

// Takes a surface reference so the surface outlives this wrapper even if the scene drops it; a
// null surface is allowed, and then every operation that calls `required` throws.
surface_interface::surface_interface(texture_class* surface, shape_class* shape)
    : surface_(surface), shape_(shape)
{
    if (surface_)
        surface_->add_reference();
    hold_shape_for_interface(shape_);
}

// Takes the new hold before dropping the old one, so rebinding to the shape already held never
// leaves it unheld in between.
void surface_interface::bind(shape_class* shape)
{
    hold_shape_for_interface(shape);
    release_shape_for_interface(shape_);
    shape_ = shape;
}

// The figure that edits report to. It is null for an interface with no shape, as made by
// `duplicate`, and then every marking and window flag below is skipped.
figure_class* surface_interface::figure() const
{
    return shape_ ? shape_->figure : nullptr;
}

// ---- The rules every operation shares

namespace {

// Single gate for a missing surface; every public method reaches the surface through this or
// through `layer_of`, which calls it.
texture_class& required(texture_class* surface, int32_t line)
{
    if (!surface)
        surface_error(line);
    return *surface;
}

// `layers.at` yields null for an index outside the list, and that case throws an index error under
// the list template's location rather than the surface one, so callers see an ordinary bad-index
// failure.
mapping_class& layer_of(texture_class* surface, int32_t index, int32_t line)
{
    mapping_class* layer = required(surface, line).layers.at(index);
    if (!layer)
        throw_index_error("source/listtemplate", line);
    return *layer;
}

// Appends new layers until the index is in the list.
mapping_class& grown_layer_of(texture_class* surface, int32_t index, int32_t line)
{
    // Throws for a negative index, and for a past-the-end index only when it is also at least
    // `max_grown_layers`. Indexes already in the list are always reachable, even if the list holds
    // more than 256 layers.
    texture_class& s = required(surface, line);
    if (index < 0 || (index >= s.layers.count && index >= max_grown_layers))
        throw_index_error("source/listtemplate", line);
    // Appends just enough layers to make the index valid: with 3 layers and index 5 it appends 5 +
    // 1 - 3 = 3, leaving 6 layers, and index 5 is the last.
    if (index >= s.layers.count)
        s.layers.append_layers(index + 1 - s.layers.count);
    return s.layers[index];
}

// Only calls `set_modified` on the figure; unlike `notify` it leaves the tool window unflagged, so
// per-layer setters rely on `store_through_window` for the window.
void mark_modified(figure_class* figure)
{
    if (figure)
        figure->set_modified(false);
}

// Marks the document modified and flags the surface window to re-read the
// surface when the figure is the active one.
void notify(figure_class* figure)
{
    // No figure means no document and no window to tell, so both steps are skipped.
    if (!figure)
        return;
    figure->set_modified(false);
    if (figure == active_figure())
        flag_tool_window(surface_entry);
}

// Flags the window without touching the modified state; the pattern and attribute setters use this
// alone.
void flag_window_when_active(figure_class* figure)
{
    if (figure && figure == active_figure())
        flag_tool_window(surface_entry);
}

// The window shows this layer: the figure is active, the surface is the
// active surface and the layer is its current one.
bool window_shows_layer(figure_class* figure, texture_class* surface, int32_t index)
{
    // All three must hold. An inactive figure, another active surface, or a different current
    // layer means the window is not showing this value, so it is left unflagged.
    return figure && figure == active_figure() && surface == active_surface() &&
           index == surface->current_layer;
}

// Flags the window only when the edited layer is the one on screen, which keeps edits to hidden
// layers from forcing a re-read.
void refresh_layer(figure_class* figure, texture_class* surface, int32_t index)
{
    if (window_shows_layer(figure, surface, index))
        flag_tool_window(surface_entry);
}

// A layer value stored through the surface window's layer operation once it
// is installed; else stored here and the window flagged when it shows the
// layer. The caller has checked the index.
template <typename Hook, typename Value, typename Store>
void store_through_window(Hook mapping_layer_hooks::*hook, figure_class* figure, texture_class* surface,
                          int32_t index, const Value& value, Store store)
{
    // `hook` is a pointer to one member of the hooks table, so a single template serves every
    // layer value; a table that is installed but leaves this member empty still falls back to the
    // local store.
    const mapping_layer_hooks* hooks = installed_mapping_layer_hooks;
    if (hooks && hooks->*hook) {
        (hooks->*hook)(figure, surface, index, value);
        return;
    }
    // The store runs only on the fallback path; the hook path is expected to do its own storing
    // and window update.
    store();
    refresh_layer(figure, surface, index);
}

}  // namespace

// Generates a setter and getter for one bit of a surface switch byte. The setter ORs the bit in or
// masks it out: with `switches` at `0x05` and bit `0x04`, turning it off leaves `0x01`. The cast
// back to `uint8_t` is needed because `~bit` promotes to `int`. These setters mark the figure
// modified but do not flag the window.
#define ZOLVE_SURFACE_FLAG(set_name, get_name, word, bit)                                                    \
    void surface_interface::set_name(bool on, void*)                                                         \
    {                                                                                                        \
        texture_class& s = required(surface_, __LINE__);                                                     \
        s.word = static_cast<uint8_t>(on ? (s.word | (bit)) : (s.word & ~(bit)));                            \
        mark_modified(figure());                                                                             \
    }                                                                                                        \
    bool surface_interface::get_name(void*)                                                                  \
    {                                                                                                        \
        return (required(surface_, __LINE__).word & (bit)) != 0;                                             \
    }

// Every flag but one lives in `switches`; `mapping_by_parameter` is bit `0x01` of `switches_2`, so
// its bit value is written here rather than named.
ZOLVE_SURFACE_FLAG(set_no_shading, get_no_shading, switches, surface_no_shading)
ZOLVE_SURFACE_FLAG(set_dont_cast_shadow, get_dont_cast_shadow, switches, surface_dont_cast_shadow)
ZOLVE_SURFACE_FLAG(set_dont_show_shadow, get_dont_show_shadow, switches, surface_dont_show_shadow)
ZOLVE_SURFACE_FLAG(set_black_key_mask, get_black_key_mask, switches, surface_black_key_mask)
ZOLVE_SURFACE_FLAG(set_white_key_mask, get_white_key_mask, switches, surface_white_key_mask)
ZOLVE_SURFACE_FLAG(set_mapping_by_parameter, get_mapping_by_parameter, switches_2, 0x01)
ZOLVE_SURFACE_FLAG(set_smoother_shading, get_smoother_shading, switches, surface_smoother_shading)
ZOLVE_SURFACE_FLAG(set_dracula, get_dracula, switches, surface_dracula)
ZOLVE_SURFACE_FLAG(set_texture_transformation, get_texture_transformation, switches,
                   surface_texture_transformation)

#undef ZOLVE_SURFACE_FLAG

void surface_interface::inert_221(bool, void*) {}

bool surface_interface::inert_222(void*)
{
    return false;
}

// Float members are stored with no range check. `notify` then marks the figure and flags the
// window when the figure is active, so the window re-reads the value.
#define ZOLVE_SURFACE_VALUE(set_name, get_name, member)                                                      \
    void surface_interface::set_name(float value, void*)                                                     \
    {                                                                                                        \
        required(surface_, __LINE__).member = value;                                                         \
        notify(figure());                                                                                    \
    }                                                                                                        \
    float surface_interface::get_name(void*)                                                                 \
    {                                                                                                        \
        return required(surface_, __LINE__).member;                                                          \
    }
// Color counterpart of the value macro. The getter copies into the caller's `out` and returns that
// same reference, so calls can be chained or used inline.
#define ZOLVE_SURFACE_COLOR(set_name, get_name, member)                                                      \
    void surface_interface::set_name(const vec3& color, void*)                                               \
    {                                                                                                        \
        required(surface_, __LINE__).member = color;                                                         \
        notify(figure());                                                                                    \
    }                                                                                                        \
    vec3& surface_interface::get_name(vec3& out, void*)                                                      \
    {                                                                                                        \
        out = required(surface_, __LINE__).member;                                                           \
        return out;                                                                                          \
    }

// Each line yields a setter and a getter over the `texture_class` member of the same name.
ZOLVE_SURFACE_VALUE(set_highlight, get_highlight, highlight)
ZOLVE_SURFACE_VALUE(set_highlight_2, get_highlight_2, highlight_2)
ZOLVE_SURFACE_COLOR(set_specular_color, get_specular_color, specular_color)
ZOLVE_SURFACE_COLOR(set_specular_color_2, get_specular_color_2, specular_color_2)
ZOLVE_SURFACE_VALUE(set_highlight_size, get_highlight_size, highlight_size)
ZOLVE_SURFACE_VALUE(set_highlight_size_2, get_highlight_size_2, highlight_size_2)
ZOLVE_SURFACE_VALUE(set_reflection, get_reflection, reflection)
ZOLVE_SURFACE_COLOR(set_reflection_color, get_reflection_color, reflection_color)
ZOLVE_SURFACE_VALUE(set_roughness, get_roughness, roughness)
ZOLVE_SURFACE_VALUE(set_transparency, get_transparency, transparency)
ZOLVE_SURFACE_COLOR(set_transparency_color, get_transparency_color, transparency_color)
ZOLVE_SURFACE_VALUE(set_refraction, get_refraction, refraction)
ZOLVE_SURFACE_VALUE(set_metallic, get_metallic, metallic)
ZOLVE_SURFACE_COLOR(set_metallic_color, get_metallic_color, metallic_color)
ZOLVE_SURFACE_VALUE(set_glow, get_glow, glow)
ZOLVE_SURFACE_VALUE(set_soft_glow, get_soft_glow, soft_glow)
ZOLVE_SURFACE_COLOR(set_glow_color, get_glow_color, glow_color)
ZOLVE_SURFACE_VALUE(set_pseudo_caustics, get_pseudo_caustics, pseudo_caustics)
ZOLVE_SURFACE_VALUE(set_pseudo_caustics_brightness, get_pseudo_caustics_brightness,
                    pseudo_caustics_brightness)
ZOLVE_SURFACE_VALUE(set_pseudo_caustics_bump, get_pseudo_caustics_bump, pseudo_caustics_bump)
ZOLVE_SURFACE_VALUE(set_pseudo_caustics_aberration, get_pseudo_caustics_aberration,
                    pseudo_caustics_aberration)
ZOLVE_SURFACE_VALUE(set_aberration, get_aberration, aberration)
ZOLVE_SURFACE_VALUE(set_back_light, get_back_light, back_light)
ZOLVE_SURFACE_COLOR(set_back_light_color, get_back_light_color, back_light_color)

#undef ZOLVE_SURFACE_VALUE
#undef ZOLVE_SURFACE_COLOR

// ---- Surface files, copies and notices

void surface_interface::save_to_file(const file_path_class* path, void*)
{
    // The surface is checked before any file is opened, so a null surface never brings up the save
    // dialog.
    texture_class& surface = required(surface_, __LINE__);
    file_pointer file = open_surface_file(path, 2);
    // The shape's own base color, with its value, is written with the surface only when the shape
    // has one; otherwise a null color and a value of 1 are passed.
    const bool own_color = shape_ && shape_->own_base_color;
    surface.write(*file, own_color ? &shape_->base_color : nullptr,
                  own_color ? base_color_value(shape_) : 1.0f, 0);
    // Flushes before `file_pointer` goes out of scope and destroys the file.
    file->flush();
}

void surface_interface::load_from_file(const file_path_class* path, void*)
{
    // Checked before the dialog so that a null surface never asks the user for a file.
    texture_class& surface = required(surface_, __LINE__);
    file_pointer file = open_surface_file(path, 1);
    // Defaults for when the file carries no color: `has_color` stays false and the value stays 1.
    rgb color{0.0f, 0.0f, 0.0f};
    bool has_color = false;
    float value = 1.0f;
    shared_pointer_template<texture_class> loaded;
    loaded.adopt(read_surface_file(*file, color, has_color, &value));  // it comes with its reference
    // Any other record is a wrong file, not one to pass over in silence.
    if (!loaded)
        throw zolve_error(417, surface_location, __LINE__);
    // Copies the loaded values into the existing surface object, sharing its pictures rather than
    // replacing the pointer. Every shape and interface already pointing at this surface therefore
    // sees the loaded settings.
    surface.assign_sharing_pictures(*loaded);
    // Without a figure there is nothing to recolor or redraw, so the loaded color and value go
    // unused.
    if (!figure())
        return;
    // The color setter is given the read color, its presence flag and value, and looks for where
    // to apply them in the figure. The figure is redrawn before the window is flagged.
    color_setter_class setter(&surface, has_color, color, value);
    setter.find_in_figure(figure());
    figure()->redraw();
    notify(figure());
}

bool surface_interface::is_master_surface(void*)
{
    // Called only to throw on a null surface; an interface without a figure then answers false.
    required(surface_, __LINE__);
    if (!figure())
        return false;
    // A figure with no master-surface part has no master surfaces, so the answer is false.
    part_class* masters = find_master_surface_part(figure(), nullptr);
    if (!masters)
        return false;
    // A master surface is recognised by identity: one of the part's children must hold exactly
    // this surface pointer, not an equal copy.
    for (shape_class* child : children(masters))
        if (child->surface.get() == surface_)
            return true;
    return false;
}

surface_interface* surface_interface::duplicate(void*)
{
    // The same values and layers; the pictures are shared, not copied.
    texture_class* copy = required(surface_, __LINE__).make_snapshot();
    // The copy is wrapped with no shape, so its edits mark no figure, flag no window and record no
    // undo until it is bound.
    return handed_out(new surface_interface(copy, nullptr));
}

void surface_interface::notify_changed(void*)
{
    // Lets a caller that changed the surface through a raw `mapping_class` pointer from
    // `get_mapping` mark the document and refresh the window.
    notify(figure());
}

// ---- Mapping layers

void surface_interface::set_mapping_origin(int32_t index, const vec3& point, void*)
{
    // Moves the layer's origin; only the modified mark follows, so the window is not flagged.
    layer_of(surface_, index, __LINE__).move_to(point);
    mark_modified(figure());
}

vec3& surface_interface::get_mapping_origin(int32_t index, vec3& out, void*)
{
    out = layer_of(surface_, index, __LINE__).origin();
    return out;
}

int32_t surface_interface::get_mapping_count(void*)
{
    // Any index from 0 to one less than this count is accepted by the getters.
    return required(surface_, __LINE__).layers.count;
}

void surface_interface::set_mapping_texture(int32_t index, int32_t code, void*)
{
    // Grows the list first, so an index past the end gains layers. An out-of-range code is then
    // ignored without error and nothing is marked.
    mapping_class& layer = grown_layer_of(surface_, index, __LINE__);
    if (code < 0 || code > highest_texture_code)
        return;
    // With a hook installed only the code is handed over; the pattern defaults and color reset
    // below run only on the local path.
    store_through_window(&mapping_layer_hooks::set_layer_texture, figure(), surface_, index, code, [&] {
        layer.set_kind_from_menu(code);
        layer.apply_pattern_defaults(first_selected_is_polygon_mesh());
        // Codes 1 to 11 also reset the color to white and the turbulence to 1 after the pattern
        // defaults are applied, so these two values win over whatever the defaults set.
        if (code >= 1 && code <= 11) {
            layer.mapping_color = rgb_white;
            layer.turbulence = 1.0f;
        }
    });
    mark_modified(figure());
}

int32_t surface_interface::get_mapping_texture(int32_t index, void*)
{
    mapping_class& layer = layer_of(surface_, index, __LINE__);
    // A layer with no pattern reads as menu code 0 whatever its menu index would be; any other
    // layer reports `menu_index`.
    return layer.pattern_kind == pattern_kind_none ? 0 : layer.menu_index();
}

void surface_interface::set_mapping_weight(int32_t index, float value, void*)
{
    // Weight does not go through `store_through_window`: on the local path it refreshes the
    // window's control through `refresh_surface_window_control`, and only when that is installed
    // and the layer is on screen.
    mapping_class& layer = layer_of(surface_, index, __LINE__);
    const mapping_layer_hooks* hooks = installed_mapping_layer_hooks;
    if (hooks && hooks->set_layer_weight) {
        hooks->set_layer_weight(figure(), surface_, index, value);
    } else {
        layer.weight = value;
        if (window_shows_layer(figure(), surface_, index) && refresh_surface_window_control.installed())
            refresh_surface_window_control(figure());
    }
    mark_modified(figure());
}

float surface_interface::get_mapping_weight(int32_t index, void*)
{
    return layer_of(surface_, index, __LINE__).weight;
}

// A stored layer value: the index check, the store, the window and the mark.
#define ZOLVE_LAYER_VALUE(set_name, get_name, type, member, hook)                                            \
    void surface_interface::set_name(int32_t index, type value, void*)                                       \
    {                                                                                                        \
        mapping_class& layer = layer_of(surface_, index, __LINE__);                                          \
        store_through_window(&mapping_layer_hooks::hook, figure(), surface_, index, value,                   \
                             [&] { layer.member = value; });                                                 \
        mark_modified(figure());                                                                             \
    }                                                                                                        \
    type surface_interface::get_name(int32_t index, void*)                                                   \
    {                                                                                                        \
        return layer_of(surface_, index, __LINE__).member;                                                   \
    }

// Each line names the getter and setter pair, the value type, the `mapping_class` member stored
// and the hook member tried first.
ZOLVE_LAYER_VALUE(set_mapping_turbulence, get_mapping_turbulence, float, turbulence, set_layer_turbulence)
ZOLVE_LAYER_VALUE(set_mapping_softness, get_mapping_softness, float, turbulence, set_layer_softness)
ZOLVE_LAYER_VALUE(set_mapping_repetition_x, get_mapping_repetition_x, int32_t, repetition_x, set_layer_repetition_x)
ZOLVE_LAYER_VALUE(set_mapping_repetition_y, get_mapping_repetition_y, int32_t, repetition_y, set_layer_repetition_y)
ZOLVE_LAYER_VALUE(set_mapping_phase, get_mapping_phase, float, phase, set_layer_phase)

#undef ZOLVE_LAYER_VALUE

#define ZOLVE_LAYER_BYTE(set_name, get_name, member, hook)                                                   \
    void surface_interface::set_name(int32_t index, bool on, void*)                                          \
    {                                                                                                        \
        mapping_class& layer = layer_of(surface_, index, __LINE__);                                          \
        store_through_window(&mapping_layer_hooks::hook, figure(), surface_, index, on,                      \
                             [&] { layer.member = on ? 1 : 0; });                                            \
        mark_modified(figure());                                                                             \
    }                                                                                                        \
    bool surface_interface::get_name(int32_t index, void*)                                                   \
    {                                                                                                        \
        return layer_of(surface_, index, __LINE__).member != 0;                                              \
    }

ZOLVE_LAYER_BYTE(set_mapping_flip, get_mapping_flip, flip, set_layer_flip)
ZOLVE_LAYER_BYTE(set_mapping_blur, get_mapping_blur, blur, set_layer_blur)

#undef ZOLVE_LAYER_BYTE

#define ZOLVE_LAYER_FLAG(set_name, get_name, bit, hook)                                                      \
    void surface_interface::set_name(int32_t index, bool on, void*)                                          \
    {                                                                                                        \
        mapping_class& layer = layer_of(surface_, index, __LINE__);                                          \
        store_through_window(&mapping_layer_hooks::hook, figure(), surface_, index, on, [&] {                \
            layer.flags = on ? (layer.flags | (bit)) : (layer.flags & ~(bit));                               \
        });                                                                                                  \
        mark_modified(figure());                                                                             \
    }                                                                                                        \
    bool surface_interface::get_name(int32_t index, void*)                                                   \
    {                                                                                                        \
        return (layer_of(surface_, index, __LINE__).flags & (bit)) != 0;                                     \
    }

ZOLVE_LAYER_FLAG(set_mapping_horizontal_flip, get_mapping_horizontal_flip, mapping_horizontal_flip,
                 set_layer_horizontal_flip)
ZOLVE_LAYER_FLAG(set_mapping_vertical_flip, get_mapping_vertical_flip, mapping_vertical_flip, set_layer_vertical_flip)
ZOLVE_LAYER_FLAG(set_mapping_swap_axis, get_mapping_swap_axis, mapping_swap_axis, set_layer_swap_axis)

#undef ZOLVE_LAYER_FLAG

void surface_interface::set_mapping_color(int32_t index, const vec3& color, void*)
{
    // Only the layer's own color is changed; the surface colors above are separate members.
    mapping_class& layer = layer_of(surface_, index, __LINE__);
    store_through_window(&mapping_layer_hooks::set_layer_color, figure(), surface_, index, color,
                         [&] { layer.mapping_color = color; });
    mark_modified(figure());
}

vec3& surface_interface::get_mapping_color(int32_t index, vec3& out, void*)
{
    out = layer_of(surface_, index, __LINE__).mapping_color;
    return out;
}

void surface_interface::set_mapping_size(int32_t index, float size, void*)
{
    // The layer is checked before the size, so a bad index is reported before a bad size.
    mapping_class& layer = layer_of(surface_, index, __LINE__);
    // Halving or doubling never brings 0, a negative or a non-finite size
    // into 0.5 to 1.
    if (!(size > 0.0f) || !std::isfinite(size))
        surface_error(__LINE__);
    // `set_size` receives the whole size; the getter rebuilds it as `mapping_size` times
    // `mapping_scale`, so stored parts of 0.75 and 4 read back as 3.
    store_through_window(&mapping_layer_hooks::set_layer_size, figure(), surface_, index, size,
                         [&] { layer.set_size(size); });
    mark_modified(figure());
}

float surface_interface::get_mapping_size(int32_t index, void*)
{
    const mapping_class& layer = layer_of(surface_, index, __LINE__);
    // Returns the product rather than either stored part, so it is comparable with what was passed
    // to `set_mapping_size`.
    return layer.mapping_size * layer.mapping_scale;
}

void surface_interface::set_mapping_projection(int32_t index, int32_t projection, void*)
{
    // A projection is kept per pattern kind in `projections`, so the layer's current pattern picks
    // the slot. After the pattern changes, the getter reads a different slot.
    mapping_class& layer = layer_of(surface_, index, __LINE__);
    check_pattern(layer.pattern_kind, __LINE__);
    // Codes from 0 to `highest_projection` inclusive are accepted; anything else throws before the
    // hook or the store runs.
    if (projection < 0 || projection > highest_projection)
        surface_error(__LINE__);
    store_through_window(&mapping_layer_hooks::set_layer_projection, figure(), surface_, index, projection,
                         [&] { layer.projections[layer.pattern_kind] = projection; });
    mark_modified(figure());
}

int32_t surface_interface::get_mapping_projection(int32_t index, void*)
{
    const mapping_class& layer = layer_of(surface_, index, __LINE__);
    check_pattern(layer.pattern_kind, __LINE__);
    return layer.projections[layer.pattern_kind];
}

void surface_interface::set_mapping_area(int32_t index, const rectangle& area, void*)
{
    // The rectangle is stored as given, with no check of its corners.
    mapping_class& layer = layer_of(surface_, index, __LINE__);
    store_through_window(&mapping_layer_hooks::set_layer_area, figure(), surface_, index, area,
                         [&] { layer.area = area; });
    mark_modified(figure());
}

rectangle& surface_interface::get_mapping_area(int32_t index, rectangle& out, void*)
{
    out = layer_of(surface_, index, __LINE__).area;
    return out;
}

int32_t surface_interface::get_mapping_pattern(int32_t index, void*)
{
    // Returns the raw pattern kind, unlike `get_mapping_texture`, which maps it to a menu code.
    return layer_of(surface_, index, __LINE__).pattern_kind;
}

void surface_interface::set_mapping_pattern(int32_t index, int32_t pattern, void*)
{
    // The pattern is checked before the list grows, so a bad pattern leaves the list unchanged.
    check_pattern(pattern, __LINE__);
    // Bypasses the hooks and does not mark the figure modified; only the window is flagged, and
    // only when the figure is active.
    grown_layer_of(surface_, index, __LINE__).set_kind(pattern);
    flag_window_when_active(figure());
}

int32_t surface_interface::get_mapping_attribute(int32_t index, void*)
{
    return layer_of(surface_, index, __LINE__).attribute_kind;
}

void surface_interface::set_mapping_attribute(int32_t index, int32_t attribute, void*)
{
    // The attribute is stored unchecked and also grows the list. The attribute decides the picture
    // depth in `picture_for_layer`.
    grown_layer_of(surface_, index, __LINE__).attribute_kind = attribute;
    flag_window_when_active(figure());
}

mat4& surface_interface::get_mapping_matrix(int32_t index, mat4& out, void*)
{
    out = layer_of(surface_, index, __LINE__).matrix;
    return out;
}

void surface_interface::set_mapping_matrix(int32_t index, const mat4& matrix, void*)
{
    // No modified mark follows. Listeners learn of the change only through
    // `notify_surface_changed`, and only when it is installed and the interface has both a figure
    // and a shape.
    layer_of(surface_, index, __LINE__).matrix = matrix;
    if (figure() && shape_ && notify_surface_changed.installed())
        notify_surface_changed(figure(), shape_);
}

mapping_class* surface_interface::get_mapping(int32_t index, void*)
{
    // Returns a pointer into the surface's layer list with no reference added; changes made
    // through it are not marked until `notify_changed` is called.
    return &layer_of(surface_, index, __LINE__);
}

// ---- Pictures

namespace {

// A picture of the layer's depth made from the source: 8 bits for bump and
// trim layers, else 32; it takes over the source's movie.
offscreen_class* picture_for_layer(const mapping_class& layer, offscreen_class& source)
{
    // Bump and trim layers get an 8-bit picture, others a 32-bit one, both at the source's size;
    // for example, a 64 by 64 source on a bump layer becomes a 64 by 64, 8-bit picture.
    const bool grey =
        layer.attribute_kind == attribute_kind_bump || layer.attribute_kind == attribute_kind_trim;
    auto* picture = new offscreen_class(source.width, source.height, grey ? 8 : 32);
    // The new picture is not yet owned by anything, so it is deleted here if the copy throws, and
    // the exception passes on.
    try {
        picture->copy_from(source);
    } catch (...) {
        delete picture;
        throw;
    }
    // The movie sources are moved, not copied: afterwards the source no longer holds them, and the
    // picture returned plays them.
    picture->quicktime_source = std::move(source.quicktime_source);
    picture->avi_source = std::move(source.avi_source);
    picture->movie = std::move(source.movie);
    return picture;
}

void require_image_layer(const mapping_class& layer, int32_t line)
{
    // Pictures belong only to image-pattern layers; any other pattern throws before a picture is
    // made.
    if (layer.pattern_kind != pattern_kind_image)
        surface_error(line);
}

}  // namespace

// Installs a picture built from `source` on the layer, or removes the layer's picture when
// `source` is null. It is shared by the load, create and set methods.
void give_layer_picture(texture_class* surface, shape_class* shape, int32_t index, offscreen_class* source)
{
    mapping_class& layer = layer_of(surface, index, __LINE__);
    require_image_layer(layer, __LINE__);
    // The shared pointer owns the new picture from here on, so it is freed if recording the undo
    // step or assigning it throws.
    shared_pointer_template<offscreen_class> picture;
    if (source)
        picture.assign(picture_for_layer(layer, *source));
    figure_class* figure = shape ? shape->figure : nullptr;
    // Undo is recorded only when the shape really uses this surface, and it is recorded while the
    // layer still holds its old picture. A shapeless interface records nothing.
    if (figure && shape->surface.get() == surface)
        figure->undo_manager.start_new_step(true).record_replace_mapping_picture(index, picture.get(), shape);
    if (picture) {
        layer.assign_picture(picture.get());
        // The thumbnail is made after the assignment, so it is built from the picture now on the
        // layer.
        picture->make_thumbnail();
    } else {
        layer.release_picture();
    }
    // The window is flagged whenever the figure is active, not only when this layer is on screen.
    if (figure && figure == active_figure())
        flag_tool_window(surface_entry);
}

void surface_interface::load_mapping_image(int32_t index, const file_path_class* path, void*)
{
    // Checked before loading, so a non-image layer fails without reading the file;
    // `give_layer_picture` checks again.
    require_image_layer(layer_of(surface_, index, __LINE__), __LINE__);
    // When loading yields null, the call below clears the layer's picture instead of setting one.
    shared_pointer_template<offscreen_class> image(load_image_file(path ? path->c_str() : ""));
    give_layer_picture(surface_, shape_, index, image.get());
    mark_modified(figure());
}

image_interface* surface_interface::get_mapping_image(int32_t index, void*)
{
    offscreen_class* picture = layer_of(surface_, index, __LINE__).mapping_image.get();
    // A layer with no picture yields null rather than an empty interface.
    return picture ? ::new_image_interface(picture) : nullptr;
}

void surface_interface::create_mapping_image(int32_t index, int32_t width, int32_t height, void*)
{
    require_image_layer(layer_of(surface_, index, __LINE__), __LINE__);
    // A new blank 32-bit picture, whatever the layer's attribute; `picture_for_layer` then copies
    // it at the depth the attribute chooses.
    shared_pointer_template<offscreen_class> blank(new offscreen_class(width, height, 32));
    give_layer_picture(surface_, shape_, index, blank.get());
    mark_modified(figure());
}

void surface_interface::set_mapping_image(int32_t index, image_interface* image, void*)
{
    // When `image_of_interface` yields null, `give_layer_picture` clears the layer's picture.
    give_layer_picture(surface_, shape_, index, image_of_interface(image));
    mark_modified(figure());
}

void surface_interface::refresh_mapping_image_preview(void*)
{
    // The surface window's picture box shows the picture of the active
    // surface's current layer.
    texture_class* surface = active_surface();
    // Uses the active surface and its current layer, not this interface's surface; an index
    // outside the list yields null there.
    mapping_class* layer = surface ? surface->layers.at(surface->current_layer) : nullptr;
    // With no active surface, no such layer or no picture on it, this throws error 414, tagged
    // with its own location string.
    if (!layer || !layer->mapping_image)
        throw zolve_error(414, "source/txt", __LINE__);
    layer->mapping_image->make_thumbnail();
    flag_tool_window(surface_entry);
}

// ---- Reserved positions

#define ZOLVE_SURFACE_RESERVED(n)                                                                            \
    void surface_interface::reserved_##n(void*)                                                              \
    {                                                                                                        \
        throw zolve_error(940, surface_location, __LINE__);                                                  \
    }
// Token pasting builds ten entries from a two-digit prefix: 33 expands to `reserved_330` through
// `reserved_339`.
#define ZOLVE_SURFACE_RESERVED_10(tens)                                                                      \
    ZOLVE_SURFACE_RESERVED(tens##0)                                                                          \
    ZOLVE_SURFACE_RESERVED(tens##1)                                                                          \
    ZOLVE_SURFACE_RESERVED(tens##2)                                                                          \
    ZOLVE_SURFACE_RESERVED(tens##3)                                                                          \
    ZOLVE_SURFACE_RESERVED(tens##4)                                                                          \
    ZOLVE_SURFACE_RESERVED(tens##5)                                                                          \
    ZOLVE_SURFACE_RESERVED(tens##6)                                                                          \
    ZOLVE_SURFACE_RESERVED(tens##7)                                                                          \
    ZOLVE_SURFACE_RESERVED(tens##8)                                                                          \
    ZOLVE_SURFACE_RESERVED(tens##9)

// Reserved entries 325 to 404, 80 in all, are defined here, and each one throws error 940 when
// called.
ZOLVE_SURFACE_RESERVED(325)
ZOLVE_SURFACE_RESERVED(326)
ZOLVE_SURFACE_RESERVED(327)
ZOLVE_SURFACE_RESERVED(328)
ZOLVE_SURFACE_RESERVED(329)
ZOLVE_SURFACE_RESERVED_10(33)
ZOLVE_SURFACE_RESERVED_10(34)
ZOLVE_SURFACE_RESERVED_10(35)
ZOLVE_SURFACE_RESERVED_10(36)
ZOLVE_SURFACE_RESERVED_10(37)
ZOLVE_SURFACE_RESERVED_10(38)
ZOLVE_SURFACE_RESERVED_10(39)
ZOLVE_SURFACE_RESERVED(400)
ZOLVE_SURFACE_RESERVED(401)
ZOLVE_SURFACE_RESERVED(402)
ZOLVE_SURFACE_RESERVED(403)
ZOLVE_SURFACE_RESERVED(404)

#undef ZOLVE_SURFACE_RESERVED_10
#undef ZOLVE_SURFACE_RESERVED
