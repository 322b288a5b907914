/*
 * A growable array of control points in raw storage from operator new, each constructed in place
 * and destroyed in reverse by release_points. Growth goes through reserve, and copies through
 * copy_items. Both copy-construct every point, so stored joint references move to the new array.
 * Copies get a fresh array of exactly the source's count, and the old one is dropped only once all
 * copies succeed. Moves hand the array over and zero the source, so its destructor frees nothing.
 */
#include "scene/control_point_list.h"

#include "foundation/errors.h"
#include "foundation/list_template.h"
#include "scene/part_class.h"

#include <algorithm>
#include <new>
#include <utility>

namespace {

// Only allocates; no point is constructed until placement new fills a slot.
control_point_class* allocate_points(int32_t capacity)
{
    return static_cast<control_point_class*>(
        ::operator new(sizeof(control_point_class) * static_cast<size_t>(capacity)));
}

// Only the first count slots hold constructed points. With a null block and count 0, only operator
// delete on null runs, which does nothing.
void release_points(control_point_class* items, int32_t count)
{
    for (int32_t i = count; i-- > 0;)
        items[i].~control_point_class();
    ::operator delete(items);
}

}  // namespace

control_point_list::control_point_list(const control_point_list& other)
{
    // The fields start at their defaults (null, 0), so the release inside copy_items frees nothing
    // here.
    assign(other);
}

control_point_list& control_point_list::operator=(const control_point_list& other)
{
    if (this != &other)
        assign(other);
    return *this;
}

control_point_list::control_point_list(control_point_list&& other) noexcept
{
    take(other);
}

control_point_list& control_point_list::operator=(control_point_list&& other) noexcept
{
    if (this != &other) {
        // The old points are destroyed before the other's array is adopted.
        release_points(items_, count_);
        take(other);
    }
    return *this;
}

void control_point_list::take(control_point_list& other) noexcept
{
    count_ = other.count_;
    grow_ = other.grow_;
    items_ = other.items_;
    capacity_ = other.capacity_;
    closed_ = other.closed_;
    extra_word_ = other.extra_word_;
    // Zeroing leaves the source a valid empty list whose destructor frees nothing.
    other.items_ = nullptr;
    other.count_ = 0;
    other.capacity_ = 0;
    other.grow_ = 0;
    other.closed_ = 0;
    other.extra_word_ = 0;
}

control_point_list::~control_point_list()
{
    release_points(items_, count_);
}

control_point_class& control_point_list::item(int32_t index)
{
    if (index < 0 || index >= count_)
        throw_index_error(264);
    return items_[index];
}

const control_point_class& control_point_list::item(int32_t index) const
{
    if (index < 0 || index >= count_)
        throw_index_error(264);
    return items_[index];
}

void control_point_list::reserve(int32_t capacity)
{
    if (capacity <= capacity_)
        return;
    control_point_class* items = allocate_points(capacity);
    // Copies are built before the old array is released, so the old points stay readable until
    // every new one exists.
    for (int32_t i = 0; i < count_; ++i)
        new (items + i) control_point_class(items_[i]);  // takes stored references over
    release_points(items_, count_);
    items_ = items;
    capacity_ = capacity;
}

void control_point_list::append(const control_point_class& point)
{
    insert(count_, point);
}

void control_point_list::insert(int32_t index, const control_point_class& point)
{
    if (index < 0 || index > count_)
        throw_index_error(264);
    if (count_ == capacity_) {
        // Keep the point alive in case it lies in this list.
        control_point_class copy(point);
        // Each growth copies every point: growing by an eighth as well keeps
        // building a long line (reading one, pasting one) from taking
        // quadratic time, while short lines still grow as stored.
        const int64_t step = std::max<int64_t>(grow_ ? 50 : 1, capacity_ / 8);
        // With bulk growth the step is at least 50, otherwise at least 1, or an eighth of the
        // capacity when that is larger. Bulk at capacity 400 gives 450; not bulk at 800 gives 900;
        // at 0 gives 1.
        reserve(static_cast<int32_t>(std::min<int64_t>(int64_t(capacity_) + step, INT32_MAX)));
        // There is room now, so this call takes one of the branches below.
        return insert(index, copy);
    }
    if (index == count_) {
        new (items_ + count_) control_point_class(point);
    } else {
        // Held apart because point may be an element of this list that the shift overwrites.
        control_point_class copy(point);
        // The slot past the end is raw memory, so it is constructed from the last point. The
        // others shift up by assignment, and index is then assigned.
        new (items_ + count_) control_point_class(items_[count_ - 1]);
        for (int32_t i = count_ - 1; i > index; --i)
            items_[i] = items_[i - 1];
        items_[index] = copy;
    }
    ++count_;
}

