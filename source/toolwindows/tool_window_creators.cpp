/*
 * Builds the tool windows at start-up. The camera, distant-light and shortcut creators pass
 * straight to those windows' own makers. The surface creator builds its window here, in this
 * order: table entry, size, title, controls, placement, then the preview thread.
 */
#include "toolwindows/tool_window_creators.h"

#include "foundation/string_table.h"
#include "platform/tool_window_table.h"
#include "toolwindows/camera_window/camera_window.h"
#include "toolwindows/light_window/light_window.h"
#include "toolwindows/plain_tool_window_class.h"
#include "toolwindows/shortcut_window.h"
#include "toolwindows/surface_window.h"

// Titles are string-table entries (1000 + k) where the table has them.

void create_camera_window()
{
    make_camera_window();
}

void create_distant_light_window()
{
    create_light_window();
}

void create_surface_window()
{
    // Any window already held in the surface entry is deleted and the entry cleared before the new
    // window takes its place.
    delete tool_window_table[surface_entry];
    tool_window_table[surface_entry] = nullptr;
    auto* window = new texture_window_class;
    surface_window = window;
    tool_window_table[surface_entry] = window;
    window->set_client_size(surface_window_width, surface_window_compact_height, 0);
    window->set_title(resource_text(154));
    window->build_controls();
    place_tool_window(window);
    window->start_preview_thread();
}

void create_shortcut_window()
{
    make_shortcut_window();
}
