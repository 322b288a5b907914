#pragma once
// The children of a shape in ring order, for a range-for:
//     for (shape_class* child : children(part))
// A shape without a ring has none. The ring must not change while it is walked.

#include "scene/sentinel_class.h"
#include "scene/shape_class.h"

class child_range {
public:
    class iterator {
    public:
        iterator(shape_class* shape, const shape_class* head) : shape_(shape), head_(head) {}
        shape_class* operator*() const { return shape_; }
        iterator& operator++()
        {
            shape_ = shape_->next_sibling();
            if (shape_ == head_)
                shape_ = nullptr;
            return *this;
        }
        bool operator==(const iterator& other) const { return shape_ == other.shape_; }

    private:
        shape_class* shape_;
        const shape_class* head_;
    };

    explicit child_range(const shape_class* shape) : head_(shape ? shape->child_ring_head() : nullptr) {}
    iterator begin() const
    {
        shape_class* first = head_ ? head_->next_sibling() : nullptr;
        return iterator(first == head_ ? nullptr : first, head_);
    }
    iterator end() const { return iterator(nullptr, head_); }

private:
    const sentinel_class* head_;
};

inline child_range children(const shape_class* shape)
{
    return child_range(shape);
}
