/*
 * A drag that draws one segment from the start point to the pointer in an XOR overlay, then hands
 * both ends to a subclass at the release. begin makes two display lists. update compiles the new
 * segment into one list, erases the old segment by calling the other list again, and swaps the
 * two. end erases the last segment, frees the lists, repaints the window and then calls released.
 * Extrude, revolve and plug-in line drags differ only in what released does with the segment.
 */
#include "tools/simple_dragging_class.h"

#include "compat/gl/gl.h"
#include "foundation/mat4.h"
#include "foundation/matrix_builders.h"
#include "interfaces/creator_interface.h"
#include "interfaces/modifier_interface.h"
#include "platform/opengl_scope_class.h"
#include "scene/figure_class.h"
#include "scene/sweeps.h"
#include "tools/shape_creation_drags.h"
#include "tools/xor_overlay_scope.h"
#include "views/figure_window_class.h"

simple_dragging_class::simple_dragging_class(figure_window_class* window, point press, uint32_t press_time,
                                             int32_t pane, const vec3& start, const vec3* origin)
    : dragging_tracker_class(window, press, press_time, pane, start, origin)
{
}

simple_dragging_class::~simple_dragging_class()
{
    try {
        delete_lists();
    } catch (...) {
        // The lists go with the window's context anyway.
    }
}

void simple_dragging_class::delete_lists()
{
    // Once both ids are zero there is nothing to free, so a second call (from the destructor after
    // end) returns at once.
    if (!figure_window || (!previous_list_ && !current_list_))
        return;
    // The lists are deleted inside the same kind of GL scope on the window's back buffer that
    // begin creates them in.
    opengl_scope_class scope(figure_window->back_buffer.get(), *figure_window, GL_NONE, true, false);
    if (previous_list_)
        glDeleteLists(previous_list_, 1);
    if (current_list_)
        glDeleteLists(current_list_, 1);
    previous_list_ = current_list_ = 0;
}

bool simple_dragging_class::begin()
{
    // This still returns true without a window; both ids stay zero, so update then draws nothing.
    if (!figure_window)
        return true;
    opengl_scope_class scope(figure_window->back_buffer.get(), *figure_window, GL_NONE, true, false);
    // Two lists let one hold the segment now on screen while the other is recompiled.
    previous_list_ = glGenLists(1);
    current_list_ = glGenLists(1);
    return true;
}

void simple_dragging_class::call_in_panes(uint32_t list, int32_t flags)
{
    // A single view inverse is computed and given to every pane.
    const mat4 view_inverse = figure->view_matrix().inverse();
    // Bit n of flags selects pane n, so flags 5 draws in panes 0 and 2; a pane whose view
    // set_pane_view can't set is skipped.
    for (int32_t pane = 0; pane < 4; ++pane)
        if ((flags & (1 << pane)) && figure->set_pane_view(pane, view_inverse))
            glCallList(list);
}

void simple_dragging_class::update(const vec3& p, int32_t, int32_t)
{
    if (!figure_window || !current_list_)
        return;
    xor_overlay_scope scope(*figure_window);
    glNewList(current_list_, GL_COMPILE);
    glBegin(GL_LINES);
    glVertex3f(start_point.x, start_point.y, start_point.z);
    glVertex3f(p.x, p.y, p.z);
    glEnd();
    glEndList();
    // Under XOR, drawing the previous segment again erases it before the new one appears; on the
    // first update nothing is on screen yet.
    if (drawn_)
        call_in_panes(previous_list_, scope.draw_flags);
    call_in_panes(current_list_, scope.draw_flags);
    drawn_ = true;
    // For example, the first update compiles into list A, draws it and swaps, so previous is A and
    // current is B; the next update recompiles B, erases A, draws B and swaps back.
    const uint32_t drawn_list = current_list_;
    current_list_ = previous_list_;
    previous_list_ = drawn_list;
}

void simple_dragging_class::end()
{
    // The last segment is erased once more, so the overlay is left clean before the repaint.
    if (drawn_ && figure_window) {
        xor_overlay_scope scope(*figure_window);
        call_in_panes(previous_list_, scope.draw_flags);
        drawn_ = false;
    }
    delete_lists();
    if (figure_window)
        figure_window->redraw();
    // released runs after the lists are freed and the window is redrawn, and only while a figure
    // is attached.
    if (figure)
        released(start_point, current_point);
}

void extrude_dragging_class::released(const vec3& start, const vec3& end)
{
    sweep_selection(figure, start, end);
}

void revolve_dragging_class::released(const vec3& start, const vec3& end)
{
    revolve_selection(figure, start, end);
}

plugin_line_dragging_class::plugin_line_dragging_class(figure_window_class* window, point press, uint32_t press_time,
                                                       int32_t pane, const vec3& start, const vec3* origin,
                                                       const plugin_drag_source& source)
    : simple_dragging_class(window, press, press_time, pane, start, origin),
      hand_over_(source.creator, source.modifier, source.module)
{
}

namespace {

struct line_values {
    mat4 translation;
    vec3 start;
    int32_t axis;
};

}  // namespace

void plugin_line_dragging_class::released(const vec3& start, const vec3& end)
{
    // The values are packed into one struct because run passes a single const void*. The
    // translation moves by end minus start, so start (1,0,0) and end (3,2,0) give a move of
    // (2,2,0). The struct lives on this frame and is valid only during run.
    const line_values values{translation_matrix(end - start), start, axis_index};
    hand_over_.run(
        figure,
        [](creator_interface* creator, modifier_interface* modifier, const void* given) {
            // The lambda has no captures and reads everything through given; when a creator is
            // present it gets the line, otherwise the modifier does.
            const auto& v = *static_cast<const line_values*>(given);
            if (creator)
                creator->mouse_line(v.translation, v.start, v.axis);
            else
                modifier->mouse_line(v.translation, v.start, v.axis);
        },
        &values);
}
