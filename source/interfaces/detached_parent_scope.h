#pragma once
// A shape taken out of the tree keeps a parent pointer whose part may die
// later. Through an interface such a shape answers as one without parent:
// for the length of a call its parent pointer is set aside.

#include "scene/shape_class.h"
#include "scene/shape_edits.h"

class detached_parent_scope {
public:
    explicit detached_parent_scope(shape_class* shape) : shape_(shape)
    {
        if (!shape_is_linked(shape_)) {
            saved_ = shape_->parent_link;
            shape_->parent_link = nullptr;
        }
    }
    ~detached_parent_scope()
    {
        if (saved_)
            shape_->parent_link = saved_;
    }
    detached_parent_scope(const detached_parent_scope&) = delete;
    detached_parent_scope& operator=(const detached_parent_scope&) = delete;

private:
    shape_class* shape_;
    shape_class* saved_ = nullptr;
};
