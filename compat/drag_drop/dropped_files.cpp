/*
 * Builds and reads CF_HDROP blocks and delivers dropped files to windows. make_file_drop lays out
 * the header and the zero-ended paths. DragQueryFileA and DragQueryPoint parse the block again on
 * each call through read_header and paths_of, checking every offset against the block's size.
 * inject_file_drop prefers a registered drop target and hands it the block inside a data object.
 * Otherwise it posts WM_DROPFILES to the nearest window with WS_EX_ACCEPTFILES, and that window
 * frees the block with DragFinish.
 */
#include "compat/drag_drop/dropped_files.h"

#include <algorithm>
#include <cstring>

#include "compat/clipboard/clipboard.h"
#include "compat/drag_drop/COleDataObject.h"
#include "compat/drag_drop/COleDropTarget.h"
#include "compat/drag_drop/drag_state.h"
#include "compat/keyboard.h"
#include "compat/message_loop.h"
#include "compat/window_attributes.h"
#include "compat/window_messages.h"
#include "compat/window_placement.h"
#include "compat/window_tree.h"

namespace {

// The block's header, laid out as the platform's: offset of the paths, the
// point, a non-client flag and a wide-text flag, 4 bytes each.
constexpr size_t header_size = 20;

// Fails when the block cannot be locked, is shorter than the header, or gives a path offset before
// the header's end or past the block. For example, a 30-byte block with offset 20 passes, and one
// with offset 40 fails.
bool read_header(HDROP drop, size_t& paths_offset, POINT& point, bool& non_client)
{
    size_t size = GlobalSize(drop);
    const uint8_t* bytes = static_cast<const uint8_t*>(GlobalLock(drop));
    if (!bytes)
        return false;
    bool valid = size >= header_size;
    if (valid) {
        uint32_t offset;
        int32_t x, y, nc;
        std::memcpy(&offset, bytes, 4);
        std::memcpy(&x, bytes + 4, 4);
        std::memcpy(&y, bytes + 8, 4);
        std::memcpy(&nc, bytes + 12, 4);
        paths_offset = offset;
        point = POINT{x, y};
        non_client = nc != 0;
        valid = offset >= header_size && offset <= size;
    }
    GlobalUnlock(drop);
    return valid;
}

// The paths of a block, read within its size (a list without its end stops at the block's end).
std::vector<std::string> paths_of(HDROP drop)
{
    std::vector<std::string> paths;
    size_t offset;
    POINT point;
    bool non_client;
    if (!drop || !read_header(drop, offset, point, non_client))
        return paths;
    size_t size = GlobalSize(drop);
    const char* bytes = static_cast<const char*>(GlobalLock(drop));
    // The list ends at the block's end or at a zero byte where a path would start. strnlen keeps a
    // path that has no end inside the block.
    while (offset < size && bytes[offset] != '\0') {
        const char* start = bytes + offset;
        size_t length = strnlen(start, size - offset);
        paths.emplace_back(start, length);
        offset += length + 1;
    }
    GlobalUnlock(drop);
    return paths;
}

}  // namespace

void DragAcceptFiles(HWND window, BOOL accept)
{
    if (!window)
        return;
    DWORD style = static_cast<DWORD>(GetWindowLongA(window, GWL_EXSTYLE));
    SetWindowLongA(window, GWL_EXSTYLE,
                   static_cast<LONG>(accept ? style | WS_EX_ACCEPTFILES : style & ~WS_EX_ACCEPTFILES));
}

UINT DragQueryFileA(HDROP drop, UINT index, LPSTR buffer, UINT size)
{
    std::vector<std::string> paths = paths_of(drop);
    if (index == 0xFFFFFFFFu)
        return static_cast<UINT>(paths.size());
    if (index >= paths.size())
        return 0;
    const std::string& path = paths[index];
    if (!buffer)
        return static_cast<UINT>(path.size());
    if (size == 0)
        return 0;
    // Copies at most size-1 bytes to leave room for the zero: path "abc" into a 3-byte buffer
    // gives "ab" and returns 2.
    UINT count = std::min<UINT>(static_cast<UINT>(path.size()), size - 1);
    std::memcpy(buffer, path.data(), count);
    buffer[count] = '\0';
    return count;
}

