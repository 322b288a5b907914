#pragma once
// A figure's quick-rendering (preview) scene as the model holds it: made anew
// by the installed maker whenever the figure is built or reset. The views
// implement it; what the model will tell the preview is added here.

#include <cstdint>

#include "foundation/installed_hook_template.h"

class figure_class;

class preview_scene_notice {
public:
    // The options the preview draws with, which plug-ins read and set too.
    uint8_t available = 1;  // the preview can draw at all
    uint8_t show_wireframe = 0;
    uint8_t smooth = 1;
    uint8_t single_sided = 0;
    int32_t pane_mask = 0;  // bit n: pane n is quick-rendered
    float progress_limit = -1.0f;  // where Update Texture stops; below 0 never
    // Which of the two ways of computing texture images the preview uses.
    uint8_t texture_mode_flag = 0;
    int32_t texture_bytes_uploaded = 0;  // by the last repaint

    virtual ~preview_scene_notice() = default;
    // Bit n: pane n shows the quick rendering now (its wireframes are not drawn).
    virtual int32_t shown_pane_mask() const { return 0; }
    bool is_view_enabled(int32_t pane) const { return (pane_mask >> pane) & 1; }

    // The commands behind the options: each repaints what shows the change
    // and reports itself to the script recorder.
    virtual void set_view(int32_t pane, bool on) { (void)pane, (void)on; }
    virtual void set_show_wireframe(bool on) { show_wireframe = on; }
    virtual void set_smooth(bool on) { smooth = on; }
    virtual void set_single_sided(bool on) { single_sided = on; }
    virtual void update_textures() {}
    virtual void clear_textures() {}

protected:
    preview_scene_notice() = default;
    preview_scene_notice(const preview_scene_notice&) = default;
    preview_scene_notice& operator=(const preview_scene_notice&) = default;
};

// Makes a new preview scene for the figure; the views install it at start-up.
inline installed_hook_template<preview_scene_notice* (*)(figure_class* figure)> preview_scene_maker;
