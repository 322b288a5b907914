#include "foundation/ktfile_class.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <strings.h>

#include "compat/CFile.h"
#include "compat/CFileDialog.h"
#include "compat/message_box.h"
#include "foundation/catch_ladder.h"
#include "foundation/errors.h"
#include "foundation/file_type_entry.h"
#include "foundation/sized_block.h"
#include "foundation/string_table.h"

namespace {

// Positions and lengths of files beyond what a stream can address are a
// format error, never a wrapped-around number.
int32_t checked_position(uint64_t value, int line)
{
    if (value > static_cast<uint64_t>(INT32_MAX))
        throw zolve_error(417, "ktfile_class", line);
    return static_cast<int32_t>(value);
}

bool mode_writes(uint32_t mode)
{
    return (mode & (CFile::modeWrite | CFile::modeReadWrite)) != 0;
}

// The text after the first '.' that is followed by fewer than four characters.
std::string short_extension(const std::string& path)
{
    const char* name = file_name_part(path.c_str());
    for (const char* dot = std::strchr(name, '.'); dot; dot = std::strchr(dot + 1, '.'))
        if (std::strlen(dot + 1) < 4) {
            std::string extension(dot + 1);
            for (char& c : extension)
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            return extension;
        }
    return std::string();
}

}  // namespace

ktfile_class::ktfile_class(const file_path_class& p, int32_t buffer_size) : path(p)
{
    make_buffer(buffer_size);
}

ktfile_class::ktfile_class(const char* p, int32_t buffer_size) : path(p)
{
    make_buffer(buffer_size);
}

ktfile_class::ktfile_class(CFile* open_file) : file(open_file)
{
    std::string full = open_file->GetFilePath();
    path.set(full.c_str());
    record_opened_names(open_file->GetFileName().c_str());
    extension.assign(short_extension(full).c_str());
    open_flag = 1;
    open_mode = CFile::modeReadWrite;
    make_buffer(-1);
}

// ---- The file's place, as this stream last left it

int64_t ktfile_class::file_position()
{
    if (known_position < 0)
        known_position = static_cast<int64_t>(file->GetPosition());
    return known_position;
}

int64_t ktfile_class::file_length()
{
    if (known_length < 0)
        known_length = static_cast<int64_t>(file->GetLength());
    return known_length;
}

void ktfile_class::forget_file_place()
{
    known_position = -1;
    known_length = -1;
}

// Each operation leaves the place unknown while it runs, so a failure makes
// the next question go to the system.
unsigned ktfile_class::file_read(void* destination, unsigned n)
{
    const int64_t at = known_position;
    known_position = -1;
    const unsigned got = file->Read(destination, n);
    if (at >= 0)
        known_position = at + got;
    return got;
}

void ktfile_class::file_write(const void* source, unsigned n)
{
    const int64_t at = known_position;
    const int64_t length = known_length;
    forget_file_place();
    file->Write(source, n);
    if (at >= 0) {
        known_position = at + n;
        if (length >= 0)
            known_length = std::max(length, known_position);
    }
}

void ktfile_class::file_seek(int64_t offset, unsigned from)
{
    known_position = -1;
    known_position = static_cast<int64_t>(file->Seek(offset, from));
}

ktfile_class::~ktfile_class()
{
    // Bytes still in the buffer would otherwise be lost without a word.
    run_final([&] {
        if (file && dirty && filled > 0)
            write_out();
    });
    if (owns_file) {
        run_final([&] {
            if (open_flag && file)
                file->Close();
        });
        delete file;
        file = nullptr;
    }
    if (path.temporary && (owns_file || !file))
        run_final([&] {
            if (path.exists())
                CFile::Remove(path.c_str());
        });
    block_free(buffer);
}

ktfile_class* ktfile_class::ktfile_class_temporary(const file_path_class& p, int32_t buffer_size)
{
    return new ktfile_class(p, buffer_size);
}

