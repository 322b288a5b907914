// The active figure's distant lights, sky light and fog, the shadow-map
// defaults of its rendering setting, its background and its radiosity
// values. Lights and background layers are those the tool windows have
// chosen, which a script numbers from 1 (the hemisphere from 0). Setters and
// commands act with the execute bit set; getters read in every mode; nothing
// records.

#include "foundation/errors.h"
#include "foundation/ktthread_class.h"
#include "foundation/vec3.h"
#include "interfaces/background_interface.h"
#include "interfaces/distant_light_interface.h"
#include "interfaces/fog_interface.h"
#include "interfaces/interface_pointer_template.h"
#include "interfaces/radiosity_interface.h"
#include "interfaces/rendering_interface.h"
#include "interfaces/zolve_interface.h"
#include "script/script_interface.h"
#include "script/script_interface_execution.h"

namespace {

// The scene's sub-interface that get gives, then the call with it; a null
// one raises 414.
template <class Interface, class Get, class Call> auto call_settings(scene_interface& scene, Get get, Call call)
{
    // The member pointer is called with nullptr for its trailing void*, and the result is held in
    // interface_pointer_template for the length of the call.
    interface_pointer_template<Interface> settings((scene.*get)(nullptr));
    // A null interface raises 414 before call runs, so call is never handed a null reference.
    if (!settings)
        throw zolve_error(414, "source/scriptinterface", __LINE__);
    // The return type follows call's, so a setter's lambda yields void and a getter's yields its
    // value through every layer above.
    return call(*settings.get());
}

template <class Interface, class Get, class Call> auto on_settings(Get get, Call call)
{
    // Getters use this directly and so read in every mode; the lambda only forwards get and call
    // to call_settings with the scene that on_active_scene supplies.
    return on_active_scene([&](scene_interface& scene) { return call_settings<Interface>(scene, get, call); });
}

// The radiosity interface leaves marking the document to its callers.
template <class Call> void set_on_radiosity(Call call)
{
    // No mode check is made here, unlike set_on_settings; the scene and the radiosity interface
    // both come from execute_and_mark's callback.
    execute_and_mark([&](scene_interface& scene) {
        call_settings<radiosity_interface>(scene, &scene_interface::get_radiosity_interface, call);
    });
}

template <class Interface, class Get, class Call> void set_on_settings(Get get, Call call)
{
    // Without the execute bit a setter does nothing and raises nothing; on_settings itself never
    // looks at the mode.
    if (script_mode & script_mode_execute)
        on_settings<Interface>(get, call);
}

// The light the distant-light window shows. The interface checks it before a
// setter changes anything.
int32_t current_light()
{
    // The root's index is zero-based: get_distant_light below adds 1, so root index 0 is script
    // light 1.
    return script_root().get_distant_light();
}

int32_t checked_current_light()
{
    const int32_t light = current_light();
    // A negative index raises 414 before the getter's call reaches the lights.
    if (light < 0)
        throw zolve_error(414, "source/scriptinterface", __LINE__);
    return light;
}

template <class Call> void set_on_light(Call call)
{
    // Setters pass the index unchecked, even a negative one; only getters go through
    // checked_current_light.
    set_on_settings<distant_light_interface>(&scene_interface::get_distant_light_interface,
                                             [&](distant_light_interface& lights) { call(lights, current_light()); });
}

template <class Call> auto get_from_light(Call call)
{
    return on_settings<distant_light_interface>(
        &scene_interface::get_distant_light_interface,
        [&](distant_light_interface& lights) { return call(lights, checked_current_light()); });
}

// The background window's hemisphere and layer; the background interface
// refuses one out of range before anything changes.
template <class Call> void set_on_background_layer(Call call)
{
    // Hemisphere and layer are read from the root each time the setter runs, the layer zero-based
    // as the root keeps it; nothing here checks either for a negative value.
    set_on_settings<background_interface>(&scene_interface::get_background_interface, [&](background_interface& b) {
        zolve_interface& root = script_root();
        call(b, root.get_background_hemisphere(), root.get_background_layer());
    });
}

template <class Call> auto get_from_background_layer(Call call)
{
    // The same pair for getters, read in every mode and again unchecked here.
    return on_settings<background_interface>(&scene_interface::get_background_interface, [&](background_interface& b) {
        zolve_interface& root = script_root();
        return call(b, root.get_background_hemisphere(), root.get_background_layer());
    });
}

}  // namespace

// ---- Current choices, through the root

void script_interface::set_distant_light(int32_t number, void*)
{
    // A script's 1 becomes root index 0; passing 0 hands -1 to the root, which the light getters
    // then refuse.
    if (script_mode & script_mode_execute)
        script_root().set_distant_light(number - 1);
}

