// The active figure's rendering options, quick rendering, colour correction,
// the rendered image's pixels, the selected points of the active shape and
// the camera commands. Setters and commands act with the execute bit set;
// getters read in every mode; nothing records.

#include <cstdint>
#include <typeinfo>

#include "foundation/errors.h"
#include "foundation/point.h"
#include "foundation/vec3.h"
#include "interfaces/camera_interface.h"
#include "interfaces/correction_interface.h"
#include "interfaces/image_interface.h"
#include "interfaces/interface_pointer_template.h"
#include "interfaces/line_interface.h"
#include "interfaces/part_interface.h"
#include "interfaces/polygon_mesh_interface.h"
#include "interfaces/quickrendering_interface.h"
#include "interfaces/rendering_interface.h"
#include "interfaces/shape_interface.h"
#include "interfaces/zolve_interface.h"
#include "scene/line_class.h"
#include "scene/shape_class.h"
#include "script/script_active_shape.h"
#include "script/script_interface.h"
#include "script/script_interface_execution.h"

namespace {

// The single-precision pi the correction window converts with.
constexpr float pi = 3.1415927f;

// A sub-interface of the scene for one call: 414 here when the scene has none.
template <class Interface, class Get, class Call> auto on_sub_interface(Get get, Call call)
{
    // Calls the scene's getter through the member pointer with a null argument and wraps the
    // result, so the sub-interface is held only while call runs and a reference to it must not
    // outlive call; its return value passes straight back out, so getters and void commands share
    // this path.
    return on_active_scene([&](scene_interface& scene) {
        interface_pointer_template<Interface> sub((scene.*get)(nullptr));
        if (!sub)
            throw zolve_error(414, "source/scriptinterface", __LINE__);
        return call(*sub.get());
    });
}

// No mode test here, so every getter built on it reads in any mode and throws 414 when the scene
// has no rendering interface.
template <class Call> auto read_rendering(Call call)
{
    return on_sub_interface<rendering_interface>(&scene_interface::get_rendering_interface, call);
}

template <class Call> auto read_quickrendering(Call call)
{
    return on_sub_interface<quickrendering_interface>(&scene_interface::get_quickrendering_interface, call);
}

// With the execute bit clear the sub-interface is not even fetched, so a missing one raises no
// 414; any value call returns is dropped.
template <class Call> void set_quickrendering(Call call)
{
    if (script_mode & script_mode_execute)
        read_quickrendering(call);
}

// The correction getters and setters both reach the correction interface through this one path.
template <class Call> auto read_correction(Call call)
{
    return on_sub_interface<correction_interface>(&scene_interface::get_correction_interface, call);
}

// Same gate as the quick-rendering setters: outside execute mode nothing is fetched and nothing is
// changed.
template <class Call> void set_correction(Call call)
{
    if (script_mode & script_mode_execute)
        read_correction(call);
}

template <class Call> auto read_camera(Call call)
{
    return on_sub_interface<camera_interface>(&scene_interface::get_camera_interface, call);
}

// Camera commands and the camera-mode setter share this gate; get_camera_mode uses read_camera
// directly and so works in every mode.
template <class Call> void on_camera_command(Call call)
{
    if (script_mode & script_mode_execute)
        read_camera(call);
}

// The rendered image of the active figure, in every mode: 414 here while there is none.
template <class Call> auto on_rendered_image(Call call)
{
    // Two separate 414s can come from here: one when the scene has no rendering interface, the
    // other when that interface has no image yet.
    return read_rendering([&](rendering_interface& rendering) {
        interface_pointer_template<image_interface> image(rendering.get_image());
        if (!image)
            throw zolve_error(414, "source/scriptinterface", __LINE__);
        return call(*image.get());
    });
}

// A colour channel as a byte: clamped to 0..1, rounded half up.
uint8_t channel_byte(float value)
{
    // Written as a negated test so NaN, for which every comparison is false, also becomes 0
    // instead of reaching the cast.
    if (!(value > 0.0f))
        value = 0.0f;
    if (value > 1.0f)
        value = 1.0f;
    // Examples: 0.5 gives 127.5 + 0.5 = 128, 1.0 gives 255.5 and truncates to 255, and -0.2 was
    // already clamped to 0.
    return static_cast<uint8_t>(value * 255.0f + 0.5f);
}

// The quick-rendering switch of one view, by the view's number.
void (quickrendering_interface::*const view_setters[4])(bool, void*) = {
    &quickrendering_interface::set_quick_rendering_view_0, &quickrendering_interface::set_quick_rendering_view_1,
    &quickrendering_interface::set_quick_rendering_view_2, &quickrendering_interface::set_quick_rendering_view_3};
// Kept in the same view order as view_setters, so one checked index serves both tables.
bool (quickrendering_interface::*const view_queries[4])(void*) = {
    &quickrendering_interface::is_quick_rendering_view_0, &quickrendering_interface::is_quick_rendering_view_1,
    &quickrendering_interface::is_quick_rendering_view_2, &quickrendering_interface::is_quick_rendering_view_3};

// Guards the index into view_setters and view_queries: only 0 to 3 are valid, anything else is 414
// before an array is touched.
void check_view(int32_t view)
{
    if (view < 0 || view > 3)
        throw zolve_error(414, "source/scriptinterface", __LINE__);
}

}  // namespace

