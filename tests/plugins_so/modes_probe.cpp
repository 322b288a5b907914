// A plug-in that sets a figure's modes as an outside author writes it,
// against the interface headers only: smooth, wireframe-free quick rendering
// in view 3, a correction saved to the file it is given, a drop-frame time
// code, a sequence time and a doubled frame count through the scene.

#include <cstdint>
#include <cstring>

#include "interfaces/animation_settings_interface.h"
#include "interfaces/correction_interface.h"
#include "interfaces/quickrendering_interface.h"
#include "interfaces/radiosity_interface.h"
#include "interfaces/scene_interface.h"

// Answers 1 when every read-back matched, the time code in the caller's
// 13-byte buffer.
extern "C" __attribute__((visibility("default"))) int32_t modes_probe(scene_interface* scene,
                                                                      const file_path_class* correction_file,
                                                                      char* time_code)
{
    int32_t good = 1;
    quickrendering_interface* quick = scene->get_quickrendering_interface();
    quick->set_show_wireframe(false);
    quick->set_smooth(true);
    quick->set_quick_rendering_view_3(true);
    good &= quick->is_quick_rendering_view_3() && quick->get_smooth() ? 1 : 0;
    quick->Release();

    radiosity_interface* radiosity = scene->get_radiosity_interface();
    radiosity->set_initial_mesh_spacing(500.0f);
    good &= radiosity->get_initial_mesh_spacing() == 500.0f ? 1 : 0;
    radiosity->Release();

    correction_interface* correction = scene->get_correction_interface();
    correction->set_gain(1.25f);
    correction->set_mid_color_amount(0.5f);
    correction->set_mid_color_angle(4.712389f);
    try {
        correction->save_to_file(correction_file);
    } catch (...) {
        correction->Release();
        throw;
    }
    correction->Release();

    animation_settings_interface* animation = scene->get_animation_settings_interface();
    animation->set_drop_frame(true);
    animation->format_time_code(time_code, -45.5f, true);
    animation->Release();

    scene->set_total_frames(601, true);
    scene->set_sequence_time(15);
    good &= scene->get_sequence_time() == 15.0f ? 1 : 0;
    return good;
}
