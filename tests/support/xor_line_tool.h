#pragma once
// A test tool (entered in the maker table under Pen > Rectangle): a press
// starts a drag that draws a line from the press point in the XOR overlay,
// made of as many segments as asked; the release records one test action.

#include <cstdint>
#include <string>
#include <vector>

#include "compat/gl/gl.h"
#include "foundation/mat4.h"
#include "platform/mouse_tracker_class.h"
#include "scene/figure_class.h"
#include "scene/undo/undo_action_class.h"
#include "tools/click_handler_class.h"
#include "tools/dragging_tracker_class.h"
#include "tools/tool_selection.h"
#include "tools/xor_overlay_scope.h"
#include "views/figure_window_class.h"

inline std::vector<std::string> xor_line_log;
inline int32_t xor_line_segments = 1;

class xor_line_action : public undo_action_class {
public:
    void redo() override { xor_line_log.push_back("redo"); }
    void undo() override { xor_line_log.push_back("undo"); }
};

class xor_line_drag : public dragging_tracker_class {
public:
    using dragging_tracker_class::dragging_tracker_class;

    bool begin() override { return true; }
    void update(const vec3& point, int32_t, int32_t) override
    {
        xor_line_log.push_back("update " + std::to_string(int(point.x)) + "," + std::to_string(int(point.y)) + "," +
                               std::to_string(int(point.z)));
        xor_overlay_scope scope(*figure_window);
        if (drawn)
            draw(scope.draw_flags);
        end_point = point;
        draw(scope.draw_flags);
        drawn = true;
    }
    void end() override
    {
        if (drawn) {
            xor_overlay_scope scope(*figure_window);
            draw(scope.draw_flags);
        }
        if (!moved_flag)
            return;
        commit(
            [](dragging_tracker_class& drag, void*) {
                drag.figure->undo_manager.record_action([] { return new xor_line_action; });
            },
            nullptr);
    }
    // The rubber band stays until the release: no repaint in between.
    void redraw() override { xor_line_log.push_back("redraw"); }

    void draw(int32_t flags)
    {
        for (int32_t pane = 0; pane < 4; ++pane) {
            if (!(flags & (1 << pane)) || !figure->set_pane_view(pane, mat4_identity))
                continue;
            glBegin(GL_LINE_STRIP);
            for (int32_t i = 0; i <= xor_line_segments; ++i) {
                const float t = static_cast<float>(i) / static_cast<float>(xor_line_segments);
                glVertex3f(start_point.x + (end_point.x - start_point.x) * t,
                           start_point.y + (end_point.y - start_point.y) * t,
                           start_point.z + (end_point.z - start_point.z) * t);
            }
            glEnd();
        }
    }

    vec3 end_point;
    bool drawn = false;
};

class xor_line_tool : public click_handler_class {
public:
    explicit xor_line_tool(figure_class* owner) : click_handler_class(owner) { install(); }
    bool takes_presses() override { return true; }
    void mouse_down(int32_t, vec3 at, int32_t pane, int32_t x, int32_t y, int32_t, int32_t time, vec3*) override
    {
        auto* window = static_cast<figure_window_class*>(figure->figure_window.get());
        active_tracker_holder::set(
            new xor_line_drag(window, point{x, y}, static_cast<uint32_t>(time), pane, at, nullptr));
    }
};

// Makes the line tool the active figure's tool (kept, as with Ctrl held).
inline void choose_xor_line_tool()
{
    set_tool_maker(40029, 40029, [](figure_class* figure, uint16_t, bool) { new xor_line_tool(figure); });
    select_tool_command(40029, 4);
}
