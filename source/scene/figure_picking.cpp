// Picking: the wireframes drawn again in OpenGL selection mode through a
// small pick window, the hit records read back as shape specifiers.

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <optional>
#include <vector>

#include "compat/gl/gl.h"
#include "foundation/errors.h"
#include "foundation/lock_guard.h"
#include "platform/gl_scopes.h"
#include "platform/opengl_scope_class.h"
#include "platform/window_class.h"
#include "scene/figure_class.h"
#include "scene/part_class.h"
#include "scene/pick_names.h"
#include "scene/shape_class.h"
#include "scene/shape_list.h"
#include "scene/shape_specifier_list.h"
#include "scene/wireframe_drawing.h"
#include "scene/world_matrices.h"

namespace {

constexpr int32_t fixed_buffer_names = 512;
// The growing buffers start here rather than at 256: a scene of many hits
// then needs no second drawing (the result is the same either way).
constexpr int32_t first_growing_buffer_names = 1 << 16;

int32_t pane_bit(int32_t pane)
{
    return pane >= 0 && pane <= 3 ? 1 << pane : 0;
}

// The figure window to pick in (active() false when there is none) and,
// once a pick needs OpenGL, a scope without a draw buffer on it.
class pick_gl {
public:
    explicit pick_gl(figure_class& figure)
    {
        window_class* window = figure.figure_window ? figure.figure_window->platform_window() : nullptr;
        if (window && window->has_host_window())
            window_ = window;
    }
    bool active() const { return window_ != nullptr; }
    void use_gl()
    {
        if (!gl_ && window_)
            gl_.emplace(nullptr, *window_, GL_NONE, false, false);
    }

private:
    window_class* window_ = nullptr;
    std::optional<opengl_scope_class> gl_;
};

// The scene lock, the pick state put back at the end, and the window.
class pick_scope : public pick_gl {
public:
    explicit pick_scope(figure_class& figure)
        : pick_gl(figure), lock_(&figure.scene_lock, "figure_picking", __LINE__), restorer_(figure.pick_state)
    {
    }

private:
    lock_guard lock_;
    pick_state_restorer restorer_;
};

// OpenGL's selection mode on the CPU: each primitive clipped against the
// view volume of the pick projection, a hit record written (names count,
// two depth words left 0, names) whenever the name stack changes after a
// primitive survived, and at the end.
class selection_emulation final : public software_drawing_sink {
public:
    void primitive(GLenum mode, const vec4* clip, int32_t count) override
    {
        if (!hit_ && any_visible(mode, clip, count))
            hit_ = true;
    }
    void push_name(GLuint name) override
    {
        record();
        // OpenGL's stack holds 64 names; a push past them is refused.
        if (names_.size() < 64)
            names_.push_back(name);
    }
    void pop_name() override
    {
        record();
        if (!names_.empty())
            names_.pop_back();
    }
    // The hit count, negative when the records need more than capacity words.
    int32_t finish(int32_t capacity)
    {
        record();
        return static_cast<int64_t>(words.size()) > capacity ? -1 : hits_;
    }
    std::vector<GLuint> words;

private:
    void record()
    {
        if (!hit_)
            return;
        words.push_back(static_cast<GLuint>(names_.size()));
        words.push_back(0);
        words.push_back(0);
        words.insert(words.end(), names_.begin(), names_.end());
        ++hits_;
        hit_ = false;
    }
    static bool inside(const vec4& p)
    {
        return p.x >= -p.w && p.x <= p.w && p.y >= -p.w && p.y <= p.w && p.z >= -p.w && p.z <= p.w;
    }
    // The distance to each of the six planes, negative outside.
    static void plane_distances(const vec4& p, float d[6])
    {
        d[0] = p.w + p.x;
        d[1] = p.w - p.x;
        d[2] = p.w + p.y;
        d[3] = p.w - p.y;
        d[4] = p.w + p.z;
        d[5] = p.w - p.z;
    }
    // A segment survives when clipping leaves a piece of it.
    static bool segment_visible(const vec4& a, const vec4& b)
    {
        float da[6], db[6];
        plane_distances(a, da);
        plane_distances(b, db);
        float t0 = 0.0f, t1 = 0.0f;
        for (int i = 0; i < 6; ++i) {
            if (!std::isfinite(da[i]) || !std::isfinite(db[i]))
                return false;
            if (da[i] < 0.0f && db[i] < 0.0f)
                return false;
            if (db[i] < 0.0f)
                t1 = std::max(t1, db[i] / (db[i] - da[i]));
            else if (da[i] < 0.0f)
                t0 = std::max(t0, da[i] / (da[i] - db[i]));
        }
        return t0 + t1 < 1.0f;
    }
    static bool any_visible(GLenum mode, const vec4* clip, int32_t count)
    {
        switch (mode) {
        case GL_POINTS:
            for (int32_t i = 0; i < count; ++i)
                if (inside(clip[i]))
                    return true;
            return false;
        case GL_LINES:
            for (int32_t i = 0; i + 1 < count; i += 2)
                if (segment_visible(clip[i], clip[i + 1]))
                    return true;
            return false;
        case GL_LINE_STRIP:
        case GL_LINE_LOOP:
            for (int32_t i = 0; i + 1 < count; ++i)
                if (segment_visible(clip[i], clip[i + 1]))
                    return true;
            return mode == GL_LINE_LOOP && count > 1 && segment_visible(clip[count - 1], clip[0]);
        default: throw zolve_error(414, "figure_picking", __LINE__);
        }
    }

