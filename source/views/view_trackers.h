#pragma once
// The modelling window's presses that do not go to the tool: the divider
// drag, Space-drag scrolling, Space+Shift rotation of the view, the zoom
// clicks and the start of Move and Copy.

#include <cstdint>

#include "foundation/installed_hook_template.h"
#include "foundation/mat4.h"
#include "foundation/quaternion.h"
#include "foundation/rectangle.h"
#include "platform/mouse_tracker_class.h"
#include "scene/cursor_hide_scope.h"
#include "views/figure_window_class.h"

class figure_class;

class divider_tracker_class : public mouse_tracker_class {
public:
    divider_tracker_class(figure_window_class* window, int32_t x, int32_t y, uint32_t tick, bool move_x,
                          bool move_y);
    void moved(int32_t x, int32_t y) override;
    void finished() override;

    int32_t divider_x;
    int32_t divider_y;
    uint8_t move_x;
    uint8_t move_y;
    rectangle bounds;  // the client rectangle less the rulers
    figure_class* figure;

private:
    cursor_hide_scope hidden_cursor_;
};

class figure_window_class::scroll_tracker_class : public mouse_tracker_class {
public:
    scroll_tracker_class(figure_window_class* window, int32_t pane, int32_t x, int32_t y, uint32_t tick,
                         bool horizontal, bool vertical);
    ~scroll_tracker_class() override;
    void moved(int32_t x, int32_t y) override;
    void finished() override;

    // The shift of each orthographic pane for a drag of (dx, dy) in the pressed pane.
    static point pane_shift(int32_t pressed, int32_t pane, int32_t dx, int32_t dy);

    figure_window_class* owner;
    int32_t start_x;
    int32_t start_y;
    uint8_t allow_horizontal;
    uint8_t allow_vertical;
    int32_t pane;
    rectangle pane_rects[3];
    uint8_t* pixels[3] = {nullptr, nullptr, nullptr};
    int32_t horizontal_offset = 0;
    int32_t vertical_offset = 0;
    uint32_t pixel_format;  // 0: scroll mode 5

private:
    // Scroll mode 5: the pane regions of the back-buffer image copied with GDI.
    bool copies_offscreen() const { return pixel_format == 0; }
    void read_panes();
    void draw_shifted_panes();
    void copy_shifted_panes();
    // The saved pictures and their shifted copies leave the cursor out.
    cursor_hide_scope hidden_cursor_;
    uint8_t resumed_ = 0;
};

class rotate_tracker_class : public mouse_tracker_class {
public:
    rotate_tracker_class(figure_window_class* window, int32_t x, int32_t y, uint32_t tick);
    void finished() override;

    figure_window_class* owner;
    figure_class* figure;
    int32_t start_x;
    int32_t start_y;
    uint8_t rotated = 0;
    mat4 start_matrix;
    quaternion drag_rotation;

protected:
    // The drag rotation from two angles about two axes (a sum, as the drag makes it).
    void rotate(float first_angle, const vec3& first_axis, float second_angle, const vec3& second_axis);
};

class front_tracker_class : public rotate_tracker_class {
public:
    using rotate_tracker_class::rotate_tracker_class;
    void moved(int32_t x, int32_t y) override;
};

class top_tracker_class : public rotate_tracker_class {
public:
    using rotate_tracker_class::rotate_tracker_class;
    void moved(int32_t x, int32_t y) override;
};

class side_tracker_class : public rotate_tracker_class {
public:
    using rotate_tracker_class::rotate_tracker_class;
    void moved(int32_t x, int32_t y) override;
};

// A press on a divider line (outside the rulers) starts its drag: true then.
bool hit_divider(int32_t x, int32_t y, figure_window_class* window, figure_class* figure, uint32_t tick);
void start_divider_tracker(figure_window_class* window, int32_t x, int32_t y, uint32_t tick, bool move_x,
                           bool move_y);
void start_scroll_tracker(figure_window_class* window, int32_t x, int32_t y, uint32_t tick);
void start_rotate_tracker(figure_window_class* window, int32_t x, int32_t y, uint32_t tick);
// Mode 6 shrinks, mode 7 magnifies about the clicked point.
void start_zoom_click(figure_window_class* window, int32_t x, int32_t y, int32_t mode);
// Mode 4 Move, mode 5 Copy.
void start_move_or_copy(figure_window_class* window, int32_t x, int32_t y, int32_t mode);

// The camera window's drag for a Space press in the perspective pane; it
// installs it, until then the press does nothing.
inline installed_hook_template<void (*)(ktwindow_class* window, int32_t x, int32_t y)> start_camera_drag;
// The translation drag of a Move or Copy press, installed by the move tool.
inline installed_hook_template<void (*)(figure_class* figure, uint16_t command, int32_t pane, const vec3& start,
                                        int32_t x, int32_t y)>
    start_mover;
