#pragma once
// What the root's host services reach in the layers above the interfaces:
// the application's command routing and documents, the tool windows' own
// settings, the script interface and the message pump.
// The shell installs them at start-up; until then a call raises 414.

#include <cstdint>

class figure_class;
class script_interface;

struct root_service_hooks {
    // The application's command routing of a menu command id: whether it was handled.
    int32_t (*route_command)(int32_t command) = nullptr;
    // Opens the document at the path as File > Open does: the document, null when it failed.
    void* (*open_document)(const char* path) = nullptr;
    // The application object, opaque to plug-ins.
    void* (*application)() = nullptr;

    // The colour-list window's lists (0 the first, 1 the second), to and
    // from files.
    void (*save_color_list)(int32_t list, const char* path) = nullptr;
    void (*load_color_list)(int32_t list, const char* path) = nullptr;

    // The tool box's Smooth toggle of the memory commands.
    void (*set_memory_smooth)(bool smooth) = nullptr;
    bool (*is_memory_smooth)() = nullptr;

    // A new current mapping layer of the figure's active surface: the figure
    // window redraws it when the current tool edits texture mapping.
    void (*mapping_layer_chosen)(figure_class* figure) = nullptr;
    // The layer the surface window's layer pop-up shows.
    int32_t (*current_mapping_layer)() = nullptr;
    // The background window's hemisphere and layer pop-ups, the distant-light
    // window's light pop-up (values already checked).
    void (*select_background_hemisphere)(int32_t hemisphere) = nullptr;
    int32_t (*current_background_hemisphere)() = nullptr;
    void (*select_background_layer)(int32_t layer) = nullptr;
    int32_t (*current_background_layer)() = nullptr;
    void (*select_distant_light)(int32_t light) = nullptr;
    int32_t (*current_distant_light)() = nullptr;

    // A new script interface with one reference.
    script_interface* (*new_script_interface)() = nullptr;
    // Dispatches every waiting message through the application's
    // pre-translation; the framework's idle kick is dropped.
    void (*pump_messages)() = nullptr;

    // The primary language of the system's default locale; when not
    // installed it is read from the locale's variables.
    int32_t (*system_language)() = nullptr;
};

// Replaces every hook; the shell calls it once at start-up, tests as they need.
void install_root_service_hooks(const root_service_hooks& hooks);
const root_service_hooks& installed_root_service_hooks();

[[noreturn]] void raise_missing_root_hook();

// The hook, or zolve_error 414 when the shell has not installed it.
template <typename Hook> Hook required_root_hook(Hook hook)
{
    if (!hook)
        raise_missing_root_hook();
    return hook;
}

// The primary language id (0x11 Japanese, 0x12 Korean, 0x09 English, 0 any
// other) of a locale name as LC_ALL, LC_MESSAGES or LANG give it.
int32_t language_of_locale(const char* locale);
