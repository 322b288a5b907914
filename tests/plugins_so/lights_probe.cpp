// A plug-in as an outside author writes it, against the interface headers
// and the error types only: it sets up the background, the distant lights
// and the fog of a scene, saves and loads their files, keeps its own data on
// a light, runs a progress dialog until the user cancels it, and as an
// exporter walks the scene and writes to the output file.

#include <cstdint>
#include <ctime>

#include "foundation/errors.h"
#include "interfaces/background_interface.h"
#include "interfaces/distant_light_interface.h"
#include "interfaces/fog_interface.h"
#include "interfaces/plugin_exporter_interface.h"
#include "interfaces/progress_dialog_interface.h"
#include "interfaces/scene_interface.h"
#include "interfaces/stream_interface.h"
#include "plugins_so/lights_probe_report.h"

// The module's own vector type, laid out as the header set gives it.
struct vec3 {
    float x, y, z;
};
struct mat4 {
    float m[4][4];
};

#define PROBE_ENTRY extern "C" __attribute__((visibility("default")))

namespace {

// Releases the interface when the scope ends, also on an exception.
template <class Interface> class held {
public:
    explicit held(Interface* face) : face_(face) {}
    ~held()
    {
        if (face_)
            face_->Release();
    }
    held(const held&) = delete;
    held& operator=(const held&) = delete;
    Interface* operator->() const { return face_; }
    Interface* get() const { return face_; }

private:
    Interface* face_;
};

void set_everything(scene_interface* scene, float k)
{
    held<background_interface> background(scene->get_background_interface());
    held<distant_light_interface> lights(scene->get_distant_light_interface());
    held<fog_interface> fog(scene->get_fog_interface());
    background->set_background_color(0, vec3{0.1f * k, 0.2f, 0.3f});
    background->set_background_color(1, vec3{0.4f, 0.5f * k, 0.6f});
    background->set_texture(0, 2, k > 1.0f ? 4 : 1);
    background->set_density(0, 2, 0.75f * k);
    background->set_size_x(0, 2, 2.5f * k);
    background->set_horizontal_flip(0, 2, k > 1.0f);
    background->set_swap_axis(0, 2, k <= 1.0f);
    for (int32_t n = 0; n < lights->get_light_count(); ++n)
        lights->set_intensity(n, 0.05f * float(n) * k);
    lights->set_direction(3, vec3{0.0f, k, 0.0f});
    lights->set_use_shadow_map_bias(3, true);
    lights->set_light_shadow_map_bias(3, 2.0f * k);
    lights->set_sky_light(0.3f * k);
    fog->set_fog(0.01f * k);
    fog->set_fog_color(vec3{0.9f, 0.8f, 0.7f * k});
}

void copy(float* out, const vec3& v)
{
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
}

void pause_ms(int32_t ms)
{
    timespec wait{0, ms * 1000000L};
    nanosleep(&wait, nullptr);
}

}  // namespace

PROBE_ENTRY void lights_probe_read(scene_interface* scene, lights_probe_values* out)
{
    held<background_interface> background(scene->get_background_interface());
    held<distant_light_interface> lights(scene->get_distant_light_interface());
    held<fog_interface> fog(scene->get_fog_interface());
    copy(out->upper_color, background->get_background_color(0));
    copy(out->lower_color, background->get_background_color(1));
    out->texture = background->get_texture(0, 2);
    out->density = background->get_density(0, 2);
    out->size_x = background->get_size_x(0, 2);
    out->horizontal_flip = background->get_horizontal_flip(0, 2);
    out->swap_axis = background->get_swap_axis(0, 2);
    out->light_count = lights->get_light_count();
    for (int32_t n = 0; n < out->light_count && n < 10; ++n)
        out->intensity[n] = lights->get_intensity(n);
    copy(out->direction, lights->get_direction(3));
    out->bias = lights->get_light_shadow_map_bias(3);
    out->sky_light = lights->get_sky_light();
    out->fog = fog->get_fog();
    copy(out->fog_color, fog->get_fog_color());
}

PROBE_ENTRY void lights_probe_load(scene_interface* scene, const file_path_class* background_file,
                                   const file_path_class* light_file)
{
    held<background_interface> background(scene->get_background_interface());
    held<distant_light_interface> lights(scene->get_distant_light_interface());
    background->load_background(background_file);
    lights->load_distant_light(light_file);
}

// Saves, changes everything, loads back: 0 when the scene reads as it did
// when saved, else the step that differed.
PROBE_ENTRY int32_t lights_probe_round_trip(scene_interface* scene, const file_path_class* background_file,
                                            const file_path_class* light_file)
{
    set_everything(scene, 1.0f);
    lights_probe_values saved;
    lights_probe_read(scene, &saved);
    {
        held<background_interface> background(scene->get_background_interface());
        held<distant_light_interface> lights(scene->get_distant_light_interface());
        background->save_background(background_file);
        lights->save_distant_light(light_file);
    }
    set_everything(scene, 2.0f);
    lights_probe_values changed;
    lights_probe_read(scene, &changed);
    if (changed == saved)
        return 1;
    lights_probe_load(scene, background_file, light_file);
    lights_probe_values loaded;
    lights_probe_read(scene, &loaded);
    return loaded == saved ? 0 : 2;
}

PROBE_ENTRY void lights_probe_write_data(scene_interface* scene, int32_t light, int32_t key, const uint8_t* bytes,
                                         int32_t count)
{
    held<distant_light_interface> lights(scene->get_distant_light_interface());
    held<stream_interface> stream(lights->create_light_attribute_stream(light, key));
    stream->write(count, bytes);
}

// The light's data for the key, at most capacity bytes; -1 without any.
PROBE_ENTRY int32_t lights_probe_read_data(scene_interface* scene, int32_t light, int32_t key, uint8_t* out,
                                           int32_t capacity)
{
    held<distant_light_interface> lights(scene->get_distant_light_interface());
    held<stream_interface> stream(lights->get_light_attribute_stream(light, key));
    if (!stream.get())
        return -1;
    int32_t length = stream->get_length();
    if (length > capacity)
        length = capacity;
    stream->read(length, out);
    return length;
}

// Steps a progress dialog through its range, calling between after each
// step; the step at which the user cancelled, or -1 when the work ended.
PROBE_ENTRY int32_t lights_probe_progress(zolve_interface* root, int32_t steps, void (*between)(int32_t))
{
    held<progress_dialog_interface> dialog(root->new_progress_dialog_interface());
    dialog->set_range(0, steps);
    for (int32_t i = 0; i <= steps; ++i) {
        try {
            dialog->set_position(i);
        } catch (const abort_error&) {
            return i;
        }
        if (between)
            between(i);
        pause_ms(20);
    }
    return -1;
}

// An exporter's export_scene: one walk, then a line per option to the file.
PROBE_ENTRY int32_t lights_probe_export(plugin_exporter_interface* exporter)
{
    const int32_t walked = exporter->run();
    held<stream_interface> file(exporter->get_stream_interface());
    if (!file.get())
        return -1;
    mat4 transformation{};
    exporter->get_transformation(&transformation);
    const char* path = nullptr;
    exporter->get_file_path(path);
    file->write_text(exporter->get_first_option() ? "whole scene\n" : "selection\n");
    file->write_text(path ? path : "");
    exporter->check_progress();
    return walked + exporter->get_level() + int32_t(transformation.m[3][0]);
}
