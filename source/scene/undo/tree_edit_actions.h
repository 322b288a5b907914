#pragma once
// A small undoable edit beside the tree edits: a released surface. Shapes
// are named by their paths.

#include <cstdint>

#include "foundation/shared_pointer_template.h"
#include "scene/shape_class.h"
#include "scene/shape_modification_class.h"
#include "scene/shape_specifier.h"
#include "scene/shape_specifier_list.h"
#include "scene/texture_class.h"
#include "scene/undo/undo_action_class.h"

// A shape's own surface released (it inherits again).
class surface_release_action : public undo_action_class {
public:
    explicit surface_release_action(shape_class* shape);
    void redo() override;
    void undo() override;

private:
    shape_specifier shape_;
    shared_pointer_template<texture_class> surface_;
};
