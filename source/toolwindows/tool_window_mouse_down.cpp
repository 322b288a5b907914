/*
 * Gives the floating tool windows a shared press handler and close-box handler. A press reaches
 * the base window handler only when a figure is active. The close box hides the window unless the
 * program is shutting down.
 */
#include "toolwindows/tool_window_mouse_down.h"

#include "platform/image_box_class.h"
#include "platform/program_state.h"
#include "platform/window_class.h"
#include "scene/figure_class.h"
#include "script/script_interface.h"

bool tool_window_mouse_down(window_class* window, int32_t button, int32_t x, int32_t y, uint32_t modifiers,
                            uint32_t tick, bool double_click)
{
    figure_class* figure = active_figure();
    if (!figure)
        return true;
    figure->set_modified(false);
    return window->window_class::mouse_down(button, x, y, modifiers, tick, double_click);
}

bool hide_tool_window(window_class* window, image_box_class* picture_box, const char* show_operation)
{
    if (program_state.shutting_down)
        return true;
    window->hide();
    if (picture_box && image_box_class::active() == picture_box)
        image_box_class::clear_active(true);
    // The scope puts scripting in record mode around this one record call, which passes null
    // arguments and a zero value.
    script_mode_scope recording(script_mode_record);
    global_script_interface().record(show_operation, nullptr, nullptr, 0.0);
    return false;
}
