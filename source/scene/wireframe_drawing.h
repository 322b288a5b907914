#pragma once
// Wireframe drawing of the shape tree in the modelling window's panes: the
// flag bits of shape_class::draw_wireframe, the pane helpers, the body
// colour and the line batch of a part.

#include <cstdint>
#include <vector>

#include "foundation/rgb.h"
#include "foundation/vec3.h"

class control_point_class;
class control_point_list;
class figure_class;
class shape_class;
struct mat4;

// Flag bits: 0x1 to 0x8 the panes to draw in.
constexpr int32_t wireframe_pane_bits = 0xF;
constexpr int32_t wireframe_skip_selected = 0x10;
constexpr int32_t wireframe_selected = 0x20;
constexpr int32_t wireframe_in_selected_joint = 0x40;
constexpr int32_t wireframe_active_handles = 0x80;
constexpr int32_t wireframe_inactive_handles = 0x100;
constexpr int32_t wireframe_body = 0x200;
constexpr int32_t wireframe_picking = 0x400;
constexpr int32_t wireframe_direct = 0x800;
constexpr int32_t wireframe_overlay = 0x2000;
constexpr int32_t wireframe_last_segment = 0x4000;
constexpr int32_t wireframe_no_point_marker = 0x8000;
constexpr int32_t wireframe_simplified = 0x10000;
constexpr int32_t wireframe_no_selected_handles = 0x20000;

// The line objects of one part, drawn by the part as one display list.
class line_batch {
public:
    struct entry {
        rgb colour;
        std::vector<vec3> curve;
        bool closed = false;
        const control_point_list* points = nullptr;
        int32_t flags = 0;
    };
    std::vector<entry> entries;
};

// Picks clip the wireframes on the CPU as OpenGL's selection mode would and
// give its hit records; false: selection mode itself (tests compare the two).
// A drawing that leaves the software helpers (a plug-in's) always uses it.
inline bool software_picking = true;

// The modelling window's wireframes transformed on the CPU and drawn in
// batches, a few calls a pane; false: each shape through OpenGL's own
// transform (tests compare the two pictures).
inline bool batched_wireframes = true;

// In a batch, a segment that repeats one of the same run with the same ends
// is left out; false: drawn again (tests compare the two pictures).
inline bool drop_repeated_wireframe_segments = true;

// True when the shape draws nothing in this pane: not in the flags, an
// empty rectangle, or quick-rendered (unless an overlay). Measuring: every
// pane but 0.
bool pane_skipped(int32_t flags, int32_t pane, const figure_class& figure);
// The figure pick: the tree drawn in selection mode through the figure's
// pick window, every hit appended to its pick list.
void figure_pick(figure_class& figure, int32_t pane_mask);
// While the pick pass is on, a shape named with the '~' mark is not drawn.
bool left_out_of_pick(const shape_class* shape);
// The body colour of a shape.
rgb wireframe_color(const shape_class* shape, int32_t flags, bool selected, bool tool_shows_handles);
// A polyline as a loop or strip (one point: a 1-pixel point), with every
// point again as a 1-pixel point when asked.
void draw_point_list(const vec3* points, int32_t count, bool closed, bool with_points);
// The last step of every kind: with the body flag, the plug-in drawer (when
// installed) in every pane for a shape that carries attribute records.
void draw_attribute_overlays(shape_class* shape, const mat4& matrix, int32_t flags);
// One control point's handles under -2 and its index: with active handles a
// selected point's marker (0) and Bezier handles (1 in, 2 out), with inactive
// handles an unselected point's marker.
void draw_control_point_handles(const control_point_class& point, int32_t index, bool large, int32_t flags);
