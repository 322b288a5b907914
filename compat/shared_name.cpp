#include "compat/shared_name.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace {

// Serialises attaching and detaching across processes, so that the check for
// other holders and the fresh start are one step.
class creation_lock {
public:
    creation_lock()
    {
        descriptor_ = shm_open("/zolve-shared-creation", O_CREAT | O_RDWR, 0600);
        if (descriptor_ >= 0) {
            while (flock(descriptor_, LOCK_EX) != 0 && errno == EINTR) {
            }
        }
    }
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
    std::string path = "/zolve-";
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
    int descriptor = shm_open(path.c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0600);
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
    if (flock(descriptor, LOCK_EX | LOCK_NB) == 0)
        shm_unlink(path.c_str());
    close(descriptor);
}
