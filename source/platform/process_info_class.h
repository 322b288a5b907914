#pragma once
// The block that running instances share (940 bytes of named shared memory):
// the process whose tool windows are shown and the placement of each of its
// tool windows, so that only the instance the user works in shows them and
// every instance shows them alike.

#include <cstdint>

#include "compat/win_types.h"
#include "foundation/CSharedMemory.h"

struct WINDOWPLACEMENT;

class process_info_class : public CSharedMemory {
public:
    static constexpr uint32_t block_size = 940;
    static constexpr uint32_t record_size = 52;
    static constexpr int32_t record_count = 18;
    static constexpr const char* block_name = "5d037ab4-c804-4dd7-9c6d-559327a64a9f";

    // Makes or opens the block; a block this process made has no owner yet.
    explicit process_info_class(const char* name = block_name);

    // The main frame or the application was activated.
    void take_over_layout();
    // The application was deactivated or the main frame minimised.
    void release_layout();
    // After each idle tick: hides this process's tool windows once another owns the block.
    void check_layout_owner();
    // The first instance records, the others apply.
    void sync_layout();
    void record_layout();
    void apply_layout();
    // The record of the table entry whose window has this host: its placement
    // and, as visible, the window's shown flag (from_visibility) or the value.
    void record_window(HWND host, bool from_visibility, uint8_t visible);
    void window_moved(HWND host) { record_window(host, true, 0); }
    void window_shown(HWND host) { record_window(host, false, 1); }
    void window_hidden(HWND host) { record_window(host, false, 0); }

    // The block's fields (little-endian).
    uint32_t owner_process() const;
    void set_owner_process(uint32_t id);
    int32_t record_index(int32_t i) const;
    uint8_t record_visible(int32_t i) const;
    void read_placement(int32_t i, WINDOWPLACEMENT& placement) const;
    void write_record(int32_t i, int32_t index, uint8_t visible, const WINDOWPLACEMENT& placement);

    uint8_t* block = nullptr;
    uint8_t layout_shown = 0;
    uint8_t active = 0;
    uint8_t first = 1;
    uint8_t valid = 0;
    uint8_t applying = 0;
    // This process's id (tests give two objects of one process their own).
    uint32_t process_id;

    // The application's block, null until start-up makes it.
    static process_info_class* current;
};

// The hosts' seam (install_window_hooks installs it): the layout record of
// the window after a show, hide, move or size.
void install_layout_recording();