ktfile_class* ktfile_class::ktfile_class_from_dialog(const list_template<file_type_entry>& types,
                                                     int32_t kind, bool open_now, const char* initial_name)
{
    std::string filter;
    for (const file_type_entry& type : types) {
        const char* extension = type.extension.c_str();
        filter += type.description ? type.description : "";
        filter += std::string(" (*.") + extension + ")|*." + extension + "|";
    }
    filter += "|";
    bool open_dialog = kind == 1 || kind == 3;
    const char* name = initial_name;
    if (!name && kind != 1)
        name = resource_text(146);
    CFileDialog dialog(open_dialog ? TRUE : FALSE,
                       types.count > 0 ? types.unchecked(0).extension.c_str() : nullptr, name,
                       OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, filter.c_str());
    if (dialog.DoModal() != IDOK)
        throw abort_error();

    std::unique_ptr<ktfile_class> stream(new ktfile_class(file_path_class()));
    std::string chosen_extension = dialog.GetFileExt();
    int32_t chosen = types.count - 1;
    for (int32_t i = 0; i < types.count; ++i)
        if (strcasecmp(types.unchecked(i).extension.c_str(), chosen_extension.c_str()) == 0) {
            chosen = i;
            break;
        }
    if (chosen >= 0) {
        stream->type_description = types.unchecked(chosen).description;
        stream->extension.assign(types.unchecked(chosen).extension.c_str());
    }
    stream->type_index = chosen;
    stream->path.set(dialog.GetPathName().c_str());
    if (open_now) {
        // An Open dialog for reading and writing keeps the chosen file's
        // contents; creating it anew would empty the file the user picked.
        uint32_t mode = kind == 1   ? CFile::modeRead
                        : kind == 3 ? CFile::modeCreate | CFile::modeNoTruncate | CFile::modeReadWrite
                                    : CFile::modeCreate | CFile::modeWrite;
        stream->file = new CFile(stream->path.c_str(), mode);
        stream->open_mode = mode;
        stream->owns_file = 1;
        stream->open_flag = 1;
    }
    stream->record_opened_names(dialog.GetFileName().c_str());
    return stream.release();
}

void ktfile_class::make_buffer(int32_t size)
{
    if (size < 0)
        size = default_buffer_size;
    if (size == 0)
        return;
    try {
        buffer = block_alloc(static_cast<size_t>(size));
    } catch (const std::bad_alloc&) {
        buffer = nullptr;
    }
}

int32_t ktfile_class::buffer_capacity() const
{
    return static_cast<int32_t>(block_size(buffer));
}

void ktfile_class::open(int32_t mode)
{
    if (open_flag)
        return;
    empty_buffer();
    dirty = 0;
    // A file closed earlier is opened anew rather than read through a dead
    // handle; a borrowed one stays its owner's to delete.
    if (file && file->m_hFile == CFile::hFileNull) {
        if (owns_file)
            delete file;
        file = nullptr;
        owns_file = 0;
    }
    if (!file) {
        uint32_t file_mode;
        switch (mode) {
        case 1: file_mode = CFile::modeRead; break;
        case 2: file_mode = CFile::modeCreate | CFile::modeWrite; break;
        // Reading and writing keeps what the file holds; created only when missing.
        case 3: file_mode = CFile::modeCreate | CFile::modeNoTruncate | CFile::modeReadWrite; break;
        default: throw zolve_error(414, "ktfile", 1267);
        }
        file = new CFile(path.c_str(), file_mode);
        open_mode = file_mode;
        owns_file = 1;
    }
    record_opened_names(file->GetFileName().c_str());
    forget_file_place();
    open_flag = 1;
}

void ktfile_class::close()
{
    // Bytes still in the buffer would be dropped by the next open, or be
    // written to a closed file by the destructor.
    if (file && dirty && filled > 0 && file->m_hFile != CFile::hFileNull)
        write_out();
    empty_buffer();
    dirty = 0;
    forget_file_place();
    if (file)
        file->Close();
    open_flag = 0;
    opened_file_name.assign(nullptr);
    opened_full_path.assign(nullptr);
}

// A relative path is made absolute now: the current folder may change
// before someone asks (a recorded export path must still find the file).
void ktfile_class::record_opened_names(const char* file_name)
{
    opened_file_name.assign(file_name);
    opened_full_path.assign(full_path_of(path.c_str()).c_str());
}

void ktfile_class::drop_unwritten()
{
    if (dirty)
        empty_buffer();
    dirty = 0;
}

void ktfile_class::empty_buffer()
{
    consumed = 0;
    filled = 0;
}

void ktfile_class::write_out()
{
    if (!file)
        throw zolve_error(414, "ktfile", 1428);
    if (filled > 0)
        file_write(buffer, static_cast<unsigned>(filled));
    empty_buffer();
}

void ktfile_class::read(int32_t n, void* destination)
{
    if (n < 0)
        throw eof_error();
    if (!buffer) {
        if (!file)
            throw zolve_error(414, "ktfile_class", __LINE__);
        check_remaining(n);
        stream_class::read(n, destination);
        if (destination) {
            // A short read would leave the caller's bytes unset with no sign of it.
            if (file_read(destination, static_cast<unsigned>(n)) != static_cast<unsigned>(n))
                throw eof_error();
        } else {
            file_seek(n, CFile::current);
        }
        return;
    }
    read_buffered(n, destination);
}

