#pragma once
// The figure's quick-rendering scene: the options and pane mask of the lit
// OpenGL preview. Drawing is not here yet.

#include <cstdint>

#include "scene/preview_scene_notice.h"

class figure_class;

class quickrendering_scene_class : public preview_scene_notice {
public:
    uint8_t available = 1;
    uint8_t show_wireframe = 0;
    uint8_t smooth = 1;
    uint8_t single_sided = 0;
    uint8_t flip_parity = 0;
    uint8_t all_lights = 0;
    int32_t pane_mask = 0;  // bit n: pane n is quick-rendered
    figure_class* figure;
    float progress_limit = -1.0f;
    uint8_t noise = 0;
    int32_t texture_bytes_uploaded = 0;

    explicit quickrendering_scene_class(figure_class* owner) : figure(owner) {}
    quickrendering_scene_class(const quickrendering_scene_class&) = delete;
    quickrendering_scene_class& operator=(const quickrendering_scene_class&) = delete;
    ~quickrendering_scene_class() override = default;

    bool is_view_enabled(int32_t pane) const { return (pane_mask >> pane) & 1; }
    int32_t shown_pane_mask() const override { return available ? pane_mask : 0; }
};

// A new scene for the figure, as made when the figure is built or reset.
quickrendering_scene_class* create_quickrendering_scene(figure_class* figure);
// Installs create_quickrendering_scene as the model's preview-scene maker (at start-up).
void install_preview_scenes();
