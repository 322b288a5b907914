#include "compat/shared_name.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace {

// Shared memory names are machine-wide: each user's names carry the user id,
// and an object someone else made first under such a name is refused.
std::string user_prefix()
{
    return "/zolve-" + std::to_string(geteuid()) + "-";
}

// Opens the name; -1 (errno EACCES) when another user owns the object.
int open_own_shared(const std::string& path)
{
    int descriptor = shm_open(path.c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0600);
    if (descriptor < 0)
        return -1;
    struct stat status;
    if (fstat(descriptor, &status) != 0 || status.st_uid != geteuid()) {
        close(descriptor);
        errno = EACCES;
        return -1;
    }
    return descriptor;
}

// Serialises attaching and detaching across processes, so that the check for
// other holders and the fresh start are one step.
class creation_lock {
public:
    creation_lock()
    {
        descriptor_ = open_own_shared(user_prefix() + "shared-creation");
        if (descriptor_ < 0)
            return;
        int result;
        while ((result = flock(descriptor_, LOCK_EX)) != 0 && errno == EINTR) {
        }
        if (result != 0) {
            int saved = errno;
            close(descriptor_);
            descriptor_ = -1;
            errno = saved;
        }
    }
    // Without the lock nothing may be attached or removed.
    bool held() const { return descriptor_ >= 0; }
    ~creation_lock()
    {
        if (descriptor_ >= 0)
            close(descriptor_);  // also drops the lock
    }

private:
    int descriptor_;
};

}  // namespace

std::string shared_object_path(const char* kind, const char* name)
{
    std::string path = user_prefix();
    path += kind;
    path += '-';
    for (const char* c = name; *c; ++c) {
        unsigned char byte = static_cast<unsigned char>(*c);
        bool plain = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
                     (byte >= '0' && byte <= '9') || byte == '-' || byte == '_' || byte == '.';
        if (plain) {
            path += static_cast<char>(byte);
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", byte);
            path += escaped;
        }
    }
    return path;
}

shared_name_attachment attach_shared_name(const std::string& path, std::size_t size,
                                          void (*prepare)(int descriptor, void* context), void* context)
{
    shared_name_attachment attachment;
    if (path.size() > 250) {
        errno = ENAMETOOLONG;
        return attachment;
    }
    creation_lock serialised;
    if (!serialised.held())
        return attachment;
    int descriptor = open_own_shared(path);
    if (descriptor < 0)
        return attachment;

    bool alone = flock(descriptor, LOCK_EX | LOCK_NB) == 0;
    bool ready;
    if (alone) {
        ready = ftruncate(descriptor, 0) == 0 && ftruncate(descriptor, static_cast<off_t>(size)) == 0;
        if (ready && prepare)
            prepare(descriptor, context);
    } else {
        struct stat status;
        ready = fstat(descriptor, &status) == 0;
        if (ready && static_cast<std::size_t>(status.st_size) < size)
            ready = ftruncate(descriptor, static_cast<off_t>(size)) == 0;
    }
    // Turning the exclusive hold into a shared one is safe: attaching is serialised.
    if (!ready || flock(descriptor, LOCK_SH) != 0) {
        int saved = errno;
        close(descriptor);
        errno = saved;
        return attachment;
    }
    attachment.descriptor = descriptor;
    attachment.existed = !alone;
    return attachment;
}

void detach_shared_name(const std::string& path, int descriptor)
{
    if (descriptor < 0)
        return;
    creation_lock serialised;
    if (serialised.held() && flock(descriptor, LOCK_EX | LOCK_NB) == 0)
        shm_unlink(path.c_str());
    close(descriptor);
}
