#pragma once
// The rendering commands as the command executor and the menu state reach
// them. The renderer's side installs each at start-up; until then a call
// does nothing (a query answers false).

#include <cstdint>

#include "foundation/installed_hook_template.h"

class figure_class;

// The Rendering Options dialog; may change the all-frames choice. True when confirmed.
inline installed_hook_template<bool (*)(figure_class* figure, bool* all_frames)> run_rendering_options_dialog;
// True while the Rendering Options dialog is open.
inline installed_hook_template<bool (*)()> rendering_options_dialog_open;
// Starts a rendering of the figure into its image window with the default
// request, of every frame when all_frames; nothing while one runs.
inline installed_hook_template<void (*)(figure_class* figure, bool all_frames)> start_figure_rendering;
inline installed_hook_template<void (*)()> run_image_size_dialog;
// The rendering pop-up of the image window.
inline installed_hook_template<void (*)(figure_class* figure)> abort_rendering_command;
inline installed_hook_template<void (*)(figure_class* figure)> render_image_command;
inline installed_hook_template<void (*)(figure_class* figure)> save_rendered_image;
inline installed_hook_template<void (*)(figure_class* figure)> copy_rendered_image;
inline installed_hook_template<void (*)(figure_class* figure)> merge_rendered_image;

// The figure's image window: shown, and shown or hidden by View > Image
// Window (answers whether it shows now).
inline installed_hook_template<bool (*)(const figure_class* figure)> image_window_visible;
inline installed_hook_template<bool (*)(figure_class* figure)> toggle_image_window;

// A hidden item: every rendering is started again when it ends.
inline uint8_t repeat_rendering_flag = 0;
