/*
 * Draws a star field into each finished frame from three values kept in the effector's stream, in
 * this order: disc size, star count and intensity. begin_rendering stores the rendering context
 * and the stream. process_image rereads the settings each frame, gets the number of tries from the
 * camera zoom through stars_tried, and hands them to paint_stars. paint_stars projects each try
 * through the image matrix and smudges the visible ones under the rendered pixels. edit_settings
 * reads and writes the same three values through a dialog.
 */
#include "plugins/builtin/star_effector.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "foundation/mat4.h"
#include "foundation/msvc_rand.h"
#include "foundation/point.h"
#include "foundation/random16.h"
#include "interfaces/dialog_interface.h"
#include "interfaces/image_interface.h"
#include "interfaces/interface_pointer_template.h"
#include "interfaces/rendering_context_interface.h"
#include "interfaces/stream_interface.h"
#include "plugins/builtin/builtin_plugin_support.h"
#include "plugins/builtin/builtin_plugins.h"
#include "plugins/builtin/effector_settings.h"

namespace star_effector {

namespace {

constexpr int32_t component_id = 274309895;
constexpr int32_t most_stars_set = 1000000;
constexpr int32_t most_stars_tried = 10000000;

// A star's profile: brightness falling linearly from the centre to the rim.
class star_func_class : public image_interface::smudge_function_class {
public:
    explicit star_func_class(float brightness) : brightness(brightness) {}
    float* color_at(float* out, const float* point) override
    {
        // point[1] is the distance, with 1 at the rim. For example, with brightness 0.8, a
        // distance of 0.25 gives 0.6, and 1 or more gives 0.
        const float d = point[1];
        const float v = d < 1.0f ? (1.0f - d) * brightness : 0.0f;
        out[0] = out[1] = out[2] = v;
        out[3] = 1.0f;
        return out;
    }
    float brightness;
};

}  // namespace

star_settings effector_component::read_settings(stream_interface* settings)
{
    star_settings s;
    if (!settings)
        return s;
    try {
        settings->seek(0);
    } catch (const std::exception&) {
        return s;
    }
    // Each value is read into a copy and kept only when its read succeeds, so the first failed
    // read leaves that value and all later ones at their defaults.
    star_settings read = s;
    if (!builtin_support::read_setting(settings, read.size))
        return s;
    s.size = read.size;
    if (!builtin_support::read_setting(settings, read.number))
        return s;
    s.number = read.number;
    if (builtin_support::read_setting(settings, read.intensity))
        s.intensity = read.intensity;
    return s;
}

int32_t effector_component::stars_tried(float focal_length, int32_t number)
{
    // A zero, negative or NaN focal length tries no stars.
    if (!(focal_length > 0.0f))
        return 0;
    number = std::clamp(number, 0, most_stars_set);
    const double scale = 50.0 / double(focal_length);
    // The count grows with the square of 50/f. For example, 20000 stars become 80000 tries at 25
    // mm and stay 20000 at 50 mm; the result is capped at most_stars_tried.
    const double n = std::trunc(scale * scale * double(number));
    return n >= double(most_stars_tried) ? most_stars_tried : int32_t(n);
}

void effector_component::begin_rendering(unknown_interface* context, stream_interface* settings, void*)
{
    context_ = static_cast<rendering_context_interface*>(context);
    settings_ = settings;
}

void effector_component::edit_settings(stream_interface* settings, void*)
{
    interface_pointer_template<zolve_interface> root(new zolve_interface);
    root->AddRef();
    const bool japanese = root->is_japanese_ui();
    interface_pointer_template<dialog_interface> dialog(
        root->new_dialog_interface(reinterpret_cast<void*>(intptr_t(component_id))));
    dialog->set_dialog_title(japanese ? "スター" : "Stars");
    dialog->append_property(4, japanese ? "サイズ:" : "Size:", -1, japanese ? "ピクセル" : "pixels");
    dialog->append_property(3, japanese ? "星の数:" : "Number of Stars:", -1, nullptr);
    dialog->append_property(4, japanese ? "明るさ:" : "Intensity:", -1, nullptr);
    const star_settings s = read_settings(settings);
    dialog->set_float_property_value(0, s.size);
    dialog->set_int_property_value(1, s.number);
    dialog->set_float_property_value(2, s.intensity);
    // Nothing is written when the dialog is cancelled or there is no stream. The values are not
    // range-checked here; stars_tried clamps the count when painting.
    if (!dialog->ask() || !settings)
        return;
    star_settings chosen;
    dialog->get_float_property_value(0, chosen.size);
    dialog->get_int_property_value(1, chosen.number);
    dialog->get_float_property_value(2, chosen.intensity);
    settings->seek(0);
    // Truncated first so that no bytes of an earlier write remain after the three values.
    settings->set_length(0);
    builtin_support::write_setting(settings, chosen.size);
    builtin_support::write_setting(settings, chosen.number);
    builtin_support::write_setting(settings, chosen.intensity);
}

void effector_component::process_image(void*)
{
    if (!context_)
        return;
    context_->update_image_view();
    const star_settings s = read_settings(settings_);
    const point size = context_->get_rendering_size();
    mat4 m;
    context_->get_image_matrix(m);
    const int32_t n = stars_tried(context_->get_camera_zoom(), s.number);

    interface_pointer_template<image_interface> image(context_->get_rendering_image());
    // Without an image nothing is drawn and no progress is opened.
    if (!image)
        return;
    const bool japanese = context_->is_japanese_ui();
    context_->begin_progress(japanese ? "スター" : "Stars");
    paint_stars(*image.get(), m, float(size.x), float(size.y), s, n, context_);
    context_->end_progress();
}

void effector_component::paint_stars(image_interface& image, const mat4& m, float width, float height,
                                     const star_settings& s, int32_t n, rendering_context_interface* context)
{
    // Every frame draws the same sequence, so the stars stay where they are;
    // the smudge's own sampling draws from a stream restarted likewise.
    msvc_rand rng(1);
    thread_random_stream sampling;
    sampling.state = 1;
    const float radius = s.size;
    const float radii[2] = {radius, radius};
    // Kept at 1 or more, so one star or none does not divide by zero.
    const float progress_steps = float(std::max(n - 1, 1));
    for (int32_t k = 0; k < n; ++k) {
        if (context)
            context->set_progress(float(k) / progress_steps);
        // Four values are drawn for each try before any test, so try k gets the same numbers
        // however many earlier tries were rejected.
        const float x = float(rng.next()) / 32767.0f * 2.0f - 1.0f;
        const float y = float(rng.next()) / 32767.0f * 2.0f - 1.0f;
        const float z = float(rng.next()) / 32767.0f * 2.0f - 1.0f;
        const float b = float(rng.next()) * s.intensity / 32767.0f;
        const float length2 = x * x + y * y + z * z;
        // Keeps points inside the unit sphere and outside a core of squared length 0.1; the
        // negated test also drops NaN.
        if (!(length2 > 0.1f && length2 < 1.0f))
            continue;
        // A direction: the translation row does not count.
        float h[4];
        for (int c = 0; c < 4; ++c)
            h[c] = x * m.m[0][c] + y * m.m[1][c] + z * m.m[2][c];
        // Only directions in front, with depth no greater than w, are drawn.
        if (!(h[3] > 0.0f && h[2] > 0.0f && h[2] <= h[3]))
            continue;
        const float px = h[0] / h[3], py = h[1] / h[3];
        // A star whose disc overlaps the image is drawn even when its centre lies outside it.
        if (!(px + radius >= 0.0f && px - radius < width && py + radius >= 0.0f && py - radius < height))
            continue;
        const float centre[2] = {px, py};
        star_func_class star(b);
        // Under the rendered pixels by their alpha: a star never shows in front of a shape.
        image.smudge_under(centre, radii, &star, radius < 3.0f);
        if (context)
            context->tick();
    }
}

void effector_component::end_rendering(void*)
{
    context_ = nullptr;
    settings_ = nullptr;
}

BUILTIN_KIND_AND_ID(effector_kind, component_id)
BUILTIN_IS_DEBUG
BUILTIN_CREATE(effector_component)

const char* get_name(const GUID&, int32_t, zolve_interface* root, void*)
{
    return builtin_support::by_language(root, "Stars", "スター");
}

}  // namespace star_effector
