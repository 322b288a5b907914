#pragma once
// Named objects shared between processes live as POSIX shared memory. A name
// outlives no process that uses it: each user holds a shared file lock on it,
// and whoever finds no other holder starts it afresh, so a crashed instance
// leaves nothing behind that later ones would mistake for a running one.

#include <cstddef>
#include <string>

// The shared memory name of an object of the given kind ("map", "mutex") and
// name for this user ("/zolve-<user id>-<kind>-<name>"); characters other
// than letters, digits, '-', '_' and '.' are escaped.
std::string shared_object_path(const char* kind, const char* name);

struct shared_name_attachment {
    int descriptor = -1;
    bool existed = false;  // another holder had it already
};

// Opens (or makes) the named block with at least the given size and takes a
// shared hold on it. A block without other holders is emptied and sized anew
// (existed false); prepare runs on it while no other process can attach.
// Answers descriptor -1 on failure (errno set), also when another user owns
// the block or the lock that serialises attaching.
shared_name_attachment attach_shared_name(const std::string& path, std::size_t size,
                                          void (*prepare)(int descriptor, void* context) = nullptr,
                                          void* context = nullptr);

// Drops the hold; the last holder removes the name.
void detach_shared_name(const std::string& path, int descriptor);