int32_t script_interface::get_distant_light(void*)
{
    // Adds 1 in every mode; a root index of -1 reads back as 0.
    return script_root().get_distant_light() + 1;
}

void script_interface::set_background_hemisphere(int32_t hemisphere, void*)
{
    // Passed as given, with no offset, unlike the light and the layer.
    if (script_mode & script_mode_execute)
        script_root().set_background_hemisphere(hemisphere);
}

int32_t script_interface::get_background_hemisphere(void*)
{
    return script_root().get_background_hemisphere();
}

void script_interface::set_background_layer(int32_t number, void*)
{
    if (script_mode & script_mode_execute)
        script_root().set_background_layer(number - 1);
}

int32_t script_interface::get_background_layer(void*)
{
    // Root layer 0 reads back as 1.
    return script_root().get_background_layer() + 1;
}

// ---- The current distant light

// A value of the current light: the script's argument and result types.
#define LIGHT_VALUE(set, get, wrapped_set, wrapped_get, argument, result)                                 \
    void script_interface::set(argument value, void*)                                                     \
    {                                                                                                     \
        set_on_light([&](distant_light_interface& lights, int32_t n) { lights.wrapped_set(n, value); });  \
    }                                                                                                     \
    result script_interface::get(void*)                                                                   \
    {                                                                                                     \
        return get_from_light([](distant_light_interface& lights, int32_t n) { return lights.wrapped_get(n); }); \
    }

// Each line defines a setter and a getter for the current light: light_set_intensity(0.5f) calls
// set_intensity(n, 0.5f) when the execute bit is set, and light_get_intensity() returns
// get_intensity(n), n being the root's light index. Colour and direction take const vec3& and
// return vec3 by value; the shadow-map pairs here act on this light through
// distant_light_interface, not on the rendering setting's defaults further down.
LIGHT_VALUE(light_set_intensity, light_get_intensity, set_intensity, get_intensity, float, float)
LIGHT_VALUE(light_set_ambient, light_get_ambient, set_ambient, get_ambient, float, float)
LIGHT_VALUE(light_set_color, light_get_color, set_light_color, get_light_color, const vec3&, vec3)
LIGHT_VALUE(light_set_direction, light_get_direction, set_direction, get_direction, const vec3&, vec3)
LIGHT_VALUE(light_set_shadow, light_get_shadow, set_shadow, get_shadow, float, float)
LIGHT_VALUE(light_set_softness, light_get_softness, set_softness, get_softness, float, float)
LIGHT_VALUE(light_set_specular, light_get_specular, set_specular, get_specular, float, float)
LIGHT_VALUE(light_set_diffuse, light_get_diffuse, set_diffuse, get_diffuse, float, float)
LIGHT_VALUE(light_set_glare, light_get_glare, set_glare, get_glare, float, float)
LIGHT_VALUE(light_set_size, light_get_size, set_size, get_size, float, float)
LIGHT_VALUE(light_set_use_shadow_map_size, light_get_use_shadow_map_size, set_use_shadow_map_size,
            get_use_shadow_map_size, bool, bool)
LIGHT_VALUE(light_set_shadow_map_size, light_get_shadow_map_size, set_light_shadow_map_size,
            get_light_shadow_map_size, int32_t, int32_t)
LIGHT_VALUE(light_set_use_shadow_map_bias, light_get_use_shadow_map_bias, set_use_shadow_map_bias,
            get_use_shadow_map_bias, bool, bool)
LIGHT_VALUE(light_set_shadow_map_bias, light_get_shadow_map_bias, set_light_shadow_map_bias,
            get_light_shadow_map_bias, float, float)
LIGHT_VALUE(light_set_use_shadow_map_blur, light_get_use_shadow_map_blur, set_use_shadow_map_blur,
            get_use_shadow_map_blur, bool, bool)
LIGHT_VALUE(light_set_shadow_map_blur, light_get_shadow_map_blur, set_light_shadow_map_blur,
            get_light_shadow_map_blur, float, float)

// ---- Values of one settings interface of the scene, without an index

#define SETTINGS_VALUE(Interface, set, get, wrapped_set, wrapped_get, argument, result)                       \
    void script_interface::set(argument value, void*)                                                         \
    {                                                                                                         \
        set_on_settings<Interface>(&scene_interface::get_##Interface,                                         \
                                   [&](Interface& settings) { settings.wrapped_set(value); });                \
    }                                                                                                         \
    result script_interface::get(void*)                                                                       \
    {                                                                                                         \
        return on_settings<Interface>(&scene_interface::get_##Interface,                                      \
                                      [](Interface& settings) { return settings.wrapped_get(); });            \
    }

SETTINGS_VALUE(distant_light_interface, light_set_sky_light_color, light_get_sky_light_color, set_sky_light_color,
               get_sky_light_color, const vec3&, vec3)
