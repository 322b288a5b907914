// The wireframe of each shape kind: spheres, disks (with their sweeps),
// polygon meshes, line objects, lights, and the walk of a part into its
// children with its line batch.

#include <cmath>
#include <functional>
#include <optional>

#include "compat/gl/gl.h"
#include "foundation/errors.h"
#include "foundation/math_constants.h"
#include "foundation/matrix_builders.h"
#include "foundation/preference_values.h"
#include "foundation/projective_inverse.h"
#include "geometry/arc_tessellation.h"
#include "geometry/cubic_segment.h"
#include "geometry/line_flattening.h"
#include "platform/gl_glyphs.h"
#include "platform/gl_scopes.h"
#include "platform/normalize_angle_range.h"
#include "scene/child_range.h"
#include "scene/disk_class.h"
#include "scene/figure_class.h"
#include "scene/light_class.h"
#include "scene/line_class.h"
#include "scene/motion_path.h"
#include "scene/part_class.h"
#include "scene/polygon_mesh_class.h"
#include "scene/rendering_settings_record.h"
#include "scene/shape_geometry_helpers.h"
#include "scene/shape_modification_class.h"
#include "scene/sphere_class.h"
#include "scene/wireframe_drawing.h"
#include "scene/world_matrices.h"

namespace {

// Every handle marker is pushed under this name first, as -2 in unsigned form; cross curves of a
// surface use -1 and child positions count from 1.
constexpr GLuint handle_name = static_cast<GLuint>(-2);

// What the common steps settle for one shape before it draws.
struct wireframe_state {
    figure_class* figure = nullptr;
    // The caller's flags, with wireframe_selected added when the shape carries its selection mark.
    int32_t flags = 0;
    // Set both for a selected shape and for the line being created, so the creation preview gets
    // the selected treatment.
    bool selected = false;
    // True for a selected shape while a tool is active, or for the shape being created whatever
    // the tool.
    bool shows_handles = false;
    rgb colour;
};

// Common steps 1, 2 and 4; false when the shape draws nothing of its own.
bool begin_shape(shape_class* shape, int32_t flags, wireframe_state& state)
{
    // A hidden shape, one without a figure, or one left out of the current pick draws nothing at
    // all, overlays included.
    if (shape->hidden || !shape->figure || left_out_of_pick(shape))
        return false;
    if (shape->selected_mark)
        flags |= wireframe_selected;
    // A selected shape is left out of a pass flagged to skip selected shapes.
    if ((flags & (wireframe_skip_selected | wireframe_selected)) == (wireframe_skip_selected | wireframe_selected))
        return false;
    figure_class* figure = shape->figure;
    const bool selected = (flags & wireframe_selected) != 0;
    const bool creating = figure->line_being_made.get() == shape;
    const bool tool = figure->current_tool_query();
    state.figure = figure;
    state.flags = flags;
    state.selected = selected || creating;
    state.shows_handles = (selected && tool) || creating;
    // The colour takes the selected-or-creating state and, separately, whether a selected shape is
    // shown with a tool active.
    state.colour = wireframe_color(shape, flags, selected || creating, selected && tool);
    return true;
}

// Common step 5 for a shape whose handles share one points-selected byte.
bool handle_group_wanted(const shape_class* shape, const wireframe_state& state, bool points_selected)
{
    // Shapes with a single points-selected byte treat all their handles as one group. The group
    // shows in an active-handles pass when that byte is set and in an inactive-handles pass when
    // it is clear. While picking, it shows only if the shape is editable.
    if (!state.shows_handles)
        return false;
    const bool wanted = points_selected ? (state.flags & wireframe_active_handles) != 0
                                        : (state.flags & wireframe_inactive_handles) != 0;
    return wanted && ((state.flags & wireframe_picking) == 0 || shape->editable);
}

// Sets the marker style for a group of handles and puts it back.
class marker_style_scope {
public:
    // The global marker flags are saved before being overwritten, so nested scopes restore them in
    // reverse order on destruction, exceptions included.
    marker_style_scope(bool active, bool large) : active_(marker_active), large_(marker_large)
    {
        marker_active = active ? 1 : 0;
        marker_large = large ? 1 : 0;
    }
    ~marker_style_scope()
    {
        marker_active = active_;
        marker_large = large_;
    }
    // A copy would restore the saved flags a second time.
    marker_style_scope(const marker_style_scope&) = delete;
    marker_style_scope& operator=(const marker_style_scope&) = delete;

private:
    uint8_t active_, large_;
};

// Common step 6: the body compiled once and replayed in every pane that is
// not skipped, then the handles of that pane.
void draw_in_panes(const wireframe_state& state, const mat4& matrix, const std::function<void()>& body,
                   const std::function<void()>& handles, bool use_list = true)
{
    // The body is compiled into a display list only when a list is allowed and neither measuring
    // mode nor a drawing sink is active. Otherwise the body runs again in each pane.
    figure_class& figure = *state.figure;
    GLuint list = 0;
    if (body && use_list && !measuring_mode && !drawing_sink) {
        gl_color_tracking_scope compiled(false);
        list = glGenLists(1);
        glNewList(list, GL_COMPILE);
        try {
            body();
        } catch (...) {
            // Left open, the list would swallow the colour guards' restores.
            glEndList();
            glDeleteLists(list, 1);
            throw;
        }
        glEndList();
    }
    // The figure has four panes. A pane is passed over when the flags skip it or when its view
    // cannot be set for this matrix.
    for (int32_t pane = 0; pane < 4; ++pane) {
        if (pane_skipped(state.flags, pane, figure) || !figure.set_pane_view(pane, matrix))
            continue;
        if (list) {
            glCallList(list);
            // After a list replays, the remembered colour no longer reflects what the list set, so
            // it is forgotten before anything else draws.
            forget_gl_color();
        } else if (body)
            body();
        // Handles are never compiled. They are drawn live in each pane after that pane's body.
        if (handles)
            handles();
    }
    // No flush per shape: here a flush writes the whole drawing to its window.
    if (list)
        glDeleteLists(list, 1);
}

// Three segments through the origin, from -1 to 1 along x, y and z, in a single GL_LINES batch.
void draw_axis_lines()
{
    gl_begin(GL_LINES);
    for (int axis = 0; axis < 3; ++axis) {
        vec3 a{0, 0, 0}, b{0, 0, 0};
        a[axis] = -1.0f;
        b[axis] = 1.0f;
        emit_vertex(a);
        emit_vertex(b);
    }
    gl_end();
}

// A simplified sphere shows only its three axes. Otherwise it shows three 16-point circles, one
// per plane from unit_circle.
void draw_sphere_glyph(bool simplified)
{
    if (simplified) {
        draw_axis_lines();
        return;
    }
    for (int32_t plane = 0; plane < 3; ++plane) {
        const vec3* circle = unit_circle(plane);
        gl_begin(GL_LINE_LOOP);
        for (int i = 0; i < 16; ++i)
            emit_vertex(circle[i]);
        gl_end();
    }
}

// Centre and axis points of spheres and disks (a disk stops at name 8).
void draw_axis_handles(int32_t last_name, bool highlight)
{
    // The table is sorted by name, which the early break relies on. The centre is 0, then -x, +x,
    // -y, +y, -z and +z take 5 to 10. A last_name of 8 therefore keeps the centre and the four x
    // and y points.
    static constexpr struct {
        GLuint name;
        vec3 at;
    } points[] = {{0, {0, 0, 0}},  {5, {-1, 0, 0}}, {6, {1, 0, 0}},  {7, {0, -1, 0}},
                  {8, {0, 1, 0}}, {9, {0, 0, -1}}, {10, {0, 0, 1}}};
    // Each marker is named -2, then element 0, then its own number.
    gl_name_scope minus_two(handle_name);
    gl_name_scope element(0);
    for (const auto& p : points) {
        if (static_cast<int32_t>(p.name) > last_name)
            break;
        gl_name_scope name(p.name);
        draw_point_marker(p.at, highlight);
    }
}

void draw_segment(const vec3& a, const vec3& b)
{
    gl_begin(GL_LINES);
    emit_vertex(a);
    emit_vertex(b);
    gl_end();
}

// The outline of a sweep: extruded along v, or revolved; joins start at the
// chosen points. Other kinds than 1 and 2 are refused.
void draw_swept_outline(const shape_modification_class& sweep, const vec3* outline, int32_t count, bool closed,
                        const std::vector<vec3>& joins, bool full_outline_circle)
{
    // Kind 1 extrudes. The first three shape_block values are the offset v. The outline is drawn
    // moved by v and again in place, with a segment from each join to its moved copy.
    if (sweep.kind == 1) {
        const vec3 v{sweep.shape_block[0], sweep.shape_block[1], sweep.shape_block[2]};
        {
            gl_matrix_scope moved(translation_matrix(v));
            draw_point_list(outline, count, closed, false);
        }
        for (const vec3& p : joins)
            draw_segment(p, p + v);
        draw_point_list(outline, count, closed, false);
        return;
    }
    if (sweep.kind != 2)
        throw zolve_error(414, "wireframes", __LINE__);
    (void)full_outline_circle;
    // Kind 2 revolves. shape_block holds the 16 elements of the frame matrix, and inverse_block
    // takes outline points into that frame.
    mat4 frame;
    for (int i = 0; i < 16; ++i)
        frame.element(i) = sweep.shape_block[i];
    const float a0 = sweep.start_angle, a1 = sweep.end_angle;
    const float range = a1 - a0;
    // A range within 1e-5 of a full turn counts as full, so neither the profile copies nor the
    // join circles repeat their first position at the end.
    const bool full = std::fabs(range) >= 2.0f * pi_float - 1e-5f;
    // There is one step per eighth of a turn, rounded up. A range of pi/2 gives 2 - 0.001,
    // truncated to 1, plus 1, so n = 2. The small bias keeps an exact multiple from adding a step.
    int32_t n = static_cast<int32_t>(range / pi_over_4 - 0.001f) + 1;
    // A zero or negative range truncates to 0 or below, and one step is still drawn.
    if (n < 1)
        n = 1;
    // A point is taken into the sweep frame and laid onto the xz half-plane: its distance from the
    // z axis becomes x and its z stays. Turning that profile about z retraces the revolved shape.
    auto profile_of = [&](const vec3& p) {
        const vec3 q = transform_point(p, sweep.inverse_block);
        return vec3(std::sqrt(q.x * q.x + q.y * q.y), 0.0f, q.z);
    };
    std::vector<vec3> profile(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i)
        profile[static_cast<size_t>(i)] = profile_of(outline[i]);
    // Everything below is turned to the start angle inside the frame, so the copies and join
    // circles measure their angles from 0.
    gl_matrix_scope placed(rotation_matrix({0, 0, 1}, a0) * frame);
    // An open sweep draws n + 1 profiles, both ends included. A full turn draws n, since the last
    // would land on the first.
    const int32_t copies = full ? n : n + 1;
    for (int32_t k = 0; k < copies; ++k) {
        gl_matrix_scope turned(rotation_matrix({0, 0, 1}, range * static_cast<float>(k) / static_cast<float>(n)));
        draw_point_list(profile.data(), count, closed, false);
    }
    // Join circles use four times the profile steps. For n = 2 that is 8 segments over the range,
    // with 8 points in a loop when full or 9 in a strip when open.
    const int32_t steps = 4 * n;
    for (const vec3& p : joins) {
        const vec3 q = profile_of(p);
        gl_begin(full ? GL_LINE_LOOP : GL_LINE_STRIP);
        const int32_t points = full ? steps : steps + 1;
        for (int32_t k = 0; k < points; ++k) {
            const float a = range * static_cast<float>(k) / static_cast<float>(steps);
            emit_vertex({q.x * std::cos(a), q.x * std::sin(a), q.z});
        }
        gl_end();
    }
}

}  // namespace

