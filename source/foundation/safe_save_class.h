#pragma once
// Saving to a named file so that a failed save never costs the file it would
// replace: the bytes go to a temporary file in the target's folder, which is
// flushed to disk and renamed over the target only once everything was
// written. Left without `commit` (an error on the way), the temporary file
// goes and the old file stays as it was.

#include <memory>
#include <string>

class ktfile_class;
class stream_class;

class safe_save_class {
public:
    // Creates the temporary file; zolve_error 414 when the folder takes none.
    explicit safe_save_class(const char* target);
    ~safe_save_class();
    safe_save_class(const safe_save_class&) = delete;
    safe_save_class& operator=(const safe_save_class&) = delete;

    stream_class& stream();
    // Flushes the bytes to disk and renames the temporary file over the
    // target; on failure the temporary file goes and 414 is thrown.
    void commit();

    const std::string& temporary_path() const { return temporary_; }

private:
    void discard();

    std::string target_;
    std::string temporary_;
    std::unique_ptr<ktfile_class> file_;
    bool committed_ = false;
};
