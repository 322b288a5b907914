/*
 * Gathers the lines and points of a software drawing sink into up to four pane batches of
 * clip-space corners, line indices and runs of one mode, colour and point size, and draws them at
 * flush. pane chooses the batch first; while current_ is -1 drawing is dropped. Strips and loops
 * are thinned by sub_pixel_step and cut into single segments; other primitives flush and draw at
 * once. flush picks per pane among software rastering into wire_raster, one draw call per run kind
 * (order_free, or kept in order through depth values) and one call per run, then empties the
 * batches.
 */
#include "platform/gl_batches.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "compat/gl/gl_upload.h"
#include "foundation/undefined_value.h"

// A batch holds one viewport, so a pane whose viewport changes while it holds runs flushes all
// panes first.
void batched_drawing_sink::pane(int32_t index, const GLint viewport[4], const mat4& projection)
{
    software_drawing_sink::pane(index, viewport, projection);
    // An index outside 0 to 3 makes current_ -1, and the drawing calls drop their input until a
    // valid pane comes.
    current_ = index >= 0 && index < 4 ? index : -1;
    if (current_ < 0)
        return;
    pane_batch& batch = panes_[current_];
    if (!batch.runs.empty() && (batch.viewport[0] != viewport[0] || batch.viewport[1] != viewport[1] ||
                                batch.viewport[2] != viewport[2] || batch.viewport[3] != viewport[3]))
        flush();
    for (int i = 0; i < 4; ++i)
        batch.viewport[i] = viewport[i];
    // Row-vector form: w does not change across the pane.
    batch.parallel = projection.m[0][3] == 0.0f && projection.m[1][3] == 0.0f && projection.m[2][3] == 0.0f;
}

// Consecutive drawing of one mode, colour and size extends the pane's last run; otherwise a new
// run starts, whose first counts into indices for GL_LINES and into vertices for points. Lines
// always carry size 1, so a point size change does not split line runs. The returned reference
// holds until runs grows again.
batched_drawing_sink::run& batched_drawing_sink::run_for(GLenum mode)
{
    pane_batch& batch = panes_[current_];
    const float size = mode == GL_POINTS ? point_size : 1.0f;
    if (!batch.runs.empty()) {
        run& last = batch.runs.back();
        if (last.mode == mode && last.colour == colour && last.point_size == size)
            return last;
    }
    const size_t first = mode == GL_LINES ? batch.indices.size() : batch.vertices.size();
    batch.runs.push_back({mode, colour, size, static_cast<int32_t>(first), 0});
    return batch.runs.back();
}

namespace {

struct screen_point {
    float x, y;
};

// screen holds x, y pairs, corner i at 2i and 2i + 1.
screen_point corner(const std::vector<float>& screen, int32_t i)
{
    return {screen[static_cast<size_t>(i) * 2], screen[static_cast<size_t>(i) * 2 + 1]};
}

// Projects p onto the line through a and b, clamps to the segment and measures the gap; a
// zero-length chord measures to a. For a (0, 0), b (4, 0), p (2, 1): t = 0.5 and the result is 1.
float squared_distance_to_segment(const screen_point& p, const screen_point& a, const screen_point& b)
{
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float length2 = dx * dx + dy * dy;
    float t = length2 > 0.0f ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / length2 : 0.0f;
    t = std::clamp(t, 0.0f, 1.0f);
    const float ex = a.x + dx * t - p.x, ey = a.y + dy * t - p.y;
    return ex * ex + ey * ey;
}

}  // namespace

