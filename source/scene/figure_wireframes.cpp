// The figure's wireframe pass and the pane helpers every shape kind draws
// through: pane set-up, skipping, the body colour and point lists.

#include <cmath>
#include <optional>
#include <vector>

#include "compat/gl/gl.h"
#include "foundation/lock_guard.h"
#include "foundation/preference_values.h"
#include "platform/gl_batches.h"
#include "platform/gl_scopes.h"
#include "scene/figure_class.h"
#include "scene/part_class.h"
#include "scene/attribute_overlay_hook.h"
#include "scene/child_range.h"
#include "scene/skin_rest_pose_scope.h"
#include "scene/tool_mode_notice.h"
#include "scene/wireframe_drawing.h"
#include "scene/world_matrices.h"

namespace {

// Every shape of the subtree loses its mark, so that draw_wireframes can then set it for the
// current selection alone; the recursion goes as deep as the tree nests.
void clear_selected_marks(shape_class* shape)
{
    shape->selected_mark = 0;
    for (shape_class* child : children(shape))
        clear_selected_marks(child);
}

// The simplified-display switch, up the parents while it inherits.
bool effective_simplified(const shape_class* shape)
{
    // A switch3 of -1 inherits, so the walk climbs parent links until a shape sets it: 1 answers
    // simplified, any other set value answers not; a chain that inherits up to the top answers
    // false.
    for (const shape_class* s = shape; s; s = s->parent_link)
        if (s->switch3 != -1)
            return s->switch3 == 1;
    return false;
}

const rectangle& transform_rect(const figure_class& figure, int32_t pane)
{
    // Pane 3 is measured by the perspective rectangle, panes 0 to 2 by their own entries; callers
    // here keep pane within 0 to 3.
    return pane == 3 ? figure.panes.perspective_pixels : figure.panes.panes[pane].pixels;
}

// Pixel values address pixel centres: half a pixel right and down.
mat4 pane_centre_matrix(const rectangle& r)
{
    // Row 3 holds the translation in row-vector form. Clip space spans 2 units across a pane, so
    // half a pixel is 1/width: for a pane 200 pixels wide that is 0.005. The y shift is negative
    // because window pixels count downward.
    mat4 centre;
    centre.m[3][0] = 1.0f / static_cast<float>(r.width());
    centre.m[3][1] = -1.0f / static_cast<float>(r.height());
    return centre;
}

// What gluPickMatrix multiplies the projection by (nothing for an empty
// window), applied after it in row-vector form.
mat4 pick_matrix(const pick_state_record& pick, const GLint viewport[4])
{
    mat4 m;
    // A zero or negative pick size leaves the identity, so the projection passes through
    // unchanged.
    if (pick.width <= 0.0f || pick.height <= 0.0f)
        return m;
    const double dx = pick.width, dy = pick.height;
    // Worked case: viewport {0, 0, 400, 300}, a 4 by 4 pick at (100, 50) gives scales 100 and 75
    // and shifts (400 - 200) / 4 = 50 and (300 - 100) / 4 = 50, mapping the pick square onto the
    // whole clip square.
    m.m[0][0] = static_cast<float>(viewport[2] / dx);
    m.m[1][1] = static_cast<float>(viewport[3] / dy);
    m.m[3][0] = static_cast<float>((viewport[2] - 2.0 * (pick.x - viewport[0])) / dx);
    m.m[3][1] = static_cast<float>((viewport[3] - 2.0 * (pick.y - viewport[1])) / dy);
    return m;
}

}  // namespace

bool pane_skipped(int32_t flags, int32_t pane, const figure_class& figure)
{
    // While measuring, only pane 0 is walked, so the extent is gathered once and not per pane.
    if (measuring_mode)
        return pane != 0;
    // A pane is skipped when its bit is missing from flags or its rectangle is empty.
    if ((flags & (1 << pane)) == 0 || transform_rect(figure, pane).is_empty())
        return true;
    // An overlay draws on every enabled pane, whether or not the quick-render scene shows it.
    if (flags & wireframe_overlay)
        return false;
    // Otherwise a pane that the quick-render scene's mask shows is skipped; without a quick-render
    // scene none is skipped here.
    return figure.quickrendering_scene && ((figure.quickrendering_scene->shown_pane_mask() >> pane) & 1) != 0;
}

