/*
 * Keeps the two colour lists of the colour-list tool window. Each list is a scrolling view of
 * colour boxes with a two-button toolbar, and each list ends in one empty box. Giving that empty
 * box a colour appends a new empty box, so the list grows by one. Lists are read from and written
 * to a binary .clt format, and read from the custom-colour comments of PostScript files. The
 * toolbar buttons and the script interface use the same readers and writers. Scripts reach the
 * list through `color_list_of`, which needs the single window made by `create_color_list_window`.
 * At start-up each list loads its remembered file or a bundled default.
 */
#include "toolwindows/color_list_window.h"

#include <strings.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "compat/special_folders.h"
#include "files/preference_records.h"
#include "foundation/errors.h"
#include "foundation/file_type_entry.h"
#include "foundation/ktfile_class.h"
#include "foundation/string_table.h"
#include "foundation/text_stream_class.h"
#include "interfaces/settings_window_hooks.h"
#include "platform/control_drawing.h"
#include "platform/ktgraphic_context_class.h"
#include "platform/program_state.h"
#include "platform/tool_window_table.h"
#include "script/script_interface.h"

namespace {

color_list_window_class* the_color_list_window = nullptr;

constexpr int32_t toolbar_height = 15;
constexpr int32_t box_pitch = 16;

void check_list(int32_t list)
{
    // Only lists 0 and 1 exist; any other index is an error, not a no-op.
    if (list != 0 && list != 1)
        throw zolve_error(414, "source/vectors", 169);
}

void check_entry(const color_list& list, int32_t entry)
{
    // `count` includes the trailing empty box, so the last valid entry is that empty box.
    if (entry < 0 || entry >= list.count)
        throw zolve_error(414, "source/listtemplate", 264, 0, "Index out of range.");
}

// 0..1 as 0..65535: above 1 stays 65535, below 0 is 0.
uint16_t channel_bits(float c)
{
    // Written as a negated test, so a NaN channel also becomes 0 instead of reaching the
    // conversion.
    if (!(c > 0.0f))
        return 0;
    if (c > 1.0f)
        c = 1.0f;
    // Rounds to the nearest step: 0.5 gives 32767.5 + 0.5 = 32768.
    return uint16_t(c * 65535.0f + 0.5f);
}

bool starts_with(const char* text, const char* prefix)
{
    return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

// "c m y k (name)": the colour and its name appended to the list. A text
// without four numbers adds nothing.
void add_eps_color(color_list_view_class& view, const char* text)
{
    float c = 0, m = 0, y = 0, k = 0;
    if (std::sscanf(text, "%f %f %f %f", &c, &m, &y, &k) != 4)
        return;
    const std::string line = text;
    const size_t close = line.find(')');
    // Takes the last '(' before the first ')', so "0 1 1 0 (Red)" gives the name "Red". With no
    // ')', the name runs to the end of the line.
    const size_t open = line.rfind('(', close == std::string::npos ? std::string::npos : close);
    std::string name;
    const bool named = open != std::string::npos;
    if (named)
        name = line.substr(open + 1, close == std::string::npos ? std::string::npos : close - open - 1);
    // A simple CMYK-to-RGB conversion: c = 0, m = 1, y = 1, k = 0 gives (1, 0, 0), pure red. The
    // colour goes into the list's empty last box, which `add_color` then follows with a new empty
    // box.
    view.add_color(rgb{(1 - c) * (1 - k), (1 - m) * (1 - k), (1 - y) * (1 - k)}, named ? name.c_str() : nullptr);
}

const char* extension_of(const char* path)
{
    const char* dot = std::strrchr(path, '.');
    const char* slash = std::strrchr(path, '/');
    // A dot that belongs to a folder name doesn't count: "a.b/list" has no extension, while
    // "x/list.clt" gives "clt".
    return dot && (!slash || dot > slash) ? dot + 1 : "";
}

// Reads the file at the path by its extension: .clt as a colour list, .ai
// and .eps for their custom colours; anything else is refused.
void read_list_file(int32_t list, const char* path)
{
    ktfile_class file(path);
    file.open(1);
    const char* extension = extension_of(path);
    if (strcasecmp(extension, "clt") == 0)
        read_color_list(list, file);
    else if (strcasecmp(extension, "ai") == 0 || strcasecmp(extension, "eps") == 0)
        import_eps_colors(list, file);
    else
        throw zolve_error(417, "colorlist", __LINE__);
}

void remember_file(int32_t list, const char* path)
{
    color_list_files[list] = file_reference_class(path);
}

}  // namespace

// ---- The list

void color_list::layout()
{
    if (!view)
        return;
    const rectangle r = view->client_rect();
    for (int32_t i = 0; i < boxes.count; ++i) {
        color_list_color_box_class* box = boxes.unchecked(i);
        box->left = r.left + 1;
        // Each box fills one 16-pixel row less one pixel of gap: box 2 starts at 33 and is 15
        // high.
        box->top = box_pitch * i + 1;
        box->width = r.right - r.left - 2;
        box->height = box_pitch - 1;
    }
    // The content height covers every row plus a 3-pixel margin, so three boxes give 51 and the
    // scroll bar can reach the last one.
    view->set_content_size(r.right - r.left, box_pitch * count + 3);
    view->invalidate_all();
}

void color_list::append_empty_box()
{
    auto* box = new color_list_color_box_class(this, 0, 0, 30, 13);
    boxes.append(box);
    count = boxes.count;
}

void color_list::clear()
{
    if (view) {
        // The boxes are controls of the view, so deleting the view's controls frees them; `boxes`
        // is then cleared without deleting anything a second time.
        for (int32_t i = view->controls.count - 1; i >= 0; --i)
            delete view->controls.unchecked(i);
        view->controls.clear();
    }
    boxes.clear();
    count = 0;
    // A cleared list still gets its empty box, because appending and `color_changed` rely on a
    // last box being there.
    append_empty_box();
    layout();
}

// ---- Boxes

color_list_color_box_class::color_list_color_box_class(color_list* list, int32_t x, int32_t y, int32_t width,
                                                       int32_t height)
    : color_box_class(list->view, list->boxes.count, x, y, width, height), list(list)
{
    label_editable = 1;
}

void color_list_color_box_class::draw(ktgraphic_context_class* context)
{
    // A box that has had a colour set draws like any colour box; the empty trailing box draws only
    // a frame and a sunken fill.
    if (given) {
        color_box_class::draw(context);
        return;
    }
    if (!paints() || !context->rect_visible(own_rect()))
        return;
    draw_frame(context, true);
    fill_3d_box(context, own_rect().inset_by(1, 1), false);
}

void color_list_color_box_class::color_changed(const rgb& colour, uint32_t)
{
    // Giving the empty last box a colour appends a fresh empty one, so the list always ends with a
    // box to fill.
    if (list->boxes.count > 0 && list->boxes.last() == this) {
        list->append_empty_box();
        list->layout();
    }
    given = 1;
    set_color(colour);
    redraw();
}

// ---- Views and toolbars

color_list_view_class::color_list_view_class(window_class* parent, int32_t list_index)
    : window_class(window_scroll_bar_y, parent)
{
    list.view = this;
    list.list_index = list_index;
    // Each view starts with only the empty box; colours come later from files or edits.
    list.append_empty_box();
}

void color_list_view_class::size_changed(int32_t width, int32_t height, int32_t flag)
{
    window_class::size_changed(width, height, flag);
    list.layout();
}

void color_list_view_class::add_color(const rgb& colour, const char* name)
{
    // Colours the empty last box and appends a new one, without laying out; callers that add many
    // colours lay out once at the end.
    color_list_color_box_class* last = list.boxes.last();
    last->set_color(colour);
    last->set_label(name);
    last->given = 1;
    list.append_empty_box();
}

color_list_pushbutton_class::color_list_pushbutton_class(window_class* toolbar, int32_t id, int32_t x,
                                                         const char* label, int32_t list_index)
    : push_button_class(toolbar, id, x, 0, 40, 13, label), list_index(list_index)
{}

void color_list_pushbutton_class::clicked(uint32_t)
{
    // Keeps the save or load and its script line in record mode for the whole click.
    script_mode_scope recording(script_mode_record);
    // Destroys the file from the dialog even when writing or reading throws, so the dialog's file
    // is never left behind.
    struct file_destroyer {
        void operator()(ktfile_class* file) const { file->destroy(1); }
    };
    list_template<file_type_entry> types;
    types.append(file_type_entry(resource_text(374), "clt"));
    // The button made with id 0 saves; the other button loads.
    if (id == 0) {
        std::unique_ptr<ktfile_class, file_destroyer> file(
            ktfile_class::ktfile_class_from_dialog(types, 2, true, resource_text(301)));
        // Truncates first, so a shorter list leaves no bytes from a longer file that was there
        // before.
        file->set_length(0);
        write_color_list(list_index, *file);
        file->flush();
        const std::string path = file->full_path() ? file->full_path() : "";
        remember_file(list_index, path.c_str());
        global_script_interface().record(list_index == 0 ? "save_first_color_list" : "save_second_color_list",
                                         nullptr, nullptr, 0.0, path.c_str());
        return;
    }
    types.append(file_type_entry(resource_text(367), "ai"));
    types.append(file_type_entry(resource_text(366), "eps"));
    std::unique_ptr<ktfile_class, file_destroyer> file(ktfile_class::ktfile_class_from_dialog(types, 1, true));
    // Type index 0 is the .clt entry appended first; either of the other types is read as
    // PostScript custom colours.
    if (file->type_index == 0)
        read_color_list(list_index, *file);
    else
        import_eps_colors(list_index, *file);
    const std::string path = file->full_path() ? file->full_path() : "";
    remember_file(list_index, path.c_str());
    global_script_interface().record(list_index == 0 ? "load_first_color_list" : "load_second_color_list", nullptr,
                                     nullptr, 0.0, path.c_str());
}

color_list_toolbar_class::color_list_toolbar_class(window_class* parent, int32_t list_index)
    : window_class(0, parent)
{
    new color_list_pushbutton_class(this, 1, 0, resource_text(205), list_index);
    new color_list_pushbutton_class(this, 0, 40, resource_text(206), list_index);
}

// ---- The window

color_list_window_class::color_list_window_class()
    : window_class(window_tool | window_resizable | window_hidden_with_tools, nullptr)
{
    for (int32_t i = 0; i < 2; ++i) {
        toolbars[i] = new color_list_toolbar_class(this, i);
        views[i] = new color_list_view_class(this, i);
    }
    the_color_list_window = this;
}

color_list_window_class::~color_list_window_class()
{
    if (the_color_list_window == this)
        the_color_list_window = nullptr;
}

void color_list_window_class::size_changed(int32_t width, int32_t height, int32_t flag)
{
    window_class::size_changed(width, height, flag);
    const int32_t w = width, h = height;
    // Each toolbar takes half the width. For a width of 171 the toolbars split at 85, while the
    // views split at 86 and reach one pixel past the right and bottom edges.
    toolbars[0]->move_to_rect({0, 0, w / 2, toolbar_height});
    toolbars[1]->move_to_rect({w / 2, 0, w, toolbar_height});
    views[0]->move_to_rect({0, toolbar_height, (w + 1) / 2, h + 1});
    views[1]->move_to_rect({(w + 1) / 2, toolbar_height, w + 1, h + 1});
}

bool color_list_window_class::close()
{
    // Closing only hides the window and records the command, so the lists stay alive for the
    // script accessors; during shutdown the close is real.
    if (program_state.shutting_down)
        return window_class::close();
    hide();
    script_mode_scope recording(script_mode_record);
    global_script_interface().record("show_color_list", nullptr, nullptr, 0.0);
    return false;
}

color_list_window_class* color_list_window()
{
    return the_color_list_window;
}

color_list& color_list_of(int32_t list)
{
    check_list(list);
    if (!the_color_list_window)
        throw zolve_error(414, "colorlist", __LINE__);
    return the_color_list_window->views[list]->list;
}

void create_color_list_window()
{
    // Deletes any earlier window first, so the table and `the_color_list_window` keep pointing at
    // a single window.
    delete tool_window_table[colour_list_entry];
    tool_window_table[colour_list_entry] = nullptr;
    auto* window = new color_list_window_class;
    tool_window_table[colour_list_entry] = window;
    window->set_title(resource_text(82));
    window->set_client_size(170, 100, 0);
    const rectangle r = window->client_rect();
    // Called directly, so the toolbars and views are placed before any resize event arrives.
    window->size_changed(r.right - r.left, r.bottom - r.top, 0);
    install_color_list_accessors();
    // The accessors are installed before the lists load, and both lists load before the window is
    // placed.
    load_startup_color_list(0);
    load_startup_color_list(1);
    place_tool_window(window);
}

// ---- Files

void read_color_list(int32_t list_index, stream_class& stream)
{
    color_list& list = color_list_of(list_index);
    // Clears before checking the header, so a file that fails leaves an empty list, not the old
    // one.
    list.clear();
    uint8_t header[4];
    try {
        stream.read(4, header);
    } catch (const eof_error&) {
        // Shorter than its header: not a colour list.
        throw zolve_error(417, "colorlist", __LINE__);
    }
    color_list_view_class& view = *list.view;
    for (;;) {
        try {
            uint8_t channels[6];
            stream.read(6, channels);
            uint8_t n = 0;
            stream.read(1, &n);
            char name[256];
            // A name is at most 255 bytes, so `name[n]` is always inside the 256-byte buffer.
            stream.read(n, name);
            name[n] = 0;
            // Pads so that the length byte, the name and the padding together are a multiple of 4:
            // a 1-byte name is followed by 2 padding bytes.
            stream.skip((3 - n) & 3);
            rgb colour;
            // Big-endian 16-bit channels: bytes 0x80 and 0x00 give 32768 / 65535, just over 0.5.
            colour.x = float(channels[0] << 8 | channels[1]) / 65535.0f;
            colour.y = float(channels[2] << 8 | channels[3]) / 65535.0f;
            colour.z = float(channels[4] << 8 | channels[5]) / 65535.0f;
            view.add_color(colour, n ? name : nullptr);
        } catch (const eof_error&) {
            // End of file, or any read error, ends the list; the colours read so far are kept.
            break;
        } catch (const zolve_error&) {
            break;
        }
    }
    list.layout();
}

void write_color_list(int32_t list_index, stream_class& stream)
{
    const color_list& list = color_list_of(list_index);
    const uint8_t header[4] = {1, 0, 0, 0};
    stream.write(4, header);
    // Stops before the last box, so the empty trailing box is never written.
    for (int32_t i = 0; i + 1 < list.boxes.count; ++i) {
        const color_list_color_box_class* box = list.boxes.unchecked(i);
        const rgb& c = box->color();
        uint8_t record[7];
        const uint16_t channels[3] = {channel_bits(c.x), channel_bits(c.y), channel_bits(c.z)};
        for (int k = 0; k < 3; ++k) {
            record[2 * k] = uint8_t(channels[k] >> 8);
            record[2 * k + 1] = uint8_t(channels[k]);
        }
        // A longer name is cut to what the length byte can say.
        const size_t length = std::strlen(box->label.c_str());
        const uint8_t n = uint8_t(length > 255 ? 255 : length);
        record[6] = n;
        stream.write(7, record);
        stream.write(n, box->label.c_str());
        const uint8_t zeros[3] = {0, 0, 0};
        // The same padding `read_color_list` skips: n = 4 writes 3 zero bytes.
        stream.write((3 - n) & 3, zeros);
    }
}

void import_eps_colors(int32_t list_index, stream_class& stream)
{
    color_list& list = color_list_of(list_index);
    text_stream_class text(&stream);
    string_class line;
    try {
        text.read_line(&line);
    } catch (const eof_error&) {
        return;
    }
    // A file that does not start like PostScript is ignored, and the list keeps its colours.
    if (!starts_with(line.c_str(), "%!PS-Adobe-"))
        return;
    list.clear();
    static const char custom[] = "%%CMYKCustomColor:";
    static const char more[] = "%%+";
    // Lines before the first custom-colour line are skipped. After it, "%%+" lines continue the
    // block, and the first other line ends the reading.
    bool in_block = false;
    try {
        for (;;) {
            text.read_line(&line);
            const char* t = line.c_str();
            if (starts_with(t, custom)) {
                add_eps_color(*list.view, t + sizeof custom - 1);
                in_block = true;
            } else if (in_block && starts_with(t, more)) {
                add_eps_color(*list.view, t + sizeof more - 1);
            } else if (in_block) {
                break;
            }
        }
    } catch (const eof_error&) {
    } catch (...) {
        // Lays out before the error goes on, so the boxes already added are placed and shown.
        list.layout();
        throw;
    }
    list.layout();
}

void load_startup_color_list(int32_t list)
{
    check_list(list);
    if (!color_list_files[list].path.empty()) {
        try {
            const file_path_class path = color_list_files[list].resolve();
            read_list_file(list, path.c_str());
        } catch (...) {
            // A remembered file that can't be resolved or read is forgotten, so the fallback below
            // runs and the same file is not tried at the next start.
            color_list_files[list] = file_reference_class();
        }
    }
    if (!color_list_files[list].path.empty())
        return;
    // Never the current folder: what a list starts with must not depend on
    // where the program was started from. The user's own copy comes first.
    const std::string name = list == 0 ? "rainbow.clt" : "pastel.clt";
    // The configuration folder's copy is tried before the program folder's; only the first
    // existing one is read.
    for (const std::string& path : {configuration_folder() + "/" + name, program_folder() + "/" + name}) {
        if (!file_path_class(path.c_str()).exists())
            continue;
        ktfile_class file(path.c_str());
        try {
            file.open(1);
            read_color_list(list, file);
        } catch (const zolve_error&) {
        } catch (const eof_error&) {
        }
        // Returns after the first file that exists, even if reading it failed, so a broken user
        // copy does not fall back to the program's copy.
        return;
    }
}

void save_color_list_file(int32_t list, const char* path)
{
    check_list(list);
    if (!path)
        throw zolve_error(414, "colorlist", __LINE__);
    ktfile_class file(path);
    file.open(2);
    write_color_list(list, file);
    file.flush();
}

void load_color_list_file(int32_t list, const char* path)
{
    check_list(list);
    if (!path)
        throw zolve_error(414, "colorlist", __LINE__);
    ktfile_class file(path);
    file.open(1);
    read_color_list(list, file);
}

// ---- The interface's accessors

void install_color_list_accessors()
{
    ::color_list_count.install([](int32_t list) { return color_list_of(list).count; });
    ::color_list_color.install([](int32_t list, int32_t entry) {
        color_list& l = color_list_of(list);
        check_entry(l, entry);
        return l.boxes.unchecked(entry)->color();
    });
    ::set_color_list_color.install([](int32_t list, int32_t entry, const rgb& colour) {
        color_list& l = color_list_of(list);
        check_entry(l, entry);
        // Goes through `color_changed`, so setting the empty last entry from a script appends a
        // new empty box, just as an edit in the window does.
        l.boxes.unchecked(entry)->color_changed(colour, 0);
    });
}
