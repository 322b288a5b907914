// Per-kind point selection and editing: selection records, moving and
// placing selected points, handle edits, the point cursor and the saved point
// records. Views give matrices in view space: V is the shape's view matrix,
// F the figure's modelling frame, B a bound point's blend (else W).

#include "foundation/errors.h"
#include "foundation/quaternion.h"
#include "foundation/stream_class.h"
#include "geometry/line_smoothing.h"
#include "geometry/polygon_mesh_data.h"
#include "scene/child_range.h"
#include "scene/control_point_class.h"
#include "scene/disk_class.h"
#include "scene/figure_class.h"
#include "scene/joint_class.h"
#include "scene/keyframe_class.h"
#include "scene/light_class.h"
#include "scene/motion_evaluation.h"
#include "scene/line_class.h"
#include "scene/motion_point_class.h"
#include "scene/part_class.h"
#include "scene/point_list_records.h"
#include "scene/polygon_mesh_class.h"
#include "scene/quickrendering_object_class.h"
#include "scene/skin_binding_list.h"
#include "scene/skin_rest_pose_scope.h"
#include "scene/sphere_class.h"
#include "scene/world_matrices.h"

#include <cstring>

namespace {

// This is the figure's view matrix, or identity for a shape outside any figure; point_view_matrix
// uses it as F.
mat4 frame_of(const shape_class* shape)
{
    return shape->figure ? shape->figure->view_matrix() : mat4_identity;
}

// B x F for a bound point, V otherwise.
mat4 point_view_matrix(const skin_binding_list& bindings, const mat4& view, const mat4& frame)
{
    // The blend is taken over an identity base and then carried into the figure frame, so a bound
    // point follows its skin rather than the shape's view matrix.
    return bindings.binds_outside() ? bindings.blend_transform(mat4_identity) * frame : view;
}

void check_index(int32_t index, int32_t last)
{
    // The bound is inclusive: last = count - 1 admits only existing elements, while last = count
    // also admits one index past the end.
    if (index < 0 || index > last)
        throw_index_error("shape_point_editing", __LINE__);
}

// Stream records in the machine's byte order.
void put(stream_class& s, int32_t v)
{
    s.write(4, &v);
}
void put(stream_class& s, float v)
{
    s.write(4, &v);
}
void put(stream_class& s, const vec3& v)
{
    put(s, v.x);
    put(s, v.y);
    put(s, v.z);
}
void put(stream_class& s, const mat4& m)
{
    // Writes sixteen floats in element order, the order get_mat4 reads them back.
    for (int i = 0; i < 16; ++i)
        put(s, m.element(i));
}
void put(stream_class& s, const quaternion& q)
{
    // Writes w first, then x, y and z, matching get_quaternion.
    put(s, q.w);
    put(s, q.x);
    put(s, q.y);
    put(s, q.z);
}
int32_t get_int(stream_class& s)
{
    int32_t v = 0;
    s.read(4, &v);
    return v;
}
float get_float(stream_class& s)
{
    float v = 0;
    s.read(4, &v);
    return v;
}
vec3 get_vec3(stream_class& s)
{
    vec3 v;
    v.x = get_float(s);
    v.y = get_float(s);
    v.z = get_float(s);
    return v;
}
mat4 get_mat4(stream_class& s)
{
    mat4 m;
    for (int i = 0; i < 16; ++i)
        m.element(i) = get_float(s);
    return m;
}
quaternion get_quaternion(stream_class& s)
{
    quaternion q;
    q.w = get_float(s);
    q.x = get_float(s);
    q.y = get_float(s);
    q.z = get_float(s);
    return q;
}

void expect_terminator(int32_t value, int32_t line)
{
    // Every record list ends with -1, so any other value means the stream and the shape are out of
    // step; the caller's number goes into the error.
    if (value != -1)
        throw zolve_error(414, "SHAPEOP", line);
}

void drop_cached_drawings(shape_class* shape)
{
    // The parent's cached object is dropped as well when the shape lies in a surface part, as
    // invalidate_display_cache also does.
    shape->quickrendering_object.delete_owned_object();
    if (shape->is_in_surface_part())
        shape->parent()->quickrendering_object.delete_owned_object();
}

// The cursor rules over a shape of n points with the given selected flags.
template <class Selected>
void cursor_forward(shape_class* self, int32_t n, Selected&& selected, shape_class*& shape, int32_t& index)
{
    // a ends as the index after the last selected point. It starts at -1 when a cursor is already
    // set, so with nothing selected that cursor stays, and at 0 when none is set, so the search
    // starts at point 0. Example: with n = 5 and points 1 and 3 selected, a = 4, so the cursor
    // moves to this shape at index 4. If point 4 is selected, a = 5 = n and the cursor is cleared.
    int32_t a = shape ? -1 : 0;
    for (int32_t i = 0; i < n; ++i)
        if (selected(i))
            a = i + 1;
    if (a < 0)
        return;
    if (a < n) {
        shape = self;
        index = a;
    } else {
        shape = nullptr;
    }
}

template <class Selected>
void cursor_backward(shape_class* self, int32_t n, Selected&& selected, shape_class*& shape, int32_t& index)
{
    // Mirrors cursor_forward: a ends as the index before the first selected point. Example: with n
    // = 5 and points 2 and 4 selected, a becomes 3 and then 1, so the cursor lands at index 1. If
    // point 0 is selected, a = -1 and the cursor is cleared. With nothing selected, a set cursor
    // stays (a = n), while an unset one lands on the last point.
    int32_t a = shape ? n : n - 1;
    for (int32_t i = n - 1; i >= 0; --i)
        if (selected(i))
            a = i - 1;
    if (a >= n)
        return;
    if (a < 0) {
        shape = nullptr;
    } else {
        shape = self;
        index = a;
    }
}

}  // namespace

// Base: no points.

void shape_class::set_point_selection(const list_template<uint8_t>&) {}
void shape_class::select_all_points(bool, bool) {}