// ---- Rendering options

#define RENDERING_PAIR(set, get, type)                                                                        \
    void script_interface::set(type value, void*)                                                             \
    {                                                                                                         \
        on_rendering([&](rendering_interface& rendering) { rendering.set(value); });                         \
    }                                                                                                         \
    type script_interface::get(void*)                                                                         \
    {                                                                                                         \
        return read_rendering([](rendering_interface& rendering) { return rendering.get(); });               \
    }

// Each expansion defines one setter and one getter; the setter goes through on_rendering, the
// getter through read_rendering, so the types here must match what rendering_interface takes and
// returns.
RENDERING_PAIR(set_premultiplied_pixel, get_premultiplied_pixel, bool)
RENDERING_PAIR(set_transparency_affects_alpha, get_transparency_affects_alpha, bool)
RENDERING_PAIR(set_render_transparency, get_render_transparency, bool)
RENDERING_PAIR(set_rendering_method, get_rendering_method, int32_t)
RENDERING_PAIR(set_surface_division_level, get_surface_division_level, int32_t)
RENDERING_PAIR(set_antialiasing, get_antialiasing, bool)
RENDERING_PAIR(set_smooth_shading, get_smooth_shading, bool)
RENDERING_PAIR(set_show_background, get_show_background, bool)
RENDERING_PAIR(set_reflect_background, get_reflect_background, bool)
RENDERING_PAIR(set_show_shadow, get_show_shadow, bool)
RENDERING_PAIR(set_panorama, get_panorama, bool)
RENDERING_PAIR(set_sideways, get_sideways, bool)
RENDERING_PAIR(set_alpha_channel, get_alpha_channel, bool)
RENDERING_PAIR(set_single_sided_face, get_single_sided_face, bool)
RENDERING_PAIR(set_pixel_ratio, get_pixel_ratio, float)
RENDERING_PAIR(set_ray_cast_level, get_ray_cast_level, int32_t)
RENDERING_PAIR(set_ray_tracing_quality, get_ray_tracing_quality, float)
RENDERING_PAIR(set_ray_tracing_delta, get_ray_tracing_delta, float)
RENDERING_PAIR(set_fisheye_distortion, get_fisheye_distortion, float)
RENDERING_PAIR(set_keep_z, get_keep_z, bool)
RENDERING_PAIR(set_real_color, get_real_color, bool)
RENDERING_PAIR(set_radiosity, get_radiosity, bool)
RENDERING_PAIR(set_number_of_threads, get_number_of_threads, int32_t)
RENDERING_PAIR(set_over_sampling, get_over_sampling, int32_t)
RENDERING_PAIR(set_total_energy, get_total_energy, bool)
RENDERING_PAIR(set_use_rendering_servers, get_use_rendering_servers, bool)
RENDERING_PAIR(set_rendering_servers_only, get_rendering_servers_only, bool)

bool script_interface::has_unfinished_rendering(void*)
{
    // A plain read through read_rendering, so it answers in every mode.
    return read_rendering([](rendering_interface& rendering) { return rendering.has_unfinished_rendering(); });
}

// ---- Image size and the rendered image

void script_interface::set_image_width(int32_t width, void*)
{
    // Read, change one field, write back: the height already set is kept, so 640 by 480 with width
    // 800 becomes 800 by 480.
    on_rendering([&](rendering_interface& rendering) {
        point size = rendering.get_image_size();
        size.x = width;
        rendering.set_image_size(size);
    });
}