    std::vector<GLuint> names_;
    bool hit_ = false;
    int32_t hits_ = 0;
};

// One drawing in GL_SELECT into the buffer set before; the hit count
// (negative when the buffer overflowed).
int32_t select_drawing(const std::function<void()>& draw)
{
    glRenderMode(GL_SELECT);
    check_gl_error();
    glInitNames();
    draw();
    glFlush();
    return glRenderMode(GL_RENDER);
}

// One drawing through the pick window set before, into words as selection
// mode writes them into a buffer of capacity words; the hit count (negative
// on overflow). Software unless it cannot follow the drawing.
int32_t pick_drawing(pick_gl& scope, const std::function<void()>& draw, int32_t capacity,
                     std::vector<GLuint>& words, bool unbounded = false)
{
    if (software_picking) {
        selection_emulation emulation;
        {
            software_drawing_scope software(emulation);
            draw();
        }
        if (!emulation.incomplete) {
            const int32_t hits = emulation.finish(unbounded ? INT32_MAX : capacity);
            words = std::move(emulation.words);
            return hits;
        }
    }
    scope.use_gl();
    words.assign(static_cast<size_t>(capacity), 0);
    glSelectBuffer(capacity, words.data());
    check_gl_error();
    return select_drawing(draw);
}

// A fixed buffer of 512 names over a growing pick window: the buffer of
// the first size that gives hits accepted by accept (overflow: no hit).
template <typename Accept>
void grow_pick_window(figure_class& figure, pick_gl& scope, int32_t x, int32_t y, int32_t largest_size,
                      const std::function<void()>& draw, Accept accept)
{
    std::vector<GLuint> words;
    for (int32_t size = 1; size <= largest_size; size += 2) {
        figure.set_pick_window(x, y, static_cast<float>(size));
        const int32_t hits = pick_drawing(scope, draw, fixed_buffer_names, words);
        if (hits > 0 && accept(hits, words.data(), static_cast<int32_t>(words.size())))
            return;
    }
}

// A growing buffer (doubled and drawn again on overflow) over the pick
// window the caller set; the hit records in buffer order.
shape_specifier_list select_all(figure_class& figure, pick_gl& scope, const std::function<void()>& draw)
{
    for (int32_t names = first_growing_buffer_names;; names *= 2) {
        std::vector<GLuint> words;
        // The software drawing's records never overflow.
        const int32_t hits = pick_drawing(scope, draw, names, words, true);
        if (hits >= 0)
            return shape_specifier_list::from_hit_records(&figure, hits, words.data(),
                                                          static_cast<int32_t>(words.size()));
        if (names > (1 << 28))
            throw zolve_error(1019, "figure_picking", __LINE__);
    }
}

// The shape drawn under its path names.
void draw_under_path(shape_class* shape, int32_t flags)
{
    const int32_t pushed = push_pick_names(shape);
    shape->draw_wireframe(shape_world_matrix(shape), flags);
    for (int32_t i = 0; i < pushed; ++i)
        gl_pop_name();
}

// The selected shapes with their world matrices and path names, worked out
// once for every drawing of a pick (up to six): looked up shape by shape,
// each costs a walk over the siblings before it.
class selection_drawing {
public:
    explicit selection_drawing(const shape_list& selection)
        : shapes_(selection), paths_(pick_name_paths(selection))
    {
        shape_world_matrices(selection, worlds_);
    }
    // Each shape drawn under its path names, in selection order.
    void draw_under_paths(int32_t flags) const
    {
        for (size_t i = 0; i < worlds_.size(); ++i) {
            const int32_t pushed = push_pick_path(paths_[i]);
            shapes_[static_cast<int32_t>(i)]->draw_wireframe(worlds_[i], flags);
            for (int32_t k = 0; k < pushed; ++k)
                gl_pop_name();
        }
    }

private:
    const shape_list& shapes_;
    std::vector<std::vector<int32_t>> paths_;
    std::vector<mat4> worlds_;
};

}  // namespace