vec3 shape_class::world_point(int32_t) const
{
    // A shape without points reports its centre through its full world matrix, whatever index is
    // asked for.
    return transform_point(center(), shape_world_matrix(this, true));
}

bool shape_class::has_point_selection() const
{
    return false;
}

void shape_class::save_points(stream_class& stream, bool, bool) const
{
    // Writes only the terminator, so that a load_points on the same stream finds its end.
    put(stream, int32_t{-1});
}

void shape_class::load_points(stream_class& stream, bool, bool)
{
    // Reads back the lone terminator that save_points writes.
    expect_terminator(get_int(stream), 2772);
}

void shape_class::move_selected_points(const mat4&, bool) {}
void shape_class::accumulate_selected_points(int32_t&, vec3&) const {}
void shape_class::edit_selected_points(const vec3&) {}
void shape_class::edit_selected_handles() {}
void shape_class::edit_selected_points_by_type(int32_t) {}
void shape_class::delete_selected_points() {}
void shape_class::unlink_selected_handles() {}
void shape_class::iron_selected_points() {}
void shape_class::smooth_selected_points(bool) {}
void shape_class::find_next_selected_point(shape_class*&, int32_t&) {}
void shape_class::find_previous_selected_point(shape_class*&, int32_t&) {}
void shape_class::first_point(shape_class*&, int32_t&) {}
void shape_class::last_point(shape_class*&, int32_t&) {}

uint8_t* shape_class::copy_point_selection() const
{
    return nullptr;
}

void shape_class::restore_point_selection(const uint8_t*) {}

// Lines.

namespace {

// Sets a flag; true when it changed.
bool set_flag(uint8_t& flag, uint8_t value)
{
    // Any nonzero value is normalised to 1 before the comparison, so writing 2 over a stored 1
    // counts as no change.
    const uint8_t v = value ? 1 : 0;
    const bool changed = flag != v;
    flag = v;
    return changed;
}

}  // namespace

// A changed selection repaints every pane.
void line_class::set_point_selection(const list_template<uint8_t>& flags)
{
    // A line that is not editable keeps its flags and nothing is redrawn.
    if (!editable)
        return;
    bool changed = false;
    // A swept line is selected as a whole: only the first flag counts, and it goes into
    // line_selected.
    if (is_swept()) {
        if (flags.count > 0)
            changed = set_flag(line_selected, flags[0]);
    } else {
        // Stops at the shorter of the two lists, so points beyond the flags keep their state.
        for (int32_t i = 0; i < control_points.count() && i < flags.count; ++i)
            changed |= set_flag(control_points[i].selected, flags[i]);
    }
    if (changed)
        redraw_figure_window();
}

void line_class::select_all_points(bool value, bool)
{
    // Sets every point and line_selected, which covers swept lines too; unlike
    // set_point_selection, this ignores editable and does not redraw.
    for (control_point_class& point : control_points)
        point.selected = value ? 1 : 0;
    line_selected = value ? 1 : 0;
}

vec3 line_class::world_point(int32_t index) const
{
    // Throws for an index outside the points. The point goes through its skin world matrix, so a
    // bound point is reported where its skin places it.
    check_index(index, control_points.count() - 1);
    const control_point_class& point = control_points[index];
    return transform_point(point.position(), skin_world_matrix(point.skin_bindings, this));
}

bool line_class::has_point_selection() const
{
    // line_selected alone counts as a selection, even when no point flag is set.
    if (line_selected)
        return true;
    for (const control_point_class& point : control_points)
        if (point.selected)
            return true;
    return false;
}

void line_class::move_selected_points(const mat4& m, bool)
{
    // Conjugating by the view matrix applies m, which is given in view space, in the shape's own
    // space.
    const mat4 view = shape_view_matrix(this);
    // A swept line moves only as a whole and only when line_selected is set; point flags are
    // ignored.
    if (is_swept()) {
        if (line_selected)
            apply_transform(view * m * view.inverse());
        return;
    }
    const mat4 frame = frame_of(this);
    const mat4 plain = view * m * view.inverse();
    for (control_point_class& point : control_points) {
        if (!point.selected)
            continue;
        // A point bound outside the line is moved in its own blend frame, B x F, instead of the
        // line's view frame.
        if (point.skin_bindings.binds_outside()) {
            const mat4 c = point.skin_bindings.blend_transform(mat4_identity) * frame;
            point.transform(c * m * c.inverse());
        } else {
            point.transform(plain);
        }
    }
}

// Adds each selected point's view-space position to sum and increments count, so that sum / count
// is their mean. Example: selected points at view x 2 and 4 add 2 to count and 6 to sum x.
void line_class::accumulate_selected_points(int32_t& count, vec3& sum) const
{
    const mat4 view = shape_view_matrix(this);
    const mat4 frame = frame_of(this);
    for (const control_point_class& point : control_points)
        if (point.selected) {
            ++count;
            sum += transform_point(point.position(), point_view_matrix(point.skin_bindings, view, frame));
        }
}

void line_class::edit_selected_points(const vec3& position)
{
    const mat4 view = shape_view_matrix(this);
    const mat4 frame = frame_of(this);
    for (control_point_class& point : control_points)
        if (point.selected) {
            // The inverse of the point's own view matrix maps the view-space position back into
            // the line's space, so bound and unbound points land at the same place on screen.
            point.anchor_point =
                transform_point(position, point_view_matrix(point.skin_bindings, view, frame).inverse());
            // Placing a point by position resets its handle kind to none.
            point.handle_kind = handle_kind_none;
        }
}

void line_class::edit_selected_handles()
{
    for (control_point_class& point : control_points)
        if (point.selected)
            point.swap_in_out();
}

