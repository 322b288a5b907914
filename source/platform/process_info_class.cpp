/*
 * Keeps the tool windows' layout in a named shared-memory block, so that processes sharing the
 * name show one layout, with only the owning process's windows up. The block starts with the
 * owner's process id, followed by record_count records of an entry index, a visible flag, three
 * zero bytes and the eleven WINDOWPLACEMENT fields, all stored little-endian. record_layout and
 * record_window write records from the windows, apply_layout moves the windows to the records, and
 * take_over_layout and check_layout_owner pass ownership between processes, each under the block's
 * mutex. The valid and applying flags keep window changes from being written before a layout
 * exists or while one is applied.
 */
#include "platform/process_info_class.h"

#include "compat/CWinThread.h"
#include "compat/CWnd.h"
#include "compat/window_attributes.h"
#include "compat/window_placement.h"
#include "compat/window_styles.h"
#include "compat/window_tree.h"
#include "platform/ktwindow_class.h"
#include "platform/platform_hooks.h"
#include "platform/tool_window_table.h"
#include "platform/window_class.h"

// The instance the layout hook reports to; while null, window changes are not recorded.
process_info_class* process_info_class::current = nullptr;

namespace {

// Eleven four-byte fields; a record whose placement length differs is skipped when applied.
constexpr uint32_t placement_length = 44;
constexpr UINT show_normal = 1;        // SW_SHOWNORMAL
constexpr UINT show_no_activate = 4;   // SW_SHOWNOACTIVATE

// Byte by byte, in little-endian order, at any offset of the block.
void put32(uint8_t* at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        at[i] = static_cast<uint8_t>(value >> (8 * i));
}

uint32_t get32(const uint8_t* at)
{
    return uint32_t(at[0]) | uint32_t(at[1]) << 8 | uint32_t(at[2]) << 16 | uint32_t(at[3]) << 24;
}

// Holds the layout mutex for a scope.
class layout_lock {
public:
    // Locks in the constructor and unlocks in the destructor, so a throw inside the scope still
    // unlocks.
    explicit layout_lock(CSharedMemory& memory) : memory_(memory) { memory_.lock(); }
    ~layout_lock() { memory_.unlock(); }
    layout_lock(const layout_lock&) = delete;
    layout_lock& operator=(const layout_lock&) = delete;

private:
    CSharedMemory& memory_;
};

// The tool-window entry whose host is this handle; -1 for a null handle or no match, and the first
// match wins.
int32_t entry_of_host(HWND host)
{
    if (!host)
        return -1;
    for (int32_t i = 0; i < tool_window_count; ++i)
        if (tool_window_table[i] && tool_window_table[i]->host_window() == host)
            return i;
    return -1;
}

}  // namespace

process_info_class::process_info_class(const char* name)
    : CSharedMemory(block_size, name), block(static_cast<uint8_t*>(view)), process_id(GetCurrentProcessId())
{
    // A block that is_new reports as just created gets owner 0; an existing block keeps its owner.
    if (is_new())
        set_owner_process(0);
}

uint32_t process_info_class::owner_process() const
{
    return get32(block);
}

void process_info_class::set_owner_process(uint32_t id)
{
    put32(block, id);
}

int32_t process_info_class::record_index(int32_t i) const
{
    // Records start after the 4-byte owner id, record i at 4 + record_size * i.
    return static_cast<int32_t>(get32(block + 4 + record_size * i));
}

uint8_t process_info_class::record_visible(int32_t i) const
{
    return block[4 + record_size * i + 4];
}

void process_info_class::read_placement(int32_t i, WINDOWPLACEMENT& placement) const
{
    const uint8_t* at = block + 4 + record_size * i + 8;
    placement.length = get32(at);
    placement.flags = get32(at + 4);
    placement.showCmd = get32(at + 8);
    placement.ptMinPosition.x = static_cast<int32_t>(get32(at + 12));
    placement.ptMinPosition.y = static_cast<int32_t>(get32(at + 16));
    placement.ptMaxPosition.x = static_cast<int32_t>(get32(at + 20));
    placement.ptMaxPosition.y = static_cast<int32_t>(get32(at + 24));
    placement.rcNormalPosition.left = static_cast<int32_t>(get32(at + 28));
    placement.rcNormalPosition.top = static_cast<int32_t>(get32(at + 32));
    placement.rcNormalPosition.right = static_cast<int32_t>(get32(at + 36));
    placement.rcNormalPosition.bottom = static_cast<int32_t>(get32(at + 40));
}

void process_info_class::write_record(int32_t i, int32_t index, uint8_t visible, const WINDOWPLACEMENT& placement)
{
    uint8_t* at = block + 4 + record_size * i;
    put32(at, static_cast<uint32_t>(index));
    at[4] = visible;
    // The three padding bytes are zeroed so that every byte of the record is set.
    at[5] = at[6] = at[7] = 0;
    at += 8;
    put32(at, placement.length);
    put32(at + 4, placement.flags);
    put32(at + 8, placement.showCmd);
    put32(at + 12, static_cast<uint32_t>(placement.ptMinPosition.x));
    put32(at + 16, static_cast<uint32_t>(placement.ptMinPosition.y));
    put32(at + 20, static_cast<uint32_t>(placement.ptMaxPosition.x));
    put32(at + 24, static_cast<uint32_t>(placement.ptMaxPosition.y));
    put32(at + 28, static_cast<uint32_t>(placement.rcNormalPosition.left));
    put32(at + 32, static_cast<uint32_t>(placement.rcNormalPosition.top));
    put32(at + 36, static_cast<uint32_t>(placement.rcNormalPosition.right));
    put32(at + 40, static_cast<uint32_t>(placement.rcNormalPosition.bottom));
}

