/*
 * Fixes the order of stream_class's virtual table, which plug-ins compiled against that layout
 * depend on. The first test checks the slot index of each member pointer. The second calls every
 * slot of a slot_recorder through its raw table. Each override writes its own slot number into a
 * shared int, so an entry that is moved or missing shows up as the wrong number. Slot 0 deletes
 * the object, so it is called last.
 */
#include <gtest/gtest.h>

#include "foundation/stream_class.h"
#include "support/virtual_slot.h"

namespace {

TEST(stream_class, member_pointers_name_the_slots)
{
    EXPECT_EQ(virtual_slot(&stream_class::destroy), 0);
    EXPECT_EQ(virtual_slot(&stream_class::read), 1);
    EXPECT_EQ(virtual_slot(&stream_class::skip), 2);
    EXPECT_EQ(virtual_slot(&stream_class::write), 3);
    EXPECT_EQ(virtual_slot(&stream_class::flush), 4);
    EXPECT_EQ(virtual_slot(&stream_class::seek), 5);
    EXPECT_EQ(virtual_slot(&stream_class::set_length), 6);
    EXPECT_EQ(virtual_slot(&stream_class::tell), 7);
    EXPECT_EQ(virtual_slot(&stream_class::length), 8);
    EXPECT_EQ(virtual_slot(&stream_class::full_path), 9);
    EXPECT_EQ(virtual_slot(&stream_class::system_handle), 10);
}

// Notes which slot a call through the object's own table reached.
class slot_recorder final : public stream_class {
public:
    explicit slot_recorder(int* reached) : reached(reached) {}
    // Because of this, destroying the object through slot 0 records 0 as the slot reached.
    ~slot_recorder() { *reached = 0; }
    void destroy(int32_t flags) override { destroy_as(this, flags); }
    void read(int32_t, void*) override { *reached = 1; }
    void skip(int32_t) override { *reached = 2; }
    void write(int32_t, const void*) override { *reached = 3; }
    void flush() override { *reached = 4; }
    void seek(int32_t) override { *reached = 5; }
    void set_length(int32_t) override { *reached = 6; }
    // Returning the slot number lets the caller check both the return path and the recorded slot.
    int32_t tell() override { return *reached = 7; }
    int32_t length() override { return *reached = 8; }
    const char* full_path() override
    {
        *reached = 9;
        return "/a/b";
    }
    intptr_t system_handle() override { return *reached = 10; }

    int* reached;
};

// Calls entry `slot` of the object's table the way a plug-in compiled
// against the layout does: through the raw table, not through C++.
template <typename Result, typename... Args> Result call_slot(stream_class* stream, int slot, Args... args)
{
    using entry = Result (*)(stream_class*, Args...);
    entry* table;
    // With the g++ layout, the first pointer-sized bytes of the object are the address of its
    // table.
    std::memcpy(&table, stream, sizeof table);
    // The object is passed as the first argument, in the position an implicit this would take.
    return table[slot](stream, args...);
}

TEST(stream_class, raw_table_holds_every_slot_in_order)
{
    int reached = -1;
    auto* stream = new slot_recorder(&reached);
    char byte = 0;
    struct row {
        int slot;
        void (*call)(stream_class*, char*);
    };
    const row rows[] = {
        {1, [](stream_class* s, char* b) { call_slot<void>(s, 1, int32_t{1}, static_cast<void*>(b)); }},
        {2, [](stream_class* s, char*) { call_slot<void>(s, 2, int32_t{1}); }},
        {3, [](stream_class* s, char* b) { call_slot<void>(s, 3, int32_t{1}, static_cast<const void*>(b)); }},
        {4, [](stream_class* s, char*) { call_slot<void>(s, 4); }},
        {5, [](stream_class* s, char*) { call_slot<void>(s, 5, int32_t{0}); }},
        {6, [](stream_class* s, char*) { call_slot<void>(s, 6, int32_t{0}); }},
        {7, [](stream_class* s, char*) { EXPECT_EQ(call_slot<int32_t>(s, 7), 7); }},
        {8, [](stream_class* s, char*) { EXPECT_EQ(call_slot<int32_t>(s, 8), 8); }},
        {9, [](stream_class* s, char*) { EXPECT_STREQ(call_slot<const char*>(s, 9), "/a/b"); }},
        {10, [](stream_class* s, char*) { EXPECT_EQ(call_slot<intptr_t>(s, 10), 10); }},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.slot);
        reached = -1;
        r.call(stream, &byte);
        EXPECT_EQ(reached, r.slot);
    }
    // file_name is built from full_path: for "/a/b" it gives "b".
    EXPECT_STREQ(stream->file_name(), "b");
    reached = -1;
    // Called with flags 1, this entry ends by running the destructor, which sets reached to 0; the
    // object is gone after this.
    call_slot<void>(stream, 0, int32_t{1});
    EXPECT_EQ(reached, 0);
}

}  // namespace
