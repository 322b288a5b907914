#pragma once
// The program's dialog templates, compiled from resources/dialogs.txt.
// Positions and sizes are in dialog units.

#include <cstddef>
#include <cstdint>

struct dialog_resource_control {
    enum kind_type : uint8_t {
        ltext,
        rtext,
        ctext,
        static_,
        group,
        button,
        defbutton,
        check,
        radio,
        edit,
        multiedit,
        droplist,
        combo,
        listbox,
        trackbar,
        updown,
        progress
    };
    enum flag_bits : uint8_t { hidden = 1, disabled = 2 };

    uint8_t kind;
    uint8_t flags;
    uint32_t style;  // window-style bits added to the kind's own
    int32_t id;      // -1 for a control nobody addresses
    int16_t x, y, width, height;
    const char* text;
};

struct dialog_resource {
    enum flag_bits : uint8_t { sizing = 1 };

    uint16_t id;
    uint8_t flags;
    int16_t width, height;
    const char* caption;
    uint16_t first_control;  // index into program_dialog_resource_controls
    uint16_t control_count;
};

// Sorted by ascending id.
extern const dialog_resource program_dialog_resources[];
extern const std::size_t program_dialog_resource_count;
// Each dialog's controls in tab order, the dialogs one after the other.
extern const dialog_resource_control program_dialog_resource_controls[];
