/*
 * Builds one root_service_hooks record by filling its function fields. Some are filled with the
 * helpers here, others with lambdas that forward to the tool, tool window and settings code. The
 * record is installed in a single call, followed by the settings windows' own operations. Through
 * these hooks the interfaces layer reaches the application, its documents, the Smooth flag, the
 * background and distant light choices, the colour list files and the message pump.
 */
#include "shell/install_root_services.h"

#include "compat/CWinApp.h"
#include "interfaces/root_service_hooks.h"
#include "script/script_interface.h"
#include "scene/figure_class.h"
#include "scene/tool_mode_notice.h"
#include "shell/CPravelApp.h"
#include "tools/tool_commands.h"
#include "toolwindows/color_list_window.h"
#include "toolwindows/light_window/light_window.h"
#include "toolwindows/settings_window_state.h"
#include "toolwindows/tool_window_commands.h"
#include "views/figure_window_class.h"

namespace {

int32_t route_command(int32_t command)
{
    CPravelApp* application = pravel_app();
    // The command goes to the application's command routing. 1 means it was handled; 0 covers both
    // a missing application and an unhandled id.
    return application && application->OnCmdMsg(static_cast<UINT>(command), 0, nullptr, nullptr) ? 1 : 0;
}

void* open_document(const char* path)
{
    CWinApp* application = AfxGetApp();
    // With no application object there is nothing to open the document, and null comes back.
    return application ? application->OpenDocumentFile(path) : nullptr;
}

void* application()
{
    return pravel_app();
}

void mapping_layer_chosen(figure_class* figure)
{
    // A redraw is needed only when the current tool is in mapping mode. Without a tool, or in
    // another mode, the choice changes nothing shown.
    tool_mode_notice* tool = figure->current_click_handler.get();
    if (!tool || !tool->is_mapping_mode())
        return;
    if (figure_window_class* window = figure_window_of(figure))
        window->redraw();
}

}  // namespace

void install_root_services()
{
    root_service_hooks hooks;
    hooks.route_command = route_command;
    hooks.new_script_interface = make_script_interface;
    hooks.open_document = open_document;
    hooks.application = application;
    hooks.set_memory_smooth = [](bool smooth) { set_memory_smooth_flag(smooth); };
    // The stored flag is an integer, and any nonzero value counts as smooth.
    hooks.is_memory_smooth = [] { return memory_smooth_flag != 0; };
    hooks.mapping_layer_chosen = mapping_layer_chosen;
    hooks.select_background_hemisphere = [](int32_t hemisphere) { select_background_hemisphere(hemisphere); };
    hooks.select_background_layer = [](int32_t layer) { select_background_layer(layer); };
    hooks.select_distant_light = [](int32_t light) { select_distant_light(light); };
    hooks.current_background_hemisphere = [] { return settings_windows.background_hemisphere; };
    hooks.current_background_layer = [] { return settings_windows.background_layer; };
    // The Distant Light window keeps its own choice (its light pop-up, which
    // its select and the user's menu choice set); the kept one only without it.
    hooks.current_distant_light = [] { return light_window ? current_distant_light() : settings_windows.distant_light; };
    hooks.pump_messages = pump_messages;
    hooks.save_color_list = save_color_list_file;
    hooks.load_color_list = load_color_list_file;
    install_root_service_hooks(hooks);
    install_settings_window_operations();
}