rgb wireframe_color(const shape_class* shape, int32_t flags, bool selected, bool tool_shows_handles)
{
    if (flags & wireframe_overlay)
        return {1.0f, 1.0f, 1.0f};
    const preference_values_record& p = preference_values;
    const bool tool_query = shape->figure && shape->figure->current_tool_query();
    // Setting 2 always colours from the base colour, setting 1 only while no tool query is
    // current. Hue and saturation are kept and the value becomes 1 or 0.4: a pure red base gives
    // (1, 0, 0) selected and (0.4, 0, 0) unselected.
    if (p.colored_wireframe == 2 || (p.colored_wireframe == 1 && !tool_query)) {
        vec3 hsv;
        hsv.set_hsv_from_rgb(shape->base_color.x, shape->base_color.y, shape->base_color.z);
        rgb out;
        out.set_rgb_from_hsv(hsv.x, hsv.y, selected ? 1.0f : 0.4f);
        return out;
    }
    // Without coloured wireframes, the preference colours apply: inactive when unselected, modify
    // when the tool shows handles, active otherwise.
    if (!selected)
        return p.inactive_wireframe;
    return tool_shows_handles ? p.modify_wireframe : p.active_wireframe;
}

void draw_attribute_overlays(shape_class* shape, const mat4& matrix, int32_t flags)
{
    // The body flag, at least one plug-in attribute, a figure and an installed drawer are all
    // needed.
    if (!(flags & wireframe_body) || shape->plugin_attributes.count == 0 || !shape->figure ||
        !attribute_overlay_drawer.installed())
        return;
    // A plug-in draws with OpenGL itself: a pick cannot follow it, a batch
    // draws what it kept first.
    if (drawing_sink && !drawing_sink->make_way()) {
        // The sink is marked incomplete so its user knows the overlay is missing from what it
        // holds.
        drawing_sink->incomplete = true;
        return;
    }
    software_drawing_pause straight;
    figure_class& figure = *shape->figure;
    // The drawer runs once per pane that is not skipped and whose projection and modelview could
    // be set.
    for (int32_t pane = 0; pane < 4; ++pane)
        if (!pane_skipped(flags, pane, figure) && figure.set_pane_view(pane, matrix))
            attribute_overlay_drawer(shape, flags);
}

void draw_point_list(const vec3* points, int32_t count, bool closed, bool with_points)
{
    // A zero or negative count draws nothing.
    if (count <= 0)
        return;
    if (drawing_sink) {
        // A single vertex is sent as a point, since a one-vertex strip or loop draws nothing.
        if (count == 1) {
            drawing_sink->begin(GL_POINTS);
            emit_vertex(points[0]);
            drawing_sink->end();
            return;
        }
        drawing_sink->begin(closed ? GL_LINE_LOOP : GL_LINE_STRIP);
        for (int32_t i = 0; i < count; ++i)
            emit_vertex(points[i]);
        drawing_sink->end();
        if (with_points) {
            // The sink's point size is forced to 1 for the markers and put back afterwards, so
            // later points keep the caller's size.
            const float size = drawing_sink->point_size;
            drawing_sink->point_size = 1.0f;
            drawing_sink->begin(GL_POINTS);
            for (int32_t i = 0; i < count; ++i)
                emit_vertex(points[i]);
            drawing_sink->end();
            drawing_sink->point_size = size;
        }
        return;
    }
    // Measuring always takes the per-vertex path through emit_vertex, even when arrays are
    // preferred.
    const bool arrays = preference_values.vertex_array && !measuring_mode;
    auto send = [&](GLenum mode) {
        if (arrays) {
            // A stride of sizeof(vec3) reads the points as packed x, y, z floats.
            glVertexPointer(3, GL_FLOAT, sizeof(vec3), points);
            glDrawArrays(mode, 0, count);
            return;
        }
        gl_begin(mode);
        for (int32_t i = 0; i < count; ++i)
            emit_vertex(points[i]);
        gl_end();
    };
    // Both scopes restore the client array state and the point size on each return below.
    gl_client_state_scope array_state;
    if (arrays)
        array_state.enable(GL_VERTEX_ARRAY);
    gl_point_size_scope size(1.0f);
    if (count == 1) {
        send(GL_POINTS);
        return;
    }
    send(closed ? GL_LINE_LOOP : GL_LINE_STRIP);
    // With points asked for, the same vertices are sent again as points over the line.
    if (with_points)
        send(GL_POINTS);
}

