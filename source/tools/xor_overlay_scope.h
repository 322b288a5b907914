#pragma once
// Drawing in the panes of the modelling window in inverting mode, so that
// drawing the same thing twice leaves the panes as they were. Drags draw the
// old state, change it and draw the new state inside one scope.

#include <cstdint>
#include <optional>

#include "platform/gl_scopes.h"
#include "platform/opengl_scope_class.h"
#include "scene/cursor_hide_scope.h"

class batched_drawing_sink;
class figure_class;
class figure_window_class;

// Forwards a batched overlay to its batch and keeps, per pane, the window
// pixels its primitives can reach: the present then copies only those.
class overlay_extent_sink final : public software_drawing_sink {
public:
    void start(batched_drawing_sink& batch);
    void primitive(GLenum mode, const vec4* clip, int32_t count) override;
    void push_name(GLuint name) override;
    void pop_name() override;
    void pane(int32_t index, const GLint viewport[4], const mat4& projection) override;
    bool make_way() override;

    // The area a pane's overlay reached, in OpenGL window coordinates
    // (x, y from the bottom, width, height); false when it may be the whole
    // pane (drawing past the helpers, a corner behind the eye). An empty
    // area: nothing drawn there.
    bool reached(int32_t pane, int32_t area[4]) const;

private:
    struct extent {
        float left = 0, bottom = 0, right = -1, top = -1;
        bool whole = false;
    };
    batched_drawing_sink* batch_ = nullptr;
    extent extents_[4];
    GLint viewport_[4] = {};
    int32_t current_ = -1;
    bool all_whole_ = false;
};

// Holds back the present of the overlays drawn while it lives (a drag step
// whose redraw repaints the panes): they draw into the back buffer alone, and
// the paint that follows presents them with everything else, so that the step
// reaches the window once. At the end, when no paint waits, they are
// presented at once. Null: nothing is held.
class overlay_present_deferral {
public:
    explicit overlay_present_deferral(figure_window_class* window);
    ~overlay_present_deferral();
    overlay_present_deferral(const overlay_present_deferral&) = delete;
    overlay_present_deferral& operator=(const overlay_present_deferral&) = delete;

    // The deferral that holds the window's overlays; null when none does.
    static overlay_present_deferral* holding(const figure_window_class& window);

private:
    friend class xor_overlay_scope;
    figure_window_class* window_;
    overlay_present_deferral* outer_;
    uint8_t held_ = 0;  // an overlay drew without presenting
};

// Whether an overlay on the window now would be wasted: its present is held
// and a repaint of every pane already waits, which draws over all of it.
bool overlay_repainted_anyway(figure_window_class& window);

class xor_overlay_scope {
public:
    // batched: the drag draws only through the wireframe helpers (shapes'
    // draw_wireframe), which then go to OpenGL a few calls a pane.
    explicit xor_overlay_scope(figure_window_class& window, bool batched = false);
    ~xor_overlay_scope() noexcept(false);
    xor_overlay_scope(const xor_overlay_scope&) = delete;
    xor_overlay_scope& operator=(const xor_overlay_scope&) = delete;

    // For shape_class::draw_wireframe: the four panes, the body, the overlay colour.
    int32_t draw_flags = 0x220F;

private:
    // Whether a deferral holds the window's present; it learns that it does.
    static bool hold_present(figure_window_class& window);

    // Drawn into the back buffer only: a deferral holds the present.
    bool deferred_;

    // Only the panes of the draw flags reach the window at the end.
    struct present_hints {
        present_hints(figure_window_class& window, const int32_t& flags) : window(window), flags(flags) {}
        ~present_hints();
        figure_window_class& window;
        const int32_t& flags;
        // Set while a batched overlay is drawn: what it reached.
        const overlay_extent_sink* extents = nullptr;
        bool deferred = false;  // no present follows: nothing to hint
    };

    // Puts the colour of the construction back (not while measuring), after
    // the logic operation is switched off.
    struct colour_restorer {
        ~colour_restorer();
        uint8_t restore = 0;
        float saved[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    };

    // The cursor drawn elsewhere than the panes' buffer is hidden meanwhile;
    // drawn there, its moves are drawn with the overlay (cursor_step_).
    cursor_hide_scope cursor_scope_;
    opengl_scope_class opengl_scope_;
    present_hints hints_;
    struct cursor_step {
        ~cursor_step();
        figure_class* figure = nullptr;
        bool hint = false;  // the swap copies hinted areas, not a whole image
    } cursor_step_;
    colour_restorer colour_;
    gl_enable_scope logic_op_scope_;
    // The overlay transformed on the CPU and drawn a few calls a pane (when
    // asked), ended (drawn) first; not while measuring or inside another sink.
    std::optional<software_drawing_scope> batching_;
};
