#pragma once
// The Color List window: two lists of named colours side by side, each a
// column of colour boxes ending in one empty box, with Load... and Save...
// buttons above it. Lists are read from and written to .clt files, or taken
// from the CMYK custom colours of an EPSF or Illustrator file.
//
// A .clt file: 4 header bytes (01 00 00 00, ignored when read), then records
// to the end: red, green, blue as big-endian 16-bit values of 0..65535, a
// length byte n, n name bytes, and zero bytes up to a multiple of 4 for the
// length byte, name and padding together.

#include <cstdint>

#include "foundation/list_template.h"
#include "foundation/rgb.h"
#include "platform/color_box_class.h"
#include "platform/push_button_class.h"
#include "platform/window_class.h"

class stream_class;
class color_list_view_class;

class color_list_color_box_class;

// One list: its boxes in order, the empty last box included.
struct color_list {
    int32_t count = 0;
    list_template<color_list_color_box_class*> boxes;
    color_list_view_class* view = nullptr;
    int32_t list_index = 0;

    // Box i at (left + 1, 16 i + 1), as wide as the view less 2, 15 high; the
    // content grows with the list so that the view scrolls.
    void layout();
    // Every box goes; one new empty box remains.
    void clear();
    void append_empty_box();
};

class color_list_color_box_class : public color_box_class {
public:
    color_list_color_box_class(color_list* list, int32_t x, int32_t y, int32_t width, int32_t height);
    void draw(ktgraphic_context_class* context) override;
    // The last box takes a colour by becoming an entry: a new empty box follows it.
    void color_changed(const rgb& colour, uint32_t modifiers) override;

    color_list* list;
    uint8_t given = 0;  // 0: the empty box, never given a colour
};

class color_list_view_class : public window_class {
public:
    color_list_view_class(window_class* parent, int32_t list_index);
    void size_changed(int32_t width, int32_t height, int32_t flag) override;
    // The empty last box takes the colour and the name (none when null); a
    // new empty box follows. The boxes are not laid out again.
    void add_color(const rgb& colour, const char* name);

    color_list list;
};

class color_list_pushbutton_class : public push_button_class {
public:
    // id 0 Save..., 1 Load...
    color_list_pushbutton_class(window_class* toolbar, int32_t id, int32_t x, const char* label, int32_t list_index);
    void clicked(uint32_t modifiers) override;

    int32_t list_index;
};

class color_list_toolbar_class : public window_class {
public:
    color_list_toolbar_class(window_class* parent, int32_t list_index);
};

class color_list_window_class : public window_class {
public:
    color_list_window_class();
    ~color_list_window_class() override;
    void size_changed(int32_t width, int32_t height, int32_t flag) override;
    // Hidden rather than closed, except while the program shuts down.
    bool close() override;

    color_list_toolbar_class* toolbars[2] = {};
    color_list_view_class* views[2] = {};
};

// The window, or null before it is made.
color_list_window_class* color_list_window();

// Makes the window (replacing what its table entry held), fills each list
// from its remembered file or the default one, and places it.
void create_color_list_window();

// The list (0 or 1) of the window; 414 for another list or without the window.
color_list& color_list_of(int32_t list);

// Replaces the list with the records of a .clt stream; a broken last record
// ends the list quietly.
void read_color_list(int32_t list, stream_class& stream);
// The list without its empty last box.
void write_color_list(int32_t list, stream_class& stream);
// Replaces the list with the CMYK custom colours of an EPSF or Illustrator
// stream; a stream that is not PostScript changes nothing.
void import_eps_colors(int32_t list, stream_class& stream);
// The list's start-up fill: its remembered file, else "rainbow.clt" (list 0)
// or "pastel.clt" (list 1) from the user's settings folder or the program's folder.
void load_startup_color_list(int32_t list);

// The root's colour-list files by path: written to a new file, or read.
void save_color_list_file(int32_t list, const char* path);
void load_color_list_file(int32_t list, const char* path);

// The colour-list interface's accessors (settings_window_hooks.h) over the
// window's lists: create_color_list_window installs them.
void install_color_list_accessors();