int32_t batched_drawing_sink::sub_pixel_step(const vec4* clip, int32_t count, bool closed, const GLint viewport[4])
{
    // Corners that stay within half a pixel of the chord that skips them
    // change no line by more than a pixel: a small circle needs fewer of its
    // sixteen. Every step-th corner is kept (the last of a strip too); only
    // corners wholly in front of the eye are judged.
    const int32_t least = closed ? 4 : 2;
    // Strips under 4 corners and loops under 8 are left whole.
    if (count < least * 2)
        return 1;
    screen_.resize(static_cast<size_t>(count) * 2);
    const float half_width = 0.5f * static_cast<float>(viewport[2]);
    const float half_height = 0.5f * static_cast<float>(viewport[3]);
    for (int32_t i = 0; i < count; ++i) {
        const vec4& c = clip[i];
        // A corner behind the eye, outside the depth range or with NaN w (the negated test catches
        // it) keeps every corner.
        if (!(c.w > 1e-6f) || std::fabs(c.z) > c.w)
            return 1;
        // Pixels from the pane's centre; the offset to its corner does not matter for distances.
        screen_[static_cast<size_t>(i) * 2] = c.x / c.w * half_width;
        screen_[static_cast<size_t>(i) * 2 + 1] = c.y / c.w * half_height;
    }
    // Squared, in pixels: a skipped corner may lie up to 0.125 pixels off its chord.
    constexpr float tolerance2 = 0.125f * 0.125f;
    int32_t step = 1;
    for (;;) {
        const int32_t next = step * 2;
        const int32_t segments = closed ? count : count - 1;
        // The step doubles only while the segment count divides evenly, so kept corners are
        // multiples of it and a strip keeps its last; a loop keeps at least 4 segments. A
        // 16-corner loop stops at step 4 at most (16 / 8 = 2 < 4), keeping 4 corners; a 17-corner
        // strip can reach 16, keeping corners 0 and 16.
        if (segments % next != 0 || segments / next < (closed ? least : 1))
            return step;
        for (int32_t first = 0; first < segments; first += next) {
            // The modulo closes a loop's last chord back on corner 0; for a strip first + next
            // never passes count - 1.
            const screen_point a = corner(screen_, first), b = corner(screen_, (first + next) % count);
            for (int32_t j = first + 1; j < first + next; ++j)
                if (squared_distance_to_segment(corner(screen_, j), a, b) > tolerance2)
                    return step;
        }
        step = next;
    }
}

namespace {

// A segment's ends as OpenGL receives them (x, y and w; the depth is left
// out, as the segments compared lie wholly inside the depth range), with
// the run it is drawn in.
struct segment_key {
    // Bit patterns, so only identical floats match; a segment drawn reversed, or in another run,
    // makes another key.
    uint32_t bits[7];
    bool operator==(const segment_key& o) const { return std::memcmp(bits, o.bits, sizeof bits) == 0; }
};

bool inside_depth(const vec4& c)
{
    return c.w > 0.0f && std::fabs(c.z) <= c.w;
}

// Folds each word in by xor and a multiply, then mixes the high half down, so the low bits that
// pick the slot depend on every word.
uint64_t key_hash(const segment_key& k)
{
    uint64_t h = 0;
    for (uint32_t b : k.bits) {
        h = (h ^ b) * 0x9E3779B97F4A7C15ull;
        h ^= h >> 32;
    }
    return h;
}

}  // namespace

// An open-addressing set with linear probing over a power-of-two slot table kept at most half
// full, so a probe meets a free slot. The 32-bit hash tag in each slot spares most key
// comparisons; the index is stored plus one so that 0 marks a free slot.
struct batched_drawing_sink::segment_set {
    std::vector<segment_key> keys;
    // Per slot the key's hash in the high half and its index + 1 in the
    // low half; 0 free.
    std::vector<uint64_t> slots;
    bool insert(const segment_key& k)
    {
        // The first insert into an empty table grows it to 1024 slots, since (0 + 1) * 2 > 0.
        if ((keys.size() + 1) * 2 > slots.size())
            grow();
        const uint64_t h = key_hash(k);
        const uint64_t tag = h & 0xFFFFFFFF00000000ull;
        const size_t mask = slots.size() - 1;
        for (size_t at = static_cast<size_t>(h) & mask;; at = (at + 1) & mask) {
            const uint64_t entry = slots[at];
            if (entry == 0) {
                keys.push_back(k);
                // After push_back the size is the new key's index + 1.
                slots[at] = tag | keys.size();
                return true;
            }
            if ((entry & 0xFFFFFFFF00000000ull) == tag && keys[(entry & 0xFFFFFFFFu) - 1] == k)
                return false;
        }
    }
    void grow()
    {
        // Rebuilds the whole table at twice the size; the stored keys are distinct, so each goes
        // to the first free slot without comparing.
        slots.assign(std::max<size_t>(1024, slots.size() * 2), 0);
        const size_t mask = slots.size() - 1;
        for (size_t i = 0; i < keys.size(); ++i) {
            const uint64_t h = key_hash(keys[i]);
            size_t at = static_cast<size_t>(h) & mask;
            while (slots[at] != 0)
                at = (at + 1) & mask;
            slots[at] = (h & 0xFFFFFFFF00000000ull) | (i + 1);
        }
    }
    void clear()
    {
        // Slots are zeroed only when some were used; the table keeps its size from one flush to
        // the next.
        if (!keys.empty())
            std::fill(slots.begin(), slots.end(), 0u);
        keys.clear();
    }
};

