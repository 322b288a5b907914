/*
 * Checks named shared objects. It tests how a name becomes a POSIX shared-memory path, that a path
 * another user made first is refused, and that file mappings of one name share memory. It also
 * tests how CMutex behaves for its owner, for another thread, for another process and when its
 * owner exits. Cross-process cases run their checks in a child through in_child and read its
 * integer result, and named objects take their names from unique_name.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>

#include "compat/CMutex.h"
#include "compat/file_mapping.h"
#include "compat/last_error.h"
#include "compat/shared_name.h"
#include "support/child_process.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

TEST(shared_object_path, escapes_what_a_name_may_not_hold)
{
    // Each path is a slash, the program prefix, the effective user id, the object kind and the
    // escaped name; letters, digits, '-', '_' and '.' stay, while '/', ' ', '{' and '}' become
    // %2F, %20, %7B and %7D.
    const std::string user = "/zolve-" + std::to_string(geteuid()) + "-";
    EXPECT_EQ(shared_object_path("map", "a-b_c.9"), user + "map-a-b_c.9");
    EXPECT_EQ(shared_object_path("mutex", "x/../y z"), user + "mutex-x%2F..%2Fy%20z");
    EXPECT_EQ(shared_object_path("map", "{A}"), user + "map-%7BA%7D");
}

// Another user who made the object first under our name is not trusted:
// opening fails instead of sharing their memory or their mutex.
TEST(shared_object_path, an_object_another_user_made_is_refused)
{
    // fchown to another owner needs root, so other users skip this test.
    if (geteuid() != 0)
        GTEST_SKIP() << "making an object of another user needs root";
    struct row {
        const char* kind;
        std::function<HANDLE(const char*)> open;
        std::function<void(HANDLE)> close;
    };
    const row rows[] = {
        {"map",
         [](const char* name) {
             return CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 64, name);
         },
         [](HANDLE h) { CloseHandle(h); }},
        {"mutex", [](const char* name) { return CreateMutexA(nullptr, FALSE, name); },
         [](HANDLE h) { CloseHandle(h); }},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.kind);
        const std::string name = unique_name("squatted");
        const std::string path = shared_object_path(r.kind, name.c_str());
        // O_EXCL makes the object first, at the exact path the API would use for this name, before
        // it is handed to another owner.
        int squat = shm_open(path.c_str(), O_CREAT | O_EXCL | O_RDWR, 0666);
        ASSERT_GE(squat, 0);
        ASSERT_EQ(fchown(squat, 54321, 54321), 0);
        HANDLE handle = r.open(name.c_str());
        // Both CreateFileMappingA and CreateMutexA must return null rather than open the object.
        EXPECT_EQ(handle, nullptr);
        if (handle)
            r.close(handle);
        // Closing and unlinking after each row leaves no object behind for the next row or later
        // runs.
        close(squat);
        shm_unlink(path.c_str());
    }
}

TEST(CreateFileMappingA, reports_an_existing_name)
{
    std::string name = unique_name("mapping");
    HANDLE first = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 100, name.c_str());
    ASSERT_NE(first, nullptr);
    // The first call makes the object and clears the last error; the second finds it and reports
    // ERROR_ALREADY_EXISTS, yet still returns a working handle.
    EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
    HANDLE second = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 100, name.c_str());
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);

    // Offset and size 0 map the whole mapping; a write through one view shows through the other,
    // so both handles reach the same memory.
    auto* a = static_cast<int*>(MapViewOfFile(first, FILE_MAP_ALL_ACCESS, 0, 0, 0));
    auto* b = static_cast<int*>(MapViewOfFile(second, FILE_MAP_ALL_ACCESS, 0, 0, 0));
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    a[3] = 77;
    EXPECT_EQ(b[3], 77);
    EXPECT_TRUE(UnmapViewOfFile(a));
    // A view can be unmapped only once.
    EXPECT_FALSE(UnmapViewOfFile(a));
    EXPECT_TRUE(UnmapViewOfFile(b));
    CloseHandle(second);
    CloseHandle(first);
}

TEST(CreateFileMappingA, rejects_what_it_does_not_make)
{
    // A null file handle is refused, as is a size of 0 with no file behind it, and a null mapping
    // handle cannot be mapped.
    EXPECT_EQ(CreateFileMappingA(nullptr, nullptr, PAGE_READWRITE, 0, 100, "x"), nullptr);
    EXPECT_EQ(CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 0, "x"), nullptr);
    EXPECT_EQ(MapViewOfFile(nullptr, FILE_MAP_ALL_ACCESS, 0, 0, 0), nullptr);
}

TEST(CreateFileMappingA, unnamed_mapping_is_private)
{
    HANDLE mapping = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 10, nullptr);
    ASSERT_NE(mapping, nullptr);
    // With no name nothing can already exist, so the error is ERROR_SUCCESS.
    EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
    void* view = MapViewOfFile(mapping, FILE_MAP_ALL_ACCESS, 0, 0, 0);
    ASSERT_NE(view, nullptr);
    UnmapViewOfFile(view);
    CloseHandle(mapping);
}

TEST(CMutex, owner_may_take_it_again)
{
    // Made with TRUE, the mutex is owned once and Lock takes it a second time, so exactly two
    // Unlocks succeed and a third fails.
    CMutex mutex(TRUE, unique_name("recursive").c_str());
    ASSERT_NE(mutex.m_hObject, nullptr);
    EXPECT_TRUE(mutex.Lock());
    EXPECT_TRUE(mutex.Unlock());
    EXPECT_TRUE(mutex.Unlock());
    EXPECT_FALSE(mutex.Unlock());
}

TEST(CMutex, excludes_another_process)
{
    std::string name = unique_name("exclusive");
    CMutex mutex(TRUE, name.c_str());
    // The child returns 1 if it did not find the parent's mutex and 2 if it could take it without
    // waiting, so a nonzero result tells which check failed.
    int result = in_child([&] {
        CMutex theirs(FALSE, name.c_str());
        if (GetLastError() != ERROR_ALREADY_EXISTS)
            return 1;
        return theirs.Lock(0) ? 2 : 0;
    });
    EXPECT_EQ(result, 0);
    mutex.Unlock();
}

TEST(CMutex, is_handed_on_when_its_owner_dies)
{
    std::string name = unique_name("abandoned");
    CMutex mutex(FALSE, name.c_str());
    struct {
        const char* name;
        bool destroy_first;
    } cases[] = {{"dies holding it", false}, {"closes it while holding it, then dies", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The child takes ownership and exits without unlocking, in the second case after deleting
        // its CMutex; the parent's Lock(INFINITE) must then succeed instead of hanging.
        int result = in_child([&] {
            auto* theirs = new CMutex(TRUE, name.c_str());
            if (c.destroy_first)
                delete theirs;
            return 0;  // ends without unlocking
        });
        ASSERT_EQ(result, 0);
        EXPECT_TRUE(mutex.Lock(INFINITE));
        EXPECT_TRUE(mutex.Unlock());
    }
}

TEST(CMutex, unnamed_mutex_times_out_for_other_threads)
{
    CMutex mutex(TRUE);
    BOOL taken = TRUE;
    // Lock(0) from a thread other than the owner returns FALSE at once.
    std::thread other([&] { taken = mutex.Lock(0); });
    other.join();
    EXPECT_FALSE(taken);
    mutex.Unlock();
}
