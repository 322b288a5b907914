#pragma once
// Copies of the selected shapes made beside them and transformed: undo takes
// the copies out (and the new root part a copied root part needed), redo
// copies the sources again.

#include <cstdint>

#include "foundation/installed_hook_template.h"
#include "foundation/mat4.h"
#include "scene/shape_specifier_list.h"
#include "scene/undo/undo_action_class.h"

class figure_class;
class shape_list;

// The tools' update after a transformation by a command (the Copy tools'
// cache drops and window flags), installed by the tools.
using refresh_after_transform_function = void (*)(figure_class* figure, int32_t command,
                                                  const shape_list& shapes);
extern installed_hook_template<refresh_after_transform_function> refresh_after_transform_hook;

class action_copy_class : public undo_action_class {
public:
    // Made after the copies were made and selected; master_index is the place
    // of the master-surface part in the old root part when the copy wrapped
    // the root part into a new one, else -1.
    action_copy_class(figure_class* figure, const shape_specifier_list& sources, const mat4& matrix,
                      int32_t master_index);
    void redo() override;
    void undo() override;

private:
    // The new root part a copied root part needed gives way to the old one.
    void unwrap_root();

    figure_class* figure_;
    int32_t keyframe_count_;
    mat4 matrix_;
    shape_specifier_list sources_;
    shape_specifier_list copies_;
    int32_t master_index_;
};