void line_class::edit_selected_points_by_type(int32_t type)
{
    for (control_point_class& point : control_points) {
        if (!point.selected)
            continue;
        // Type 1 collapses the in handle onto the anchor and type 2 the out handle; any other type
        // leaves the point untouched.
        if (type == 1)
            point.in_handle_point = point.anchor_point;
        else if (type == 2)
            point.out_handle_point = point.anchor_point;
        else
            continue;
        // If the opposite handle already sits on the anchor, both handles now coincide with it,
        // and the handle kind becomes none.
        const vec3& other = type == 1 ? point.out_handle_point : point.in_handle_point;
        if (other == point.anchor_point)
            point.handle_kind = handle_kind_none;
    }
}

void line_class::delete_selected_points()
{
    bool removed = false;
    // Walks from the end, so removing index i does not shift the indices still to be visited.
    for (int32_t i = control_points.count() - 1; i >= 0; --i)
        if (control_points[i].selected) {
            control_points.remove(i);
            removed = true;
        }
    // The cached drawings are dropped only when at least one point went.
    if (removed)
        drop_cached_drawings(this);
}

void line_class::unlink_selected_handles()
{
    for (control_point_class& point : control_points)
        if (point.selected && point.handle_kind == handle_kind_linked)
            point.handle_kind = handle_kind_independent;
}

void line_class::iron_selected_points()
{
    // The filter limits ironing to selected points; the cached drawings are dropped even when
    // nothing was selected.
    line_point_filter selected;
    selected.selected_only = true;
    iron_line(*this, selected);
    drop_cached_drawings(this);
}

void line_class::smooth_selected_points(bool smooth)
{
    line_point_filter selected;
    selected.selected_only = true;
    // smooth true smooths the selected points and false unsmooths them; both drop the cached
    // drawings afterwards.
    if (smooth)
        smooth_line(*this, selected);
    else
        unsmooth_line(*this, selected);
    drop_cached_drawings(this);
}

void line_class::find_next_selected_point(shape_class*& shape, int32_t& index)
{
    cursor_forward(
        this, control_points.count(), [this](int32_t i) { return control_points[i].selected != 0; }, shape, index);
}

void line_class::find_previous_selected_point(shape_class*& shape, int32_t& index)
{
    cursor_backward(
        this, control_points.count(), [this](int32_t i) { return control_points[i].selected != 0; }, shape, index);
}

void line_class::first_point(shape_class*& shape, int32_t& index)
{
    // Claims the cursor only if no earlier shape has it; an empty line leaves the cursor as it is.
    if (!shape && control_points.count() > 0) {
        shape = this;
        index = 0;
    }
}

void line_class::last_point(shape_class*& shape, int32_t& index)
{
    if (!shape && control_points.count() > 0) {
        shape = this;
        index = control_points.count() - 1;
    }
}

uint8_t* line_class::copy_point_selection() const
{
    // One byte per point plus a spare, so an empty line still allocates one byte. The buffer comes
    // from new[] and passes to the caller.
    auto* buffer = new uint8_t[static_cast<size_t>(control_points.count()) + 1];
    for (int32_t i = 0; i < control_points.count(); ++i)
        buffer[i] = control_points[i].selected;
    return buffer;
}

void line_class::restore_point_selection(const uint8_t* buffer)
{
    // A null buffer is ignored; otherwise the buffer must hold at least as many bytes as the line
    // has points now.
    if (!buffer)
        return;
    for (int32_t i = 0; i < control_points.count(); ++i)
        control_points[i].selected = buffer[i];
}

namespace {

// One point record: index, anchor, handle kind, in and out handles, lateral
// kind, lateral handles, each word as put writes it. Written and read in one
// piece: a line of many points would otherwise cost a stream call per word.
constexpr int32_t point_record_words = 19;

// A vec3 goes as its three words, as put writes it.
static_assert(sizeof(vec3) == 12);

template <typename T> void pack(uint8_t*& at, const T& value)
{
    // Copies the value's bytes to an unaligned position in the record and advances the cursor by
    // its size; unpack mirrors this step for reading.
    std::memcpy(at, &value, sizeof value);
    at += sizeof value;
}
template <typename T> void unpack(const uint8_t*& at, T& value)
{
    std::memcpy(&value, at, sizeof value);
    at += sizeof value;
}

// Packs the index and the saved fields into one buffer and writes it in a single call;
// get_point_fields reads the same fields in the same order.
void put_point_record(stream_class& s, int32_t index, const control_point_class& p)
{
    uint8_t record[point_record_words * 4];
    uint8_t* at = record;
    pack(at, index);
    pack(at, p.anchor_point);
    pack(at, p.handle_kind);
    pack(at, p.in_handle_point);
    pack(at, p.out_handle_point);
    pack(at, p.lateral_kind);
    pack(at, p.lateral_in_handle_point);
    pack(at, p.lateral_out_handle_point);
    s.write(sizeof record, record);
}

// The record after its index.
void get_point_fields(stream_class& s, control_point_class& p)
{
    // The index word is not part of this buffer, because the caller has already read and checked
    // it.
    uint8_t record[(point_record_words - 1) * 4];
    s.read(sizeof record, record);
    const uint8_t* at = record;
    unpack(at, p.anchor_point);
    unpack(at, p.handle_kind);
    unpack(at, p.in_handle_point);
    unpack(at, p.out_handle_point);
    unpack(at, p.lateral_kind);
    unpack(at, p.lateral_in_handle_point);
    unpack(at, p.lateral_out_handle_point);
}

}  // namespace

// Whole-list records: kept in this process (undo), until the document
// records of control points exist.
void write_control_points(stream_class& stream, const control_point_list& points)
{
    // A header of three words (count, closed as 0 or 1, and the extra word), then one record per
    // point carrying its index 0, 1, 2 and so on, which read_control_points checks.
    put(stream, points.count());
    put(stream, int32_t{points.closed() ? 1 : 0});
    put(stream, points.extra_word());
    for (int32_t i = 0; i < points.count(); ++i)
        put_point_record(stream, i, points[i]);
}

