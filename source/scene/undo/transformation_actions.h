#pragma once
// Undo of transformations of whole shapes, of a part's joint offset and of a
// line's or disk's sweep. Shapes are named by their paths.

#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/mat4.h"
#include "foundation/vec3.h"
#include "scene/shape_modification_class.h"
#include "scene/shape_specifier.h"
#include "scene/shape_specifier_list.h"
#include "scene/undo/undo_action_class.h"

class figure_class;
class geometry_saver_class;
class part_class;
class shape_class;
class shape_list;

// Made before the shapes are transformed, so that the savers hold their
// geometry from before; undo inverts the matrix, or, when it flattened the
// shapes, writes the savers back.
class action_move_class : public undo_action_class {
public:
    action_move_class(figure_class* figure, const mat4& matrix, const shape_list& saved_selection,
                      const shape_list& shapes);
    ~action_move_class() override;
    void redo() override;
    void undo() override;

private:
    void finish(const shape_list& shapes, const mat4& applied);

    figure_class* figure_;
    mat4 matrix_;
    shape_specifier_list selection_;
    shape_specifier_list paths_;
    std::vector<std::unique_ptr<geometry_saver_class>> savers_;
    std::vector<int32_t> kinds_;
};

// Below this absolute 3 x 3 determinant a move is undone from the savers.
inline constexpr float move_flattening_limit = 0.0002f;

class action_offset_class : public undo_action_class {
public:
    // Made after the part's joint offset changed from previous.
    action_offset_class(figure_class* figure, part_class* part, const vec3& previous);
    void redo() override;
    void undo() override;

private:
    void apply(const vec3& offset);

    figure_class* figure_;
    shape_specifier part_;
    vec3 previous_;
    vec3 next_;
};

// Made after the shape's sweep changed; previous is its record before (null
// when it had none). Both sides are kept as copies of kind and body.
class action_solid_class : public undo_action_class {
public:
    action_solid_class(figure_class* figure, const shape_modification_class* previous, shape_class* shape);
    void redo() override;
    void undo() override;

private:
    void apply(const shape_modification_class& sweep);

    figure_class* figure_;
    shape_specifier shape_;
    shape_modification_class previous_;
    shape_modification_class next_;
};
