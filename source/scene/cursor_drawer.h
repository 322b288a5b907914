#pragma once
// The drawing side of the figure's 3-D cursor: what it drew last, so that
// drawing the same exclusive-or image again erases it.

#include <cstdint>
#include <vector>

#include "foundation/mat4.h"
#include "foundation/rectangle.h"
#include "foundation/vec3.h"
#include "scene/control_point_class.h"

class figure_class;

class cursor_drawer {
public:
    struct pane_record {
        float arm_length = 0.0f;
        rectangle viewport{0, 0, 0, 0};  // OpenGL window coordinates
        mat4 projection;
        mat4 model_view;
        int32_t axis_code = 0;
        uint8_t display_length = 1;
    };

    figure_class* figure = nullptr;
    uint8_t large = 0;
    uint8_t tool_shows_points = 0;
    uint8_t enabled = 1;  // cleared while a cursor_hide_scope lives
    uint8_t shown = 0;    // the cursor is drawn now
    // While a cursor_draw_deferral lives, moves only mark the image stale:
    // the paint or overlay that follows draws it inside its own scope, so
    // that a drag step reaches the window once.
    uint8_t deferred = 0;
    uint8_t stale = 0;
    vec3 position;
    control_point_class edit_point;
    std::vector<vec3> preview_points;
    pane_record panes[4];

    // Erases, re-reads the figure and draws again.
    void update();
    // Draws or erases the image; shown flips after a drawing that worked.
    void toggle(bool first = false);

    // Whether the image lies in the buffer the panes are painted into, so
    // that a paint or overlay can draw it in its own OpenGL scope.
    static bool drawn_with_panes();
    // In the caller's OpenGL scope on that buffer: erases the image drawn
    // last (when shown)...
    void erase_in_scope();
    // ...or erases it and draws the cursor as the figure has it now. With
    // hint, tells the swap that ends the scope both areas.
    void redraw_in_scope(bool hint);

private:
    void draw_pane(int32_t pane) const;
    void draw_panes() const;
    void draw_ruler_marks_gl() const;
    // The whole image in exclusive-or, in the OpenGL scope of the caller.
    void draw_image_gl() const;
    // Tells the swap that ends the caller's OpenGL scope the rectangles the
    // image covers, so that only they reach the window.
    void hint_image_area() const;
    // Reads the figure's cursor, edit point and pane matrices.
    void read_figure();
    // The window to draw on when drawing is allowed; else null.
    class window_class* drawing_window() const;
};