void write_mesh_lists(stream_class& stream, const polygon_mesh_data& mesh)
{
    // Writes only positions and weights; the reader requires the mesh to have the same vertex
    // count already.
    put(stream, mesh.vertices.count);
    for (int32_t i = 0; i < mesh.vertices.count; ++i) {
        put(stream, mesh.vertices[i].position);
        put(stream, mesh.vertices[i].weight);
    }
}

void read_mesh_lists(stream_class& stream, polygon_mesh_data& mesh)
{
    const int32_t count = get_int(stream);
    // A count that differs from the mesh's is refused before anything in the mesh changes.
    if (count != mesh.vertices.count)
        throw zolve_error(417, "shape_point_editing", __LINE__);
    // Everything is read into temporaries first, so the mesh is written only after the whole list
    // has been read.
    std::vector<vec3> positions;
    std::vector<float> weights;
    for (int32_t i = 0; i < count; ++i) {
        positions.push_back(get_vec3(stream));
        weights.push_back(get_float(stream));
    }
    for (int32_t i = 0; i < count; ++i) {
        mesh.vertices[i].position = positions[static_cast<size_t>(i)];
        mesh.vertices[i].weight = weights[static_cast<size_t>(i)];
    }
}

void read_control_points(stream_class& stream, control_point_list& points)
{
    const int32_t count = get_int(stream);
    const int32_t closed = get_int(stream);
    const int32_t extra = get_int(stream);
    // Rejects a negative count and any count above the stream's length in words, which bounds the
    // loop; for example, a 400-byte stream admits at most 100 points.
    if (count < 0 || count > stream.length() / 4)
        throw zolve_error(417, "shape_point_editing", __LINE__);
    control_point_list read;
    for (int32_t i = 0; i < count; ++i) {
        // Each record must carry its own position as its index; a mismatch means the stream is out
        // of step.
        if (get_int(stream) != i)
            throw zolve_error(417, "shape_point_editing", __LINE__);
        control_point_class point;
        get_point_fields(stream, point);
        read.append(point);
    }
    read.set_closed(closed != 0);
    read.set_extra_word(extra);
    // The list is built aside and assigned at the end, so points changes only once every record
    // has been read.
    points.assign(read);
}

void line_class::save_points(stream_class& stream, bool selected_only, bool) const
{
    // The whole-line form is marker 0, the full list, then -1.
    if (!selected_only) {
        put(stream, int32_t{0});
        write_control_points(stream, control_points);
        put(stream, int32_t{-1});
        return;
    }
    const int32_t n = control_points.count();
    // A selected line first writes an entry at index n, its point count, holding
    // area_light_intensity, and then every point. Example: with 3 points, only point 1 selected
    // and the line itself not selected, the output is record 1 and then -1.
    if (line_selected) {
        put(stream, n);
        put(stream, area_light_intensity);
    }
    for (int32_t i = 0; i < n; ++i)
        if (line_selected || control_points[i].selected)
            put_point_record(stream, i, control_points[i]);
    put(stream, int32_t{-1});
}

void line_class::load_points(stream_class& stream, bool selected_only, bool)
{
    if (!selected_only) {
        // A negative first word means no list was saved; the points stay as they are.
        if (get_int(stream) < 0)
            return;
        // The old points are copied before clearing, so an exception while reading puts them back
        // before it is rethrown.
        const control_point_list old(control_points);
        try {
            control_points.destroy();
            read_control_points(stream, control_points);
            expect_terminator(get_int(stream), 2135);
        } catch (...) {
            control_points.assign(old);  // the old points come back
            throw;
        }
        drop_cached_drawings(this);
        return;
    }
    for (;;) {
        const int32_t index = get_int(stream);
        if (index < 0) {
            expect_terminator(index, 2125);
            break;
        }
        // Indices come from outside: one beyond the line is refused unwritten.
        check_index(index, control_points.count());
        // Index n is the entry save_points writes for a selected line; it carries
        // area_light_intensity rather than a point.
        if (index == control_points.count()) {
            area_light_intensity = get_float(stream);
            continue;
        }
        // Reads into a scratch point and copies over only the saved fields, so other fields of the
        // point, such as its selection flag, are kept.
        control_point_class fields;
        get_point_fields(stream, fields);
        control_point_class& point = control_points[index];
        point.anchor_point = fields.anchor_point;
        point.handle_kind = fields.handle_kind;
        point.in_handle_point = fields.in_handle_point;
        point.out_handle_point = fields.out_handle_point;
        point.lateral_kind = fields.lateral_kind;
        point.lateral_in_handle_point = fields.lateral_in_handle_point;
        point.lateral_out_handle_point = fields.lateral_out_handle_point;
    }
    // The cached drawings are dropped once after all entries, even when only the intensity entry
    // was read.
    drop_cached_drawings(this);
}

// Polygon meshes.

void polygon_mesh_class::set_point_selection(const list_template<uint8_t>& flags)
{
    if (!editable)
        return;
    bool changed = false;
    for (int32_t i = 0; i < mesh.vertices.count && i < flags.count; ++i) {
        // The old flag is compared before it is overwritten; any nonzero flag selects the vertex.
        changed |= mesh.vertices[i].selected != (flags[i] != 0);
        mesh.vertices[i].selected = flags[i] != 0;
    }
    if (changed)
        shape_class::redraw_figure_window();
}

void polygon_mesh_class::select_all_points(bool value, bool)
{
    // Unlike the line version, this respects editable, and like it, it does not redraw.
    if (!editable)
        return;
    for (int32_t i = 0; i < mesh.vertices.count; ++i)
        mesh.vertices[i].selected = value;
}

vec3 polygon_mesh_class::world_point(int32_t index) const
{
    // Throws for an index outside the vertices; the position goes through the vertex's own skin
    // world matrix.
    check_index(index, mesh.vertices.count - 1);
    const mesh_vertex& vertex = mesh.vertices[index];
    return project_point(vertex.position, skin_world_matrix(vertex.skin_bindings, this));
}