int32_t script_interface::get_image_width(void*)
{
    return read_rendering([](rendering_interface& rendering) { return rendering.get_image_size().x; });
}

void script_interface::set_image_height(int32_t height, void*)
{
    // Mirror of set_image_width: the width survives, so the two setters can be called in either
    // order.
    on_rendering([&](rendering_interface& rendering) {
        point size = rendering.get_image_size();
        size.y = height;
        rendering.set_image_size(size);
    });
}

int32_t script_interface::get_image_height(void*)
{
    return read_rendering([](rendering_interface& rendering) { return rendering.get_image_size().y; });
}

// The colour comes back as image_interface fills it, with no clamping or byte conversion here.
vec3 script_interface::get_image_color(int32_t x, int32_t y, void*)
{
    return on_rendered_image([&](image_interface& image) {
        vec3 color;
        image.get_color(x, y, color);
        return color;
    });
}

// The pixel is read first so its alpha byte survives; bytes are blue, green, red, alpha, so colour
// (1, 0.5, 0) gives {0, 128, 255, old alpha}.
void script_interface::set_image_color(int32_t x, int32_t y, const vec3& color, void*)
{
    on_rendered_image([&](image_interface& image) {
        uint8_t bgra[4];
        image.get_pixel(x, y, bgra);
        // The vector's z goes to byte 0 and x to byte 2 because of that byte order.
        bgra[0] = channel_byte(color.z);
        bgra[1] = channel_byte(color.y);
        bgra[2] = channel_byte(color.x);
        image.set_pixel(x, y, bgra);
    });
}

// The alpha byte scaled to 0..1: 255 gives 1.0 and 128 gives about 0.502.
float script_interface::get_image_alpha(int32_t x, int32_t y, void*)
{
    return on_rendered_image([&](image_interface& image) {
        uint8_t bgra[4];
        image.get_pixel(x, y, bgra);
        return bgra[3] / 255.0f;
    });
}

// Reads the whole pixel first so that only byte 3 changes and the colour bytes are written back as
// they were.
void script_interface::set_image_alpha(int32_t x, int32_t y, float alpha, void*)
{
    on_rendered_image([&](image_interface& image) {
        uint8_t bgra[4];
        image.get_pixel(x, y, bgra);
        // Only the low eight bits are kept: 1.2 gives 306, stored as 50.
        bgra[3] = static_cast<uint8_t>(static_cast<int32_t>(alpha * 255.0f + 0.5f) & 0xff);
        image.set_pixel(x, y, bgra);
    });
}

// Built on read_rendering rather than a setter path, so it runs in every mode.
void script_interface::update_image_window(void*)
{
    read_rendering([](rendering_interface& rendering) { rendering.update_image_window(); });
}

// ---- Quick rendering

void script_interface::set_quick_rendering_view(int32_t view, bool on)
{
    // The mode test comes before check_view, so outside execute mode an out-of-range view returns
    // quietly instead of raising 414.
    if (!(script_mode & script_mode_execute))
        return;
    check_view(view);
    read_quickrendering([&](quickrendering_interface& quick) { (quick.*view_setters[view])(on, nullptr); });
}

bool script_interface::is_quick_rendering_view(int32_t view)
{
    // Unlike the setter, the range is checked in every mode, so a bad view number always throws
    // 414 here.
    check_view(view);
    return read_quickrendering([&](quickrendering_interface& quick) { return (quick.*view_queries[view])(nullptr); });
}

// Each numbered entry point forwards its fixed n to the indexed form, so n always passes
// check_view and the mode rules are those of the indexed form.
#define QUICK_VIEW(n)                                                 \
    void script_interface::set_quick_rendering_view_##n(bool on, void*) \
    {                                                                 \
        set_quick_rendering_view(n, on);                              \
    }                                                                 \
    bool script_interface::is_quick_rendering_view_##n(void*)         \
    {                                                                 \
        return is_quick_rendering_view(n);                            \
    }

QUICK_VIEW(0)
QUICK_VIEW(1)
QUICK_VIEW(2)
QUICK_VIEW(3)

