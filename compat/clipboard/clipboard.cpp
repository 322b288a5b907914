/*
 * Keeps one clipboard for the whole process in a function-local static record, and every call that
 * reads or changes it locks the record's mutex first. A session runs OpenClipboard, which stores
 * the opener, then EmptyClipboard, which frees the blocks and makes that opener the owner, then
 * SetClipboardData for each format, then CloseClipboard, which calls the change listener outside
 * the lock. Registered names live in a vector whose index plus 0xC000 is the format number. Blocks
 * are freed through free_format_data when replaced, emptied, reset or left at program end.
 */
#include "compat/clipboard/clipboard.h"

#include "compat/drag_drop/global_blocks.h"

#include <strings.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace {

// With the table capped at 0x3FFF names, the highest number handed out is 0xC000 + 0x3FFE =
// 0xFFFE.
constexpr UINT first_registered_format = 0xC000;

// open and opener describe the current session only, while owner outlives it and changes only in
// EmptyClipboard and reset_clipboard; SetClipboardData keeps entries to one block per format.
struct clipboard_record {
    std::mutex mutex;
    bool open = false;
    HWND opener = nullptr;
    HWND owner = nullptr;
    std::vector<std::pair<UINT, HGLOBAL>> entries;  // in the order set
    std::vector<std::string> registered;            // index + 0xC000
    void (*listener)() = nullptr;
    // What is still on the clipboard when the program ends is the
    // clipboard's own to free.
    ~clipboard_record();
};

// Built on first use and destroyed at exit, so the destructor frees whatever blocks are still set.
clipboard_record& clipboard()
{
    static clipboard_record record;
    return record;
}

// Every caller but the destructor holds the record's mutex.
void free_entries(clipboard_record& record)
{
    for (auto& entry : record.entries)
        free_format_data(entry.first, entry.second);
    record.entries.clear();
}

clipboard_record::~clipboard_record()
{
    free_entries(*this);
}

}  // namespace

BOOL OpenClipboard(HWND owner)
{
    clipboard_record& record = clipboard();
    std::lock_guard<std::mutex> guard(record.mutex);
    // Any second open fails, even by the window that already has it open; the owner handle is not
    // checked and may be null.
    if (record.open)
        return FALSE;
    record.open = true;
    record.opener = owner;
    return TRUE;
}

BOOL CloseClipboard()
{
    clipboard_record& record = clipboard();
    void (*listener)() = nullptr;
    {
        std::lock_guard<std::mutex> guard(record.mutex);
        if (!record.open)
            return FALSE;
        record.open = false;
        record.opener = nullptr;
        // The listener is copied under the lock and called after it is released, so a listener
        // that opens or reads the clipboard does not block on the mutex. It runs on every
        // successful close, whether or not anything was set.
        listener = record.listener;
    }
    if (listener)
        listener();
    return TRUE;
}

BOOL EmptyClipboard()
{
    clipboard_record& record = clipboard();
    std::lock_guard<std::mutex> guard(record.mutex);
    if (!record.open)
        return FALSE;
    free_entries(record);
    // The owner becomes whatever was passed to OpenClipboard, null included.
    record.owner = record.opener;
    return TRUE;
}

HGLOBAL SetClipboardData(UINT format, HGLOBAL data)
{
    clipboard_record& record = clipboard();
    std::lock_guard<std::mutex> guard(record.mutex);
    if (!record.open || !data || format == 0)
        return nullptr;
    auto found = std::find_if(record.entries.begin(), record.entries.end(),
                              [format](const auto& entry) { return entry.first == format; });
    if (found != record.entries.end()) {
        // Setting the same block again frees nothing; a new block frees the old one and keeps the
        // entry's place in the enumeration order.
        if (found->second != data)
            free_format_data(format, found->second);
        found->second = data;
    } else {
        record.entries.emplace_back(format, data);
    }
    return data;
}