bool polygon_mesh_class::has_point_selection() const
{
    for (int32_t i = 0; i < mesh.vertices.count; ++i)
        if (mesh.vertices[i].selected)
            return true;
    return false;
}

void polygon_mesh_class::move_selected_points(const mat4& m, bool)
{
    const mat4 view = shape_view_matrix(this);
    const mat4 frame = frame_of(this);
    for (int32_t i = 0; i < mesh.vertices.count; ++i) {
        mesh_vertex& vertex = mesh.vertices[i];
        if (!vertex.selected)
            continue;
        // Each selected vertex moves in its own frame: its blend frame when it is bound outside,
        // otherwise the mesh's view matrix.
        const mat4 c = point_view_matrix(vertex.skin_bindings, view, frame);
        vertex.position = project_point(vertex.position, c * m * c.inverse());
    }
}

void polygon_mesh_class::accumulate_selected_points(int32_t& count, vec3& sum) const
{
    const mat4 view = shape_view_matrix(this);
    const mat4 frame = frame_of(this);
    for (int32_t i = 0; i < mesh.vertices.count; ++i) {
        const mesh_vertex& vertex = mesh.vertices[i];
        if (vertex.selected) {
            ++count;
            sum += project_point(vertex.position, point_view_matrix(vertex.skin_bindings, view, frame));
        }
    }
}

void polygon_mesh_class::edit_selected_points(const vec3& position)
{
    const mat4 view = shape_view_matrix(this);
    const mat4 frame = frame_of(this);
    for (int32_t i = 0; i < mesh.vertices.count; ++i) {
        mesh_vertex& vertex = mesh.vertices[i];
        if (vertex.selected)
            vertex.position =
                project_point(position, point_view_matrix(vertex.skin_bindings, view, frame).inverse());
    }
}

void polygon_mesh_class::delete_selected_points()
{
    // Vertices are only marked inside the loop, so the indices stay valid; remove_marked_vertices
    // then takes them out.
    for (int32_t i = 0; i < mesh.vertices.count; ++i)
        if (mesh.vertices[i].selected)
            mesh.vertices[i].deleted = true;
    mesh.remove_marked_vertices();
    quickrendering_object.delete_owned_object();
}

void polygon_mesh_class::find_next_selected_point(shape_class*& shape, int32_t& index)
{
    cursor_forward(
        this, mesh.vertices.count, [this](int32_t i) { return mesh.vertices[i].selected; }, shape, index);
}

void polygon_mesh_class::find_previous_selected_point(shape_class*& shape, int32_t& index)
{
    cursor_backward(
        this, mesh.vertices.count, [this](int32_t i) { return mesh.vertices[i].selected; }, shape, index);
}

void polygon_mesh_class::first_point(shape_class*& shape, int32_t& index)
{
    if (!shape && mesh.vertices.count > 0) {
        shape = this;
        index = 0;
    }
}

void polygon_mesh_class::last_point(shape_class*& shape, int32_t& index)
{
    if (!shape && mesh.vertices.count > 0) {
        shape = this;
        index = mesh.vertices.count - 1;
    }
}

uint8_t* polygon_mesh_class::copy_point_selection() const
{
    // One byte per vertex plus a spare, so an empty mesh still allocates a byte; the buffer comes
    // from new[] and passes to the caller.
    auto* buffer = new uint8_t[static_cast<size_t>(mesh.vertices.count) + 1];
    for (int32_t i = 0; i < mesh.vertices.count; ++i)
        buffer[i] = mesh.vertices[i].selected ? 1 : 0;
    return buffer;
}

void polygon_mesh_class::restore_point_selection(const uint8_t* buffer)
{
    if (!buffer)
        return;
    // The buffer must hold at least as many bytes as the mesh has vertices now.
    for (int32_t i = 0; i < mesh.vertices.count; ++i)
        mesh.vertices[i].selected = buffer[i] != 0;
}

void polygon_mesh_class::save_points(stream_class& stream, bool selected_only, bool) const
{
    if (!selected_only) {
        // The whole-mesh form is marker 0, the vertex count, each position and weight, then -1.
        put(stream, int32_t{0});
        write_mesh_lists(stream, mesh);
        put(stream, int32_t{-1});
        return;
    }
    // The selected-only form writes an index and a position per selected vertex, with no weights,
    // and then -1.
    for (int32_t i = 0; i < mesh.vertices.count; ++i)
        if (mesh.vertices[i].selected) {
            put(stream, i);
            put(stream, mesh.vertices[i].position);
        }
    put(stream, int32_t{-1});
}

void polygon_mesh_class::load_points(stream_class& stream, bool selected_only, bool)
{
    if (!selected_only) {
        // A negative first word means no list was saved; the mesh stays as it is.
        if (get_int(stream) < 0)
            return;
        // The mesh is copied before reading, so an exception restores it before it is rethrown.
        const polygon_mesh_data old(mesh);
        try {
            read_mesh_lists(stream, mesh);
            expect_terminator(get_int(stream), 2402);
        } catch (...) {
            mesh = old;  // the old vertices come back
            throw;
        }
        quickrendering_object.delete_owned_object();
        return;
    }
    for (;;) {
        const int32_t index = get_int(stream);
        if (index < 0) {
            expect_terminator(index, 2385);
            break;
        }
        // Indices come from the stream, so each is checked against the current vertex count before
        // use.
        check_index(index, mesh.vertices.count - 1);
        mesh.vertices[index].position = get_vec3(stream);
    }
    quickrendering_object.delete_owned_object();
}

// Spheres, disks and lights: one point, the shape.

