// Saves through a temporary file renamed over the target.

#include "foundation/safe_save_class.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>
#include <fcntl.h>
#include <unistd.h>

#include "foundation/errors.h"
#include "foundation/ktfile_class.h"

namespace {

// The file creation mask, read without changing it (other threads may be
// creating files meanwhile); 022 where the system does not tell.
mode_t creation_mask()
{
    std::FILE* status = std::fopen("/proc/self/status", "r");
    unsigned mask = 022;
    if (status) {
        char line[256];
        while (std::fgets(line, sizeof line, status))
            if (std::sscanf(line, "Umask: %o", &mask) == 1)
                break;
        std::fclose(status);
    }
    return mode_t(mask);
}

}  // namespace

safe_save_class::safe_save_class(const char* target) : target_(target ? target : "")
{
    // Through a link, the file it names is the one replaced: the link stays.
    if (char* real = ::realpath(target_.c_str(), nullptr)) {
        target_ = real;
        std::free(real);
    }
    // The new file keeps the old one's permissions, or those any new file
    // would get (the temporary file is made for its owner alone).
    struct stat old_file {};
    const mode_t mode = ::stat(target_.c_str(), &old_file) == 0 ? old_file.st_mode & 07777
                                                                : 0666 & ~creation_mask();
    // In the target's folder, so that the rename never crosses file systems.
    std::string pattern = target_ + ".XXXXXX";
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0)
        throw zolve_error(414, "safe_save_class", __LINE__);
    ::fchmod(fd, mode);
    ::close(fd);
    temporary_ = pattern;
    try {
        file_ = std::make_unique<ktfile_class>(temporary_.c_str());
        file_->open(2);
    } catch (...) {
        discard();
        throw;
    }
}

safe_save_class::~safe_save_class()
{
    if (!committed_)
        discard();
}

stream_class& safe_save_class::stream()
{
    return *file_;
}

void safe_save_class::discard()
{
    file_.reset();
    if (!temporary_.empty())
        std::remove(temporary_.c_str());
    temporary_.clear();
}

void safe_save_class::commit()
{
    try {
        file_->flush();  // the buffer out, then the file to disk
        file_.reset();
    } catch (...) {
        discard();
        throw;
    }
    if (::rename(temporary_.c_str(), target_.c_str()) != 0) {
        discard();
        throw zolve_error(414, "safe_save_class", __LINE__);
    }
    committed_ = true;
    // The rename itself is on disk once the folder is.
    const size_t cut = target_.find_last_of('/');
    const std::string folder = cut == std::string::npos ? "." : cut == 0 ? "/" : target_.substr(0, cut);
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}
