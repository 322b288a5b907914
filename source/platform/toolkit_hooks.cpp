/*
 * Binds the toolkit's handlers to three hooks: clearing the active image box, the idle step and
 * right-click menus.
 */
#include "platform/toolkit_hooks.h"

#include "platform/image_box_class.h"
#include "platform/popup_menu_class.h"
#include "platform/window_hooks.h"

void install_toolkit_hooks()
{
    clear_active_image_box.install(image_box_class::clear_active);
    toolkit_idle_step.install(animate_active_image_box);
    open_window_popup_menu.install(open_popup_menu);
}
