// A plug-in as an outside author writes it, against the interface headers
// only: through the scene's camera interface it moves the eye, sets the lens
// and keeps its own bytes on the camera, saves a camera file, changes
// everything and loads the file back. A second entry loads the file into
// another figure. Both report what the getters then answer.

#include <cstdint>

#include "interfaces/camera_interface.h"
#include "interfaces/scene_interface.h"
#include "interfaces/stream_interface.h"

// The module's own vector type, laid out as the header set gives it.
struct vec3 {
    float x, y, z;
};

namespace {

constexpr int32_t probe_key = 0x70726f62;  // "prob"

// What the getters answer: eye, target, focal length, bank, lens scale,
// then the length of the probe's data and its first four bytes.
void report(camera_interface* camera, float* out)
{
    vec3 v{};
    camera->get_eye(0, v);
    out[0] = v.x, out[1] = v.y, out[2] = v.z;
    camera->get_target(0, v);
    out[3] = v.x, out[4] = v.y, out[5] = v.z;
    out[6] = camera->get_zoom(0);
    out[7] = camera->get_bank(0);
    out[8] = camera->get_lens_scale();
    out[9] = -1.0f;
    if (stream_interface* data = camera->get_attribute_stream(0, probe_key)) {
        out[9] = float(data->get_length());
        uint8_t bytes[4] = {};
        if (data->get_length() >= 4)
            data->read(4, bytes);
        for (int i = 0; i < 4; ++i)
            out[10 + i] = bytes[i];
        data->Release();
    }
}

}  // namespace

extern "C" __attribute__((visibility("default"))) void camera_probe_save_and_reload(scene_interface* scene,
                                                                                     const file_path_class* path,
                                                                                     float* out)
{
    camera_interface* camera = scene->get_camera_interface();
    try {
        camera->set_eye(0, vec3{1200.0f, -800.0f, 900.0f});
        camera->set_zoom(0, 28.0f);
        camera->set_bank(0, 0.25f);
        camera->set_lens_scale(2.0f);
        stream_interface* data = camera->create_attribute_stream(0, probe_key);
        const int32_t word = 0x0a0b0c0d;
        data->write_int(&word);
        data->Release();
        camera->save_camera(path);
        // Everything changes, then the file brings it back.
        camera->restore_default_camera();
        camera->set_bank(0, 1.0f);
        camera->set_lens_scale(1.0f);
        camera->remove_attribute(0, probe_key);
        camera->load_camera(path);
        report(camera, out);
    } catch (...) {
        camera->Release();
        throw;
    }
    camera->Release();
}

extern "C" __attribute__((visibility("default"))) void camera_probe_load(scene_interface* scene,
                                                                          const file_path_class* path, float* out)
{
    camera_interface* camera = scene->get_camera_interface();
    try {
        camera->load_camera(path);
        report(camera, out);
    } catch (...) {
        camera->Release();
        throw;
    }
    camera->Release();
}

// The lens a plug-in command sets: the figure's camera through the camera interface.
extern "C" __attribute__((visibility("default"))) void camera_probe_set_lens(scene_interface* scene,
                                                                              float focal_length)
{
    camera_interface* camera = scene->get_camera_interface();
    try {
        camera->set_zoom(0, focal_length);
    } catch (...) {
        camera->Release();
        throw;
    }
    camera->Release();
}
