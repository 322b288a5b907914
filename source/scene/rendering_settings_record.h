#pragma once
// One rendering setting of the figure's list; a new record has the
// renderer's defaults.

#include <cstdint>

struct rendering_settings_record {
    int32_t method = 0;  // 0 ray tracing, 1 distribution ray tracing, 2 scan line
    bool antialiasing = false;
    bool reflect_background = false;
    bool show_background = false;
    bool show_shadow = false;
    bool panorama = false;
    int32_t shadow_kind = 1;  // 1 ray tracing, 2 shadow map
    // The level itself: 0 none, 1 coarse, 2 regular, 3 fine, 4 very fine,
    // as the options dialog lists them and the rendering interface and the
    // tree walker take it (0: no subdivision). Documents store the level
    // less 1 (a new figure writes 1) and reading adds the 1 back, as every
    // writer of the format does. Before, this kept the level plus 1 and so
    // stored the level itself: such documents read one level finer.
    int32_t surface_division_level = 2;
    bool sideways = false;
    bool show_texture = true;
    float pixel_ratio = 1.0f;
    int32_t ray_cast_level = 5;
    int32_t ray_tracing_quality = 50;
    float fisheye_distortion = 1.0f;
    float ray_tracing_delta = 0.0f;
    bool alpha_channel = true;
    int32_t number_of_threads = 1;
    bool single_sided_face = false;
    bool use_rendering_servers = true;
    bool rendering_servers_only = false;
    bool premultiplied_pixel = true;
    bool transparency_affects_alpha = true;
    bool render_transparency = false;
    bool z = false;
    bool real_color = false;
    int8_t use_environment_mapping = 0;
    int8_t use_spherical_panorama = 0;
    int32_t renderer_id = 0;
    int32_t over_sampling = 1;
    bool radiosity = false;
    bool total_energy = false;
    bool solve = false;
    bool illuminance = false;
    float shadow_map_blur = 1.0f;
    float shadow_map_bias = 0.01f;
    int32_t shadow_map_size = 512;
    int32_t width = 300;
    int32_t height = 200;
    int32_t image_scale = 16;  // sixteenths of a screen pixel per image pixel
};