void figure_class::set_pick_window(int32_t x, int32_t y, float size)
{
    pick_state.pass_on = 1;
    pick_state.x = static_cast<float>(x) + 0.5f;
    pick_state.y = static_cast<float>(client_rect().bottom - y) - 0.5f;
    pick_state.width = size;
    pick_state.height = size;
}

bool figure_class::hit_selection(int32_t pane, int32_t x, int32_t y)
{
    const int32_t p = pane_bit(pane);
    if (p == 0 || selection.count == 0)
        return false;
    pick_scope scope(*this);
    if (!scope.active())
        return false;
    set_pick_window(x, y, 5.0f);
    // Asked on every pointer move: only whether anything is hit, so no path names.
    std::vector<GLuint> words;
    const int32_t hits = pick_drawing(
        scope,
        [&] {
            selection.draw_wireframes(p | wireframe_active_handles | wireframe_inactive_handles |
                                      wireframe_picking | wireframe_selected);
        },
        fixed_buffer_names, words);
    return hits > 0;
}

bool figure_class::hit_mapping_gizmo(int32_t pane, int32_t x, int32_t y)
{
    const int32_t p = pane_bit(pane);
    shape_class* shape = first_selected();
    if (p == 0 || !shape)
        return false;
    pick_scope scope(*this);
    if (!scope.active())
        return false;
    set_pick_window(x, y, 5.0f);
    std::vector<GLuint> words;
    return pick_drawing(scope, [&] { shape->draw_mapping_gizmo(p | wireframe_active_handles); },
                        fixed_buffer_names, words) > 0;
}

shape_specifier figure_class::pick_handle(int32_t pane, int32_t x, int32_t y, int32_t largest_size)
{
    shape_specifier found(this);
    pick_scope scope(*this);
    const int32_t p = pane_bit(pane);
    if (!scope.active() || p == 0 || selection.count == 0)
        return found;
    const selection_drawing drawing(selection);
    grow_pick_window(
        *this, scope, x, y, largest_size,
        [&] {
            drawing.draw_under_paths(p | wireframe_active_handles | wireframe_selected | wireframe_picking);
            drawing.draw_under_paths(p | wireframe_inactive_handles | wireframe_selected | wireframe_picking);
        },
        [&](int32_t, const GLuint* words, int32_t length) {
            found = shape_specifier::from_hit_record(this, words, length);
            return true;
        });
    return found;
}

