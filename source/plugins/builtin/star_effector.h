#pragma once
// The star-field effector: after each frame, star directions scattered around
// the camera from a fixed seed are projected into the image and each brightens
// a small disc, so the stars stay put in the sky when the camera turns.

#include <cstdint>

#include "interfaces/effector_interface.h"
#include "plugins/builtin/builtin_plugin_support.h"

class image_interface;
class rendering_context_interface;
struct mat4;

namespace star_effector {

struct star_settings {
    float size = 2.0f;
    int32_t number = 20000;
    float intensity = 1.0f;
};

class effector_component : public builtin_support::component<effector_interface, 274309895> {
public:
    void begin_rendering(unknown_interface* context, stream_interface* settings, void* reserved = nullptr) override;
    void edit_settings(stream_interface* settings, void* reserved = nullptr) override;
    void process_image(void* reserved = nullptr) override;
    void end_rendering(void* reserved = nullptr) override;

    // What the stream holds, defaults for what cannot be read.
    static star_settings read_settings(stream_interface* settings);
    // The stars tried for a lens of f millimetres.
    static int32_t stars_tried(float focal_length, int32_t number);
    // n stars tried into the image through the projection m; progress and
    // display updates through the context when there is one.
    static void paint_stars(image_interface& image, const mat4& m, float width, float height,
                            const star_settings& s, int32_t n, rendering_context_interface* context);

private:
    rendering_context_interface* context_ = nullptr;
    stream_interface* settings_ = nullptr;
};

}  // namespace star_effector