// The set is made once and reused by every drop_repeats.
batched_drawing_sink::batched_drawing_sink() : repeats_(new segment_set) {}

batched_drawing_sink::~batched_drawing_sink() = default;

// Compacts each line run's indices in place, keeping the first of each repeated segment; line runs
// lie in indices in creation order, so kept never passes j and no unread index is overwritten.
// Segments with an end outside the depth range are kept unchecked; point runs are left as they
// are.
void batched_drawing_sink::drop_repeats(pane_batch& batch)
{
    segment_set& seen = *repeats_;
    seen.clear();
    GLuint* indices = batch.indices.data();
    int32_t kept = 0;
    for (size_t at = 0; at < batch.runs.size(); ++at) {
        run& r = batch.runs[at];
        if (r.mode != GL_LINES)
            continue;
        const int32_t first = kept;
        for (int32_t j = r.first; j + 1 < r.first + r.count; j += 2) {
            const GLuint a = indices[j], b = indices[j + 1];
            const vec4 &p = batch.vertices[a], &q = batch.vertices[b];
            if (inside_depth(p) && inside_depth(q)) {
                const segment_key key{{float_bits(p.x), float_bits(p.y), float_bits(p.w), float_bits(q.x),
                                       float_bits(q.y), float_bits(q.w), static_cast<uint32_t>(at)}};
                if (!seen.insert(key)) {
                    ++repeats_left_out;
                    continue;
                }
            }
            indices[kept++] = a;
            indices[kept++] = b;
        }
        // Each line run is rewritten to its kept range, which may be empty.
        r.first = first;
        r.count = kept - first;
    }
    batch.indices.resize(static_cast<size_t>(kept));
}

// Transforms each strided vec3 corner by combined() in row-vector form into clip space, appends
// the corners, then appends the even part of the indices offset by the base, so an odd last index
// is dropped. Every path returns true.
bool batched_drawing_sink::indexed_segments(const vec3* first, int32_t stride, int32_t corners, const GLuint* indices,
                                            int32_t index_count)
{
    if (current_ < 0)
        return true;
    const int32_t used = index_count & ~1;
    if (corners <= 0 || used == 0)
        return true;
    pane_batch& batch = panes_[current_];
    run& r = run_for(GL_LINES);
    const auto base = static_cast<GLuint>(batch.vertices.size());
    batch.vertices.resize(batch.vertices.size() + static_cast<size_t>(corners));
    vec4* out = batch.vertices.data() + base;
    const auto& m = combined().m;
    const auto* bytes = reinterpret_cast<const unsigned char*>(first);
    for (int32_t i = 0; i < corners; ++i) {
        // stride is the byte distance between successive corners.
        const vec3& p = *reinterpret_cast<const vec3*>(bytes + static_cast<ptrdiff_t>(i) * stride);
        out[i] = {p.x * m[0][0] + p.y * m[1][0] + p.z * m[2][0] + m[3][0],
                  p.x * m[0][1] + p.y * m[1][1] + p.z * m[2][1] + m[3][1],
                  p.x * m[0][2] + p.y * m[1][2] + p.z * m[2][2] + m[3][2],
                  p.x * m[0][3] + p.y * m[1][3] + p.z * m[2][3] + m[3][3]};
    }
    const size_t at = batch.indices.size();
    batch.indices.resize(at + static_cast<size_t>(used));
    GLuint* to = batch.indices.data() + at;
    for (int32_t i = 0; i < used; ++i)
        to[i] = base + indices[i];
    r.count += used;
    return true;
}

