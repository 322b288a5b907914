#pragma once
// The figure's quick-rendering scene: the lit OpenGL preview of the panes,
// with its options, its pane mask, the walk that draws each shape's cached
// object, and the texture update.

#include <cstdint>
#include <vector>

#include "foundation/list_template.h"
#include "foundation/mat4.h"
#include "scene/distant_light_record.h"
#include "scene/preview_scene_notice.h"

class figure_class;
class progress_monitor_class;
class quickrendering_object_class;
class shape_class;

class quickrendering_scene_class : public preview_scene_notice {
public:
    // The options and the pane mask are the notice's.
    uint8_t flip_parity = 0;
    uint8_t all_lights = 0;
    progress_monitor_class* progress_monitor = nullptr;
    figure_class* figure;
    std::vector<mat4> matrix_stack;
    // The model-view matrix as the walk has set it.
    mat4 current_modelview;

    explicit quickrendering_scene_class(figure_class* owner) : figure(owner) {}
    quickrendering_scene_class(const quickrendering_scene_class&) = delete;
    quickrendering_scene_class& operator=(const quickrendering_scene_class&) = delete;
    ~quickrendering_scene_class() override = default;

    // Slots after destroy, in order.
    virtual quickrendering_object_class* make_object(shape_class* shape);
    virtual void reserved_1() {}
    virtual void reserved_2() {}
    virtual void draw(int32_t mask);
    void set_view(int32_t pane, bool on) override;
    virtual void enter_shape(shape_class* shape);
    virtual void leave_shape(shape_class* shape);
    virtual void finish();
    virtual void reserved_3() {}
    virtual bool answers_true_1() { return true; }
    virtual bool answers_true_2() { return true; }
    // A change of Smooth does not rebuild the cache.
    virtual bool smooth_rebuilds_cache() { return false; }
    virtual void clear_cache();

    // Show Wireframe draws the wireframes over the shading.
    int32_t shown_pane_mask() const override { return available && !show_wireframe ? pane_mask : 0; }
    void toggle_view(int32_t pane);
    void toggle_view_under_cursor();
    void set_show_wireframe(bool on) override;
    void set_smooth(bool on) override;
    void set_single_sided(bool on) override;
    void set_all_lights(bool on);
    void update_textures() override;
    void clear_textures() override;
    void invalidate_panes();
    // Every shape to draw has a built object; false after a failure was told.
    bool ensure_objects();
    void draw_pane(int32_t pane);

private:
    void switch_all_off();
    void set_up_lights();
    void walk_and_draw();
    void repaint();
};

// The OpenGL lights of a pane: the head light along the first distant light,
// or with All Lights the first eight distant lights that are on, their
// ambient shares summed into light 0.
struct quickrendering_light_setup {
    int32_t count = 0;
    float position[8][4] = {};
    float diffuse[8][4] = {};
    bool with_ambient = false;
    float ambient[4] = {0, 0, 0, 1};
};
quickrendering_light_setup quickrendering_lights(const list_template<distant_light_record>& lights, bool all_lights);

// A new scene for the figure, as made when the figure is built or reset.
quickrendering_scene_class* create_quickrendering_scene(figure_class* figure);
// Installs create_quickrendering_scene as the model's preview-scene maker and
// the quick-rendering commands (at start-up).
void install_preview_scenes();
// The figure's scene; null without one.
quickrendering_scene_class* quickrendering_scene_of_figure(const figure_class* figure);
