/*
 * Checks the reference-counting base class and the holders built on it. shared_pointer_template
 * adds one reference per holder and deletes the object on the last release. counted_holder keeps
 * one reference for each copy. owner_pointer_template deletes an object when it is replaced by a
 * different one. restorer_template puts a variable back when its scope ends. tracked and owned
 * bump a counter owned by the test, so each test can see exactly when an object died and how many
 * times.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "foundation/counted_holder.h"
#include "foundation/owner_pointer_template.h"
#include "foundation/restorer_template.h"
#include "foundation/shared_object_class.h"
#include "foundation/shared_pointer_template.h"

namespace {

struct tracked : shared_object_class {
    int* deletions;
    explicit tracked(int* counter) : deletions(counter) {}
    ~tracked() override { ++*deletions; }
};

// An object that holds the only other reference to another.
struct holder_object : shared_object_class {
    shared_pointer_template<tracked> inner;
};

}  // namespace

TEST(shared_object_class, starts_with_no_references_and_counts_live_objects)
{
    int deletions = 0;
    int32_t before = live_shared_objects();
    // The live count rises when the object is constructed, before any reference is taken, and the
    // reference count starts at 0.
    auto* object = new tracked(&deletions);
    EXPECT_EQ(object->reference_count, 0);
    EXPECT_EQ(live_shared_objects(), before + 1);
    object->add_reference();
    // The release that takes the count from 1 to 0 deletes the object and lowers the live count
    // again.
    object->release_reference();
    EXPECT_EQ(deletions, 1);
    EXPECT_EQ(live_shared_objects(), before);
}

TEST(shared_pointer_template, copies_add_references_and_the_last_release_deletes_once)
{
    int deletions = 0;
    {
        shared_pointer_template<tracked> first(new tracked(&deletions));
        EXPECT_EQ(first->reference_count, 1);
        shared_pointer_template<tracked> second(first);
        EXPECT_EQ(first->reference_count, 2);
        second.release();
        EXPECT_EQ(second.get(), nullptr);
        EXPECT_EQ(first->reference_count, 1);
        EXPECT_EQ(deletions, 0);
    }
    EXPECT_EQ(deletions, 1);
}

TEST(shared_pointer_template, assigning_its_own_object_keeps_the_count)
{
    int deletions = 0;
    shared_pointer_template<tracked> pointer(new tracked(&deletions));
    // Assigning the object the pointer already holds must not release it first; otherwise the
    // count would drop to 0 and the object would be deleted.
    pointer.assign(pointer.get());
    EXPECT_EQ(pointer->reference_count, 1);
    pointer = pointer;
    EXPECT_EQ(pointer->reference_count, 1);
    // The old object had only this one reference, so replacing it deletes it, and assigning null
    // deletes the second.
    pointer.assign(new tracked(&deletions));
    EXPECT_EQ(deletions, 1);
    pointer.assign(nullptr);
    EXPECT_EQ(deletions, 2);
}

TEST(shared_pointer_template, assigning_an_object_held_only_by_the_old_one)
{
    int deletions = 0;
    shared_pointer_template<holder_object> outer(new holder_object);
    outer->inner.assign(new tracked(&deletions));
    shared_pointer_template<tracked> pointer;
    // This adds a second reference, so releasing outer destroys holder_object and its inner
    // pointer, and the count falls from 2 back to 1.
    pointer.assign(outer->inner.get());
    shared_pointer_template<holder_object> gone;
    outer.release();
    EXPECT_EQ(deletions, 0);
    EXPECT_EQ(pointer->reference_count, 1);
}

TEST(shared_pointer_template, detach_and_adopt_move_a_reference)
{
    int deletions = 0;
    shared_pointer_template<tracked> a(new tracked(&deletions));
    // detach hands the reference over without changing the count, and adopt takes it without
    // adding one, so the count stays at 1 throughout.
    tracked* raw = a.detach();
    EXPECT_EQ(raw->reference_count, 1);
    shared_pointer_template<tracked> b;
    b.adopt(raw);
    EXPECT_EQ(raw->reference_count, 1);
    shared_pointer_template<tracked> c(std::move(b));
    EXPECT_EQ(b.get(), nullptr);
    c.release();
    EXPECT_EQ(deletions, 1);
}

TEST(counted_holder, release_drops_the_reference)
{
    int deletions = 0;
    auto* object = new tracked(&deletions);
    object->add_reference();
    {
        // Each holder adds one reference to the one taken above: 1 + 2 = 3. Both are dropped when
        // the scope ends.
        counted_holder<int32_t, tracked> slot(7, object);
        counted_holder<int32_t, tracked> copy(slot);
        EXPECT_EQ(object->reference_count, 3);
    }
    EXPECT_EQ(object->reference_count, 1);
    object->release_reference();
    EXPECT_EQ(deletions, 1);
}

namespace {
struct owned {
    int* deletions;
    explicit owned(int* counter) : deletions(counter) {}
    virtual ~owned() { ++*deletions; }
};
}  // namespace

TEST(owner_pointer_template, reset_deletes_a_different_old_object)
{
    int deletions = 0;
    {
        owner_pointer_template<owned> holder(new owned(&deletions));
        // Resetting to the pointer it already owns deletes nothing.
        holder.owned_pointer_reset(holder.get());
        EXPECT_EQ(deletions, 0);
        holder.owned_pointer_reset(new owned(&deletions));
        EXPECT_EQ(deletions, 1);
        owner_pointer_template<owned> other;
        // Ownership moves over, so holder becomes empty and other will delete the second object
        // when the scope ends.
        other.take_ownership(holder);
        EXPECT_FALSE(holder);
        EXPECT_TRUE(other);
        owner_pointer_template<owned> third(new owned(&deletions));
        third.delete_owned_object();
        EXPECT_EQ(deletions, 2);
    }
    // The total is 3: the object replaced by the reset, third's explicit delete, and other's
    // object at scope end. Third is empty after delete_owned_object, so it deletes nothing more.
    EXPECT_EQ(deletions, 3);
}

TEST(restorer_template, restores_on_every_exit)
{
    int32_t mode = 1;
    uint8_t flag = 0;
    try {
        // A second argument saves the old value 1 and sets 2 at once. The throw below unwinds both
        // restorers.
        restorer_template<int32_t> keep_mode(mode, 2);
        restorer_template<uint8_t> keep_flag(flag);
        flag = 1;
        EXPECT_EQ(mode, 2);
        throw 0;
    } catch (int) {
    }
    EXPECT_EQ(mode, 1);
    EXPECT_EQ(flag, 0);

    {
        restorer_template<int32_t> keep(mode);
        mode = 5;
        keep.restore();
        EXPECT_EQ(mode, 1);
        mode = 6;  // disarmed now: the destructor leaves it
    }
    EXPECT_EQ(mode, 6);
    {
        // restore_byte brings back the saved 0 before the destructor runs.
        restorer_template<uint8_t> keep(flag);
        flag = 9;
        keep.restore_byte();
    }
    EXPECT_EQ(flag, 0);
}
