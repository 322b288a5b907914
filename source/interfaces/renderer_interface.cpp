/*
 * Gives a renderer component its default answer at every position it does not override. Each
 * option question and can_preview answer false. edit_settings and the begin, render and end steps
 * return without doing anything. get_renderer_id and reserved positions 233 to 236 throw instead,
 * so a component must supply its own id. A component overrides only the positions it answers.
 */
#include "interfaces/renderer_interface.h"

#include "foundation/errors.h"

namespace {

// Takes the caller's __LINE__, so each reserved position reports its own line, and the error shows
// which slot was called; being noreturn, its callers need no return path.
[[noreturn]] void reserved_position(int32_t line)
{
    throw zolve_error(940, "rendererinterface", line);
}

}  // namespace

// A component without an id raises 940, as any unanswered parameter.
int32_t renderer_interface::get_renderer_id(void*)
{
    not_implemented();
}
// By default the settings stream is left untouched, so a component with nothing to edit keeps its
// stored values.
void renderer_interface::edit_settings(stream_interface*, void*) {}
// The questions answer no unless the component says otherwise.
bool renderer_interface::uses_surface_subdivision(void*)
{
    return false;
}
bool renderer_interface::uses_shading(void*)
{
    return false;
}
bool renderer_interface::uses_antialiasing(void*)
{
    return false;
}
bool renderer_interface::uses_render_background(void*)
{
    return false;
}
bool renderer_interface::uses_reflect_background(void*)
{
    return false;
}
bool renderer_interface::uses_shadow(void*)
{
    return false;
}
bool renderer_interface::uses_orientation(void*)
{
    return false;
}
bool renderer_interface::uses_panorama(void*)
{
    return false;
}
bool renderer_interface::uses_radiosity(void*)
{
    return false;
}
bool renderer_interface::uses_premultiplied_pixel(void*)
{
    return false;
}
bool renderer_interface::uses_thread_count(void*)
{
    return false;
}
bool renderer_interface::uses_transparency_affects_alpha(void*)
{
    return false;
}
bool renderer_interface::uses_render_transparency(void*)
{
    return false;
}
bool renderer_interface::uses_single_face(void*)
{
    return false;
}
bool renderer_interface::uses_keep_z(void*)
{
    return false;
}
bool renderer_interface::uses_real_color(void*)
{
    return false;
}
bool renderer_interface::uses_rendering_servers(void*)
{
    return false;
}
bool renderer_interface::uses_over_sampling(void*)
{
    return false;
}
bool renderer_interface::uses_ray_cast_level(void*)
{
    return false;
}
bool renderer_interface::uses_ray_tracing_quality(void*)
{
    return false;
}
bool renderer_interface::uses_ray_tracing_delta(void*)
{
    return false;
}
bool renderer_interface::uses_fish_eye_distortion(void*)
{
    return false;
}
// With these do-nothing defaults a component can override render alone and still run through the
// begin, render and end calls.
void renderer_interface::begin_rendering(unknown_interface*, stream_interface*, void*) {}
// The default leaves the image as handed in; nothing is drawn unless a component overrides this.
void renderer_interface::render(scene_interface*, camera_interface*, image_interface*, unknown_interface*,
                                stream_interface*, void*)
{
}
void renderer_interface::end_rendering(void*) {}
// False keeps the camera window from rendering through a component unless the component opts in.
bool renderer_interface::can_preview(void*)
{
    return false;
}
// Positions 233 to 236 throw 940 instead of returning quietly, so a call that reaches a slot with
// no method fails at once.
void renderer_interface::reserved_233(void*)
{
    reserved_position(__LINE__);
}
void renderer_interface::reserved_234(void*)
{
    reserved_position(__LINE__);
}
void renderer_interface::reserved_235(void*)
{
    reserved_position(__LINE__);
}
void renderer_interface::reserved_236(void*)
{
    reserved_position(__LINE__);
}
