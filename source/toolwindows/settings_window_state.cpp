/*
 * Installs the operations that the background, distant-light and colour windows offer through the
 * interface hooks, and backs the colour-list hooks with settings_windows. Each colour list is
 * shown with one extra empty box after its colours. Reading that box gives black, and writing to
 * it appends a colour, so a new empty box follows. Every change flags the window's tool-window
 * table entry so that it repaints.
 */
#include "toolwindows/settings_window_state.h"

#include "interfaces/root_service_hooks.h"
#include "interfaces/settings_window_hooks.h"
#include "platform/tool_window_table.h"
#include "scene/figure_class.h"
#include "toolwindows/background_window/background_window.h"
#include "toolwindows/color_window/color_window.h"
#include "toolwindows/tool_window_commands.h"

namespace {

int32_t list_count(int32_t list)
{
    // The + 1 counts the trailing empty box; an empty list reports 1.
    return settings_windows.color_lists[list].count + 1;
}

rgb list_color(int32_t list, int32_t entry)
{
    const list_template<rgb>& colors = settings_windows.color_lists[list];
    // Any entry at or past count reads as black, so the empty box shows black.
    return entry < colors.count ? colors.unchecked(entry) : rgb_black;
}

// The empty last box becomes an entry, and a new empty box follows it.
void set_list_color(int32_t list, int32_t entry, const rgb& color)
{
    list_template<rgb>& colors = settings_windows.color_lists[list];
    if (entry == colors.count)
        colors.append(color);
    else
        colors.unchecked(entry) = color;
    flag_tool_window(colour_list_entry);
}

}  // namespace

void install_settings_window_operations()
{
    background_layer_edited.install(background_layer_stored);
    set_background_layer_picture.install(set_background_picture);
    select_background_hemisphere.install(select_background_hemisphere_now);
    select_background_layer.install(select_background_layer_now);
    set_background_texture.install(choose_background_layer_texture);
    // Stores the pop-up choice and flags the distant-light window's entry so that it redraws.
    select_distant_light.install([](int32_t light) {
        settings_windows.distant_light = light;
        flag_tool_window(distant_light_entry);
    });
    color_window_color.install(current_color);
    set_color_window_color.install(set_current_color);
    color_list_count.install(list_count);
    color_list_color.install(list_color);
    set_color_list_color.install(set_list_color);
}
