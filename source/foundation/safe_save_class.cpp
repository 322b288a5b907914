// Saves through a temporary file renamed over the target.

#include "foundation/safe_save_class.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>
#include <fcntl.h>
#include <unistd.h>

#include "compat/CFileException.h"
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

// The system's error number of a failed file operation, the exception deleted.
int os_error_of(CFileException* error)
{
    const int number = error->m_lOsError != 0 ? error->m_lOsError : EIO;
    error->Delete();
    return number;
}

}  // namespace

// The temporary file under the target's name: a failed write would otherwise
// reach the user as the temporary file's failure, or as no message at all.
class safe_save_class::save_stream_class final : public stream_class {
public:
    explicit save_stream_class(safe_save_class& owner) : owner_(owner) {}
    ~save_stream_class() = default;
    void destroy(int32_t flags) override { destroy_as(this, flags); }

    void read(int32_t n, void* destination) override
    {
        guarded(__LINE__, [&] { file().read(n, destination); });
    }
    void skip(int32_t n) override
    {
        guarded(__LINE__, [&] { file().skip(n); });
    }
    void write(int32_t n, const void* source) override
    {
        guarded(__LINE__, [&] { file().write(n, source); });
    }
    void flush() override
    {
        guarded(__LINE__, [&] { file().flush(); });
    }
    void seek(int32_t position) override
    {
        guarded(__LINE__, [&] { file().seek(position); });
    }
    void set_length(int32_t length) override
    {
        guarded(__LINE__, [&] { file().set_length(length); });
    }
    int32_t tell() override
    {
        int32_t at = 0;
        guarded(__LINE__, [&] { at = file().tell(); });
        return at;
    }
    int32_t length() override
    {
        int32_t size = 0;
        guarded(__LINE__, [&] { size = file().length(); });
        return size;
    }
    const char* full_path() override { return file().full_path(); }
    intptr_t system_handle() override { return file().system_handle(); }

private:
    ktfile_class& file() { return *owner_.file_; }

    template <typename Work> void guarded(int line, Work&& work)
    {
        try {
            work();
        } catch (CFileException* error) {
            owner_.fail(os_error_of(error), line);
        }
    }

    safe_save_class& owner_;
};

safe_save_class::safe_save_class(const char* target) : shown_(target ? target : ""), target_(shown_)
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
        throw file_error(errno, shown_.c_str(), "safe_save_class", __LINE__);
    ::fchmod(fd, mode);
    ::close(fd);
    temporary_ = pattern;
    try {
        file_ = std::make_unique<ktfile_class>(temporary_.c_str());
        file_->open(2);
    } catch (CFileException* error) {
        fail(os_error_of(error), __LINE__);
    } catch (...) {
        discard();
        throw;
    }
    stream_ = std::make_unique<save_stream_class>(*this);
}

safe_save_class::~safe_save_class()
{
    if (!committed_)
        discard();
}

stream_class& safe_save_class::stream()
{
    return *stream_;
}

void safe_save_class::discard()
{
    // Bytes the file did not take would be tried once more, and fail with
    // the temporary file's name, as the stream closes.
    if (file_)
        file_->drop_unwritten();
    file_.reset();
    if (!temporary_.empty())
        std::remove(temporary_.c_str());
    temporary_.clear();
}

void safe_save_class::fail(int os_error, int line)
{
    discard();
    throw file_error(os_error, shown_.c_str(), "safe_save_class", line);
}

void safe_save_class::commit()
{
    try {
        file_->flush();  // the buffer out, then the file to disk
        file_->close();  // a failing close can lose what was written
        file_.reset();
    } catch (CFileException* error) {
        fail(os_error_of(error), __LINE__);
    } catch (...) {
        discard();
        throw;
    }
    if (::rename(temporary_.c_str(), target_.c_str()) != 0)
        fail(errno, __LINE__);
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
