#pragma once
// A rendering-method component: it renders the frames of a rendering in
// place of the built-in methods. Its id and settings come first, then what
// the Rendering Options dialog asks of it (whether each option applies),
// then the rendering itself and whether the camera window may preview with
// it. Positions 205 on follow the plug-in base.
//
// Plug-in binary interface header: it includes nothing of ours.

#include <cstdint>

#include "interfaces/plugin_interface.h"

class camera_interface;
class image_interface;
class scene_interface;
class stream_interface;

class __attribute__((visibility("default"))) renderer_interface : public plugin_interface {
public:
    renderer_interface() = default;

    // The id the module gives the component.
    virtual int32_t get_renderer_id(void* reserved = nullptr);                                 // 205
    virtual void edit_settings(stream_interface* settings, void* reserved = nullptr);          // 206
    // Whether each option of the Rendering Options dialog applies.
    virtual bool uses_surface_subdivision(void* reserved = nullptr);                           // 207
    virtual bool uses_shading(void* reserved = nullptr);                                       // 208
    virtual bool uses_antialiasing(void* reserved = nullptr);                                  // 209
    virtual bool uses_render_background(void* reserved = nullptr);                             // 210
    virtual bool uses_reflect_background(void* reserved = nullptr);                            // 211
    virtual bool uses_shadow(void* reserved = nullptr);                                        // 212
    virtual bool uses_orientation(void* reserved = nullptr);                                   // 213
    virtual bool uses_panorama(void* reserved = nullptr);                                      // 214
    virtual bool uses_radiosity(void* reserved = nullptr);                                     // 215
    virtual bool uses_premultiplied_pixel(void* reserved = nullptr);                           // 216
    virtual bool uses_thread_count(void* reserved = nullptr);                                  // 217
    virtual bool uses_transparency_affects_alpha(void* reserved = nullptr);                    // 218
    virtual bool uses_render_transparency(void* reserved = nullptr);                           // 219
    virtual bool uses_single_face(void* reserved = nullptr);                                   // 220
    virtual bool uses_keep_z(void* reserved = nullptr);                                        // 221
    virtual bool uses_real_color(void* reserved = nullptr);                                    // 222
    virtual bool uses_rendering_servers(void* reserved = nullptr);                             // 223
    virtual bool uses_over_sampling(void* reserved = nullptr);                                 // 224
    virtual bool uses_ray_cast_level(void* reserved = nullptr);                                // 225
    virtual bool uses_ray_tracing_quality(void* reserved = nullptr);                           // 226
    virtual bool uses_ray_tracing_delta(void* reserved = nullptr);                             // 227
    virtual bool uses_fish_eye_distortion(void* reserved = nullptr);                           // 228
    // context: the rendering's context interface, not owned; settings: the
    // component's stored values, or null.
    virtual void begin_rendering(unknown_interface* context, stream_interface* settings,
                                 void* reserved = nullptr);                                    // 229
    // One frame (or one camera preview) into the image. Nothing handed
    // over is kept beyond the call.
    virtual void render(scene_interface* scene, camera_interface* camera, image_interface* image,
                        unknown_interface* context, stream_interface* settings,
                        void* reserved = nullptr);                                             // 230
    virtual void end_rendering(void* reserved = nullptr);                                      // 231
    // Whether the camera window may render through it while the camera moves.
    virtual bool can_preview(void* reserved = nullptr);                                        // 232
    virtual void reserved_233(void* reserved = nullptr);
    virtual void reserved_234(void* reserved = nullptr);
    virtual void reserved_235(void* reserved = nullptr);
    virtual void reserved_236(void* reserved = nullptr);

protected:
    ~renderer_interface() = default;
};