shape_specifier figure_class::pick_gizmo_handle(int32_t pane, int32_t x, int32_t y, int32_t largest_size)
{
    shape_specifier found(this);
    pick_scope scope(*this);
    const int32_t p = pane_bit(pane);
    shape_class* shape = first_selected();
    if (!scope.active() || p == 0 || !shape)
        return found;
    grow_pick_window(
        *this, scope, x, y, largest_size, [&] { shape->draw_mapping_gizmo(p | wireframe_active_handles); },
        [&](int32_t, const GLuint* words, int32_t length) {
            found = shape_specifier::from_hit_record(this, words, length);
            return true;
        });
    return found;
}

shape_specifier_list figure_class::pick_points(int32_t pane_mask)
{
    if (!pick_state.pass_on)
        throw zolve_error(414, "figure_picking", __LINE__);
    pick_scope scope(*this);
    if (!scope.active() || selection.count == 0)
        return {};
    const int32_t flags = (pane_mask & wireframe_pane_bits) | wireframe_active_handles | wireframe_inactive_handles |
                          wireframe_picking | wireframe_selected | wireframe_no_selected_handles;
    const selection_drawing drawing(selection);
    return select_all(*this, scope, [&] { drawing.draw_under_paths(flags); });
}

int32_t shape_class::pick_vertex(int32_t pane, int32_t x, int32_t y, int32_t excluded_1, int32_t excluded_2)
{
    int32_t found = -1;
    if (!figure)
        return found;
    figure_class& owner = *figure;
    pick_scope scope(owner);
    const int32_t p = pane_bit(pane);
    if (!scope.active() || p == 0)
        return found;
    grow_pick_window(
        owner, scope, x, y, 5,
        [&] {
            draw_under_path(this, p | wireframe_active_handles | wireframe_inactive_handles | wireframe_picking |
                                      wireframe_selected);
        },
        [&](int32_t hits, const GLuint* words, int32_t length) {
            const shape_specifier_list records = shape_specifier_list::from_hit_records(figure, hits, words, length);
            for (const shape_specifier& record : records) {
                const int32_t index = record.element_index();
                if (index != excluded_1 && index != excluded_2) {
                    found = index;
                    return true;
                }
            }
            return false;
        });
    return found;
}

// The figure pick of draw_wireframes: the whole tree with its handles,
// every hit appended to the pick list.
void figure_pick(figure_class& figure, int32_t pane_mask)
{
    part_class* root = figure.root_part.get();
    pick_gl gl(figure);
    if (!root || !gl.active())
        return;
    int32_t flags = (pane_mask & wireframe_pane_bits) | wireframe_body | wireframe_active_handles |
                    wireframe_inactive_handles | wireframe_picking;
    if (root->selected_mark)
        flags |= wireframe_selected;
    if (root->switch3 == 1)
        flags |= wireframe_simplified;
    const shape_specifier_list records = select_all(figure, gl, [&] {
        std::optional<gl_viewport_scope> viewport;
        std::optional<gl_projection_scope> projection;
        std::optional<gl_modelview_scope> modelview;
        if (!drawing_sink) {
            viewport.emplace(0, 0, 100, 100);
            projection.emplace(mat4_identity);
            modelview.emplace(mat4_identity);
        }
        root->draw_wireframe(mat4_identity, flags);
    });
    for (const shape_specifier& record : records) {
        shape_specifier path(&figure);
        for (int32_t name : record) {
            if (name < 0)
                break;
            path.append(name);
        }
        shape_class* shape = resolve_shape_specifier(path);
        if (!shape)
            continue;
        figure.pick_list.append(pick_entry{shape, record.suffix()});
    }
}

bool left_out_of_pick(const shape_class* shape)
{
    return shape->figure && shape->figure->pick_state.pass_on && shape->name.length() != 0 &&
           shape->name.has_flag_character('~');
}
