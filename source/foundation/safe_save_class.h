#pragma once
// Saving to a named file so that a failed save never costs the file it would
// replace: the bytes go to a temporary file in the target's folder, which is
// flushed to disk and renamed over the target only once everything was
// written. Left without `commit` (an error on the way), the temporary file
// goes and the old file stays as it was. A failure is a file_error that
// names the target, never the temporary file.

#include <memory>
#include <string>

class ktfile_class;
class stream_class;

class safe_save_class {
public:
    // Creates the temporary file; file_error when the folder takes none.
    explicit safe_save_class(const char* target);
    ~safe_save_class();
    safe_save_class(const safe_save_class&) = delete;
    safe_save_class& operator=(const safe_save_class&) = delete;

    // Writes through it fail as file_error naming the target.
    stream_class& stream();
    // Flushes the bytes to disk and renames the temporary file over the
    // target; on failure the temporary file goes and file_error is thrown.
    void commit();

    const std::string& temporary_path() const { return temporary_; }

private:
    class save_stream_class;

    void discard();
    [[noreturn]] void fail(int os_error, int line);

    std::string shown_;   // the target as the caller named it, for messages
    std::string target_;  // the file replaced: a link's own file
    std::string temporary_;
    std::unique_ptr<ktfile_class> file_;
    std::unique_ptr<save_stream_class> stream_;
    bool committed_ = false;
};