SETTINGS_VALUE(distant_light_interface, light_set_sky_light, light_get_sky_light, set_sky_light, get_sky_light, float,
               float)
SETTINGS_VALUE(fog_interface, set_fog, get_fog, set_fog, get_fog, float, float)
SETTINGS_VALUE(fog_interface, set_fog_color, get_fog_color, set_fog_color, get_fog_color, const vec3&, vec3)

// The shadow-map defaults of the current rendering setting.
SETTINGS_VALUE(rendering_interface, set_shadow_map_size, get_shadow_map_size, set_shadow_map_size, get_shadow_map_size,
               int32_t, int32_t)
SETTINGS_VALUE(rendering_interface, set_shadow_map_bias, get_shadow_map_bias, set_shadow_map_bias, get_shadow_map_bias,
               float, float)
SETTINGS_VALUE(rendering_interface, set_shadow_map_blur, get_shadow_map_blur, set_shadow_map_blur, get_shadow_map_blur,
               float, float)

// ---- The background: a hemisphere's colour, and the current layer's values

void script_interface::set_background_color(const vec3& color, void*)
{
    // The colour belongs to a hemisphere only, so no layer is read; the hemisphere comes from the
    // root on each call.
    set_on_settings<background_interface>(&scene_interface::get_background_interface, [&](background_interface& b) {
        b.set_background_color(script_root().get_background_hemisphere(), color);
    });
}

vec3 script_interface::get_background_color(void*)
{
    return on_settings<background_interface>(&scene_interface::get_background_interface, [](background_interface& b) {
        // A getter, read in every mode; the hemisphere is not checked here.
        return b.get_background_color(script_root().get_background_hemisphere());
    });
}

// Each expansion defines a setter and a getter on the background window's hemisphere and layer,
// both read from the root at call time; the setter's value goes last, after the pair.
#define BACKGROUND_VALUE(set, get, wrapped_set, wrapped_get, argument, result)                          \
    void script_interface::set(argument value, void*)                                                   \
    {                                                                                                   \
        set_on_background_layer(                                                                        \
            [&](background_interface& b, int32_t h, int32_t l) { b.wrapped_set(h, l, value); });        \
    }                                                                                                   \
    result script_interface::get(void*)                                                                 \
    {                                                                                                   \
        return get_from_background_layer(                                                               \
            [](background_interface& b, int32_t h, int32_t l) { return b.wrapped_get(h, l); });         \
    }

// background_set_density(2.0f) calls set_density(h, l, 2.0f) when the execute bit is set; the flip
// and swap-axis pairs take bool but return int32_t, as their macro arguments declare.
BACKGROUND_VALUE(background_set_texture, background_get_texture, set_texture, get_texture, int32_t, int32_t)
BACKGROUND_VALUE(background_set_mapping, background_get_mapping, set_mapping, get_mapping, float, float)
BACKGROUND_VALUE(background_set_mapping_color, background_get_mapping_color, set_mapping_color, get_mapping_color,
                 const vec3&, vec3)
BACKGROUND_VALUE(background_set_density, background_get_density, set_density, get_density, float, float)
BACKGROUND_VALUE(background_set_size_x, background_get_size_x, set_size_x, get_size_x, float, float)
BACKGROUND_VALUE(background_set_size_z, background_get_size_z, set_size_z, get_size_z, float, float)
BACKGROUND_VALUE(background_set_horizontal_flip, background_get_horizontal_flip, set_horizontal_flip,
                 get_horizontal_flip, bool, int32_t)
BACKGROUND_VALUE(background_set_vertical_flip, background_get_vertical_flip, set_vertical_flip, get_vertical_flip,
                 bool, int32_t)
BACKGROUND_VALUE(background_set_swap_axis, background_get_swap_axis, set_swap_axis, get_swap_axis, bool, int32_t)

// ---- Radiosity: the commands only forward (the interface gives them no behaviour)

#define RADIOSITY_COMMAND(name, wrapped)                                                                        \
    void script_interface::name(void*)                                                                          \
    {                                                                                                           \
        set_on_settings<radiosity_interface>(&scene_interface::get_radiosity_interface,                         \
                                             [](radiosity_interface& radiosity) { radiosity.wrapped(); });      \
    }

RADIOSITY_COMMAND(radiosity_first_command, inert_205)
RADIOSITY_COMMAND(radiosity_second_command, inert_206)
RADIOSITY_COMMAND(radiosity_third_command, inert_207)
RADIOSITY_COMMAND(radiosity_fourth_command, inert_208)
RADIOSITY_COMMAND(radiosity_fifth_command, inert_238)
RADIOSITY_COMMAND(radiosity_sixth_command, inert_239)