#define QUICK_PAIR(set, get)                                                                           \
    void script_interface::set(bool on, void*)                                                         \
    {                                                                                                  \
        set_quickrendering([&](quickrendering_interface& quick) { quick.set(on); });                  \
    }                                                                                                  \
    bool script_interface::get(void*)                                                                  \
    {                                                                                                  \
        return read_quickrendering([](quickrendering_interface& quick) { return quick.get(); });      \
    }

QUICK_PAIR(set_smooth, get_smooth)
QUICK_PAIR(set_show_wireframe, get_show_wireframe)
QUICK_PAIR(set_single_sided, get_single_sided)

// ---- Colour correction

#define CORRECTION_PAIR(set, get)                                                                        \
    void script_interface::set(float value, void*)                                                       \
    {                                                                                                    \
        set_correction([&](correction_interface& correction) { correction.set(value); });               \
    }                                                                                                    \
    float script_interface::get(void*)                                                                   \
    {                                                                                                    \
        return read_correction([](correction_interface& correction) { return correction.get(); });      \
    }

// The angles are degrees here, radians on the correction interface.
#define CORRECTION_ANGLE(set, get)                                                                                \
    void script_interface::set(float degrees, void*)                                                              \
    {                                                                                                             \
        set_correction([&](correction_interface& correction) { correction.set(degrees * pi * (1.0f / 180.0f)); }); \
    }                                                                                                             \
    float script_interface::get(void*)                                                                            \
    {                                                                                                             \
        return read_correction([](correction_interface& correction) { return correction.get() * 180.0f / pi; });  \
    }

CORRECTION_PAIR(set_gain, get_gain)
CORRECTION_PAIR(set_gamma, get_gamma)
CORRECTION_PAIR(set_contrast, get_contrast)
CORRECTION_ANGLE(set_highlight_color_angle, get_highlight_color_angle)
CORRECTION_PAIR(set_highlight_color_amount, get_highlight_color_amount)
CORRECTION_ANGLE(set_mid_color_angle, get_mid_color_angle)
CORRECTION_PAIR(set_mid_color_amount, get_mid_color_amount)
CORRECTION_ANGLE(set_shadow_color_angle, get_shadow_color_angle)
CORRECTION_PAIR(set_shadow_color_amount, get_shadow_color_amount)
CORRECTION_PAIR(set_color_shift, get_color_shift)
CORRECTION_PAIR(set_bias, get_bias)

// ---- Camera commands

void script_interface::create_line_object_from_camera(void*)
{
    // Goes through on_camera_command, so outside execute mode the camera interface is not fetched
    // and no 414 arises.
    on_camera_command([](camera_interface& camera) { camera.create_line_object_from_camera(); });
}

void script_interface::create_spotlight_from_camera(void*)
{
    on_camera_command([](camera_interface& camera) { camera.create_spotlight_from_camera(); });
}

void script_interface::restore_camera_from_shape(void*)
{
    // Tests the mode itself instead of using on_camera_command, because it needs the scene as well
    // as the camera to fetch the selected shape.
    if (!(script_mode & script_mode_execute))
        return;
    on_active_scene([](scene_interface& scene) {
        interface_pointer_template<camera_interface> camera(scene.get_camera_interface());
        if (!camera)
            throw zolve_error(414, "source/scriptinterface", __LINE__);
        // Index 0 of the scene's selection is handed to the camera as it is; this function makes
        // no test of that shape.
        camera->restore_camera_from_shape(scene.get_selected_shape(0));
    });
}

void script_interface::create_camera_joint_from_camera(void*)
{
    on_camera_command([](camera_interface& camera) { camera.create_camera_joint_from_camera(); });
}

void script_interface::restore_default_camera(void*)
{
    on_camera_command([](camera_interface& camera) { camera.restore_default_camera(); });
}

void script_interface::set_camera_mode(int32_t mode, void*)
{
    // The mode value goes through unchecked; any range rules are left to the camera interface.
    on_camera_command([&](camera_interface& camera) { camera.set_camera_mode(mode); });
}

int32_t script_interface::get_camera_mode(void*)
{
    // Read through read_camera with no mode test, so it reports the mode even when a
    // set_camera_mode call was skipped.
    return read_camera([](camera_interface& camera) { return camera.get_camera_mode(); });
}

// ---- Selected points and the document