void draw_control_point_handles(const control_point_class& p, int32_t index, bool large, int32_t flags)
{
    // Points marked as having no handle points are neither drawn nor named. The others are named
    // -2, then their index, then 0 for the anchor, 1 for the segment_end_handle handle and 2 for
    // the segment_start_handle handle.
    if (p.handle_kind == handle_kind_no_points)
        return;
    const bool highlight = (flags & wireframe_overlay) == 0;
    gl_name_scope minus_two(handle_name);
    gl_name_scope name_index(static_cast<GLuint>(index));
    marker_style_scope style(p.selected != 0, large);
    // A selected point in an active pass shows its anchor (unless flagged out) and each handle
    // that exists, with a line to it. An unselected point in an inactive pass shows its anchor
    // only.
    if (p.selected && (flags & wireframe_active_handles)) {
        if (!(flags & wireframe_no_point_marker)) {
            gl_name_scope name(0);
            draw_point_marker(p.anchor_point, highlight);
        }
        if (!(flags & wireframe_no_selected_handles)) {
            vec3 handle;
            if (segment_end_handle(p, &handle)) {
                gl_name_scope name(1);
                draw_segment(p.anchor_point, handle);
                draw_point_marker(handle, highlight);
            }
            if (segment_start_handle(p, &handle)) {
                gl_name_scope name(2);
                draw_segment(p.anchor_point, handle);
                draw_point_marker(handle, highlight);
            }
        }
    } else if (!p.selected && (flags & wireframe_inactive_handles)) {
        gl_name_scope name(0);
        draw_point_marker(p.anchor_point, highlight);
    }
}

namespace {

// The control points' handles of a line (names -2, index, then 0 the point,
// 1 and 2 its handles).
void draw_control_point_handles(const control_point_list& points, bool large, int32_t flags)
{
    const bool highlight = (flags & wireframe_overlay) == 0;
    // The single GL_POINTS batch of unselected anchors carries no names or per-point style. It is
    // used only when not picking, when active handles are not wanted, when inactive ones are, and
    // when markers are small.
    const bool one_at_a_time = (flags & wireframe_picking) || (flags & wireframe_active_handles) ||
                               !(flags & wireframe_inactive_handles) || large;
    if (!one_at_a_time) {
        marker_style_scope style(false, false);
        gl_color_scope colour;
        gl_point_size_scope size(3.0f);
        // Without highlight the batch keeps the current colour; the colour scope restores it
        // either way.
        if (highlight)
            gl_color(marker_colors.inactive);
        gl_begin(GL_POINTS);
        for (const control_point_class& p : points)
            if (!p.selected && p.handle_kind != handle_kind_no_points)
                emit_vertex(p.anchor_point);
        gl_end();
        return;
    }
    const int32_t count = points.count();
    for (int32_t i = 0; i < count; ++i) {
        int32_t point_flags = flags;
        // While only the last segment is drawn, the anchor of the second-to-last point is left
        // unmarked; with 5 points that is index 3.
        if ((flags & wireframe_last_segment) && i == count - 2)
            point_flags |= wireframe_no_point_marker;
        draw_control_point_handles(points[i], i, large, point_flags);
    }
}

// A child's switch3 overrides the simplified flag it inherits: 1 forces it on, 0 forces it off,
// and any other value keeps the parent's choice.
int32_t child_flags(int32_t flags, const shape_class* child)
{
    if (child->switch3 == 1)
        return flags | wireframe_simplified;
    if (child->switch3 == 0)
        return flags & ~wireframe_simplified;
    return flags;
}

}  // namespace

