// The mapping layers of the active shape's surface: the operations work on
// the current layer, the one the surface window's layer pop-up shows, which
// a script numbers from 1. Setters act with the execute bit set and skip a
// negative current layer; getters read in every mode and fail on it.

#include "foundation/errors.h"
#include "foundation/rectangle.h"
#include "foundation/vec3.h"
#include "interfaces/zolve_interface.h"
#include "script/script_active_shape.h"
#include "script/script_interface.h"
#include "script/script_record.h"

namespace {

// Setters reach a layer only through this: the mode is checked first, then the active surface is
// fetched and the current layer read.
template <class Call> void set_on_current_layer(Call call)
{
    if (!(script_mode & script_mode_execute))
        return;
    on_active_surface([&](scene_interface&, shape_interface&, surface_interface& surface) {
        // The root keeps the layer zero-based, and it is read anew on every call.
        const int32_t layer = script_root().get_current_mapping_layer();
        // Script layer 0 becomes root -1 through set_current_mapping_layer, and setters then
        // change nothing and raise nothing.
        if (layer >= 0)
            call(surface, layer);
    });
}

template <class Call> auto get_from_current_layer(Call call)
{
    return on_active_surface([&](scene_interface&, shape_interface&, surface_interface& surface) {
        const int32_t layer = script_root().get_current_mapping_layer();
        // A negative layer raises 414 in every mode.
        if (layer < 0)
            throw zolve_error(414, "source/scriptinterface", __LINE__);
        return call(surface, layer);
    });
}

}  // namespace

// A value of the current layer, read and set by the operation of the same name.
#define LAYER_VALUE(set, get, type)                                                                   \
    void script_interface::set(type value, void*)                                                     \
    {                                                                                                 \
        set_on_current_layer([&](surface_interface& surface, int32_t layer) { surface.set(layer, value); }); \
    }                                                                                                 \
    type script_interface::get(void*)                                                                 \
    {                                                                                                 \
        return get_from_current_layer([](surface_interface& surface, int32_t layer) { return surface.get(layer); }); \
    }

void script_interface::set_current_mapping_layer(int32_t number, void*)
{
    // Script number 1 is root layer 0.
    if (script_mode & script_mode_execute)
        script_root().set_current_mapping_layer(number - 1);
}

int32_t script_interface::get_current_mapping_layer(void*)
{
    // Root layer 0 reads back as 1; a root -1 reads as 0.
    return script_root().get_current_mapping_layer() + 1;
}

// Codes 0 to 17 inclusive are accepted; -1 or 18 raises 414.
void script_interface::set_mapping_texture(int32_t code, void*)
{
    // Checked before the mode word: a recorded bad code fails as an executed one does.
    if (code < 0 || code > 17)
        throw zolve_error(414, "source/scriptinterface", __LINE__);
    set_on_current_layer([&](surface_interface& surface, int32_t layer) { surface.set_mapping_texture(layer, code); });
}

int32_t script_interface::get_mapping_texture(void*)
{
    return get_from_current_layer(
        [](surface_interface& surface, int32_t layer) { return surface.get_mapping_texture(layer); });
}

// Each line defines a pair with the same names on the script and the surface:
// set_mapping_weight(0.5f) calls surface.set_mapping_weight(layer, 0.5f).
LAYER_VALUE(set_mapping_weight, get_mapping_weight, float)
LAYER_VALUE(set_mapping_size, get_mapping_size, float)
LAYER_VALUE(set_mapping_turbulence, get_mapping_turbulence, float)
LAYER_VALUE(set_mapping_softness, get_mapping_softness, float)
LAYER_VALUE(set_mapping_horizontal_flip, get_mapping_horizontal_flip, bool)
LAYER_VALUE(set_mapping_vertical_flip, get_mapping_vertical_flip, bool)
LAYER_VALUE(set_mapping_swap_axis, get_mapping_swap_axis, bool)
LAYER_VALUE(set_mapping_flip, get_mapping_flip, bool)
LAYER_VALUE(set_mapping_blur, get_mapping_blur, bool)
LAYER_VALUE(set_mapping_projection, get_mapping_projection, int32_t)
LAYER_VALUE(set_mapping_repetition_x, get_mapping_repetition_x, int32_t)
LAYER_VALUE(set_mapping_repetition_y, get_mapping_repetition_y, int32_t)
LAYER_VALUE(set_mapping_pattern, get_mapping_pattern, int32_t)
LAYER_VALUE(set_mapping_attribute, get_mapping_attribute, int32_t)

void script_interface::set_mapping_color(const vec3& color, void*)
{
    set_on_current_layer([&](surface_interface& surface, int32_t layer) { surface.set_mapping_color(layer, color); });
}

vec3 script_interface::get_mapping_color(void*)
{
    return get_from_current_layer([](surface_interface& surface, int32_t layer) {
        // The surface fills a local through its out-parameter, which is then returned by value.
        vec3 color;
        surface.get_mapping_color(layer, color);
        return color;
    });
}

rectangle script_interface::get_mapping_area(void*)
{
    return get_from_current_layer([](surface_interface& surface, int32_t layer) {
        rectangle area;
        surface.get_mapping_area(layer, area);
        return area;
    });
}

void script_interface::set_mapping_area(const rectangle& area, void*)
{
    // The area is set first and only with the execute bit; the record then depends on the record
    // bit alone, so with both bits set both happen.
    set_on_current_layer([&](surface_interface& surface, int32_t layer) { surface.set_mapping_area(layer, area); });
    if (!(script_mode & script_mode_record))
        return;
    script_record record{"mapping_area", nullptr, nullptr, 0.0, script_mode};
    // record.area points at the caller's rectangle, which is valid only until this function
    // returns.
    record.area = &area;
    script_record_hook(record);
}
