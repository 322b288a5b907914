#pragma once
// The file stream: a stream over an operating-system file with its own
// 16300-byte buffer, which turns the many small typed reads and writes of the
// document format into few system calls.

#include <cstdint>

#include "foundation/file_path_class.h"
#include "foundation/list_template.h"
#include "foundation/stream_class.h"
#include "foundation/string_class.h"

class CFile;
struct file_type_entry;

class ktfile_class final : public stream_class {
public:
    static constexpr int32_t default_buffer_size = 16300;

    const char* type_description = nullptr;
    string_class extension;  // lower-case
    CFile* file = nullptr;
    file_path_class path;
    string_class opened_file_name;  // without its folder, set when opened
    string_class opened_full_path;  // absolute, from the current folder when opened
    uint8_t owns_file = 0;
    uint8_t open_flag = 0;
    uint8_t reserved = 0;
    void* buffer = nullptr;  // a sized_block; null when unbuffered
    uint8_t dirty = 0;       // the buffer holds bytes to be written
    int32_t consumed = 0;
    int32_t filled = 0;
    int32_t type_index = 0;
    uint32_t open_mode = 0;  // as passed to CFile

    // On a path, nothing opened yet; a buffer size below 0 is the default, 0 none.
    explicit ktfile_class(const file_path_class& path, int32_t buffer_size = -1);
    explicit ktfile_class(const char* path, int32_t buffer_size = -1);
    // On an open file someone else owns (a document's archive file).
    explicit ktfile_class(CFile* open_file);
    ~ktfile_class();
    void destroy(int32_t flags) override { destroy_as(this, flags); }

    // On a temporary path: the file goes when the stream does.
    static ktfile_class* ktfile_class_temporary(const file_path_class& path, int32_t buffer_size = -1);
    // Through the Open (kinds 1 and 3) or Save dialog; Cancel is abort_error.
    static ktfile_class* ktfile_class_from_dialog(const list_template<file_type_entry>& types, int32_t kind,
                                                  bool open_now, const char* initial_name = nullptr);

    // 1 read, 2 create and write, 3 create and read-write; else 414.
    void open(int32_t mode);
    void close();
    // Forgets the bytes not yet written: for a file about to be thrown away.
    void drop_unwritten();

    void read(int32_t n, void* destination) override;
    void skip(int32_t n) override;
    void write(int32_t n, const void* source) override;
    void flush() override;
    void seek(int32_t position) override;
    void set_length(int32_t length) override;
    int32_t tell() override;
    int32_t length() override;
    // The absolute path once a file is open (or chosen in the dialog); else null.
    const char* full_path() override;
    intptr_t system_handle() override { return file_handle(); }
    intptr_t file_handle();

private:
    ktfile_class(const ktfile_class&) = delete;
    ktfile_class& operator=(const ktfile_class&) = delete;

    // The file's position and length as this stream last left or learned
    // them (-1: ask the system once). The stream alone moves its file while it
    // has it open, so reads need not ask before every call.
    int64_t known_position = -1;
    int64_t known_length = -1;
    int64_t file_position();
    int64_t file_length();
    void forget_file_place();
    // Names the file just opened or chosen.
    void record_opened_names(const char* file_name);
    unsigned file_read(void* destination, unsigned n);
    void file_write(const void* source, unsigned n);
    void file_seek(int64_t offset, unsigned from);

    void make_buffer(int32_t size);
    void read_buffered(int32_t n, void* destination);
    void check_remaining(int32_t n);
    void write_out();
    void empty_buffer();
    int32_t buffer_capacity() const;
};
