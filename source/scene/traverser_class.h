#pragma once
// The walker over a figure's shape tree: pre-order enter, post-order leave,
// with the accumulated matrices, the flip parity, the boolean-operand marker
// and the depth. A walk is made on the stack, set up by its owner, run once.

#include "foundation/list_template.h"
#include "foundation/mat4.h"
#include "foundation/small_array_template.h"
#include "foundation/vec3.h"

#include <cstdint>

class figure_class;
class line_class;
class shape_class;
class shape_list;

using polyline = small_array_template<vec3, 4>;

class traverser_class {
public:
    explicit traverser_class(figure_class* figure);
    virtual ~traverser_class() = default;
    traverser_class(const traverser_class&) = delete;
    traverser_class& operator=(const traverser_class&) = delete;

    // Results of enter and leave.
    enum : int32_t { go_on = 0, skip_children = 1, stop_walk = 2 };

    // Slot 0: the subdivision level of the current shape.
    virtual int32_t level();
    // Slot 1, before a shape's children.
    virtual int32_t enter();
    // Slot 2, after them.
    virtual int32_t leave();
    // Slot 3: one step of progress.
    virtual void step_progress();

    void run();
    void count_shapes();
    // One polyline for the closed line and one for each hole line that
    // follows it, flattened at this walk's level.
    void flatten_line_with_holes(list_template<polyline>& out, const line_class* line);

    int32_t level_setting;
    figure_class* figure;
    shape_class* start_shape = nullptr;
    shape_class* excluded_shape = nullptr;
    shape_class* current_shape = nullptr;
    shape_list* start_list = nullptr;
    shape_list* excluded_list = nullptr;
    uint8_t start_in_world = 0;
    uint8_t progress = 0;
    mat4 to_world;
    mat4 second_transformation;
    mat4 from_world;
    int32_t shape_count = 0;
    uint8_t flip_parity = 0;
    uint8_t apply_transformations = 1;
    uint8_t in_boolean_operand = 0;
    int32_t depth = 0;

private:
    struct walk_frame;
    struct walk_stack;
    int32_t visit(shape_class* shape);
    int32_t open_frame(walk_stack& stack, shape_class* shape);
    void child_done(walk_stack& stack, shape_class* child);
    int32_t close_frame(walk_stack& stack);
    void restore_frame(const walk_frame& frame);
    // Puts the matrix in front of to-world and second, its inverse behind from-world.
    void accumulate(const mat4& m);
    void prime_from_ancestors(const shape_class* shape);
    void progress_subtree(const shape_class* shape);
    bool is_excluded(const shape_class* shape) const;
};

class skin_binding_list;
// The whole-shape skin bindings of a shape that moves as a whole (a part
// other than a curved surface, a swept line, a light, a sphere or a disk);
// null for shapes whose points move one by one.
const skin_binding_list* rigid_skin_bindings(const shape_class* shape);

// Boolean codes that mark a boolean operand for the walk.
bool is_boolean_operand_code(int32_t code);

// 0 for an open line or a hole; else the number of hole lines that directly
// follow the line among its next siblings.
int32_t count_hole_lines(const line_class* line);

// The number of shapes in the subtree of the shape, the shape included.
int32_t subtree_size(const shape_class* shape);