HGLOBAL GetClipboardData(UINT format)
{
    clipboard_record& record = clipboard();
    std::lock_guard<std::mutex> guard(record.mutex);
    if (!record.open)
        return nullptr;
    for (auto& entry : record.entries)
        if (entry.first == format)
            return entry.second;
    return nullptr;
}

BOOL IsClipboardFormatAvailable(UINT format)
{
    clipboard_record& record = clipboard();
    std::lock_guard<std::mutex> guard(record.mutex);
    // Unlike GetClipboardData and EnumClipboardFormats, this answers whether or not the clipboard
    // is open.
    return std::any_of(record.entries.begin(), record.entries.end(),
                       [format](const auto& entry) { return entry.first == format; });
}

int CountClipboardFormats()
{
    clipboard_record& record = clipboard();
    std::lock_guard<std::mutex> guard(record.mutex);
    return static_cast<int>(record.entries.size());
}

UINT EnumClipboardFormats(UINT format)
{
    clipboard_record& record = clipboard();
    std::lock_guard<std::mutex> guard(record.mutex);
    if (!record.open)
        return 0;
    if (format == 0)
        return record.entries.empty() ? 0 : record.entries.front().first;
    // Stops one short of the end, so the last format or one never set gives 0: with CF_TEXT then
    // CF_DIB set, 0 gives 1, 1 gives 8 and 8 gives 0.
    for (size_t index = 0; index + 1 < record.entries.size(); ++index)
        if (record.entries[index].first == format)
            return record.entries[index + 1].first;
    return 0;
}

UINT RegisterClipboardFormatA(LPCSTR name)
{
    if (!name || !*name)
        return 0;
    clipboard_record& record = clipboard();
    std::lock_guard<std::mutex> guard(record.mutex);
    // A linear search ignoring case: registering "Rich" and then "RICH" gives 0xC000 both times.
    for (size_t index = 0; index < record.registered.size(); ++index)
        if (strcasecmp(record.registered[index].c_str(), name) == 0)
            return first_registered_format + static_cast<UINT>(index);
    if (record.registered.size() >= 0x3FFF)
        return 0;
    record.registered.emplace_back(name);
    return first_registered_format + static_cast<UINT>(record.registered.size() - 1);
}

int GetClipboardFormatNameA(UINT format, LPSTR buffer, int size)
{
    clipboard_record& record = clipboard();
    std::lock_guard<std::mutex> guard(record.mutex);
    // The subtraction is reached only when format is at least 0xC000, so it cannot wrap.
    if (format < first_registered_format || format - first_registered_format >= record.registered.size() ||
        !buffer || size <= 0)
        return 0;
    const std::string& name = record.registered[format - first_registered_format];
    // Copies at most size - 1 bytes, always ends with a NUL and returns the bytes copied: a
    // five-letter name in a 4-byte buffer gives three letters and returns 3.
    int count = std::min(static_cast<int>(name.size()), size - 1);
    std::memcpy(buffer, name.data(), static_cast<size_t>(count));
    buffer[count] = '\0';
    return count;
}

HWND GetClipboardOwner()
{
    clipboard_record& record = clipboard();
    std::lock_guard<std::mutex> guard(record.mutex);
    return record.owner;
}

HWND GetOpenClipboardWindow()
{
    clipboard_record& record = clipboard();
    std::lock_guard<std::mutex> guard(record.mutex);
    return record.open ? record.opener : nullptr;
}

void reset_clipboard()
{
    clipboard_record& record = clipboard();
    std::lock_guard<std::mutex> guard(record.mutex);
    // Registered names and the listener survive, so format numbers stay the same across tests.
    free_entries(record);
    record.open = false;
    record.opener = nullptr;
    record.owner = nullptr;
}

void set_clipboard_change_listener(void (*listener)())
{
    clipboard_record& record = clipboard();
    std::lock_guard<std::mutex> guard(record.mutex);
    record.listener = listener;
}