// ---- Spheres

void sphere_class::draw_wireframe(mat4 matrix, int32_t flags, part_class*, line_batch*)
{
    wireframe_state state;
    if (!begin_shape(this, flags, state))
        return;
    gl_color_scope colour;
    gl_color(state.colour);
    // The sphere's transformation is composed with the incoming matrix, so the unit glyph and the
    // handles at ±1 follow the sphere's placement.
    const mat4 placed = transformation * matrix;
    const bool simplified = (state.flags & wireframe_simplified) != 0;
    std::function<void()> handles;
    if (handle_group_wanted(this, state, point_selected != 0))
        handles = [&] {
            marker_style_scope style(point_selected != 0, figure->large_handles != 0);
            draw_axis_handles(10, (state.flags & wireframe_overlay) == 0);
        };
    // No display list is used: the glyph is drawn directly in each pane.
    draw_in_panes(state, placed,
                  state.flags & wireframe_body ? std::function<void()>([&] { draw_sphere_glyph(simplified); }) : nullptr,
                  handles, false);
    draw_attribute_overlays(this, matrix, state.flags);
}

// ---- Disks

void disk_class::draw_wireframe(mat4 matrix, int32_t flags, part_class*, line_batch*)
{
    wireframe_state state;
    if (!begin_shape(this, flags, state))
        return;
    gl_color_scope colour;
    gl_color(state.colour);
    float a0 = from, a1 = to;
    // The angles are adjusted in place. The result, kept as full, decides whether the arc closes
    // on itself.
    const bool full = normalize_angle_range(a0, a1);
    arc_point_list outline;
    // The outline comes back in the disk's transformed coordinates, so the body draws with the
    // incoming matrix and only the handles push transformation. A closed partial disk is a pie,
    // whose centre ends up as the last outline point.
    const int32_t count = tessellate_arc(outline, 3, transformation, a0, a1, full, closed && !full, false);
    const bool loop = closed || full;
    const bool with_points = (state.flags & wireframe_overlay) == 0;
    const shape_modification_class* modification = sweep.get();
    const int32_t sweep_kind = modification ? modification->kind : 0;

    std::function<void()> body;
    if (state.flags & wireframe_body) {
        if (sweep_kind == 0) {
            body = [&] { draw_point_list(outline.data(), count, loop, with_points); };
        } else {
            // Joins at every eighth point, the arc's last point and a pie's centre.
            const int32_t m = closed && !full ? count - 1 : count;
            std::vector<vec3> joins;
            for (int32_t i = 0; i < m; i += 8)
                joins.push_back(outline[i]);
            if (!full) {
                if (m >= 1 && (m - 1) % 8 != 0)
                    joins.push_back(outline[m - 1]);
                if (closed)
                    joins.push_back(outline[count - 1]);
            }
            // joins is copied into the lambda because it lives only in this branch, while the body
            // runs later in draw_in_panes. The other captures last until the function returns.
            body = [&, joins] {
                draw_swept_outline(*modification, outline.data(), count, loop, joins, full);
                // While handles show, the outline is drawn again over the sweep in the handle
                // colour, as part of the compiled body.
                if (state.shows_handles) {
                    gl_color_scope handle_colour;
                    gl_color(wireframe_color(this, state.flags, true, true));
                    draw_point_list(outline.data(), count, loop, false);
                }
            };
        }
    }
    std::function<void()> handles;
    if (handle_group_wanted(this, state, point_selected != 0))
        handles = [&] {
            // Axis handles sit in the disk's unit space, so they take its transformation. The last
            // name is 8, which leaves out the ±z points.
            gl_matrix_scope placed(transformation);
            marker_style_scope style(point_selected != 0, figure->large_handles != 0);
            draw_axis_handles(8, (state.flags & wireframe_overlay) == 0);
        };
    draw_in_panes(state, matrix, body, handles);
    draw_attribute_overlays(this, matrix, state.flags);
}

// ---- Polygon meshes