bool script_interface::poll_radiosity(void*)
{
    // A script's polling loop gives the program's clock time to move.
    wait_on_clock(30);
    // After the wait, the answer is inert_209's; the wait and the question both happen in every
    // mode, since neither checks script_mode.
    return on_settings<radiosity_interface>(&scene_interface::get_radiosity_interface,
                                            [](radiosity_interface& radiosity) { return radiosity.inert_209(); });
}

// In percent: the interface keeps a fraction.
void script_interface::set_solution_convergence(float percent, void*)
{
    // A script's 50 reaches the interface as 0.5f, and 100 as 1.0f.
    set_on_radiosity([&](radiosity_interface& r) { r.set_solution_convergence(percent * 0.01f); });
}

float script_interface::get_solution_convergence(void*)
{
    // The stored fraction is scaled back: 0.25 reads as 25.
    return on_settings<radiosity_interface>(&scene_interface::get_radiosity_interface,
                                            [](radiosity_interface& r) { return r.get_solution_convergence() * 100.0f; });
}

// Mesh spacings in the display unit: the interface keeps millimetres.
namespace {

// set names the interface setter to call; it receives the converted value and a null void*.
void set_spacing(float value, void (radiosity_interface::*set)(float, void*))
{
    execute_and_mark([&](scene_interface& scene) {
        // The script value is in display units: 2 units at 10 millimetres per unit reach the
        // interface as 20.
        const float millimetres = value * scene.get_millimetres_per_unit();
        // call_settings works on execute_and_mark's scene, so the conversion factor and the
        // interface come from the same scene.
        call_settings<radiosity_interface>(scene, &scene_interface::get_radiosity_interface,
                                           [&](radiosity_interface& r) { (r.*set)(millimetres, nullptr); });
    });
}

float get_spacing(float (radiosity_interface::*get)(void*))
{
    // The stored millimetres times units per millimetre: 20 at 0.1 units per millimetre reads as
    // 2.
    return on_active_scene([&](scene_interface& scene) {
        // The inner on_settings looks up the active scene again to fetch the interface, while the
        // factor comes from the outer scene.
        return on_settings<radiosity_interface>(&scene_interface::get_radiosity_interface,
                                                [&](radiosity_interface& r) { return (r.*get)(nullptr); }) *
               scene.get_units_per_millimetre();
    });
}

}  // namespace

void script_interface::set_initial_mesh_spacing(float value, void*)
{
    // Converted from display units by set_spacing before it reaches the interface.
    set_spacing(value, &radiosity_interface::set_initial_mesh_spacing);
}

float script_interface::get_initial_mesh_spacing(void*)
{
    // Read back in display units through get_spacing.
    return get_spacing(&radiosity_interface::get_initial_mesh_spacing);
}

void script_interface::set_minimum_mesh_spacing(float value, void*)
{
    set_spacing(value, &radiosity_interface::set_minimum_mesh_spacing);
}

float script_interface::get_minimum_mesh_spacing(void*)
{
    return get_spacing(&radiosity_interface::get_minimum_mesh_spacing);
}

// The set and get names serve both as the script methods and as the radiosity_interface methods
// they call; setters go through set_on_radiosity, getters through on_settings in every mode.
#define RADIOSITY_VALUE(set, get, type)                                                          \
    void script_interface::set(type value, void*)                                                \
    {                                                                                            \
        set_on_radiosity([&](radiosity_interface& radiosity) { radiosity.set(value); });         \
    }                                                                                            \
    type script_interface::get(void*)                                                            \
    {                                                                                            \
        return on_settings<radiosity_interface>(&scene_interface::get_radiosity_interface,       \
                                                [](radiosity_interface& r) { return r.get(); }); \
    }

// Passed and returned with no conversion, unlike convergence and the mesh spacings:
// set_solution_diffuse(0.3f) hands 0.3f to the interface.
RADIOSITY_VALUE(set_solution_diffuse, get_solution_diffuse, float)
RADIOSITY_VALUE(set_direct_radiation_sensitivity, get_direct_radiation_sensitivity, float)
RADIOSITY_VALUE(set_indirect_radiation_sensitivity, get_indirect_radiation_sensitivity, float)
RADIOSITY_VALUE(set_source_subdivision_sensitivity, get_source_subdivision_sensitivity, int32_t)
RADIOSITY_VALUE(set_sky_light_accuracy, get_sky_light_accuracy, int32_t)
RADIOSITY_VALUE(set_display_mesh, get_display_mesh, bool)
RADIOSITY_VALUE(set_display_solid, get_display_solid, bool)
RADIOSITY_VALUE(set_display_cull_face, get_display_cull_face, bool)
RADIOSITY_VALUE(set_display_blend, get_display_blend, bool)
RADIOSITY_VALUE(set_display_radiator, get_display_radiator, bool)
RADIOSITY_VALUE(set_display_updates, get_display_updates, int32_t)

#undef RADIOSITY_VALUE