BOOL DragQueryPoint(HDROP drop, POINT* point)
{
    size_t offset;
    POINT at{};
    bool non_client = false;
    if (!drop || !read_header(drop, offset, at, non_client))
        return FALSE;
    if (point)
        *point = at;
    // The point is written even when it lies outside the client area; only the answer tells the
    // two cases apart.
    return non_client ? FALSE : TRUE;
}

void DragFinish(HDROP drop)
{
    GlobalFree(drop);
}

HDROP make_file_drop(const std::vector<std::string>& paths, POINT client_point)
{
    // The size is the header, each path with its zero byte, and one more zero that ends the list:
    // paths "a" and "bc" need 20+2+3+1 = 26 bytes.
    size_t size = header_size + 1;
    for (const std::string& path : paths)
        size += path.size() + 1;
    // GMEM_ZEROINIT supplies every terminator. It also leaves the non-client and wide-text flags
    // zero, so the point reads as client-area and the paths as narrow text.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
    if (!block)
        return nullptr;
    uint8_t* bytes = static_cast<uint8_t*>(GlobalLock(block));
    uint32_t offset = header_size;
    int32_t x = client_point.x;
    int32_t y = client_point.y;
    std::memcpy(bytes, &offset, 4);
    std::memcpy(bytes + 4, &x, 4);
    std::memcpy(bytes + 8, &y, 4);
    size_t at = header_size;
    for (const std::string& path : paths) {
        // A path cannot hold the zero byte that ends it.
        std::string cut = path.substr(0, path.find('\0'));
        std::memcpy(bytes + at, cut.data(), cut.size());
        at += cut.size() + 1;
    }
    GlobalUnlock(block);
    return block;
}

bool inject_file_drop(HWND window, const std::vector<std::string>& paths, POINT client_point)
{
    if (!window || !IsWindow(window))
        return false;
    POINT screen = client_point;
    ClientToScreen(window, &screen);
    if (registered_drop_target target = find_drop_target(window); target.target) {
        HDROP drop = make_file_drop(paths, client_point);
        if (!drop)
            return false;
        COleDataObject data;
        data.hold_global_data(CF_HDROP, drop);
        POINT point = screen;
        // The target may belong to an ancestor, so the point passes through screen coordinates
        // into that window's client coordinates.
        ScreenToClient(target.window, &point);
        DWORD keys = drag_key_state();
        DROPEFFECT effect = target.target->OnDragEnter(target.window, &data, keys, point);
        effect = target.target->OnDragOver(target.window, &data, keys, point);
        // The answer of OnDragOver decides the outcome: a refusal sends OnDragLeave instead of
        // OnDrop.
        if (effect == DROPEFFECT_NONE) {
            target.target->OnDragLeave(target.window);
            return false;
        }
        return target.target->OnDrop(target.window, &data, effect, point) != FALSE;
    }
    // Without a registered target, the nearest window up the parent chain that has
    // WS_EX_ACCEPTFILES gets the files, with the point in its own client coordinates.
    for (HWND item = window; item; item = GetParent(item)) {
        if (!(GetWindowLongA(item, GWL_EXSTYLE) & WS_EX_ACCEPTFILES))
            continue;
        POINT point = screen;
        ScreenToClient(item, &point);
        HDROP drop = make_file_drop(paths, point);
        if (!drop)
            return false;
        // When posting fails no window will call DragFinish, so the block is freed here.
        if (!PostMessageA(item, WM_DROPFILES, reinterpret_cast<WPARAM>(drop), 0)) {
            GlobalFree(drop);
            return false;
        }
        return true;
    }
    return false;
}