void polygon_mesh_class::draw_wireframe(mat4 matrix, int32_t flags, part_class*, line_batch*)
{
    wireframe_state state;
    if (!begin_shape(this, flags, state))
        return;
    // A mesh's edges go to a batch whole, each corner transformed once a
    // pane; a sink that cannot take them so gets each vertex, or (when it
    // can make way) OpenGL one indexed draw a pane, through its own
    // transform.
    const bool whole = drawing_sink && !measuring_mode && drawing_sink->indexed_segments(nullptr, 0, 0, nullptr, 0);
    // Held until the function returns, so the pause covers the body and the handles in every pane.
    std::optional<software_drawing_pause> straight;
    if (!whole && drawing_sink && !measuring_mode && drawing_sink->make_way())
        straight.emplace();
    gl_color_scope colour;
    gl_color(state.colour);
    polygon_mesh_data& data = mesh;
    const int32_t count = data.vertices.count;
    // An empty mesh returns here, and the colour guard restores the colour set above.
    if (count == 0)
        return;
    // Vertex arrays are used only when drawing straight to OpenGL and the preference allows them.
    const bool arrays = preference_values.vertex_array && !measuring_mode && !drawing_sink;
    const int32_t stride = static_cast<int32_t>(sizeof(mesh_vertex));

    // The edges' vertex pairs (with Show Edges) and the vertices on no edge,
    // found once for every pane.
    std::vector<GLuint> edge_indices, point_indices;
    if ((state.flags & wireframe_body) && !measuring_mode) {
        // work marks vertices used by a kept edge. It lives in the mesh's own vertices, so it is
        // cleared on every draw before being set again.
        for (mesh_vertex& v : data.vertices)
            v.work = 0;
        if (data.show_edges) {
            edge_indices.reserve(static_cast<size_t>(data.edges.count) * 2);
            for (const mesh_edge& e : data.edges) {
                // Deleted edges and edges with an index outside 0 to count - 1 are skipped, so
                // neither index list points past the vertices.
                if (e.deleted || e.vertex0 < 0 || e.vertex0 >= count || e.vertex1 < 0 || e.vertex1 >= count)
                    continue;
                edge_indices.push_back(static_cast<GLuint>(e.vertex0));
                edge_indices.push_back(static_cast<GLuint>(e.vertex1));
                data.vertices.unchecked(e.vertex0).work = 1;
                data.vertices.unchecked(e.vertex1).work = 1;
            }
        }
        // Vertices on no kept edge are drawn as points. With Show Edges off no vertex is marked,
        // so every vertex becomes a point.
        for (int32_t i = 0; i < count; ++i)
            if (!data.vertices.unchecked(i).work)
                point_indices.push_back(static_cast<GLuint>(i));
    }
    // A batching sink gets the edges whole, with the vertex stride and count. Vertex arrays get
    // one glDrawElements. Otherwise each vertex is emitted between begin and end. Points never
    // take the sink's indexed path.
    auto send = [&](GLenum mode, const std::vector<GLuint>& indices) {
        if (indices.empty())
            return;
        if (whole && mode == GL_LINES) {
            drawing_sink->indexed_segments(&data.vertices.unchecked(0).position, stride, count, indices.data(),
                                           static_cast<int32_t>(indices.size()));
            return;
        }
        if (arrays) {
            glDrawElements(mode, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_INT, indices.data());
            return;
        }
        gl_begin(mode);
        for (GLuint index : indices)
            emit_vertex(data.vertices.unchecked(static_cast<int32_t>(index)).position);
        gl_end();
    };
    std::function<void()> body;
    if (state.flags & wireframe_body)
        body = [&] {
            // In measuring mode no index lists were built, so every vertex is emitted once,
            // whether it lies on an edge or not.
            if (measuring_mode) {
                for (const mesh_vertex& v : data.vertices)
                    emit_vertex(v.position);
                return;
            }
            // The scope puts the client state back when the body ends, after both sends that use
            // the pointer.
            gl_client_state_scope array_state;
            if (arrays) {
                array_state.enable(GL_VERTEX_ARRAY);
                glVertexPointer(3, GL_FLOAT, stride, &data.vertices.unchecked(0).position);
            }
            send(GL_LINES, edge_indices);
            // Points are drawn at size 1 whatever the current size; the scope restores the size
            // afterwards.
            gl_point_size_scope size(1.0f);
            send(GL_POINTS, point_indices);
        };

    std::function<void()> handles;
    // Mesh vertices carry their own selected flags, so either handle flag admits the handles and
    // each vertex takes its style below.
    const bool wanted = state.shows_handles && (state.flags & (wireframe_active_handles | wireframe_inactive_handles)) &&
                        (!(state.flags & wireframe_picking) || editable);
    if (wanted)
        handles = [&] {
            const bool highlight = (state.flags & wireframe_overlay) == 0;
            const bool large = figure->large_handles != 0;
            // While picking, each vertex is drawn as its own one-point batch under -2, its index
            // and 0, so a hit names that vertex.
            if (state.flags & wireframe_picking) {
                gl_name_scope minus_two(handle_name);
                for (int32_t i = 0; i < count; ++i) {
                    gl_name_scope index(static_cast<GLuint>(i));
                    gl_name_scope zero(0);
                    gl_begin(GL_POINTS);
                    emit_vertex(data.vertices.unchecked(i).position);
                    gl_end();
                }
                return;
            }
            gl_color_scope handle_colour;
            auto points = [&](bool selected, float size, const rgb* c) {
                gl_point_size_scope point_size(size);
                if (c)
                    gl_color(*c);
                gl_begin(GL_POINTS);
                for (const mesh_vertex& v : data.vertices)
                    if (v.selected == selected)
                        emit_vertex(v.position);
                gl_end();
            };
            if (state.flags & wireframe_inactive_handles) {
                // Large inactive markers are a 5-pixel dot in the inactive colour with a 3-pixel
                // dot in the background colour on top. Small ones are a single 3-pixel dot.
                points(false, large ? 5.0f : 3.0f, highlight ? &marker_colors.inactive : nullptr);
                if (large)
                    points(false, 3.0f, &marker_colors.background);
            }
            if (state.flags & wireframe_active_handles)
                points(true, large ? 5.0f : 3.0f, highlight ? &marker_colors.active : nullptr);
        };
    // Arrays are drawn straight from the vertices in every pane; compiling
    // them into a list first costs more than it saves.
    draw_in_panes(state, matrix, body, handles, !arrays);
    draw_attribute_overlays(this, matrix, state.flags);
}

// ---- Line objects

void line_class::draw_wireframe(mat4 matrix, int32_t flags, part_class*, line_batch* batch)
{
    wireframe_state state;
    if (!begin_shape(this, flags, state))
        return;
    const control_point_list& points = control_points;
    // The last-segment case applies only with at least two points. It flattens the last two
    // control points alone and is never closed.
    const bool last_segment = (state.flags & wireframe_last_segment) && points.count() > 1;
    const bool simplified = (state.flags & wireframe_simplified) != 0;

    // The curve: Bezier segments flattened at level 3, or the control polygon.
    std::vector<vec3> curve;
    bool closed = points.closed();
    if (last_segment) {
        control_point_list tail;
        tail.append(points[points.count() - 2]);
        tail.append(points[points.count() - 1]);
        polyline flat;
        flatten_line(flat, this, tail, false, false, 3);
        curve.assign(flat.begin(), flat.end());
        closed = false;
    } else if (simplified) {
        for (const control_point_class& p : points)
            curve.push_back(p.anchor_point);
    } else if (points.count() > 0) {
        polyline flat;
        flatten_line(flat, this, points, false, closed, 3);
        curve.assign(flat.begin(), flat.end());
    }
    const int32_t count = static_cast<int32_t>(curve.size());
    const bool with_points = (state.flags & wireframe_overlay) == 0;
    const bool creating = figure->line_being_made.get() == this;
    // An area light shows its direction: a segment from the centre to the tip.
    vec3 light_base, light_tip;
    // direction_marker fills the base and tip from the curve and the line's world matrix. Zero
    // intensity, a last-segment preview, an empty curve or a false result leaves the marker out.
    const bool line_light = area_light_intensity > 0.0f && !last_segment && count > 0 &&
                            direction_marker(curve.data(), count, shape_world_matrix(this, true), light_base, light_tip);

    // Measuring mode sets software_matrix, emits the curve and any light marker, and draws nothing
    // else.
    if (measuring_mode) {
        software_matrix = matrix;
        for (const vec3& p : curve)
            emit_vertex(p);
        if (line_light) {
            emit_vertex(light_base);
            emit_vertex(light_tip);
        }
        return;
    }
    gl_color_scope colour;
    gl_color(state.colour);
    const bool handles_wanted =
        state.shows_handles && (state.flags & (wireframe_active_handles | wireframe_inactive_handles));
    const bool large = figure->large_handles != 0;
    // Direct mode draws into the pane its caller has already set up, as a surface's shared line
    // list does, with no panes, list or batch of its own.
    if (state.flags & wireframe_direct) {
        if (state.flags & wireframe_body)
            draw_point_list(curve.data(), count, closed, with_points);
        if (state.shows_handles)
            draw_control_point_handles(points, large, state.flags);
        draw_attribute_overlays(this, matrix, state.flags);
        return;
    }
    // Only plain lines join the parent's batch: not the line being created, a last-segment
    // preview, a line with a light marker, or a sweep of nonzero kind. The curve is moved into the
    // entry, and the parent draws the entry after all its children.
    if (batch && !creating && !last_segment && !line_light && (!sweep || sweep->kind == 0)) {
        line_batch::entry entry;
        entry.colour = state.colour;
        entry.curve = std::move(curve);
        entry.closed = closed;
        // The entry keeps a pointer to the control points, so the parent can draw their handles
        // when it draws the batch.
        entry.points = &control_points;
        entry.flags = state.flags;
        batch->entries.push_back(std::move(entry));
        draw_attribute_overlays(this, matrix, state.flags);
        return;
    }
    std::function<void()> body;
    if (state.flags & wireframe_body) {
        const shape_modification_class* modification = sweep.get();
        if (modification && modification->kind != 0) {
            std::vector<vec3> joins;
            for (const control_point_class& p : points)
                joins.push_back(p.anchor_point);
            // modification and joins are copied into the lambda. curve, count and closed are
            // captured by reference and outlive draw_in_panes.
            body = [&, modification, joins] {
                draw_swept_outline(*modification, curve.data(), count, closed, joins, false);
                if (state.shows_handles) {
                    gl_color_scope handle_colour;
                    gl_color(wireframe_color(this, state.flags, true, true));
                    draw_point_list(curve.data(), count, closed, false);
                }
            };
        } else {
            body = [&] {
                draw_point_list(curve.data(), count, closed, with_points);
                if (line_light)
                    draw_segment(light_base, light_tip);
            };
        }
    }
    std::function<void()> handles;
    // While picking, handles are drawn only for an editable line.
    if (handles_wanted && (!(state.flags & wireframe_picking) || editable))
        handles = [&] {
            draw_control_point_handles(points, large, state.flags);
            if (line_light && (state.flags & wireframe_inactive_handles)) {
                marker_style_scope style(false, large);
                gl_name_scope minus_two(handle_name);
                // The tip handle is named -2, then the point count, one past the last point index,
                // then 17. With 4 points that is -2, 4, 17.
                gl_name_scope index(static_cast<GLuint>(points.count()));
                gl_name_scope tip(17);
                draw_point_marker(light_tip, with_points);
            }
        };
    // Without the cache every pane draws the curve itself.
    draw_in_panes(state, matrix, body, handles, preference_values.cache_line_objects != 0);
    draw_attribute_overlays(this, matrix, state.flags);
}

