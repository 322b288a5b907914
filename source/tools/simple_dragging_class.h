#pragma once
// A drag that shows one segment from the press point to the pointer (two
// display lists: the segment drawn last is erased by calling its list again),
// and at the release sweeps the selection along it: extrusion along the
// vector, revolution about the axis.

#include <cstdint>

#include "tools/dragging_tracker_class.h"
#include "tools/plugin_hand_over.h"

struct plugin_drag_source;

class simple_dragging_class : public dragging_tracker_class {
public:
    simple_dragging_class(figure_window_class* window, point press, uint32_t press_time, int32_t pane,
                          const vec3& start, const vec3* origin);
    ~simple_dragging_class() override;

    bool begin() override;
    void update(const vec3& point, int32_t x, int32_t y) override;
    void end() override;
    // The segment stays in the overlay until the release: no repaint in between.
    void redraw() override {}
    bool redraw_repaints() override { return false; }

protected:
    // What the release does with the segment (in the figure's view space).
    virtual void released(const vec3& start, const vec3& end) = 0;

private:
    void call_in_panes(uint32_t list, int32_t flags);
    void delete_lists();

    uint32_t previous_list_ = 0;
    uint32_t current_list_ = 0;
    bool drawn_ = false;
};

class extrude_dragging_class : public simple_dragging_class {
public:
    using simple_dragging_class::simple_dragging_class;

protected:
    void released(const vec3& start, const vec3& end) override;
};

class revolve_dragging_class : public simple_dragging_class {
public:
    using simple_dragging_class::simple_dragging_class;

protected:
    void released(const vec3& start, const vec3& end) override;
};

// A plug-in creation tool's line: the vector goes to the plug-in's component.
class plugin_line_dragging_class : public simple_dragging_class {
public:
    plugin_line_dragging_class(figure_window_class* window, point press, uint32_t press_time, int32_t pane,
                               const vec3& start, const vec3* origin, const plugin_drag_source& source);

protected:
    void released(const vec3& start, const vec3& end) override;

private:
    plugin_hand_over hand_over_;
};
