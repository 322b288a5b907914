#pragma once
// Moving the camera with the mouse: from the camera window's joystick and
// from a drag in the perspective pane. Each pointer move recomputes the
// current camera from its copy at the press and the total displacement, in
// the motion mode of the camera window, scaled by its speed.

#include <cstdint>

#include "foundation/point.h"
#include "foundation/vec3.h"
#include "platform/mouse_tracker_class.h"
#include "scene/camera_class.h"
#include "scene/cursor_hide_scope.h"
#include "scene/drawable_class.h"
#include "toolwindows/camera_window/camera_window.h"
#include "views/kept_pane_overlay.h"

class figure_class;
class ktwindow_class;

// One step of camera motion on plain data: the camera recomputed from the
// copy at the press for the amount (a, b). modifiers: the held keys.
void apply_camera_motion(camera_class& camera, const camera_class& start_camera, int32_t motion_mode, float a,
                         float b, float speed, float horizontal_distance, uint32_t modifiers);
// The eye and target distance in the x-z plane (Normal and Top), else 0.
float camera_horizontal_distance(const camera_class& camera);

class camera_tracker_class : public mouse_tracker_class {
public:
    // The target cube of the perspective pane while the Cube toggle is on.
    class camera_drawable_class : public drawable_class {
    public:
        camera_drawable_class(figure_class* figure);
        void draw(int32_t flags) override;
        figure_class* figure;
        vec3 target;
    };

    // The lines from the eye to the target in the orthographic panes, kept
    // by the modelling window's paints while the drag lasts.
    class sight_lines_class final : public kept_pane_overlay {
    public:
        int32_t panes() const override { return 7; }
        bool changed() const override;
        void update_in_scope(int32_t kept) override;
        // Draws or erases them now, in an overlay of their own, unless a
        // paint waits that will; whole: unless that paint repaints all
        // their panes.
        void bring_up_to_date(bool whole);

        figure_class* figure = nullptr;
        const camera_class* camera = nullptr;
        uint8_t wanted = 1;  // cleared at the end of the drag
        uint8_t drawn = 0;
        vec3 drawn_eye, drawn_target;

    private:
        void draw(const vec3& eye, const vec3& target, int32_t panes) const;
    };

    // hide_cursor: the figure's 3-D cursor stays hidden for the drag.
    camera_tracker_class(ktwindow_class* window, point press, uint32_t time, figure_class* figure,
                         bool hide_cursor = false);
    ~camera_tracker_class() override;
    void moved(int32_t x, int32_t y) override;
    void tick() override;
    void finished() override;

    // A step of the amount, once per change of it.
    void apply_motion(float a, float b);

    cursor_hide_scope hidden_cursor;  // first: hidden before anything is drawn
    camera_drawable_class* target_marker;
    figure_class* figure;
    camera_class* camera;
    camera_class start_camera;
    float last_a = 0.0f;
    float last_b = 0.0f;
    float horizontal_distance = 0.0f;
    int32_t press_x, press_y;
    uint8_t moved_flag = 0;
    drawable_class* saved_overlay = nullptr;
    sight_lines_class sight_lines;
    kept_pane_overlay* saved_kept_overlay = nullptr;
};

class joystick_class::joystick_tracker_class : public camera_tracker_class {
public:
    joystick_tracker_class(joystick_class* joystick, point press, uint32_t time, figure_class* figure);
    void moved(int32_t x, int32_t y) override;
    void finished() override;
    joystick_class* joystick;
};

// The modelling window's drag in the perspective pane.
void start_camera_drag_in(ktwindow_class* window, int32_t x, int32_t y);