namespace {

template <class Shape> void set_whole_selection(Shape* shape, const list_template<uint8_t>& flags)
{
    // Spheres, disks and lights keep a single point_selected flag. Only the first flag counts, a
    // change triggers a redraw, and a shape that is not editable ignores the call.
    if (shape->editable && flags.count > 0 && set_flag(shape->point_selected, flags[0]))
        shape->redraw_figure_window();
}

template <class Shape> void select_whole(Shape* shape, bool value)
{
    if (shape->editable)
        shape->point_selected = value ? 1 : 0;
}

// Spheres and disks: the transformation record.
void save_transformation(const shape_class* shape, uint8_t selected, stream_class& stream, bool selected_only)
{
    // Writes index 0 and the transformation when saving everything or when the shape is selected;
    // otherwise only the terminator is written.
    if (!selected_only || selected) {
        put(stream, int32_t{0});
        put(stream, shape->transformation);
    }
    put(stream, int32_t{-1});
}

void load_transformation(shape_class* shape, stream_class& stream, int32_t line)
{
    // Reads an optional index-0 entry followed by the terminator; any index other than 0 throws.
    int32_t index = get_int(stream);
    if (index >= 0) {
        check_index(index, 0);
        shape->transformation = get_mat4(stream);
        index = get_int(stream);
    }
    expect_terminator(index, line);
}

void move_rigid(shape_class* shape, const mat4& m)
{
    const mat4 view = shape_view_matrix(shape);
    // The view-space move is conjugated into the shape's space and multiplied onto the existing
    // transformation.
    shape->transformation = shape->transformation * (view * m * view.inverse());
}

}  // namespace

void sphere_class::set_point_selection(const list_template<uint8_t>& flags)
{
    set_whole_selection(this, flags);
}
void disk_class::set_point_selection(const list_template<uint8_t>& flags)
{
    set_whole_selection(this, flags);
}
void light_class::set_point_selection(const list_template<uint8_t>& flags)
{
    set_whole_selection(this, flags);
}
void sphere_class::select_all_points(bool value, bool)
{
    select_whole(this, value);
}
void disk_class::select_all_points(bool value, bool)
{
    select_whole(this, value);
}
void light_class::select_all_points(bool value, bool)
{
    select_whole(this, value);
}
vec3 sphere_class::world_point(int32_t) const
{
    // Returns center() directly, without the world matrix the base version applies.
    return center();
}
vec3 disk_class::world_point(int32_t) const
{
    return center();
}
vec3 light_class::world_point(int32_t) const
{
    return center();
}
bool sphere_class::has_point_selection() const
{
    return point_selected != 0;
}
bool disk_class::has_point_selection() const
{
    return point_selected != 0;
}
bool light_class::has_point_selection() const
{
    return point_selected != 0;
}

void sphere_class::save_points(stream_class& stream, bool selected_only, bool) const
{
    save_transformation(this, point_selected, stream, selected_only);
}
void disk_class::save_points(stream_class& stream, bool selected_only, bool) const
{
    save_transformation(this, point_selected, stream, selected_only);
}
void sphere_class::load_points(stream_class& stream, bool, bool)
{
    load_transformation(this, stream, 2545);
}
void disk_class::load_points(stream_class& stream, bool, bool)
{
    load_transformation(this, stream, 2535);
}

void light_class::save_points(stream_class& stream, bool selected_only, bool) const
{
    // A light's single record is its position, direction and intensity.
    if (!selected_only || point_selected) {
        put(stream, int32_t{0});
        put(stream, position);
        put(stream, direction);
        put(stream, intensity);
    }
    put(stream, int32_t{-1});
}

void light_class::load_points(stream_class& stream, bool, bool)
{
    // Reads the same optional entry that save_points writes, and then the terminator; an index
    // other than 0 throws.
    int32_t index = get_int(stream);
    if (index >= 0) {
        check_index(index, 0);
        position = get_vec3(stream);
        direction = get_vec3(stream);
        intensity = get_float(stream);
        index = get_int(stream);
    }
    expect_terminator(index, 2557);
}

void sphere_class::move_selected_points(const mat4& m, bool)
{
    if (point_selected)
        move_rigid(this, m);
}
void disk_class::move_selected_points(const mat4& m, bool)
{
    if (point_selected)
        move_rigid(this, m);
}
void light_class::move_selected_points(const mat4& m, bool)
{
    if (!point_selected)
        return;
    const mat4 view = shape_view_matrix(this);
    // A light moves through apply_transform, whereas spheres and disks edit their transformation.
    apply_transform(view * m * view.inverse());
}

void sphere_class::accumulate_selected_points(int32_t& count, vec3& sum) const
{
    if (point_selected) {
        ++count;
        // The translation row of the transformation stands for the shape's position and is taken
        // into view space.
        sum += transform_point(transformation.translation_row(), shape_view_matrix(this));
    }
}
void disk_class::accumulate_selected_points(int32_t& count, vec3& sum) const
{
    if (point_selected) {
        ++count;
        sum += transform_point(transformation.translation_row(), shape_view_matrix(this));
    }
}
void light_class::accumulate_selected_points(int32_t& count, vec3& sum) const
{
    if (point_selected) {
        ++count;
        sum += transform_point(position, shape_view_matrix(this));
    }
}

void sphere_class::edit_selected_points(const vec3& p)
{
    // The view-space position is mapped back by the inverse view matrix and becomes the new
    // centre.
    if (point_selected)
        set_center(transform_point(p, shape_view_matrix(this).inverse()));
}
void disk_class::edit_selected_points(const vec3& p)
{
    if (point_selected)
        set_center(transform_point(p, shape_view_matrix(this).inverse()));
}
void light_class::edit_selected_points(const vec3& p)
{
    if (point_selected)
        position = transform_point(p, shape_view_matrix(this).inverse());
}

// Parts: the joint (and a ball or camera joint's motion points), or a curved
// surface's lines; most operations pass on to the children.

