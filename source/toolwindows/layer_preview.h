#pragma once
// The surface window's layer box: the current mapping layer's pattern drawn
// on a lit 74 x 74 sphere in front of the pattern's own plane, computed on a
// thread of its own so that the window never waits for it. One request at a
// time; a new one cancels the rendering in progress at a row boundary.
// The thread draws into its own pixels and hands a finished picture (or an
// empty box, a layer picture, a disabled box) to the user-interface thread
// through the window's queued drawing: the box never shows a half-drawn
// picture, and picture references are only touched on that thread.

#include <atomic>
#include <cstdint>

#include "foundation/handle_class.h"
#include "foundation/ktthread_class.h"
#include "foundation/rgb.h"
#include "foundation/vec3.h"

class image_box_class;
class mapping_class;
class shape_class;
class texture_class;
class window_class;

// What a pattern preview needs of the layer, copied before the rendering.
struct layer_preview_request {
    int32_t pattern = 0;
    int32_t attribute = 0;
    int32_t projection = 0;
    float weight = 1.0f;
    float turbulence = 0.0f;
    float size = 0.5f;  // the layer's mapping_size alone
    uint8_t flip = 0;
    vec3 light;
    vec3 point;   // set per pixel
    vec3 normal;  // set per pixel
    rgb base_color;
    rgb layer_color;

    // Fills the layer's part; light is (1, 1, 1) normalised.
    void fill(const mapping_class& layer, const rgb& base);
};

// The colour of the preview pixel at (column, row) of the preview table;
// request.point and normal are set from the table entry.
rgb color_layer_preview_pixel(layer_preview_request& request, int32_t column, int32_t row);

// Channel bytes as the preview writes them: 255 above 1, 0 below 0, else
// c x 255 + 0.5 truncated; alpha 255.
uint32_t layer_preview_pixel_value(const rgb& color);

class preview_thread_class : public ktthread_class {
public:
    static constexpr int32_t size = 74;

    // Made suspended; start() runs it. Pictures go to the box through the
    // window's queue.
    preview_thread_class(window_class* window, image_box_class* box);
    // Cancels, stops and joins the thread.
    ~preview_thread_class() override;

    void run() override;
    void start();

    // User-interface thread. Returns once the thread has copied what it needs
    // of the layer (which may then change at once). No layer: the box is
    // disabled.
    void request(const rgb& base_color, const mapping_class* layer);
    // Stops the rendering in progress (at most one row more) and returns when
    // the thread waits for the next request.
    void cancel();

    // Pictures handed over so far (tests wait on it).
    std::atomic<int32_t> handed_over{0};

    rgb base_color;
    const mapping_class* layer = nullptr;
    image_box_class* box;
    window_class* window;
    std::atomic<uint8_t> cancel_flag{0};
    std::atomic<uint8_t> stop_flag{0};
    handle_class request_semaphore;
    handle_class copied_semaphore;
    handle_class idle_semaphore;
    // The thread's own pixels, row by row (blue, green, red, alpha).
    uint32_t image[size * size] = {};

private:
    enum class shown : uint8_t { disabled, empty, layer_picture, rendering };
    class hand_over_action;
    void hand_over(shown what, const uint32_t* pixels);
    // The request being served; the user-interface thread shows only the
    // newest one's picture.
    std::atomic<uint32_t> latest_{0};
    uint32_t serving_ = 0;
    bool started_ = false;
    bool known_idle_ = false;  // the thread waits for a request since the last cancel
    bool shutting_down_ = false;  // copied with the request
};

// The window's preview thread, when the window has one.
inline preview_thread_class* layer_preview_thread = nullptr;

// Asks the preview of the active figure's current surface's current layer,
// in the colour of the attribute it modulates; without a surface, no layer.
void request_layer_preview();
// The colour of the attribute the layer modulates, for its preview (the
// shape's base colour times its diffuse value for diffuse layers).
rgb layer_preview_base_color(const texture_class& surface, const mapping_class& layer, const shape_class* shape);
