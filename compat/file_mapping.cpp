/*
 * Implements paging-file mappings as memory file descriptors. A named mapping attaches to shared
 * memory through shared_name, and an unnamed one uses an anonymous memfd of the requested size.
 * Views are mapped shared and read-write. Their lengths are kept in a mutex-guarded map, so
 * UnmapViewOfFile, which gets only an address, can pass munmap the length.
 */
#include "compat/file_mapping.h"

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <mutex>
#include <string>

#include "compat/last_error.h"
#include "compat/shared_name.h"

namespace {

struct file_mapping_object : kernel_object {
    std::string path;  // empty for a mapping of this process alone
    int descriptor = -1;
    std::size_t size = 0;

    // An unnamed mapping closes its descriptor itself; a named one hands the descriptor to
    // detach_shared_name.
    ~file_mapping_object() override
    {
        if (path.empty()) {
            if (descriptor >= 0)
                close(descriptor);
        } else {
            detach_shared_name(path, descriptor);
        }
    }
};

// The length of every view, for unmapping by address.
std::mutex views_mutex;
std::map<const void*, std::size_t>& views()
{
    static std::map<const void*, std::size_t> lengths;
    return lengths;
}

DWORD error_of(int code)
{
    return code == ENOMEM || code == ENOSPC ? ERROR_NOT_ENOUGH_MEMORY : ERROR_INVALID_PARAMETER;
}

}  // namespace

HANDLE CreateFileMappingA(HANDLE file, void* security, DWORD protection, DWORD size_high, DWORD size_low,
                          LPCSTR name)
{
    // The two halves form one 64-bit size: high 1 and low 0 give 4 GiB.
    std::size_t size = (static_cast<std::size_t>(size_high) << 32) | size_low;
    if (file != INVALID_HANDLE_VALUE || protection != PAGE_READWRITE || size == 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto* mapping = new file_mapping_object;
    mapping->size = size;
    bool existed = false;
    if (name) {
        mapping->path = shared_object_path("map", name);
        shared_name_attachment attachment = attach_shared_name(mapping->path, size);
        mapping->descriptor = attachment.descriptor;
        existed = attachment.existed;
    } else {
        mapping->descriptor = memfd_create("zolve-mapping", MFD_CLOEXEC);
        // A failed ftruncate is handled like a failed memfd_create, with errno still holding its
        // cause.
        if (mapping->descriptor >= 0 && ftruncate(mapping->descriptor, static_cast<off_t>(size)) != 0) {
            close(mapping->descriptor);
            mapping->descriptor = -1;
        }
    }
    if (mapping->descriptor < 0) {
        // errno is read before the cleanup. The path is cleared so the destructor closes nothing
        // and does not call detach_shared_name for an attachment that failed.
        DWORD error = error_of(errno);
        mapping->path.clear();
        delete mapping;
        SetLastError(error);
        return nullptr;
    }
    // The last error is set on success too, so callers can tell opening an existing mapping from
    // creating one.
    SetLastError(existed ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
    return mapping;
}

void* MapViewOfFile(HANDLE mapping, DWORD access, DWORD offset_high, DWORD offset_low, std::size_t byte_count)
{
    auto* object = dynamic_cast<file_mapping_object*>(mapping);
    if (!object || offset_high != 0 || offset_low != 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    struct stat status;
    if (fstat(object->descriptor, &status) != 0) {
        SetLastError(error_of(errno));
        return nullptr;
    }
    // A byte count of 0 maps the whole object as fstat sizes it; a count beyond that size is
    // refused.
    std::size_t length = byte_count ? byte_count : static_cast<std::size_t>(status.st_size);
    if (length == 0 || length > static_cast<std::size_t>(status.st_size)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // The access argument is not consulted: every view is read-write and shared.
    void* view = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_SHARED, object->descriptor, 0);
    if (view == MAP_FAILED) {
        SetLastError(error_of(errno));
        return nullptr;
    }
    std::lock_guard<std::mutex> hold(views_mutex);
    views()[view] = length;
    return view;
}

BOOL UnmapViewOfFile(const void* view)
{
    std::size_t length;
    {
        std::lock_guard<std::mutex> hold(views_mutex);
        auto found = views().find(view);
        if (found == views().end()) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return FALSE;
        }
        length = found->second;
        views().erase(found);
    }
    // munmap runs outside the lock. The entry is already gone, so unmapping the same address a
    // second time fails.
    munmap(const_cast<void*>(view), length);
    return TRUE;
}