void process_info_class::record_layout()
{
    layout_lock hold(*this);
    // Every record is first marked unused (-1), so apply_layout skips entries that are not found
    // below.
    for (int32_t i = 0; i < record_count; ++i)
        put32(block + 4 + record_size * i, static_cast<uint32_t>(-1));
    // From the main window upwards in the z-order (from the bottom without one).
    CWnd* main = AfxGetMainWnd();
    HWND window = main && main->m_hWnd ? main->m_hWnd : GetWindow(GetTopWindow(nullptr), GW_HWNDLAST);
    for (; window; window = GetWindow(window, GW_HWNDPREV)) {
        const int32_t entry = entry_of_host(window);
        if (entry < 0)
            continue;
        WINDOWPLACEMENT placement;
        GetWindowPlacement(window, &placement);
        // Here the record slot is the entry's own index.
        write_record(entry, entry, tool_window_table[entry]->shown, placement);
    }
    // From now on record_window may write; the block holds a layout.
    valid = 1;
    // This instance now shows what the block holds: the next owner's
    // check must find it showing, or its windows would stay up.
    layout_shown = 1;
}

void process_info_class::apply_layout()
{
    layout_lock hold(*this);
    // applying stays set until return, even on a throw, through clear_applying's destructor;
    // record_window writes nothing meanwhile, because the shows, hides and placements here reach
    // the host's layout entry.
    applying = 1;
    struct clear_applying {
        uint8_t& flag;
        ~clear_applying() { flag = 0; }
    } clear{applying};
    for (int32_t i = 0; i < record_count; ++i) {
        const int32_t index = record_index(i);
        // Only the table's own entries, with a placement of the one known size.
        if (index < 0 || index >= tool_window_count)
            continue;
        window_class* window = tool_window_table[index];
        if (!window || !window->has_host_window())
            continue;
        WINDOWPLACEMENT placement;
        read_placement(i, placement);
        if (placement.length != placement_length)
            continue;
        // A record marked hidden hides the window, whatever suppress_show says.
        if (record_visible(i) == 0) {
            ShowWindow(window->host_window(), SW_HIDE);
            window->shown = 0;
        } else if (!window->suppress_show) {
            // A normal show becomes a show without activation, both in the placement and in the
            // block's showCmd field (record + 8 + 8), so applying a layout does not activate the
            // window.
            if (placement.showCmd == show_normal) {
                placement.showCmd = show_no_activate;
                put32(block + 4 + record_size * i + 8 + 8, show_no_activate);
            }
            SetWindowPlacement(window->host_window(), &placement);
            window->shown = 1;
        }
        // valid and layout_shown are set only when at least one record is applied.
        valid = 1;
        layout_shown = 1;
    }
}

void process_info_class::take_over_layout()
{
    if (active) {
        active = 1;
        return;
    }
    {
        layout_lock hold(*this);
        set_owner_process(process_id);
        // Only the first takeover of a block that is_new reports as new records this process's
        // windows; every other takeover moves the windows to the block's layout.
        if (first && is_new())
            record_layout();
        else
            apply_layout();
        first = 0;
    }
    active = 1;
}

void process_info_class::release_layout()
{
    // The owner id in the block stays as it is; this process only stops counting as active, which
    // lets check_layout_owner hide its windows.
    active = 0;
}

void process_info_class::check_layout_owner()
{
    // Only an inactive process with its layout shown checks, and an unchanged owner id means it
    // still owns the layout.
    if (active || !layout_shown)
        return;
    layout_lock hold(*this);
    if (owner_process() == process_id)
        return;
    // Another process owns the layout: each tool window here is hidden and marked not shown.
    for (window_class* window : tool_window_table) {
        if (!window)
            continue;
        if (window->has_host_window())
            ShowWindow(window->host_window(), SW_HIDE);
        window->shown = 0;
    }
    layout_shown = 0;
}

void process_info_class::sync_layout()
{
    // Unlike take_over_layout, this leaves the owner id as it is.
    if (is_new())
        record_layout();
    else
        apply_layout();
    layout_shown = 1;
}

void process_info_class::record_window(HWND host, bool from_visibility, uint8_t visible)
{
    // Nothing is written before a layout exists, while one is being applied, or for a host that is
    // not in the table.
    if (!valid || applying)
        return;
    const int32_t entry = entry_of_host(host);
    if (entry < 0)
        return;
    layout_lock hold(*this);
    // Only records that already hold the entry are updated; an unused record is never claimed
    // here.
    for (int32_t i = 0; i < record_count; ++i) {
        if (record_index(i) != entry)
            continue;
        WINDOWPLACEMENT placement;
        GetWindowPlacement(host, &placement);
        // from_visibility picks the table's shown flag over the visible argument.
        write_record(i, entry, from_visibility ? tool_window_table[entry]->shown : visible, placement);
    }
}

void install_layout_recording()
{
    // The host tells a show from a hide by the platform window's visibility:
    // the shown flag changes on either side of the call.
    record_window_layout.install([](ktwindow_class* window) {
        process_info_class* info = process_info_class::current;
        if (!info || !window->has_host_window())
            return;
        HWND host = window->host_window();
        // Passing false records the visibility read from the host, not the table's shown flag.
        info->record_window(host, false, IsWindowVisible(host) ? 1 : 0);
    });
}