// Walks the selected points of the active shape: a line's control points, a
// polygon mesh's vertexes or a part's points; another kind ends in bad_cast.
int32_t script_interface::get_selected_point_indices(int32_t* indexes, void*)
{
    // With indexes null only the count is found, so one call can size a buffer and a second can
    // fill it; when a buffer is given it must hold every selected index, because nothing here
    // bounds the writes.
    return on_active_shape([&](scene_interface&, shape_interface& shape) {
        int32_t count = 0;
        // Generic over the three kinds: first gives the first selected index, next gives the
        // following one, and a negative index ends the loop.
        auto walk = [&](auto& source, auto first, auto next) {
            for (int32_t index = (source.*first)(nullptr); index >= 0; index = (source.*next)(nullptr)) {
                if (indexes != nullptr)
                    indexes[count] = index;
                ++count;
            }
        };
        // Each try catches only std::bad_cast, so a shape of the wrong kind moves on to the next
        // kind, while a 414 from an empty pointer escapes at once and later kinds are not tried.
        try {
            interface_pointer_template<line_interface> line(shape.as_line_interface());
            if (!line)
                throw zolve_error(414, "source/scriptinterface", __LINE__);
            // The line's own next walks from its first point each call: read
            // the flags once, leaving its cursor where that walk would.
            if (line_class* object = line->get_line_object()) {
                // Reads the selected flags directly; with five points selected at 1 and 3 this
                // gives indexes {1, 3}, count 2 and a cursor of 2.
                const int32_t points = object->control_points.count();
                for (int32_t index = 0; index < points; ++index) {
                    if (!object->control_points[index].selected)
                        continue;
                    if (indexes != nullptr)
                        indexes[count] = index;
                    ++count;
                }
                object->selection_cursor = count;
                return count;
            }
            // Used only when the line interface has no line object, and then the interface's own
            // first/next walk is the only source.
            walk(*line.get(), &line_interface::first_selected_control_point, &line_interface::next_selected_control_point);
            return count;
        } catch (const std::bad_cast&) {
        }
        try {
            // Reached only when the shape was not a line; vertex indexes come back in the order
            // the mesh's first/next calls give them.
            interface_pointer_template<polygon_mesh_interface> mesh(shape.as_polygon_mesh_interface());
            if (!mesh)
                throw zolve_error(414, "source/scriptinterface", __LINE__);
            walk(*mesh.get(), &polygon_mesh_interface::first_selected_vertex, &polygon_mesh_interface::next_selected_vertex);
            return count;
        } catch (const std::bad_cast&) {
        }
        // The last kind has no catch, so for a shape that is none of the three the bad_cast leaves
        // this function.
        interface_pointer_template<part_interface> part(shape.as_part_interface());
        if (!part)
            throw zolve_error(414, "source/scriptinterface", __LINE__);
        walk(*part.get(), &part_interface::first_selected_subtree_point, &part_interface::next_selected_subtree_point);
        return count;
    });
}

const char* script_interface::get_document_path(void*)
{
    // Comes from script_root, not the active scene, so it needs no active scene and has no mode
    // test.
    return script_root().get_document_path();
}

void script_interface::select_points(int32_t count, const int32_t* indexes, void*)
{
    on_active_shape([&](scene_interface&, shape_interface& shape) {
        // Clears the whole selection first, so the result is exactly the listed points; a null
        // list or a count of zero or less leaves nothing selected.
        shape.set_all_points_selected(false);
        for (int32_t i = 0; indexes != nullptr && i < count; ++i)
            shape.set_point_selected(indexes[i], true);
    });
}

bool script_interface::is_point_selected(int32_t index, void*)
{
    return on_active_scene([&](scene_interface& scene) {
        // Uses the scene's first selected shape directly instead of on_active_shape, and throws
        // 414 when nothing is selected.
        shape_class* shape = scene.get_selected_shape(0);
        if (shape == nullptr)
            throw zolve_error(414, "source/scriptinterface", __LINE__);
        return shape->is_point_selected(index);
    });
}

void script_interface::set_point_selected(int32_t index, bool on, void*)
{
    on_active_scene([&](scene_interface& scene) {
        // Same shape lookup as is_point_selected, with the same 414 when no shape is selected.
        shape_class* shape = scene.get_selected_shape(0);
        if (shape == nullptr)
            throw zolve_error(414, "source/scriptinterface", __LINE__);
        shape->select_point(index, on);
        // Redrawn right after the change so the figure window shows the new selection;
        // select_points makes no such call here.
        shape->redraw_figure_window();
    });
}
