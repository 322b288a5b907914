// A plug-in as an outside author writes it, against the interface headers
// only: a command that runs a script through a script interface of its own,
// every call by position. The script shows the camera, surface and motion
// windows and hides the tool box, then builds a dialog ("Frames", a choice
// of "Fast" or "Fine" and a colour), asks and reads the answers back. The
// command prints the frames and the mode in the message window and, with
// SCRIPT_ASK_REPORT set, writes every answer to that file.

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "compat/guid.h"
#include "interfaces/plugin_interface.h"
#include "interfaces/zolve_interface.h"
#include "plugins_so/script_ask_report.h"
#include "script/script_interface.h"

// The module's own vector type, laid out as the header set gives it.
struct vec3 {
    float x, y, z;
};

#define MODULE_ENTRY extern "C" __attribute__((visibility("default")))

namespace {

constexpr GUID command_kind{0x50E47D69u, 0x8922, 0x11D1, {0x9A, 0x00, 0x00, 0xC0, 0x4F, 0xCC, 0x9C, 0x26}};

// The dialog's id: its values come back the next time the script asks.
int dialog_id;

void run_script(script_interface* script, script_ask_values* out)
{
    script->set_script_mode(1);
    script->set_camera_window_visible(true);
    script->set_surface_window_visible(true);
    script->set_motion_window_visible(true);
    script->set_tool_box_window_visible(false);

    script->new_dialog_interface(&dialog_id);
    const int32_t frames = script->append_int_property("Frames");
    const int32_t mode = script->append_selection_property("Mode/Fast/Fine");
    const int32_t colour = script->append_rgb_property("Colour");
    script->set_int_property_value(frames, 30);
    script->set_rgb_property_value(colour, vec3{1.0f, 0.5f, 0.0f});
    out->answer = script->ask();
    out->frames = script->get_int_property_value(frames);
    out->mode = script->get_selection_property_value(mode);
    const vec3 rgb = script->get_rgb_property_value(colour);
    out->colour[0] = rgb.x;
    out->colour[1] = rgb.y;
    out->colour[2] = rgb.z;
    script->release_dialog();

    out->camera_shown = script->is_camera_window_visible();
    out->surface_shown = script->is_surface_window_visible();
    out->motion_shown = script->is_motion_window_visible();
    out->tool_box_shown = script->is_tool_box_window_visible();
}

void run(zolve_interface* root, script_ask_values* out)
{
    script_interface* script = root->new_script_interface();
    try {
        run_script(script, out);
    } catch (...) {
        script->set_script_mode(1);
        script->Release();
        throw;
    }
    script->Release();
}

void report(zolve_interface* root, const script_ask_values& values)
{
    const char* mode = values.mode == 1 ? "Fine" : "Fast";
    char text[160];
    std::snprintf(text, sizeof text, "Frames %d, %s", static_cast<int>(values.frames), mode);
    root->print_message(text);
    std::snprintf(text, sizeof text, "%s: Frames %d, Mode %s, Colour %.2f %.2f %.2f", values.answer ? "OK" : "Cancel",
                  static_cast<int>(values.frames), mode, values.colour[0], values.colour[1], values.colour[2]);
    if (const char* path = std::getenv("SCRIPT_ASK_REPORT"); path && *path) {
        if (std::FILE* file = std::fopen(path, "w")) {
            std::fprintf(file, "%s\n", text);
            std::fclose(file);
        }
    }
}

class script_ask_command : public plugin_interface {
public:
    plugin_interface* destroy(int32_t) override { return this; }
    void throw_plugin_build_number(void*) override { throw int32_t(32428); }
    void run_command(zolve_interface* root, scene_interface*, void*) override
    {
        script_ask_values values;
        run(root, &values);
        report(root, values);
    }
};

script_ask_command the_command;

}  // namespace

MODULE_ENTRY void script_ask_run(zolve_interface* root, script_ask_values* out)
{
    run(root, out);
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
    return "Script Ask";
}

MODULE_ENTRY int32_t get_id(const GUID&, int32_t index, void*)
{
    return 9750 + index;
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