// ---- Lights

void light_class::draw_wireframe(mat4 matrix, int32_t flags, part_class*, line_batch*)
{
    wireframe_state state;
    if (!begin_shape(this, flags, state))
        return;
    gl_color_scope colour;
    gl_color(state.colour);
    // Position and direction are transformed here, so the panes are set up with the identity
    // matrix.
    const vec3 p = transform_point(position, matrix);
    // The size grows with intensity. For example, a joint factor of 1, a default radius of 2 and
    // an intensity of 0.5 give a size of 1.
    const float size = light_joint_factor(this) * figure->settings.default_light_radius * intensity;
    vec3 tip = p;
    float cross = size;
    // A spotlight adds a segment of length size along its unit direction and shrinks the cross to
    // a fifth of that. A zero-length direction is left as it is, so the tip falls on the centre.
    if (spotlight) {
        vec3 d = transform_direction(direction, matrix);
        const float length = vec3_length(d);
        if (length > 0.0f)
            d = d.scaled(1.0f / length);
        tip = p + d.scaled(size);
        cross = 0.2f * size;
    }
    // The body is a cross of three axis segments, each 2 * cross long, centred on the light.
    auto body = [&] {
        if (spotlight)
            draw_segment(p, tip);
        for (int axis = 0; axis < 3; ++axis) {
            vec3 a = p, b = p;
            a[axis] -= cross;
            b[axis] += cross;
            draw_segment(a, b);
        }
    };
    std::function<void()> handles;
    if (handle_group_wanted(this, state, point_selected != 0))
        handles = [&] {
            const bool highlight = (state.flags & wireframe_overlay) == 0;
            marker_style_scope style(point_selected != 0, figure->large_handles != 0);
            gl_name_scope minus_two(handle_name);
            gl_name_scope element(0);
            {
                gl_name_scope name(0);
                draw_point_marker(p, highlight);
            }
            if (spotlight) {
                // A spotlight has two handles: the centre, 0, and the tip, 18.
                gl_name_scope name(18);
                draw_point_marker(tip, highlight);
                return;
            }
            // Without a spotlight, the six cross ends are named 11 to 16 in the order -x, +x, -y,
            // +y, -z, +z.
            GLuint name_value = 11;
            for (int axis = 0; axis < 3; ++axis)
                for (float sign : {-1.0f, 1.0f}) {
                    vec3 end = p;
                    end[axis] += sign * cross;
                    gl_name_scope name(name_value++);
                    draw_point_marker(end, highlight);
                }
        };
    draw_in_panes(state, mat4_identity, state.flags & wireframe_body ? std::function<void()>(body) : nullptr, handles);
    draw_attribute_overlays(this, matrix, state.flags);
}

// ---- Parts: joint glyphs, bones, cameras, cross curves and the walk into the children

