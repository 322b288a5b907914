#pragma once
// Undoable edits of the shape tree. Each names its place by a path from the
// root part; the shapes it takes out it keeps alive by a reference.

#include <cstdint>

#include "foundation/shared_pointer_template.h"
#include "scene/shape_class.h"
#include "scene/shape_modification_class.h"
#include "scene/shape_specifier.h"
#include "scene/shape_specifier_list.h"
#include "scene/texture_class.h"
#include "scene/undo/undo_action_class.h"

class part_class;

// A shape linked into the tree (created) or taken out of it (removed).
class shape_link_action : public undo_action_class {
public:
    // Made while the shape is linked: before a removal, after a creation.
    shape_link_action(shape_class* shape, bool created, bool select);
    void keep_selection(const shape_list& selection);
    void redo() override;
    void undo() override;

private:
    void link();
    void unlink();

    shared_pointer_template<shape_class> shape_;
    shape_specifier parent_;
    int32_t position_;  // child index in the parent's ring
    bool created_;
    bool select_;
    shape_specifier_list selection_;
};

// The root part replaced by a new empty one.
class root_replacement_action : public undo_action_class {
public:
    root_replacement_action(figure_class* figure, part_class* old_root, part_class* new_root);
    void redo() override;
    void undo() override;

private:
    figure_class* figure_;
    shared_pointer_template<part_class> old_root_;
    shared_pointer_template<part_class> new_root_;
};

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

// A key frame that lost its owner.
class keyframe_owner_action : public undo_action_class {
public:
    keyframe_owner_action(figure_class* figure, int32_t index);
    void redo() override;
    void undo() override;

private:
    figure_class* figure_;
    int32_t index_;
    shape_specifier owner_;
};

// A shape's sweep record replaced: undo and redo trade the shape's record
// with the kept one.
class sweep_change_action : public undo_action_class {
public:
    sweep_change_action(shape_class* shape, shape_modification_class* other);
    void redo() override { trade(); }
    void undo() override { trade(); }

private:
    void trade();

    shape_specifier shape_;
    shared_pointer_template<shape_modification_class> other_;
};
