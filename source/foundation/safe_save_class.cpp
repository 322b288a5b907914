// Saves through a temporary file renamed over the target.

#include "foundation/safe_save_class.h"

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <algorithm>
#include <dirent.h>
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

// The folder and the last component of a path.
std::pair<std::string, std::string> split_path(const std::string& path)
{
    const size_t cut = path.find_last_of('/');
    if (cut == std::string::npos)
        return {".", path};
    return {cut == 0 ? "/" : path.substr(0, cut), path.substr(cut + 1)};
}

// The start of the temporary names of saves of the named file: hidden, a
// short piece of the name for whoever looks, and a hash of the whole name,
// so that any name (up to the system's 255 bytes) gets one that fits.
std::string temporary_prefix(const std::string& name)
{
    uint64_t hash = 14695981039346656037ull;  // FNV-1a
    for (unsigned char c : name)
        hash = (hash ^ c) * 1099511628211ull;
    size_t piece = std::min<size_t>(name.size(), 32);
    while (piece > 0 && piece < name.size() && (static_cast<unsigned char>(name[piece]) & 0xC0) == 0x80)
        --piece;  // not inside a UTF-8 character
    char code[17];
    std::snprintf(code, sizeof code, "%016llx", static_cast<unsigned long long>(hash));
    return "." + name.substr(0, piece) + "." + code + ".save.";
}

// Removes the temporary files that saves of the same file left behind when
// their program was killed: those whose process is gone.
void remove_stale_temporaries(const std::string& folder, const std::string& prefix)
{
    DIR* entries = ::opendir(folder.c_str());
    if (!entries)
        return;
    while (const dirent* entry = ::readdir(entries)) {
        const std::string name = entry->d_name;
        if (name.compare(0, prefix.size(), prefix) != 0)
            continue;
        char* end = nullptr;
        const long pid = std::strtol(name.c_str() + prefix.size(), &end, 10);
        if (pid <= 0 || *end != '.' || pid == ::getpid())
            continue;
        if (::kill(pid_t(pid), 0) == 0 || errno != ESRCH)
            continue;
        std::remove((folder + "/" + name).c_str());
    }
    ::closedir(entries);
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
    const auto [folder, name] = split_path(target_);
    const std::string prefix = temporary_prefix(name);
    remove_stale_temporaries(folder, prefix);
    std::string pattern = folder + "/" + prefix + std::to_string(::getpid()) + ".XXXXXX";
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
    const std::string folder = split_path(target_).first;
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}
