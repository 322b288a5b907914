#pragma once
// Calls from the program windows up to the layers that own what they reach
// (the toolkit's image boxes and menus, the figures' windows, the scene
// browser), installed at start-up. Until then each does nothing.

#include <cstdint>

#include "foundation/installed_hook_template.h"

class window_class;

// Forgets the active image box, repainting it without its mark when asked.
inline installed_hook_template<void (*)(bool repaint)> clear_active_image_box;
// The toolkit's idle step: the blinking mark of the active image box.
inline installed_hook_template<void (*)()> toolkit_idle_step;
// Opens the window's pop-up menu (a menu resource) at a content point.
inline installed_hook_template<void (*)(window_class* window, int32_t menu_id, int32_t x, int32_t y)>
    open_window_popup_menu;
// Raises the refresh flag of each open figure's modelling and image window.
inline installed_hook_template<void (*)()> refresh_figure_windows;
// The scene browser and its view re-read the tree at the next idle step.
inline installed_hook_template<void (*)()> mark_browser_for_refresh;