namespace {

bool has_bone(int32_t kind)
{
    // A bone joins two joints only when both kinds pass: the kinds from joint_rotator through
    // joint_uni_scale in their numbering, plus handed rotators and balls.
    return (kind >= joint_rotator && kind <= joint_uni_scale) || kind == joint_handed_rotator || kind == joint_ball;
}

// Ball joints always; camera joints while their record shows the path.
bool draws_motion(const part_class& part)
{
    return part.joint.type == joint_ball || (part.joint.type == joint_camera && part.camera.show_path);
}

// The joint's glyph, in the coordinates the part is drawn with.
void draw_joint_glyph(part_class& part, bool simplified)
{
    const joint_class& joint = part.joint;
    switch (joint.type) {
    case joint_rotator:
    case joint_handed_rotator: {
        // A rotator draws its axis segment and, around the axis at its midpoint, a circle scaled
        // by a fifth of the axis length; an axis 10 long scales it by 2.
        draw_segment(joint.points[0], joint.points[1]);
        const vec3 axis = joint.points[1] - joint.points[0];
        const float length = vec3_length(axis);
        // A zero-length axis gets no circle, which also avoids dividing by zero below.
        if (length <= 0.0f)
            break;
        const float s = 0.2f * length;
        // The circle is scaled first, then turned from z onto the axis direction, then moved to
        // the axis midpoint.
        const mat4 placed = scaling_matrix({s, s, s}) * vector_rotation_matrix({0, 0, 1}, axis.scaled(1.0f / length)) *
                            translation_matrix((joint.points[0] + joint.points[1]) * 0.5f);
        const vec3* circle = unit_circle(2);
        // In measuring mode the matrix is pushed on the stack instead of transforming each vertex
        // here.
        if (measuring_mode) {
            gl_matrix_scope placed_scope(placed);
            gl_begin(GL_LINE_LOOP);
            for (int i = 0; i < 16; ++i)
                emit_vertex(circle[i]);
            gl_end();
            break;
        }
        // Placed here rather than by a matrix push: a change of matrix ends
        // OpenGL's batch, and the axis and circle then cost two draws a pane.
        gl_begin(GL_LINE_LOOP);
        for (int i = 0; i < 16; ++i)
            emit_vertex(transform_point(circle[i], placed));
        gl_end();
        break;
    }
    case joint_slider:
    case joint_scale: draw_segment(joint.points[0], joint.points[1]); break;
    case joint_uni_scale: {
        // Uniform-scale and ball joints draw axes scaled by size_value at the joint point. A ball
        // also applies its rotation and offset, and adds a sphere glyph.
        const float s = joint.size_value;
        gl_matrix_scope placed(scaling_matrix({s, s, s}) * translation_matrix(joint.points[0]));
        draw_axis_lines();
        break;
    }
    case joint_ball: {
        const float s = joint.size_value;
        gl_matrix_scope placed(scaling_matrix({s, s, s}) * joint.value.rotation.to_matrix() *
                               translation_matrix(joint.points[0] + joint.value.offset));
        draw_axis_lines();
        // Nested inside placed, so the sphere glyph is half the length of the axes.
        gl_matrix_scope half(scaling_matrix({0.5f, 0.5f, 0.5f}));
        draw_sphere_glyph(simplified);
        break;
    }
    default: break;
    }
    // Runs after the switch for any joint kind that draws_motion accepts.
    if (draws_motion(part)) {
        gl_matrix_scope placed(translation_matrix(joint.points[0]));
        draw_motion_path(part.joint.motion);
    }
}

// The joint's own handles: 0 at the centre (rotators) or the joint point,
// 3 and 4 at the axis points as the kind has them.
void draw_joint_handles(const joint_class& joint, int32_t flags, bool large)
{
    // Slider and scale joints name their first axis point 0 as the joint point, and only the
    // second point gets an axis name.
    struct named_point {
        GLuint name;
        vec3 at;
    } points[3];
    int32_t count = 0;
    switch (joint.type) {
    case joint_rotator:
    case joint_handed_rotator:
        points[count++] = {0, joint.center()};
        points[count++] = {element_joint_first_point, joint.points[0]};
        points[count++] = {element_joint_first_point + 1, joint.points[1]};
        break;
    case joint_slider:
    case joint_scale:
        points[count++] = {0, joint.points[0]};
        points[count++] = {element_joint_first_point + 1, joint.points[1]};
        break;
    case joint_uni_scale: points[count++] = {0, joint.points[0]}; break;
    case joint_ball: points[count++] = {0, joint.points[0] + joint.value.offset}; break;
    // Other kinds, camera joints included, have no handles here; a camera's handles come from
    // camera_outline.
    default: return;
    }
    const bool highlight = (flags & wireframe_overlay) == 0;
    marker_style_scope style(joint.selected != 0, large);
    gl_name_scope minus_two(handle_name);
    gl_name_scope element(0);
    for (int32_t i = 0; i < count; ++i) {
        gl_name_scope name(points[i].name);
        draw_point_marker(points[i].at, highlight);
    }
}

// Each motion point's position under -2, its number from 1, 0, drawn by its
// own selection as a handle group.
void draw_motion_handles(const part_class& part, int32_t flags, bool large)
{
    const joint_class& joint = part.joint;
    const bool highlight = (flags & wireframe_overlay) == 0;
    gl_name_scope minus_two(handle_name);
    // Motion points are numbered from 1 while their offsets are stored from index 0. Each point
    // appears only in the pass that matches its own selection.
    for (int32_t k = 1; k <= joint.motion.count(); ++k) {
        const bool selected = part.is_point_selected(k);
        if (!(flags & (selected ? wireframe_active_handles : wireframe_inactive_handles)))
            continue;
        marker_style_scope style(selected, large);
        gl_name_scope number(static_cast<GLuint>(k));
        gl_name_scope point(0);
        // Offsets are relative to the joint point, just as the path is drawn translated to it.
        draw_point_marker(joint.points[0] + joint.motion.points[static_cast<size_t>(k - 1)].value.offset, highlight);
    }
}

// A clip-space point taken back through the camera, as a finite point when
// it is one (the eye of a distant camera stays at infinity).
vec4 unprojected(const mat4& back, const vec4& p)
{
    // Computes the row vector p times back. A w of nearly zero leaves q homogeneous. Otherwise q
    // is divided through, so w = 2 halves x, y and z and sets w to 1.
    const auto& m = back.m;
    vec4 q{p.x * m[0][0] + p.y * m[1][0] + p.z * m[2][0] + p.w * m[3][0],
           p.x * m[0][1] + p.y * m[1][1] + p.z * m[2][1] + p.w * m[3][1],
           p.x * m[0][2] + p.y * m[1][2] + p.z * m[2][2] + p.w * m[3][2],
           p.x * m[0][3] + p.y * m[1][3] + p.z * m[2][3] + p.w * m[3][3]};
    if (std::fabs(q.w) > 1e-12f) {
        const float k = 1.0f / q.w;
        q = {q.x * k, q.y * k, q.z * k, 1.0f};
    }
    return q;
}

// In clip space, the eye is the direction (0, 0, -1) with w 0, and the centre is a finite point in
// the middle of the image at z 0.
constexpr vec4 camera_eye{0, 0, -1, 0};
constexpr vec4 camera_centre{0, 0, 0, 1};

// What a camera joint draws of its camera, worked out once for every pane.
struct camera_outline {
    // Volume covers the image rectangle and the rays from the eye to its corners. It is set when
    // the body is drawn and the camera shows its volume or is being created.
    bool volume = false;
    bool sight = false;
    // Set only in an overlay pass, it adds rays to the side midpoints and two segments between
    // those midpoints.
    bool cross = false;
    bool handles = false;
    // False when the projection could not be inverted; then neither the body nor the handles draw.
    bool usable = false;
    // A second rectangle for the shifted film, drawn only while the volume is drawn.
    bool shifted = false;
    mat4 back;
    mat4 shifted_back;