void batched_drawing_sink::primitive(GLenum mode, const vec4* clip, int32_t count)
{
    if (current_ < 0 || count <= 0)
        return;
    pane_batch& batch = panes_[current_];
    std::vector<vec4>& out = batch.vertices;
    switch (mode) {
    case GL_POINTS: {
        run& r = run_for(GL_POINTS);
        out.insert(out.end(), clip, clip + count);
        r.count += count;
        return;
    }
    case GL_LINES: {
        // An odd last corner is dropped, as OpenGL does for GL_LINES.
        const int32_t used = count & ~1;
        if (used == 0)
            return;
        run& r = run_for(GL_LINES);
        const auto base = static_cast<GLuint>(out.size());
        out.insert(out.end(), clip, clip + used);
        for (int32_t i = 0; i < used; i += 2)
            add_segment(batch, r, base + static_cast<GLuint>(i), base + static_cast<GLuint>(i) + 1);
        return;
    }
    case GL_LINE_STRIP:
    case GL_LINE_LOOP: {
        if (count < 2)
            return;
        const bool closed = mode == GL_LINE_LOOP;
        // step is 1 where thinning does not apply.
        const int32_t step = sub_pixel_step(clip, count, closed, panes_[current_].viewport);
        // Each segment on its own: OpenGL draws a strip's segments one by
        // one, leaving out each one's last pixel as a strip does.
        run& r = run_for(GL_LINES);
        const auto base = static_cast<GLuint>(out.size());
        // A thinned strip's count - 1, or a loop's count, is a multiple of step, so a strip keeps
        // its last corner.
        for (int32_t i = 0; i < count; i += step)
            out.push_back(clip[i]);
        // last is the kept corners less one: a 17-corner strip at step 4 keeps corners 0, 4, 8, 12
        // and 16, last 4, four segments; a 16-corner loop at step 4 keeps four, last 3, three
        // segments and the closing one.
        const auto last = static_cast<GLuint>(out.size()) - base - 1;
        for (GLuint i = 0; i < last; ++i)
            add_segment(batch, r, base + i, base + i + 1);
        if (closed)
            add_segment(batch, r, base + last, base);
        return;
    }
    default: {
        // Nothing in the wireframes draws other primitives: drawn at once,
        // after what is kept.
        flush();
        software_drawing_pause pause;
        const GLint* v = panes_[current_].viewport;
        gl_viewport_scope viewport(v[0], v[1], v[2], v[3]);
        gl_projection_scope projection(mat4_identity);
        gl_modelview_scope modelview(mat4_identity);
        glColor3f(colour.x, colour.y, colour.z);
        forget_gl_color();
        glBegin(mode);
        for (int32_t i = 0; i < count; ++i)
            glVertex4f(clip[i].x, clip[i].y, clip[i].z, clip[i].w);
        glEnd();
        return;
    }
    }
}

// Drops what is batched without drawing and leaves no pane chosen.
void batched_drawing_sink::forget()
{
    for (pane_batch& batch : panes_) {
        batch.runs.clear();
        batch.vertices.clear();
        batch.indices.clear();
    }
    current_ = -1;
    incomplete = false;
}

bool batched_drawing_sink::make_way()
{
    flush();
    return true;
}

