// A rendering method as an outside author writes it, against the interface
// headers only: it shades every pixel by the height of the camera ray
// through it (a sky from dark to blue, its red the tint of its settings) and
// marks the camera's target with a white square where the image matrix puts
// it. It says whether the camera window may preview with it.

#include <cstdint>

#include "compat/guid.h"
#include "foundation/mat4.h"
#include "foundation/point.h"
#include "foundation/vec3.h"
#include "interfaces/camera_interface.h"
#include "interfaces/image_interface.h"
#include "interfaces/renderer_interface.h"
#include "interfaces/rendering_context_interface.h"
#include "interfaces/scene_interface.h"
#include "interfaces/stream_interface.h"
#include "plugins_so/method_probe.h"

// Gives the entries unmangled, exported names, so the loader can find them by name.
#define MODULE_ENTRY extern "C" __attribute__((visibility("default")))

namespace {

// The only component kind has_interface accepts and create_interface builds.
constexpr GUID renderer_kind{0x50E47D65u, 0x8922, 0x11D1, {0x9A, 0x00, 0x00, 0xC0, 0x4F, 0xCC, 0x9C, 0x26}};
// Reported by get_renderer_id; get_id adds the index to it.
constexpr int32_t method_id = 0x6d0001;

// Shared by every component this module makes, until method_probe_reset clears it.
method_probe_report report;
bool previews = false;

uint32_t channel(float v)
{
    // Clamps to 0..255 and rounds to nearest: 0.5 gives 127.5 + 0.5, which becomes 128.
    return v <= 0.0f ? 0u : v >= 1.0f ? 255u : uint32_t(v * 255.0f + 0.5f);
}

class method_probe final : public renderer_interface {
public:
    // Components come from new in create_interface, so destroy deletes and returns nullptr.
    plugin_interface* destroy(int32_t) override
    {
        delete this;
        return nullptr;
    }
    void throw_plugin_build_number(void*) override { throw int32_t(32428); }

    int32_t get_renderer_id(void*) override { return method_id; }
    bool can_preview(void*) override { return previews; }
    // Of the options dialog's questions: anti-aliasing applies, radiosity
    // cannot be answered, the rest keep the default no.
    bool uses_antialiasing(void*) override { return true; }
    bool uses_radiosity(void*) override { not_implemented(); }

    void begin_rendering(unknown_interface* context, stream_interface* settings, void*) override
    {
        ++report.begun;
        context_ = context;
        // Stays -1 unless the settings hold at least four bytes for read_long.
        report.tint = -1;
        if (settings && settings->get_length() >= 4) {
            int32_t tint = 0;
            settings->read_long(&tint);
            report.tint = tint;
        }
    }
    void render(scene_interface* scene, camera_interface* camera, image_interface* image, unknown_interface* context,
                stream_interface* settings, void*) override
    {
        ++report.rendered;
        // Compares only pointers: true when render gets the same context that begin_rendering
        // stored.
        report.same_context = context == context_;
        report.had_scene = scene != nullptr;
        auto* run = static_cast<rendering_context_interface*>(context);
        const point size = run->get_rendering_size();
        report.width = size.x;
        report.height = size.y;
        report.light_count = run->get_light_count();
        int32_t extent[2] = {0, 0};
        image->get_size(extent);
        report.image_width = extent[0];
        report.image_height = extent[1];
        vec3 eye;
        camera->get_eye(0, eye);
        report.eye[0] = eye.x, report.eye[1] = eye.y, report.eye[2] = eye.z;
        int32_t tint = 0;
        if (settings && settings->get_length() >= 4) {
            // Rewinds first, so the tint is always the stream's first value, wherever an earlier
            // read left the position.
            settings->seek(0);
            settings->read_long(&tint);
        }
        const int32_t w = extent[0], h = extent[1];
        uint32_t* pixels = new uint32_t[size_t(w) * size_t(h)];
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x) {
                vec3 origin, direction;
                // The ray goes through the pixel's centre, hence the 0.5 offsets.
                run->get_camera_ray(origin, direction, float(x) + 0.5f, float(y) + 0.5f);
                // Maps the unit direction's y from -1..1 to 0..1: down gives 0, level gives 0.5,
                // up gives 1. At t = 1 the pixel is 0xff, then the tint's low byte, then 128, then
                // 255, from the top byte down.
                const float t = (direction.y / vec3_length(direction) + 1.0f) * 0.5f;
                pixels[size_t(y) * size_t(w) + size_t(x)] =
                    0xff000000u | (uint32_t(tint & 0xff) << 16) | (channel(t * 0.5f) << 8) | channel(t);
            }
        // The square is drawn into the buffer after shading, so it lies over the sky.
        mark_target(*run, *camera, pixels, w, h);
        image->write_pixels(0, 0, w, h, pixels);
        delete[] pixels;
    }
    void end_rendering(void*) override
    {
        ++report.ended;
        context_ = nullptr;
    }

private:
    // Rows are points times the matrix.
    static void mark_target(rendering_context_interface& run, camera_interface& camera, uint32_t* pixels, int32_t w,
                            int32_t h)
    {
        vec3 target;
        camera.get_target(0, target);
        mat4 m;
        run.get_image_matrix(m);
        float p[4];
        for (int c = 0; c < 4; ++c)
            p[c] = target.x * m.m[0][c] + target.y * m.m[1][c] + target.z * m.m[2][c] + m.m[3][c];
        // A zero w has no image position, so nothing is marked.
        if (p[3] == 0.0f)
            return;
        // The casts truncate toward zero, so 10.9 lands on column 10.
        const int32_t cx = int32_t(p[0] / p[3]), cy = int32_t(p[1] / p[3]);
        // A 5 x 5 square around the point, clipped pixel by pixel, so a target near or past the
        // edge marks only what lies inside the image.
        for (int32_t y = cy - 2; y <= cy + 2; ++y)
            for (int32_t x = cx - 2; x <= cx + 2; ++x)
                if (x >= 0 && y >= 0 && x < w && y < h)
                    pixels[size_t(y) * size_t(w) + size_t(x)] = 0xffffffffu;
    }

    unknown_interface* context_ = nullptr;
};

}  // namespace

MODULE_ENTRY int32_t get_interface_version(void*)
{
    return 25;
}

// Answers 1 only for renderer_kind, and 0 for every other kind.
MODULE_ENTRY int32_t has_interface(const GUID& kind, void*)
{
    return kind == renderer_kind ? 1 : 0;
}

MODULE_ENTRY const char* get_name(const GUID&, int32_t, zolve_interface*, void*)
{
    return "Sky Probe";
}

MODULE_ENTRY int32_t get_id(const GUID&, int32_t index, void*)
{
    return method_id + index;
}

MODULE_ENTRY void create_interface(const GUID& kind, int32_t, plugin_interface** component, zolve_interface*, void*)
{
    *component = nullptr;
    // For any other kind the caller gets nullptr; for renderer_kind a new component is made, gains
    // a reference and is counted in made.
    if (!(kind == renderer_kind))
        return;
    *component = new method_probe;
    (*component)->AddRef();
    ++report.made;
}

// What a test sets before it registers the module and reads afterwards.
MODULE_ENTRY void method_probe_reset(bool preview)
{
    // Clears the counts and sets what can_preview answers for every component made after this.
    report = method_probe_report();
    previews = preview;
}

MODULE_ENTRY const method_probe_report* method_probe_seen()
{
    return &report;
}