    void draw_rectangle(const mat4& m) const
    {
        gl_begin(GL_LINE_LOOP);
        // The image rectangle's corners at clip z 0, taken back into the part's coordinates.
        for (const vec4& corner : {vec4{-1, -1, 0, 1}, vec4{1, -1, 0, 1}, vec4{1, 1, 0, 1}, vec4{-1, 1, 0, 1}})
            emit_vertex4(unprojected(m, corner));
        gl_end();
    }
    void draw_rays(const vec4* ends, int count) const
    {
        // Each ray runs from the unprojected eye, which may have w 0, to one unprojected end
        // point.
        const vec4 eye = unprojected(back, camera_eye);
        gl_begin(GL_LINES);
        for (int i = 0; i < count; ++i) {
            emit_vertex4(eye);
            emit_vertex4(unprojected(back, ends[i]));
        }
        gl_end();
    }
    void draw_body() const
    {
        if (!usable)
            return;
        if (volume) {
            draw_rectangle(back);
            static constexpr vec4 corners[] = {{-1, -1, 0, 1}, {1, -1, 0, 1}, {1, 1, 0, 1}, {-1, 1, 0, 1}};
            draw_rays(corners, 4);
            if (cross) {
                static constexpr vec4 sides[] = {{-1, 0, 0, 1}, {0, 1, 0, 1}, {1, 0, 0, 1}, {0, -1, 0, 1}};
                draw_rays(sides, 4);
                // GL_LINES pairs the midpoints in order: left to top, then right to bottom.
                gl_begin(GL_LINES);
                for (const vec4& p : sides)
                    emit_vertex4(unprojected(back, p));
                gl_end();
            }
            if (shifted)
                draw_rectangle(shifted_back);
        }
        if (sight) {
            const vec4 centre = camera_centre;
            draw_rays(&centre, 1);
        }
    }
    void draw_handles(bool selected, int32_t flags, bool large) const
    {
        if (!usable)
            return;
        const bool highlight = (flags & wireframe_overlay) == 0;
        marker_style_scope style(selected, large);
        gl_name_scope minus_two(handle_name);
        gl_name_scope element(0);
        {
            gl_name_scope name(0);
            // Handle 0 is the eye and handle 19 is the image centre.
            draw_point_marker4(unprojected(back, camera_eye), highlight);
        }
        gl_name_scope name(19);
        draw_point_marker4(unprojected(back, camera_centre), highlight);
    }
};

// The camera projected for the figure's image, from the coordinates the
// part is drawn with to clip space, and back.
bool camera_back_matrix(const camera_class& camera, const figure_class& figure, mat4& out)
{
    // The image size comes from the current rendering settings. The result is false when the
    // projection cannot be inverted.
    const rendering_settings_record& settings = figure.current_rendering_settings();
    return projective_inverse(camera.render_matrix(figure, {settings.width, settings.height}), out);
}

camera_outline make_camera_outline(const part_class& part, int32_t flags, bool shows_handles, bool creating)
{
    camera_outline outline;
    const camera_class& camera = part.camera;
    outline.volume = (flags & wireframe_body) && (camera.show_volume || creating);
    outline.sight = (flags & wireframe_body) && camera.show_sight;
    outline.cross = (flags & wireframe_overlay) != 0;
    outline.handles = (camera.show_volume || camera.show_sight) && shows_handles;
    // When nothing will be drawn, the inverse is never computed and usable stays false.
    if (!outline.volume && !outline.sight && !outline.handles)
        return outline;
    outline.usable = camera_back_matrix(camera, *part.figure, outline.back);
    // A shift moves the film, so a copy of the camera gets the shift added to film_shift. For
    // example, shift (0.1, 0) on film_shift (0, 0) projects as film_shift (0.1, 0).
    if (outline.volume && (camera.shift.x != 0.0f || camera.shift.y != 0.0f)) {
        camera_class shifted(camera);
        shifted.film_shift.x += camera.shift.x;
        shifted.film_shift.y += camera.shift.y;
        outline.shifted = camera_back_matrix(shifted, *part.figure, outline.shifted_back);
    }
    return outline;
}

// A curved-surface part's control points of one line: skinned, and moved
// with the drag preview while the line is selected.
std::vector<control_point_class> cross_curve_points(const line_class& line, int32_t count)
{
    const control_point_list& points = line.control_points;
    std::vector<control_point_class> out;
    out.reserve(static_cast<size_t>(count));
    // Skinned points are used only when bindings exist and extra_word is 0. Only the first count
    // points are taken either way.
    if (points.extra_word() == 0 && points.has_skin_bindings()) {
        const control_point_list skinned = skinned_control_points(points, &line);
        for (int32_t i = 0; i < count; ++i)
            out.push_back(skinned[i].geometry_copy());
    } else {
        for (int32_t i = 0; i < count; ++i)
            out.push_back(points[i].geometry_copy());
    }
    const figure_class* figure = line.figure;
    if (figure && figure->drag_preview && line.is_within_any(figure->selection)) {
        // The drag preview matrix acts in view coordinates, so it is sandwiched between view and
        // its inverse to move points in the line's own coordinates.
        const mat4 view = parent_chain_matrix(&line, nullptr, true, true) * figure->settings.local_transformation;
        const mat4 moved = view * figure->drag_preview_matrix * view.inverse();
        for (control_point_class& p : out)
            p.transform(moved);
    }
    return out;
}

// One segment of a cross curve: the lateral Bezier from p to q at eight
// points, or straight when neither has a handle across the lines.
void append_cross_segment(const control_point_class& p, const control_point_class& q, bool simplified,
                          std::vector<vec3>& out)
{
    vec3 a, b;
    // The start point p is never appended, only the points after it, so segments chain without
    // repeats. A missing handle falls back to its own anchor.
    const bool from = !simplified && lateral_start_handle(p, &a);
    const bool to = !simplified && lateral_end_handle(q, &b);
    if (!from && !to) {
        out.push_back(q.anchor_point);
        return;
    }
    if (!from)
        a = p.anchor_point;
    if (!to)
        b = q.anchor_point;
    // The cubic Bezier is sampled at t = 1/8 to 1, so the last sample lands exactly on q.
    for (int k = 1; k <= 8; ++k) {
        const float t = static_cast<float>(k) / 8.0f, u = 1.0f - t;
        out.push_back(p.anchor_point * (u * u * u) + a * (3.0f * u * u * t) + b * (3.0f * u * t * t) +
                      q.anchor_point * (t * t * t));
    }
}

// A curved-surface part: its cross curves, then its lines in one list, each
// drawn straight into the pane set up; other children draw as in any part.
void draw_surface_wireframe(part_class& part, const mat4& placed, int32_t passed, int32_t flags,
                            part_class* enclosing)
{
    figure_class* figure = part.figure;
    std::vector<line_class*> lines;
    for (shape_class* child : children(&part))
        if (child->kind() == shape_kind_line)
            lines.push_back(static_cast<line_class*>(child));
    bool all_closed = true;
    int32_t line_count = 0, smallest = 0;
    // Reports whether every line is closed, how many lines there are and the smallest point count.
    // Cross curves use only that many points of each line.
    part.surface_line_stats(all_closed, line_count, &smallest, nullptr);
    wireframe_state state;
    state.figure = figure;
    state.flags = flags;
    // A curve through one line, or through the one point of a line, is no curve.
    if ((flags & wireframe_body) && line_count > 1 && smallest > 1) {
        std::vector<std::vector<control_point_class>> rows;
        rows.reserve(lines.size());
        for (const line_class* line : lines)
            rows.push_back(cross_curve_points(*line, smallest));
        const bool simplified = (flags & wireframe_simplified) != 0;
        const bool selected = (flags & wireframe_selected) != 0;
        const bool tool = figure->current_tool_query();
        std::vector<std::vector<vec3>> curves(static_cast<size_t>(smallest));
        // Curve l passes through point l of every line in child order, and back to the first line
        // when the surface is closed. Three open lines give 1 + 2 × 8 points with handles, or 3
        // points without.
        for (int32_t l = 0; l < smallest; ++l) {
            std::vector<vec3>& curve = curves[static_cast<size_t>(l)];
            curve.push_back(rows[0][static_cast<size_t>(l)].anchor_point);
            for (size_t i = 1; i < rows.size(); ++i)
                append_cross_segment(rows[i - 1][static_cast<size_t>(l)], rows[i][static_cast<size_t>(l)],
                                     simplified, curve);
            if (part.surface_closed)
                append_cross_segment(rows.back()[static_cast<size_t>(l)], rows[0][static_cast<size_t>(l)],
                                     simplified, curve);
        }
        gl_color_scope colour;
        gl_color(wireframe_color(&part, flags, selected, selected && tool));
        draw_in_panes(state, placed, [&] {
            // Cross curves are named -1, then their number from 0.
            gl_name_scope minus_one(static_cast<GLuint>(-1));
            for (int32_t l = 0; l < smallest; ++l) {
                const std::vector<vec3>& curve = curves[static_cast<size_t>(l)];
                gl_name_scope index(static_cast<GLuint>(l));
                gl_begin(GL_LINE_STRIP);
                for (const vec3& p : curve)
                    emit_vertex(p);
                gl_end();
            }
        }, nullptr);
    }
    // The child lines once into one list, each straight into the pane set up.
    draw_in_panes(state, placed, [&] {
        GLuint position = 0;
        for (shape_class* child : children(&part)) {
            // Positions count every child, line or not, so names match child numbers in both
            // loops.
            gl_name_scope name(++position);
            if (child->kind() == shape_kind_line)
                child->draw_wireframe(placed, child_flags(passed, child) | wireframe_direct, enclosing, nullptr);
        }
    }, nullptr);
    // Children other than lines draw on their own, each setting up its own panes.
    GLuint position = 0;
    for (shape_class* child : children(&part)) {
        gl_name_scope name(++position);
        if (child->kind() != shape_kind_line)
            child->draw_wireframe(placed, child_flags(passed, child), enclosing, nullptr);
    }
}

}  // namespace