namespace {

// Whether OpenGL would draw the kept lines and points as wire_raster does:
// opaque, aliased, 1 pixel wide, untextured, unlit, every fragment written.
bool plain_drawing_state()
{
    static const GLenum off[] = {GL_BLEND,        GL_COLOR_LOGIC_OP, GL_INDEX_LOGIC_OP, GL_LINE_STIPPLE,
                                 GL_LINE_SMOOTH,  GL_POINT_SMOOTH,   GL_DEPTH_TEST,     GL_STENCIL_TEST,
                                 GL_ALPHA_TEST,   GL_TEXTURE_1D,     GL_TEXTURE_2D,     GL_TEXTURE_3D,
                                 GL_LIGHTING,     GL_FOG,            GL_CLIP_PLANE0,    GL_CLIP_PLANE1,
                                 GL_CLIP_PLANE2,  GL_CLIP_PLANE3,    GL_CLIP_PLANE4,    GL_CLIP_PLANE5};
    // Any enabled capability of the list rules rastering out, as do another render mode, wide
    // lines and a masked colour channel; point sizes are handled by draw_by_raster.
    for (GLenum capability : off)
        if (glIsEnabled(capability))
            return false;
    GLint mode = GL_RENDER;
    glGetIntegerv(GL_RENDER_MODE, &mode);
    if (mode != GL_RENDER)
        return false;
    GLfloat width = 1.0f;
    glGetFloatv(GL_LINE_WIDTH, &width);
    if (width != 1.0f)
        return false;
    GLboolean mask[4] = {GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE};
    glGetBooleanv(GL_COLOR_WRITEMASK, mask);
    return mask[0] && mask[1] && mask[2] && mask[3];
}

}  // namespace

int64_t batched_drawing_sink::primitive_count(const pane_batch& batch)
{
    int64_t primitives = 0;
    for (const run& r : batch.runs)
        primitives += r.mode == GL_LINES ? r.count / 2 : r.count;
    return primitives;
}

void batched_drawing_sink::flush()
{
    bool any = false;
    int64_t most = 0;
    for (const pane_batch& batch : panes_) {
        any = any || !batch.runs.empty();
        most = std::max(most, primitive_count(batch));
    }
    if (!any)
        return;
    // Rastering is chosen only when not order_free, the busiest pane reaches
    // raster_least_primitives and the state is plain; then each pane is rastered only when it
    // reaches that count itself, the others drawn through OpenGL.
    const bool raster = !order_free && most >= raster_least_primitives && plain_drawing_state();
    software_drawing_pause pause;
    GLint saved_viewport[4];
    glGetIntegerv(GL_VIEWPORT, saved_viewport);
    GLfloat saved_size = 1.0f;
    glGetFloatv(GL_POINT_SIZE, &saved_size);
    gl_color_scope saved_colour;
    gl_projection_scope projection(mat4_identity);
    gl_modelview_scope modelview(mat4_identity);
    gl_client_attrib_scope arrays(GL_CLIENT_VERTEX_ARRAY_BIT);
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnableClientState(GL_VERTEX_ARRAY);
    // size tracks the point size now set, so set_point_size skips repeated calls and the saved
    // size is restored only when changed.
    float size = saved_size;
    for (pane_batch& batch : panes_) {
        if (batch.runs.empty())
            continue;
        glViewport(batch.viewport[0], batch.viewport[1], batch.viewport[2], batch.viewport[3]);
        if (raster && primitive_count(batch) >= raster_least_primitives) {
            draw_by_raster(batch);
        } else if (order_free) {
            std::vector<int32_t> first;
            const std::vector<const run*> kinds = gather_kinds(batch, false, first);
            draw_kinds(kinds, first, size);
        } else {
            // Repeats are dropped only for panes whose projection keeps w constant
            // (batch.parallel).
            if (drop_repeated_segments && batch.parallel)
                drop_repeats(batch);
            if (!draw_by_depth(batch, size))
                draw_in_order(batch, size);
        }
        // current_ is kept, so later drawing goes on into the same pane.
        batch.runs.clear();
        batch.vertices.clear();
        batch.indices.clear();
    }
    if (size != saved_size)
        glPointSize(saved_size);
    glViewport(saved_viewport[0], saved_viewport[1], saved_viewport[2], saved_viewport[3]);
}

