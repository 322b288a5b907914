// An effector component as an outside author writes it, against the interface
// headers and the error types only: it reads the rendering's size and lights
// through the context, darkens the middle third of the rows of the image,
// reports progress and, when asked, waits in tick for the user's Stop.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <thread>
#include <vector>

#include "foundation/errors.h"
#include "foundation/point.h"
#include "foundation/vec4.h"
#include "interfaces/effector_interface.h"
#include "interfaces/image_interface.h"
#include "interfaces/rendering_context_interface.h"
#include "plugins_so/effector_probe.h"
#include "plugins_so/plain_module_entries.h"
#include "render/rendering_light_class.h"

namespace {

// The one record of what the effector saw; effector_probe_make resets it and effector_probe_seen
// hands the test a pointer to it.
effector_probe_report report;
std::atomic<bool> wait_for_stop{false};
// Set just before the tick loop starts, so a test polling effector_probe_waiting knows when a Stop
// will be seen; being atomic, it can be read from another thread.
std::atomic<bool> waiting{false};

class effector_probe : public effector_interface {
public:
    // Returns itself without deleting, because the component is the static the_effector and not a
    // heap object.
    plugin_interface* destroy(int32_t) override { return this; }
    void throw_plugin_build_number(void*) override { throw int32_t(32428); }

    void begin_rendering(unknown_interface* context, stream_interface* settings, void*) override
    {
        // The context is kept until end_rendering; process_image dereferences it, so
        // begin_rendering must run first.
        context_ = static_cast<rendering_context_interface*>(context);
        ++report.begun;
        report.had_settings = settings != nullptr;
        const point size = context_->get_rendering_size();
        report.width = size.x;
        report.height = size.y;
    }
    void process_image(void*) override
    {
        ++report.processed;
        read_lights();
        darken_band();
        context_->set_progress(0.5f);
        if (!wait_for_stop)
            return;
        waiting = true;
        // After ten seconds without a Stop the loop ends normally, so aborted stays false and the
        // rendering goes on.
        const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        try {
            while (std::chrono::steady_clock::now() < give_up) {
                // The user's Stop surfaces here as abort_error; it is recorded and rethrown so the
                // host still sees the abort.
                context_->tick();
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        } catch (const abort_error&) {
            report.aborted = true;
            throw;
        }
    }
    void end_rendering(void*) override
    {
        ++report.ended;
        context_ = nullptr;
    }
    void begin_frame(void*) override {}
    bool needs_ray_tracing(void*) override { return false; }
    bool needs_depth_buffer(void*) override { return false; }
    bool needs_real_colour_buffer(void*) override { return false; }
    void frame_complete(void*) override {}

private:
    // The light list is the frame's: read once a frame is rendered.
    void read_lights()
    {
        // The counts are reset on each call, so a second frame replaces the first frame's numbers
        // instead of adding to them.
        report.light_count = 0;
        report.distant = report.point = report.spot = 0;
        report.light_count = context_->get_light_count();
        for (int32_t i = 0; i < report.light_count; ++i) {
            rendering_light_class* light = context_->get_light(i);
            if (light->is_distant()) {
                ++report.distant;
                vec4 p;
                // With several distant lights, only the last one's w is kept.
                report.distant_w = light->get_position(p).w;
            }
            // Each bool adds 0 or 1.
            report.point += light->is_point();
            report.spot += light->is_spot();
        }
    }

    // Rows height/3 .. 2*height/3, each channel halved.
    void darken_band()
    {
        image_interface* image = context_->get_rendering_image();
        int32_t size[2] = {0, 0};
        image->get_size(size);
        // For a height of 300, top and rows are both 100, so rows 100 to 199 are darkened; a
        // height below 3 gives zero rows and an empty buffer.
        const int32_t top = size[1] / 3, rows = size[1] / 3;
        std::vector<uint32_t> pixels(size_t(size[0]) * size_t(rows));
        image->read_pixels(0, top, size[0], rows, pixels.data());
        for (uint32_t& p : pixels)
            p = (p & 0xff000000u) | ((p >> 1) & 0x007f7f7fu);
        image->write_pixels(0, top, size[0], rows, pixels.data());
        image->Release();
    }

    rendering_context_interface* context_ = nullptr;
};

// Every call to effector_probe_make returns this same instance.
effector_probe the_effector;

}  // namespace

extern "C" __attribute__((visibility("default"))) effector_interface* effector_probe_make(bool wait)
{
    // Each make starts a fresh report and sets the wait mode that the next process_image follows.
    report = effector_probe_report();
    wait_for_stop = wait;
    waiting = false;
    return &the_effector;
}

extern "C" __attribute__((visibility("default"))) bool effector_probe_waiting()
{
    return waiting;
}

extern "C" __attribute__((visibility("default"))) const effector_probe_report* effector_probe_seen()
{
    return &report;
}

PLAIN_MODULE_ENTRIES("Effector Probe", 9500)