bool figure_class::pane_gl_setup(int32_t pane, rectangle& viewport, mat4& projection)
{
    if (pane < 0 || pane > 3)
        return false;
    const rectangle& r = transform_rect(*this, pane);
    if (r.is_empty())
        return false;
    // GL counts viewport y from the bottom: in a client area 600 high, a pane whose bottom is at
    // 400 gets y 200.
    const int32_t height = client_rect().bottom;
    viewport.set(r.left, height - r.bottom, r.left + r.width(), height - r.bottom + r.height());
    // Row-vector order applies the half-pixel shift after the pane projection.
    projection = pane_projection(pane, true) * pane_centre_matrix(r);
    return true;
}

bool figure_class::set_pane_projection(int32_t pane, int32_t variant)
{
    if (pane < 0 || pane > 3)
        return false;
    const rectangle& r = transform_rect(*this, pane);
    if (r.is_empty())
        return false;
    // Variant 1 asks pane_projection for its true form; every other variant for the false one.
    const mat4 projection = pane_projection(pane, variant == 1);
    // Measuring touches no GL: the projection is only kept in software_matrix.
    if (measuring_mode) {
        software_matrix = projection;
        return true;
    }
    const int32_t height = client_rect().bottom;
    if (drawing_sink) {
        const GLint viewport[4] = {r.left, height - r.bottom, r.width(), r.height()};
        // For a pick, pick_matrix reproduces for the sink what gluPickMatrix does on the GL path.
        drawing_sink->pane(pane, viewport, pick_state.pass_on ? projection * pane_centre_matrix(r) *
                                                                   pick_matrix(pick_state, viewport)
                                                             : projection * pane_centre_matrix(r));
        return true;
    }
    glViewport(r.left, height - r.bottom, r.width(), r.height());
    const mat4 m = projection * pane_centre_matrix(r);
    glMatrixMode(GL_PROJECTION);
    // The pick matrix must be loaded first so that it applies after the pane's matrix; the
    // identity clears the previous pane's projection.
    if (pick_state.pass_on) {
        GLint viewport[4] = {r.left, height - r.bottom, r.width(), r.height()};
        glLoadIdentity();
        gluPickMatrix(pick_state.x, pick_state.y, pick_state.width, pick_state.height, viewport);
        glMultMatrixf(&m.m[0][0]);
    } else {
        glLoadMatrixf(&m.m[0][0]);
    }
    return true;
}

bool figure_class::set_pane_view(int32_t pane, const mat4& matrix)
{
    // While measuring, the given matrix alone becomes the software matrix; going through
    // set_pane_projection would replace it with the projection.
    if (measuring_mode) {
        software_matrix = matrix;
        return true;
    }
    if (!set_pane_projection(pane, 1))
        return false;
    // The shape's matrix comes first and the pane's view after it, in row-vector order.
    const mat4 m = matrix * pane_view_matrix(pane);
    if (drawing_sink) {
        drawing_sink->load_modelview(m);
        return true;
    }
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixf(&m.m[0][0]);
    return true;
}