namespace {

void set_point_size(GLenum mode, float wanted, float& size)
{
    if (mode == GL_POINTS && wanted != size) {
        size = wanted;
        glPointSize(size);
    }
}

// Linear blend in clip space: t 0 gives a, t 1 gives b.
vec4 towards(const vec4& a, const vec4& b, float t)
{
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
}

// Clips a segment to the depth range (-w <= z <= w) as OpenGL would; false
// when nothing is left.
bool clip_depth(vec4& a, vec4& b)
{
    // First the near plane (w + z >= 0), then the far (w - z >= 0); da and db are the ends' signed
    // distances to it.
    for (float side : {1.0f, -1.0f}) {
        const float da = a.w + side * a.z, db = b.w + side * b.z;
        if (da < 0.0f && db < 0.0f)
            return false;
        // The outside end moves to where its distance is zero: a with w 1, z -2 (da -1) toward b
        // with w 1, z 0 (db 1) gives t = 0.5 and a at z -1, w 1, on the plane.
        if (da < 0.0f)
            a = towards(a, b, da / (da - db));
        else if (db < 0.0f)
            b = towards(b, a, db / (db - da));
    }
    return true;
}

}  // namespace

// One call per run in drawing order: line runs index into indices, point runs into vertices.
void batched_drawing_sink::draw_in_order(const pane_batch& batch, float& size)
{
    glVertexPointer(4, GL_FLOAT, sizeof(vec4), batch.vertices.data());
    for (const run& r : batch.runs) {
        glColor3f(r.colour.x, r.colour.y, r.colour.z);
        set_point_size(r.mode, r.point_size, size);
        if (r.mode == GL_LINES)
            glDrawElements(GL_LINES, r.count, GL_UNSIGNED_INT, batch.indices.data() + r.first);
        else
            glDrawArrays(r.mode, r.first, r.count);
        ++draw_calls;
    }
}

// Lists the distinct (mode, colour, size) kinds in order of first use and copies the corners into
// ordered_ grouped by kind, lines expanded to corner pairs, so each kind draws with one
// glDrawArrays from first[k] to first[k + 1]. The kind pointers point into batch.runs.
std::vector<const batched_drawing_sink::run*> batched_drawing_sink::gather_kinds(const pane_batch& batch,
                                                                                bool with_depth,
                                                                                std::vector<int32_t>& first)
{
    std::vector<const run*> kinds;
    std::vector<int32_t> kind_of;
    kind_of.reserve(batch.runs.size());
    for (const run& r : batch.runs) {
        size_t k = 0;
        while (k < kinds.size() && !(kinds[k]->mode == r.mode && kinds[k]->colour == r.colour &&
                                     kinds[k]->point_size == r.point_size))
            ++k;
        if (k == kinds.size())
            kinds.push_back(&r);
        kind_of.push_back(static_cast<int32_t>(k));
    }
    const size_t runs = batch.runs.size();
    first.assign(kinds.size() + 1, 0);
    ordered_.clear();
    ordered_.reserve(batch.vertices.size() + batch.indices.size());
    for (size_t k = 0; k < kinds.size(); ++k) {
        first[k] = static_cast<int32_t>(ordered_.size());
        for (size_t i = 0; i < runs; ++i) {
            if (kind_of[i] != static_cast<int32_t>(k))
                continue;
            const run& r = batch.runs[i];
            // Later runs get lower depths: with 3 runs, run 0 gets 0.5, run 1 0 and run 2 -0.5, so
            // with GL_LEQUAL a later run wins where lines cross, as in drawing order.
            const float depth = 1.0f - 2.0f * static_cast<float>(i + 1) / static_cast<float>(runs + 1);
            auto place = [&](const vec4& v) {
                // With z = depth * w, z / w is depth, inside the depth range, so OpenGL no longer
                // clips by depth; lines are clipped and points outside the range dropped here
                // beforehand.
                ordered_.push_back(with_depth ? vec4{v.x, v.y, depth * v.w, v.w} : v);
            };
            if (r.mode == GL_POINTS) {
                const vec4* v = batch.vertices.data() + r.first;
                for (int32_t j = 0; j < r.count; ++j)
                    if (v[j].z >= -v[j].w && v[j].z <= v[j].w)
                        place(v[j]);
                continue;
            }
            const vec4* all = batch.vertices.data();
            const GLuint* index = batch.indices.data() + r.first;
            for (int32_t j = 0; j + 1 < r.count; j += 2) {
                vec4 a = all[index[j]], b = all[index[j + 1]];
                if (!clip_depth(a, b))
                    continue;
                place(a);
                place(b);
            }
        }
    }
    first[kinds.size()] = static_cast<int32_t>(ordered_.size());
    return kinds;
}