void ktfile_class::read_buffered(int32_t n, void* destination)
{
    if (!file)
        throw zolve_error(414, "ktfile_class", __LINE__);
    if (dirty) {
        write_out();
        dirty = 0;
    }
    // A count from damaged data must not fill the caller's buffer with what
    // the file has before the end is noticed.
    if (filled - consumed < n)
        check_remaining(n);
    auto* target = static_cast<char*>(destination);
    int32_t wanted = n;
    while (filled - consumed < wanted) {
        int32_t there = filled - consumed;
        if (target && there > 0) {
            std::memcpy(target, static_cast<char*>(buffer) + consumed, static_cast<size_t>(there));
            target += there;
        }
        wanted -= there;
        empty_buffer();
        stream_class::read(buffer_capacity(), nullptr);
        filled = static_cast<int32_t>(file_read(buffer, static_cast<unsigned>(buffer_capacity())));
        if (filled == 0)
            break;
    }
    if (filled - consumed < wanted)
        throw eof_error();
    if (target && wanted > 0)
        std::memcpy(target, static_cast<char*>(buffer) + consumed, static_cast<size_t>(wanted));
    consumed += wanted;
}

void ktfile_class::check_remaining(int32_t n)
{
    int64_t left = file_length() - tell();
    if (n > left)
        throw eof_error();
}

void ktfile_class::skip(int32_t n)
{
    if (n < 0)
        throw eof_error();
    stream_class::skip(n);
    if (buffer) {
        read_buffered(n, nullptr);
        return;
    }
    if (!file)
        throw zolve_error(414, "ktfile_class", __LINE__);
    // Skipping past the end would move the file beyond its data unnoticed.
    if (file_position() + n > file_length())
        throw eof_error();
    file_seek(n, CFile::current);
}

void ktfile_class::write(int32_t n, const void* source)
{
    if (n <= 0)
        return;
    if (!buffer) {
        if (!file)
            throw zolve_error(414, "ktfile", 1428);
        file_write(source, static_cast<unsigned>(n));
        return;
    }
    if (!dirty) {
        if (!file)
            throw zolve_error(414, "ktfile", 1428);
        int32_t logical = tell();
        empty_buffer();
        dirty = 1;
        file_seek(logical, CFile::begin);
    }
    auto* bytes = static_cast<const char*>(source);
    int32_t left = n;
    while (buffer_capacity() - filled < left) {
        int32_t room = buffer_capacity() - filled;
        std::memcpy(static_cast<char*>(buffer) + filled, bytes, static_cast<size_t>(room));
        filled += room;
        bytes += room;
        left -= room;
        write_out();
    }
    std::memcpy(static_cast<char*>(buffer) + filled, bytes, static_cast<size_t>(left));
    filled += left;
}

void ktfile_class::flush()
{
    // Only written bytes go: emptying read-ahead would lose the place, and
    // the next read would skip what was read ahead.
    if (dirty) {
        write_out();
        empty_buffer();
    }
    if (file && mode_writes(open_mode))
        file->Flush();
}

void ktfile_class::seek(int32_t p)
{
    if (dirty)
        write_out();
    empty_buffer();
    dirty = 0;
    if (!file)
        throw zolve_error(414, "ktfile_class", __LINE__);
    if (p < 0)
        throw eof_error();
    file_seek(p, CFile::begin);
}

void ktfile_class::set_length(int32_t n)
{
    if (!open_flag)
        throw zolve_error(414, "ktfile", 1134);
    if (!file)
        throw zolve_error(414, "ktfile", 1147);
    if (n < 0)
        throw zolve_error(414, "ktfile_class", __LINE__);
    // Buffered bytes would otherwise land after the cut, or stale read-ahead
    // be served from beyond it.
    int32_t logical = tell();
    if (dirty)
        write_out();
    empty_buffer();
    dirty = 0;
    file_seek(logical, CFile::begin);
    known_length = -1;
    file->SetLength(static_cast<uint64_t>(n));
    known_length = n;
}

int32_t ktfile_class::tell()
{
    int64_t at = file ? file_position() : 0;
    if (buffer) {
        if (dirty)
            at += filled;
        else
            at -= filled - consumed;
    }
    return checked_position(static_cast<uint64_t>(std::max<int64_t>(at, 0)), __LINE__);
}

int32_t ktfile_class::length()
{
    if (!file)
        return 0;
    uint64_t size = static_cast<uint64_t>(file_length());
    // Bytes waiting in the buffer belong to the file already.
    if (buffer && dirty)
        size = std::max<uint64_t>(size, static_cast<uint64_t>(file_position() + filled));
    return checked_position(size, __LINE__);
}

const char* ktfile_class::full_path()
{
    return opened_file_name.empty() ? nullptr : opened_full_path.c_str();
}

intptr_t ktfile_class::file_handle()
{
    return file ? file->m_hFile : -1;
}
