#pragma once
// A figure's quick-rendering (preview) scene as the model holds it: made anew
// by the installed maker whenever the figure is built or reset. The views
// implement it; what the model will tell the preview is added here.

#include <cstdint>

#include "foundation/installed_hook_template.h"

class figure_class;

class preview_scene_notice {
public:
    virtual ~preview_scene_notice() = default;
    // Bit n: pane n shows the quick rendering now (its wireframes are not drawn).
    virtual int32_t shown_pane_mask() const { return 0; }

protected:
    preview_scene_notice() = default;
    preview_scene_notice(const preview_scene_notice&) = default;
    preview_scene_notice& operator=(const preview_scene_notice&) = default;
};

// Makes a new preview scene for the figure; the views install it at start-up.
inline installed_hook_template<preview_scene_notice* (*)(figure_class* figure)> preview_scene_maker;