void batched_drawing_sink::draw_kinds(const std::vector<const run*>& kinds, const std::vector<int32_t>& first,
                                      float& size)
{
    glVertexPointer(4, GL_FLOAT, sizeof(vec4), ordered_.data());
    for (size_t k = 0; k < kinds.size(); ++k) {
        const int32_t count = first[k + 1] - first[k];
        // A kind whose segments were all clipped away has an empty range.
        if (count <= 0)
            continue;
        const run& r = *kinds[k];
        glColor3f(r.colour.x, r.colour.y, r.colour.z);
        set_point_size(r.mode, r.point_size, size);
        glDrawArrays(r.mode, first[k], count);
        ++draw_calls;
    }
}

bool batched_drawing_sink::draw_by_depth(const pane_batch& batch, float& size)
{
    // Worth it only when it saves many calls; 24 depth bits keep 2^16 runs
    // well apart.
    const size_t runs = batch.runs.size();
    // Falls back with fewer than 17 runs, more than 65536 or a depth buffer under 24 bits.
    if (runs < 17 || runs > 65536)
        return false;
    GLint depth_bits = 0;
    glGetIntegerv(GL_DEPTH_BITS, &depth_bits);
    if (depth_bits < 24)
        return false;
    std::vector<int32_t> first;
    const std::vector<const run*> kinds = gather_kinds(batch, true, first);
    // Also when grouping saves fewer than 16 calls: 20 runs in 3 kinds pass (20 >= 19) and draw in
    // 3 calls instead of 20.
    if (runs < kinds.size() + 16)
        return false;

    // The depth clear is limited to the pane within the caller's scissor, so other panes and
    // pixels outside keep their depth; this push brings back the caller's scissor test and depth
    // state.
    glPushAttrib(GL_DEPTH_BUFFER_BIT | GL_ENABLE_BIT | GL_SCISSOR_BIT);
    // The pane's depth starts far, inside whatever scissor the caller set.
    GLint box[4] = {batch.viewport[0], batch.viewport[1], batch.viewport[2], batch.viewport[3]};
    GLint caller_box[4];
    glGetIntegerv(GL_SCISSOR_BOX, caller_box);
    if (glIsEnabled(GL_SCISSOR_TEST)) {
        // Intersects the two boxes; no overlap leaves zero width or height.
        const GLint left = std::max(box[0], caller_box[0]), bottom = std::max(box[1], caller_box[1]);
        const GLint right = std::min(box[0] + box[2], caller_box[0] + caller_box[2]);
        const GLint top = std::min(box[1] + box[3], caller_box[1] + caller_box[3]);
        box[0] = left;
        box[1] = bottom;
        box[2] = std::max(0, right - left);
        box[3] = std::max(0, top - bottom);
    }
    glEnable(GL_SCISSOR_TEST);
    glScissor(box[0], box[1], box[2], box[3]);
    glDepthMask(GL_TRUE);
    glClearDepth(1.0);
    glClear(GL_DEPTH_BUFFER_BIT);
    glScissor(caller_box[0], caller_box[1], caller_box[2], caller_box[3]);
    glPopAttrib();
    // The second push keeps the depth test on only while the kinds draw.
    glPushAttrib(GL_DEPTH_BUFFER_BIT | GL_ENABLE_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    draw_kinds(kinds, first, size);
    glPopAttrib();
    return true;
}

// Draws the pane's lines and points in software into raster_, sized to the pane plus a margin,
// then puts the covered pixels on screen with one call.
void batched_drawing_sink::draw_by_raster(const pane_batch& batch)
{
    const GLint* viewport = batch.viewport;
    // Points of n pixels reach n / 2 past the pane's edge.
    int32_t margin = 0;
    for (const run& r : batch.runs)
        if (r.mode == GL_POINTS)
            margin = std::max(margin, static_cast<int32_t>(std::lround(r.point_size)) / 2);
    raster_.start(viewport[2], viewport[3], margin);
    if (glIsEnabled(GL_SCISSOR_TEST)) {
        GLint box[4];
        glGetIntegerv(GL_SCISSOR_BOX, box);
        // The scissor box is made relative to the pane.
        raster_.limit(box[0] - viewport[0], box[1] - viewport[1], box[0] + box[2] - viewport[0],
                      box[1] + box[3] - viewport[1]);
    }
    // Window positions of the corners inside the depth range, once each
    // (a mesh's corners are shared by several edges); NaN for the others.
    const float half_width = 0.5f * static_cast<float>(viewport[2]);
    const float half_height = 0.5f * static_cast<float>(viewport[3]);
    const size_t corners = batch.vertices.size();
    screen_.resize(corners * 2);
    const float outside = std::numeric_limits<float>::quiet_NaN();
    for (size_t i = 0; i < corners; ++i) {
        const vec4& c = batch.vertices[i];
        if (c.w > 0.0f && std::fabs(c.z) <= c.w) {
            const float inverse = 1.0f / c.w;
            // Maps -1 to 1 onto 0 to the pane's size: in a 200-wide pane, x / w = 0.5 lands at
            // 150.
            screen_[i * 2] = c.x * inverse * half_width + half_width;
            screen_[i * 2 + 1] = c.y * inverse * half_height + half_height;
        } else {
            // Only x is set to NaN; the tests below look at x alone.
            screen_[i * 2] = outside;
        }
    }
    auto window_x = [&](const vec4& c) { return c.x / c.w * half_width + half_width; };
    auto window_y = [&](const vec4& c) { return c.y / c.w * half_height + half_height; };
    for (const run& r : batch.runs) {
        const uint32_t colour = wire_raster::colour_of(r.colour.x, r.colour.y, r.colour.z);
        if (r.mode == GL_POINTS) {
            const auto size = static_cast<int32_t>(std::lround(r.point_size));
            for (int32_t j = r.first; j < r.first + r.count; ++j) {
                const float x = screen_[static_cast<size_t>(j) * 2];
                if (!std::isnan(x))
                    raster_.point(x, screen_[static_cast<size_t>(j) * 2 + 1], size, colour);
            }
            continue;
        }
        const GLuint* index = batch.indices.data() + r.first;
        for (int32_t j = 0; j + 1 < r.count; j += 2) {
            const size_t a = index[j], b = index[j + 1];
            const float ax = screen_[a * 2], bx = screen_[b * 2];
            if (!std::isnan(ax) && !std::isnan(bx)) {
                raster_.segment(ax, screen_[a * 2 + 1], bx, screen_[b * 2 + 1], colour);
                continue;
            }
            // An end outside the depth range: the segment is clipped in clip space and then
            // projected; the positive w test keeps the divide off zero.
            vec4 p = batch.vertices[a], q = batch.vertices[b];
            if (clip_depth(p, q) && p.w > 0.0f && q.w > 0.0f)
                raster_.segment(window_x(p), window_y(p), window_x(q), window_y(q), colour);
        }
    }
    // Counted even when nothing lands in the pane; a draw call is counted only when pixels were
    // covered.
    ++panes_rastered;
    if (raster_.empty())
        return;
    ++draw_calls;
    // The buffer's origin lies margin pixels left of and below the pane, so the covered rectangle
    // is shifted back by the margin into window position; rows are raster_.width() apart.
    draw_covered_gl_pixels(viewport[0] - margin + raster_.left(), viewport[1] - margin + raster_.bottom(),
                           raster_.right() - raster_.left(), raster_.top() - raster_.bottom(), raster_.width(),
                           raster_.row(raster_.bottom()) + raster_.left());
}