void control_point_list::remove(int32_t index)
{
    if (index < 0 || index >= count_)
        throw_index_error(264);
    for (int32_t i = index; i + 1 < count_; ++i)
        items_[i] = items_[i + 1];
    // The vacated last slot is destroyed; the capacity stays.
    items_[count_ - 1].~control_point_class();
    --count_;
}

void control_point_list::transform(const mat4& matrix)
{
    for (int32_t i = 0; i < count_; ++i)
        items_[i].transform(matrix);
}

void control_point_list::reverse()
{
    // Every kind is checked first: a bad kind met halfway would leave the list half reversed.
    for (int32_t i = 0; i < count_; ++i)
        if (items_[i].handle_kind != handle_kind_none && !has_handles(items_[i].handle_kind))
            throw zolve_error(414, "controlpoints", 44);
    // The order flips here, and each point then swaps its in and out handles. std::swap goes
    // through the copy operations, since the user-declared copy members leave the class no
    // implicit move.
    for (int32_t i = 0, j = count_ - 1; i < j; ++i, --j)
        std::swap(items_[i], items_[j]);
    for (int32_t i = 0; i < count_; ++i)
        items_[i].swap_in_out();
}

void control_point_list::collapse_to_centre()
{
    if (count_ < 2)
        return;
    vec3 total(0, 0, 0);
    for (int32_t i = 0; i < count_; ++i)
        total += items_[i].anchor_point;
    // The centre is built from a position alone, so every point loses its handles, selection, mark
    // and bindings. Anchors (0,0,0) and (2,0,0) both become (1,0,0).
    control_point_class centre(total * (1.0f / static_cast<float>(count_)));
    for (int32_t i = 0; i < count_; ++i)
        items_[i] = control_point_class(centre);
}

bool control_point_list::has_skin_bindings() const
{
    for (int32_t i = 0; i < count_; ++i)
        if (items_[i].skin_bindings.binds_outside())
            return true;
    return false;
}

void control_point_list::assign(const control_point_list& other)
{
    copy_items(other);
    // Self-assignment skips the copy in copy_items; these two fields then take their own values.
    closed_ = other.closed_;
    extra_word_ = other.extra_word_;
}

void control_point_list::copy_items(const control_point_list& other)
{
    if (this == &other)
        return;
    // Built aside first: if a copy throws, only the points built so far are destroyed, and this
    // list is left as it was. An empty source leaves a null array.
    control_point_class* items = nullptr;
    if (other.count_ > 0) {
        items = allocate_points(other.count_);
        int32_t built = 0;
        try {
            for (; built < other.count_; ++built)
                new (items + built) control_point_class(other.items_[built]);
        } catch (...) {
            release_points(items, built);
            throw;
        }
    }
    release_points(items_, count_);
    items_ = items;
    count_ = other.count_;
    // The capacity equals the count exactly, so the next insert grows the array.
    capacity_ = other.count_;
    grow_ = other.grow_;
}

void control_point_list::destroy()
{
    release_points(items_, count_);
    items_ = nullptr;
    count_ = 0;
    capacity_ = 0;
    grow_ = 0;
    closed_ = 0;
    extra_word_ = 0;
}

bool control_point_list::resolve_skin_references(figure_class* figure, part_class* root)
{
    bool any = false;
    // The loop does not stop at the first true, so every point is resolved.
    for (int32_t i = 0; i < count_; ++i)
        if (items_[i].skin_bindings.resolve_paths(figure, root))
            any = true;
    return any;
}

void control_point_list::store_skin_references()
{
    for (int32_t i = 0; i < count_; ++i)
        if (items_[i].skin_bindings.count() > 0)
            items_[i].skin_bindings.store_paths();
}