void figure_class::draw_wireframes(int32_t pane_mask)
{
    // Only the pane bits of the mask are kept, so no other wireframe flag can come in through it.
    const int32_t mask = pane_mask & wireframe_pane_bits;
    lock_guard guard(&scene_lock, "figure_wireframes", __LINE__);
    part_class* root = root_part.get();
    if (!root)
        return;
    // Marks are rebuilt on each paint, so a shape dropped from the selection since the last paint
    // is not drawn as selected.
    clear_selected_marks(root);
    for (shape_class* shape : selection)
        shape->selected_mark = 1;
    // A pick pass goes to figure_pick and draws nothing here.
    if (pick_state.pass_on) {
        figure_pick(*this, mask);
        return;
    }

    // These scopes restore viewport, both matrices and colour tracking when the pass ends; each
    // pane set-up replaces them meanwhile.
    gl_viewport_scope viewport(0, 0, 100, 100);
    gl_projection_scope projection(mat4_identity);
    gl_modelview_scope modelview(mat4_identity);
    gl_color_tracking_scope tracked_colour;
    // Kept from paint to paint: its arrays then need no new memory.
    static batched_drawing_sink batch;
    // The previous paint's contents are dropped while the memory is kept.
    batch.forget();
    batch.drop_repeated_segments = drop_repeated_wireframe_segments;
    std::optional<software_drawing_scope> batching;
    if (batched_wireframes)
        batching.emplace(batch);

    // The tree pass skips selected shapes; the selection passes below draw them afterwards, over
    // the rest.
    int32_t flags = mask | wireframe_body | wireframe_active_handles | wireframe_inactive_handles |
                    wireframe_skip_selected;
    if (root->selected_mark)
        flags |= wireframe_selected;
    if (root->switch3 == 1)
        flags |= wireframe_simplified;
    root->draw_wireframe(mat4_identity, flags);

    // One walk for the whole selection: a shape's own walk would look
    // through all its earlier siblings for flat joints.
    std::vector<mat4> worlds;
    // worlds has one matrix per selected shape in selection order, and at walks it in step.
    shape_world_matrices(selection, worlds);
    size_t at = 0;
    for (shape_class* shape : selection) {
        const int32_t simplified = effective_simplified(shape) ? wireframe_simplified : 0;
        shape->draw_wireframe(worlds[at++],
                              mask | wireframe_body | wireframe_inactive_handles | wireframe_selected | simplified);
    }
    // With a tool query, a further pass draws only the active handles of the selection, on top of
    // the bodies.
    if (current_tool_query()) {
        at = 0;
        for (shape_class* shape : selection)
            shape->draw_wireframe(worlds[at++], mask | wireframe_active_handles | wireframe_selected);
    }
    tool_mode_notice* tool = current_click_handler.get();
    if (tool && tool->is_mapping_mode())
        if (shape_class* first = first_selected())
            first->draw_mapping_gizmo(mask | wireframe_body | wireframe_active_handles);
    if (drawable_class* overlay = overlay_drawable.get())
        overlay->draw(mask);
    // A line being made is drawn through the inverse of the view matrix.
    if (shape_class* made = line_being_made.get())
        made->draw_wireframe(view_matrix().inverse(), mask | wireframe_body | wireframe_active_handles |
                                                          wireframe_inactive_handles | wireframe_selected);
    // With batching off the batch stays empty after forget, so the flush has nothing to send.
    batch.flush();
}

void figure_class::measure_scene_extent()
{
    lock_guard guard(&scene_lock, "figure_wireframes", __LINE__);
    // The extent is cleared first, so without a root it stays an empty box.
    scene_extent = bounding_box{};
    part_class* root = root_part.get();
    if (!root)
        return;
    measuring_scope measuring;
    skin_rest_pose_scope rest_pose(root, true, false);
    // Drawing under the measuring scope with the view matrix collects into measured_box, which
    // then becomes the extent.
    root->draw_wireframe(view_matrix(), wireframe_body | wireframe_simplified);
    scene_extent = measured_box;
}
