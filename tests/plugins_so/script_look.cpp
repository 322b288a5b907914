// A plug-in as an outside author writes it, against the interface headers
// only: a command that dresses and lights the scene through a script
// interface of its own, every call by position. It makes a sphere and a
// disk when the figure has no "ball", gives the ball a surface of its own
// with an orange base colour, a highlight and a checked first mapping layer,
// moves and tilts the camera, picks distant light 2 and sets it, and colours
// the two background hemispheres and the fog. Lengths are in the
// figure's display unit.

#include <cstdint>

#include "compat/guid.h"
#include "interfaces/plugin_interface.h"
#include "interfaces/rendering_interface.h"
#include "interfaces/scene_interface.h"
#include "interfaces/zolve_interface.h"
#include "script/script_interface.h"

// The module's own vector type, laid out as the header set gives it.
struct vec3 {
    float x, y, z;
};

#define MODULE_ENTRY extern "C" __attribute__((visibility("default")))

namespace {

constexpr GUID command_kind{0x50E47D69u, 0x8922, 0x11D1, {0x9A, 0x00, 0x00, 0xC0, 0x4F, 0xCC, 0x9C, 0x26}};

void dress(script_interface* script)
{
    script->set_script_mode(1);
    script->select_shape_by_name("ball");
    script->set_has_surface(true);
    script->set_base_color(vec3{1.0f, 0.5f, 0.0f});
    script->set_highlight(0.7f);
    script->set_current_mapping_layer(1);
    script->set_mapping_texture(1);  // Check on the diffuse colour
    script->set_mapping_color(vec3{0.1f, 0.1f, 0.6f});
    script->set_mapping_size(2.0f);
    script->set_mapping_origin(vec3{1.0f, 2.0f, 3.0f});
    script->camera_set_eye(vec3{30.0f, 25.0f, 90.0f});
    script->camera_set_target(vec3{0.0f, 0.0f, 0.0f});
    script->camera_set_bank(10.0f);
    script->set_distant_light(2);
    script->light_set_intensity(0.8f);
    script->light_set_direction(vec3{0.3f, 0.8f, 0.5f});
    script->set_background_hemisphere(1);
    script->set_background_color(vec3{0.25f, 0.45f, 0.2f});
    script->set_background_hemisphere(0);
    script->set_background_color(vec3{0.35f, 0.55f, 0.9f});
    script->set_fog(0.2f);
    script->set_fog_color(vec3{0.8f, 0.8f, 0.85f});
}

// Makes the ball and its floor the first time.
void build(script_interface* script)
{
    script->set_script_mode(1);
    try {
        script->select_shape_by_name("ball");
        return;
    } catch (...) {
    }
    script->create_disk("disk", vec3{25.0f, 0.0f, -20.0f}, 12.0f, 2);
    script->create_sphere("ball", vec3{0.0f, 0.0f, 0.0f}, 10.0f);
}

class script_look_command : public plugin_interface {
public:
    plugin_interface* destroy(int32_t) override { return this; }
    void throw_plugin_build_number(void*) override { throw int32_t(32428); }
    void run_command(zolve_interface* root, scene_interface* scene, void*) override
    {
        script_look_run(root, true);
        // The rendering shows the background behind the shapes.
        rendering_interface* rendering = scene->get_rendering_interface();
        rendering->set_show_background(true);
        rendering->Release();
    }

    static void script_look_run(zolve_interface* root, bool with_scene)
    {
        script_interface* script = root->new_script_interface();
        try {
            if (with_scene)
                build(script);
            dress(script);
        } catch (...) {
            script->set_script_mode(1);
            script->Release();
            throw;
        }
        script->Release();
    }
};

script_look_command the_command;

}  // namespace

// Dresses the figure's "ball" as the command does, without making a scene.
MODULE_ENTRY void script_look_dress(zolve_interface* root)
{
    script_look_command::script_look_run(root, false);
}

MODULE_ENTRY int32_t get_interface_version(void*)
{
    return 25;
}

MODULE_ENTRY int32_t has_interface(const GUID& kind, void*)
{
    return kind == command_kind ? 1 : 0;
}

MODULE_ENTRY const char* get_name(const GUID&, int32_t, zolve_interface*, void*)
{
    return "Script Look";
}

MODULE_ENTRY int32_t get_id(const GUID&, int32_t index, void*)
{
    return 9700 + index;
}

MODULE_ENTRY uint8_t is_resident(const GUID&, int32_t, void*)
{
    return 0;
}

MODULE_ENTRY void create_interface(const GUID&, int32_t, plugin_interface** component, zolve_interface*, void*)
{
    *component = &the_command;
    the_command.AddRef();
}
