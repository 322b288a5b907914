/*
 * Each public setter names its texture_class field through a member pointer and hands it to one of
 * two store overloads. Each overload looks up the active surface, drops input that is not finite,
 * writes the value and then notifies the surface window of the active figure. Nothing here checks
 * ranges or records undo.
 */
#include "scene/surface_values.h"

#include <cmath>

#include "scene/change_notice.h"
#include "scene/figure_class.h"
#include "scene/texture_class.h"

namespace {

// Only back light passes false for flag and skips the notification; every other float setter
// notifies.
void store(float texture_class::*field, float value, bool flag = true)
{
    texture_class* surface = active_surface();
    // isfinite rejects NaN and ±infinity. A finite value outside the usual range, such as a
    // transparency of −5, is still stored.
    if (!surface || !std::isfinite(value))
        return;
    surface->*field = value;
    if (flag)
        notify_surface_window_changed(active_figure());
}

void store(rgb texture_class::*field, const rgb& color)
{
    // The colour is refused as a whole if any one component is not finite, so a colour is never
    // written partly.
    texture_class* surface = active_surface();
    if (!surface || !std::isfinite(color.x) || !std::isfinite(color.y) || !std::isfinite(color.z))
        return;
    surface->*field = color;
    notify_surface_window_changed(active_figure());
}

}  // namespace

void set_surface_highlight(float value) { store(&texture_class::highlight, value); }
void set_surface_highlight_2(float value) { store(&texture_class::highlight_2, value); }
void set_surface_highlight_size(float value) { store(&texture_class::highlight_size, value); }
void set_surface_highlight_size_2(float value) { store(&texture_class::highlight_size_2, value); }
void set_surface_reflection(float value) { store(&texture_class::reflection, value); }
void set_surface_roughness(float value) { store(&texture_class::roughness, value); }
void set_surface_transparency(float value) { store(&texture_class::transparency, value); }
void set_surface_refraction(float value) { store(&texture_class::refraction, value); }
void set_surface_metallic(float value) { store(&texture_class::metallic, value); }
void set_surface_glow(float value) { store(&texture_class::glow, value); }
void set_surface_soft_glow(float value) { store(&texture_class::soft_glow, value); }
// A back-light value is stored without notifying, while the back-light colour below goes through
// the colour store and does notify.
void set_surface_back_light(float value) { store(&texture_class::back_light, value, false); }

void set_surface_specular_color(const rgb& color) { store(&texture_class::specular_color, color); }
void set_surface_specular_color_2(const rgb& color) { store(&texture_class::specular_color_2, color); }
void set_surface_reflection_color(const rgb& color) { store(&texture_class::reflection_color, color); }
void set_surface_transparency_color(const rgb& color) { store(&texture_class::transparency_color, color); }
void set_surface_metallic_color(const rgb& color) { store(&texture_class::metallic_color, color); }
void set_surface_glow_color(const rgb& color) { store(&texture_class::glow_color, color); }
void set_surface_back_light_color(const rgb& color) { store(&texture_class::back_light_color, color); }
