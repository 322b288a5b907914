#pragma once
// Wireframes drawn in batches: the drawing helpers' primitives, transformed
// on the CPU into clip coordinates, kept per pane as runs of one kind (lines,
// or points of one size) and one colour, and drawn with one call a run.
// Under Mesa a change of matrix and each draw cost a fixed few microseconds;
// a pane of a thousand shapes then costs a handful of calls instead of
// thousands. Where shapes cross the later still covers the earlier: runs
// are drawn in their order, or, when colours alternate so often that runs
// stay short, each colour at once with a depth per run that lets the later
// runs win. A pane of many segments is drawn on the CPU instead (see
// raster_least_primitives).

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/gl_scopes.h"
#include "platform/wire_raster.h"

// A pane with at least this many segments and points is drawn on the CPU
// (wire_raster) and put into the colour buffer at once, when OpenGL's state
// is plain (opaque, 1-pixel lines, no depth test); fewer go to OpenGL,
// whose pixels they then are exactly.
inline int32_t raster_least_primitives = 2048;

class batched_drawing_sink final : public software_drawing_sink {
public:
    batched_drawing_sink();
    ~batched_drawing_sink() override;
    batched_drawing_sink(const batched_drawing_sink&) = delete;
    batched_drawing_sink& operator=(const batched_drawing_sink&) = delete;

    void primitive(GLenum mode, const vec4* clip, int32_t count) override;
    void push_name(GLuint) override {}
    void pop_name() override {}
    void pane(int32_t index, const GLint viewport[4], const mat4& projection) override;
    // Draws what is kept (and forgets it) so that drawing that goes straight
    // to OpenGL lands after it.
    bool make_way() override;
    bool indexed_segments(const vec3* first, int32_t stride, int32_t corners, const GLuint* indices,
                          int32_t index_count) override;
    // Drops what is kept (a drawing that failed half-way); the memory stays
    // for the next drawing.
    void forget();
    // Draws what is kept and forgets it; the viewport, the matrices, the
    // colour and the point size come back.
    void flush();

    // Runs drawn so far (tests and benches look).
    int64_t draw_calls = 0;
    // Set for inverting drawing, where the order of fragments changes
    // nothing: each kind is drawn at once, without depth.
    bool order_free = false;
    // Set when a segment drawn again in the same run, with the same ends,
    // changes no pixel (opaque drawing): such repeats are left out of panes
    // that OpenGL draws. Shapes side by side along the line of sight of a
    // flat view draw the same segments.
    bool drop_repeated_segments = false;
    // Repeats left out by every sink so far (tests and benches look).
    static inline int64_t repeats_left_out = 0;
    // Panes drawn on the CPU by every sink so far (tests and benches look).
    static inline int64_t panes_rastered = 0;

private:
    // A run of points counts vertices; a run of lines counts indices into
    // the vertices, two a segment, so that a loop's corners are sent (and
    // transformed by Mesa) once.
    struct run {
        GLenum mode;
        vec3 colour;
        float point_size;
        int32_t first;
        int32_t count;
    };
    struct pane_batch {
        GLint viewport[4] = {};
        // A parallel projection, where shapes behind one another along the
        // line of sight draw the same segments.
        bool parallel = false;
        std::vector<vec4> vertices;
        std::vector<GLuint> indices;
        std::vector<run> runs;
    };
    struct segment_set;
    void add_segment(pane_batch& batch, run& r, GLuint a, GLuint b)
    {
        batch.indices.push_back(a);
        batch.indices.push_back(b);
        r.count += 2;
    }
    // Leaves out the segments that repeat one of the same run (for a pane
    // drawn by OpenGL, where each costs).
    void drop_repeats(pane_batch& batch);
    static int64_t primitive_count(const pane_batch& batch);
    // The run a primitive of this kind goes into, started when the last
    // differs.
    run& run_for(GLenum mode);
    // 1, or the every-so-many corners of a loop or strip that draw it
    // within a pixel.
    int32_t sub_pixel_step(const vec4* clip, int32_t count, bool closed, const GLint viewport[4]);
    void draw_in_order(const pane_batch& batch, float& size);
    // Draws the pane on the CPU and puts it into the colour buffer.
    void draw_by_raster(const pane_batch& batch);
    // False when the runs are too many for the depth buffer to keep apart.
    bool draw_by_depth(const pane_batch& batch, float& size);
    // Gathers each kind's primitives (the depth range clipped as OpenGL
    // would) into ordered_, from first[k]; with depth each run nearer than
    // the one before. Answers the kinds, in the order they first came.
    std::vector<const run*> gather_kinds(const pane_batch& batch, bool with_depth, std::vector<int32_t>& first);
    void draw_kinds(const std::vector<const run*>& kinds, const std::vector<int32_t>& first, float& size);

    pane_batch panes_[4];
    std::unique_ptr<segment_set> repeats_;
    std::vector<vec4> ordered_;
    std::vector<float> screen_;  // x, y a corner, in pixels from the pane's centre
    wire_raster raster_;
    int32_t current_ = -1;
};