namespace {

bool has_motion_points(const part_class* part)
{
    // Only ball and camera joints have motion points, which the cursor and the records treat as
    // extra entries 1 to count.
    return part->joint.type == joint_ball || part->joint.type == joint_camera;
}

}  // namespace

void part_class::set_point_selection(const list_template<uint8_t>& flags)
{
    // Only part_type 1 hands the flags on to its children; every other part ignores the call.
    if (part_type != 1)
        return;
    // flags is one flat list over all children, and each child takes its selectable_point_count
    // flags in ring order; for example, children with 3 and 2 points take flags 0 to 2 and 3 to 4.
    int32_t at = 0;
    list_template<uint8_t> own;
    for (shape_class* child : children(this)) {
        const int32_t n = child->selectable_point_count();
        own.clear();
        for (int32_t i = 0; i < n && at + i < flags.count; ++i)
            own.append(flags[at + i]);
        child->set_point_selection(own);  // a line that is not editable keeps its flags
        at += n;
    }
    redraw_figure_window();
}

void part_class::select_all_points(bool value, bool recursive)
{
    // The joint's flag follows editable, but the recursion into the children happens either way.
    if (editable)
        joint.selected = value ? 1 : 0;
    if (recursive)
        for (shape_class* child : children(this))
            child->select_all_points(value, true);
}

bool part_class::has_point_selection() const
{
    return joint.selected != 0;
}

namespace {

// Ball and camera joints: the joint itself (axis point, offset, rotation), or
// the offsets and rotations of the motion points whose key frames are selected.
void move_motion_joint(part_class* part, const mat4& in_view)
{
    joint_class& joint = part->joint;
    quaternion turn;
    // The rotation that the move carries, as a quaternion, is applied to the joint's and the key
    // frames' rotations.
    turn.set_from_matrix(in_view);
    if (joint.selected) {
        const mat4 before = part_joint_matrix(part, 1.0f);
        joint.points[0] = transform_point(joint.points[0], in_view);
        joint.value.offset = transform_vector(joint.value.offset, in_view);
        joint.value.rotation = joint.value.rotation.product(turn);
        const mat4 after = part_joint_matrix(part, 1.0f);
        // Because (T x before x after⁻¹) x after = T x before, the transformation times the new
        // joint matrix equals the old transformation times the old joint matrix.
        part->transformation = part->transformation * before * after.inverse();
        return;
    }
    motion_class& motion = joint.motion;
    bool moved = false;
    // Otherwise, every motion point whose key frame is selected takes the same move. Its offset is
    // treated as a point relative to the axis point, moved, and made relative again.
    for (motion_point_class& point : motion.points) {
        if (!point.keyframe || !point.keyframe->selected)
            continue;
        if (joint.has_offset())
            point.value.offset = transform_point(joint.points[0] + point.value.offset, in_view) - joint.points[0];
        if (joint.has_rotation())
            point.value.rotation = point.value.rotation.product(turn);
        moved = true;
    }
    if (!moved)
        return;
    // The moved points are put back into order one by one, the motion is marked dirty, and the
    // joint value is re-evaluated at the current frame when that frame is known to be good.
    for (int32_t i = 0; i < motion.count(); ++i)
        motion.move_into_order(i);
    motion.dirty = 1;
    if (part->figure && part->figure->settings.current_frame_is_good)
        joint.value = evaluate_part_motion(part->figure->settings.current_frame, part, false, false);
}

}  // namespace

void part_class::move_selected_points(const mat4& m, bool recursive)
{
    // Ball and camera joints always go through move_motion_joint, which checks the joint and key
    // frame selection itself.
    if (has_motion_points(this)) {
        const mat4 view = shape_view_matrix(this);
        move_motion_joint(this, view * m * view.inverse());
    } else if (has_joint() && joint.selected) {
        const mat4 view = shape_view_matrix(this);
        const mat4 in_view = view * m * view.inverse();
        const mat4 before = part_joint_matrix(this, 1.0f);
        // Every axis point moves, and the transformation is then compensated as in
        // move_motion_joint, keeping transformation times joint matrix unchanged.
        for (int32_t i = 0; i < joint.axis_point_count(); ++i)
            joint.points[i] = transform_point(joint.points[i], in_view);
        const mat4 after = part_joint_matrix(this, 1.0f);
        transformation = transformation * before * after.inverse();
    }
    if (recursive)
        for (shape_class* child : children(this))
            child->move_selected_points(m, true);
}

void part_class::accumulate_selected_points(int32_t& count, vec3& sum) const
{
    // A part without a joint passes the sum on to its children; a part with a joint counts only
    // its own points and does not recurse.
    if (!has_joint()) {
        for (shape_class* child : children(this))
            child->accumulate_selected_points(count, sum);
        return;
    }
    const mat4 view = shape_view_matrix(this);
    if (has_motion_points(this)) {
        ++count;
        sum += transform_point(joint.value.offset, view);
        return;
    }
    if (!joint.selected)
        return;
    // Each axis point of a selected joint counts as one point.
    for (int32_t i = 0; i < joint.axis_point_count(); ++i) {
        ++count;
        sum += transform_point(joint.points[i], view);
    }
}

void part_class::edit_selected_points(const vec3& position)
{
    for (shape_class* child : children(this))
        child->edit_selected_points(position);
}

void part_class::edit_selected_handles()
{
    for (shape_class* child : children(this))
        child->edit_selected_handles();
}

void part_class::edit_selected_points_by_type(int32_t type)
{
    for (shape_class* child : children(this))
        child->edit_selected_points_by_type(type);
}

void part_class::delete_selected_points()
{
    for (shape_class* child : children(this))
        child->delete_selected_points();
}

void part_class::unlink_selected_handles()
{
    for (shape_class* child : children(this))
        child->unlink_selected_handles();
}

void part_class::iron_selected_points()
{
    for (shape_class* child : children(this))
        child->iron_selected_points();
}

void part_class::smooth_selected_points(bool smooth)
{
    for (shape_class* child : children(this))
        child->smooth_selected_points(smooth);
}