void part_class::draw_wireframe(mat4 matrix, int32_t flags, part_class* joint_part, line_batch*)
{
    if (!figure || left_out_of_pick(this))
        return;
    if (selected_mark)
        flags |= wireframe_selected;
    const bool selected = (flags & wireframe_selected) != 0;
    const bool tool = figure->current_tool_query();
    const bool creating = figure->line_being_made.get() == this;
    // A hidden part draws no joint and no overlays, but its children are still walked below.
    if (!hidden && has_joint()) {
        gl_color_scope colour;
        gl_color(wireframe_color(this, flags, selected || creating, selected && tool));
        // The bone from the enclosing joint's centre to this one's.
        const bool both_skip_flags = (flags & wireframe_skip_selected) && (flags & wireframe_in_selected_joint);
        if ((flags & wireframe_body) && joint_part && !both_skip_flags && has_bone(joint.type) &&
            has_bone(joint_part->joint.type)) {
            gl_color_scope bone_colour;
            // Under a selected part outside a selected joint, the bone takes the inactive
            // wireframe colour unless this is an overlay.
            if (!(flags & wireframe_in_selected_joint) && selected && !(flags & wireframe_overlay))
                gl_color(preference_values.inactive_wireframe);
            // Both ends are transformed here: the enclosing joint's centre through that part's
            // world matrix, and this centre through matrix. That is why the panes get the
            // identity.
            const vec3 from = transform_point(joint_part->joint.center(), shape_world_matrix(joint_part));
            const vec3 to = transform_point(joint.center(), matrix);
            for (int32_t pane = 0; pane < 4; ++pane)
                if (!pane_skipped(flags, pane, *figure) && figure->set_pane_view(pane, mat4_identity))
                    draw_segment(from, to);
        }
        // The selected pass draws a selected joint part with its children.
        if (selected && (flags & wireframe_skip_selected))
            return;
        const bool pickable = !(flags & wireframe_picking) || editable;
        const bool shows_handles = selected && tool && !creating && pickable;
        // Joint handles show in the pass that matches the joint's own selection.
        const bool handles =
            shows_handles && (flags & (joint.selected ? wireframe_active_handles : wireframe_inactive_handles));
        const bool motion_handles =
            shows_handles && draws_motion(*this) && (flags & (wireframe_active_handles | wireframe_inactive_handles));
        const bool simplified = (flags & wireframe_simplified) != 0;
        const bool large = figure->large_handles != 0;
        camera_outline outline;
        // Unlike the other joint handles, the camera's handles also allow the creating state.
        if (joint.type == joint_camera)
            outline = make_camera_outline(
                *this, flags,
                ((selected && tool) || creating) && pickable &&
                    (flags & (joint.selected ? wireframe_active_handles : wireframe_inactive_handles)),
                creating);
        // The perspective pane does not show the camera it looks through.
        const bool hidden_in_perspective = joint.type == joint_camera && figure->camera_joint == this;
        // The joint's glyph and handles are drawn straight in each pane, with no display list.
        for (int32_t pane = 0; pane < 4; ++pane) {
            if ((hidden_in_perspective && pane == 3) || pane_skipped(flags, pane, *figure) ||
                !figure->set_pane_view(pane, matrix))
                continue;
            if (flags & wireframe_body)
                draw_joint_glyph(*this, simplified);
            if (handles)
                draw_joint_handles(joint, flags, large);
            if (motion_handles)
                draw_motion_handles(*this, flags, large);
            outline.draw_body();
            if (outline.handles)
                outline.draw_handles(joint.selected != 0, flags, large);
        }
    }
    // The selected pass draws a selected part with its children.
    if (selected && (flags & wireframe_skip_selected))
        return;
    if (!hidden)
        draw_attribute_overlays(this, matrix, flags);
    // Children are placed by this part's transformation, then its joint's transform, then the
    // incoming matrix.
    const mat4 placed = transformation * part_joint_matrix(this, 1.0f) * matrix;
    int32_t passed = flags;
    part_class* enclosing = joint_part;
    // A jointed part becomes the enclosing joint of its children. When selected, it marks them as
    // being in a selected joint and, with a tool active, clears their selected flag.
    if (has_joint()) {
        enclosing = this;
        if (selected) {
            passed |= wireframe_in_selected_joint;
            if (tool)
                passed &= ~wireframe_selected;
        }
    }
    // Part type 1 draws its children through draw_surface_wireframe instead of the batch below.
    if (part_type == 1) {
        draw_surface_wireframe(*this, placed, passed, flags, enclosing);
        return;
    }
    line_batch batch;
    // Lines are batched only with the cache preference and not while picking, since the batched
    // draw pushes no per-child names.
    const bool batching = preference_values.cache_line_objects && !(flags & wireframe_picking);
    mat4 sibling_matrix = placed;
    bool batch_allowed = batching;
    GLuint position = 0;
    for (shape_class* child : children(this)) {
        gl_name_scope name(++position);
        child->draw_wireframe(sibling_matrix, child_flags(passed, child), enclosing,
                              batch_allowed ? &batch : nullptr);
        // A joint with the sibling flag moves the siblings after it too.
        const part_class* child_part = as_part(child);
        if (child_part && child_part->has_joint() && child_part->joint.flat_joint) {
            // A flat joint's matrix is applied on top for every later sibling, building up over
            // several such joints.
            sibling_matrix = part_joint_matrix(child_part, 1.0f) * sibling_matrix;
            // Later siblings get no batch, because the batch is drawn with placed and their matrix
            // differs.
            batch_allowed = false;
        }
    }
    // With nothing batched, every child has already drawn itself.
    if (batch.entries.empty())
        return;
    wireframe_state state;
    state.figure = figure;
    state.flags = flags;
    auto body = [&] {
        gl_color_scope colour;
        gl_point_size_scope size(1.0f);
        for (const line_batch::entry& e : batch.entries) {
            gl_color(e.colour);
            draw_point_list(e.curve.data(), static_cast<int32_t>(e.curve.size()), e.closed,
                            (e.flags & wireframe_overlay) == 0);
            // Handles of batched lines show only for selected lines with a tool active and a
            // handle flag. The entry's flags are the ones the line settled in begin_shape.
            if ((e.flags & wireframe_selected) && tool &&
                (e.flags & (wireframe_active_handles | wireframe_inactive_handles)))
                draw_control_point_handles(*e.points, figure->large_handles != 0, e.flags);
        }
    };
    // The whole batch is compiled once and replayed in each pane, like the body of a single shape.
    draw_in_panes(state, placed, body, nullptr);
}