namespace {

// A part's own cursor entries: the joint, then a ball or camera joint's keys.
int32_t own_cursor_points(const part_class* part)
{
    // Entry 0 is the joint, and entries 1 to count are a ball or camera joint's motion points; for
    // example, a ball joint with 3 motion points has 4 entries.
    if (!part->has_joint())
        return 0;
    return 1 + (has_motion_points(part) ? part->joint.motion.count() : 0);
}

bool own_point_selected(const part_class* part, int32_t i)
{
    if (i == 0)
        return part->joint.selected != 0;
    // Entry i maps to motion point i - 1; a point without a key frame counts as unselected.
    const keyframe_class* key = part->joint.motion.points[static_cast<size_t>(i - 1)].keyframe;
    return key && key->selected;
}

}  // namespace

void part_class::find_next_selected_point(shape_class*& shape, int32_t& index)
{
    // The part's own entries come before its children's, so the forward search passes the same
    // shape and index through the part first and then through each child in ring order.
    if (const int32_t n = own_cursor_points(this))
        cursor_forward(this, n, [this](int32_t i) { return own_point_selected(this, i); }, shape, index);
    for (shape_class* child : children(this))
        child->find_next_selected_point(shape, index);
}

void part_class::find_previous_selected_point(shape_class*& shape, int32_t& index)
{
    if (const int32_t n = own_cursor_points(this))
        cursor_backward(this, n, [this](int32_t i) { return own_point_selected(this, i); }, shape, index);
    // The children are visited last to first, so the backward search runs the forward order in
    // reverse.
    std::vector<shape_class*> reversed;
    for (shape_class* child : children(this))
        reversed.insert(reversed.begin(), child);
    for (shape_class* child : reversed)
        child->find_previous_selected_point(shape, index);
}

void part_class::first_point(shape_class*& shape, int32_t& index)
{
    // The part takes the cursor only if it is still unset and the part has entries; the children
    // then find it set and leave it.
    if (!shape && own_cursor_points(this) > 0) {
        shape = this;
        index = 0;
    }
    for (shape_class* child : children(this))
        child->first_point(shape, index);
}

void part_class::last_point(shape_class*& shape, int32_t& index)
{
    // A later child that has points replaces nothing here, because every child sees the cursor
    // already set.
    if (!shape && own_cursor_points(this) > 0) {
        shape = this;
        index = own_cursor_points(this) - 1;
    }
    std::vector<shape_class*> reversed;
    for (shape_class* child : children(this))
        reversed.insert(reversed.begin(), child);
    for (shape_class* child : reversed)
        child->last_point(shape, index);
}

void part_class::save_points(stream_class& stream, bool selected_only, bool recursive) const
{
    // Entry 0 holds the joint. For ball and camera joints this is the axis point, offset and
    // rotation, plus the camera distance (0 when there is none); for other joints it is every axis
    // point. The transformation follows in both cases.
    if (has_joint() && (!selected_only || joint.selected)) {
        put(stream, int32_t{0});
        if (has_motion_points(this)) {
            put(stream, joint.points[0]);
            put(stream, joint.value.offset);
            put(stream, joint.value.rotation);
            if (joint.type == joint_camera)
                put(stream, camera.distance ? *camera.distance : 0.0f);
        } else {
            for (int32_t i = 0; i < joint.axis_point_count(); ++i)
                put(stream, joint.points[i]);
        }
        put(stream, transformation);
    }
    // Motion points follow as entries k + 1, each carrying an offset, a rotation or both, as the
    // joint has them.
    if (has_motion_points(this))
        for (int32_t k = 0; k < joint.motion.count(); ++k) {
            const motion_point_class& point = joint.motion.points[static_cast<size_t>(k)];
            if (selected_only && !(point.keyframe && point.keyframe->selected))
                continue;
            put(stream, k + 1);
            if (joint.has_offset())
                put(stream, point.value.offset);
            if (joint.has_rotation())
                put(stream, point.value.rotation);
        }
    put(stream, int32_t{-1});
    // The -1 closes this part's own list; when recursive, the children's lists follow it in ring
    // order.
    if (recursive)
        for (shape_class* child : children(this))
            child->save_points(stream, selected_only, true);
}

// The layout of each entry follows the current joint rather than the stream, so the joint type and
// motion count must match those at save time.
void part_class::load_points(stream_class& stream, bool selected_only, bool recursive)
{
    bool motion_read = false;
    for (;;) {
        const int32_t index = get_int(stream);
        if (index < 0) {
            expect_terminator(index, 2524);
            break;
        }
        // Index 0 is the joint and 1 to count are motion points; anything larger throws.
        check_index(index, has_motion_points(this) ? joint.motion.count() : 0);
        if (index == 0) {
            if (has_motion_points(this)) {
                joint.points[0] = get_vec3(stream);
                joint.value.offset = get_vec3(stream);
                joint.value.rotation = get_quaternion(stream);
                if (joint.type == joint_camera) {
                    const float distance = get_float(stream);
                    // The distance is always read to keep in step with the stream, but is stored
                    // only when the camera has a distance field.
                    if (camera.distance)
                        *camera.distance = distance;
                }
            } else {
                for (int32_t i = 0; i < joint.axis_point_count(); ++i)
                    joint.points[i] = get_vec3(stream);
            }
            transformation = get_mat4(stream);
            continue;
        }
        motion_point_class& point = joint.motion.points[static_cast<size_t>(index - 1)];
        if (joint.has_offset())
            point.value.offset = get_vec3(stream);
        if (joint.has_rotation())
            point.value.rotation = get_quaternion(stream);
        motion_read = true;
    }
    // Only motion point entries mark the motion dirty; a joint entry does not.
    if (motion_read)
        joint.motion.dirty = 1;
    if (recursive)
        for (shape_class* child : children(this))
            child->load_points(stream, selected_only, true);
}
