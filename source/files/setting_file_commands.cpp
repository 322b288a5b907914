// The dialog side of the setting files: which file, written safely, read in
// either form, reported to the script interface.

#include "files/setting_file_commands.h"

#include <memory>
#include <string>

#include "files/chunk_kind.h"
#include "files/chunk_text_form.h"
#include "files/pose_files.h"
#include "files/setting_file_report.h"
#include "files/setting_files.h"
#include "files/shape_stream.h"
#include "files/xmlstream_class.h"
#include "foundation/ktfile_class.h"
#include "foundation/list_template.h"
#include "foundation/safe_save_class.h"
#include "foundation/string_table.h"
#include "scene/figure_class.h"

namespace {

// One row per setting_file_kind. The name and the default name are string table indices passed to
// resource_text.
struct kind_row {
    int32_t name_string;
    const char* extension;
    int32_t default_name_string;  // -1: none
};

const kind_row& row_of(setting_file_kind kind)
{
    // Seven rows, one per enumerator from surface to pose, in the enum's order, because row_of
    // indexes this table by the enum value. A new kind needs a row at the same position.
    static const kind_row rows[] = {
        {372, "sfc", 302}, {369, "cmr", 303}, {371, "bgr", 304}, {370, "dlt", 305},
        {373, "cor", 335}, {443, "mtn", 146}, {379, "pse", -1},
    };
    return rows[static_cast<int32_t>(kind)];
}

// Deleter for chosen_file, so the dialog's file object is destroyed when the command returns, on
// every path out, exceptions included.
struct file_destroyer {
    void operator()(ktfile_class* file) const { file->destroy(1); }
};
using chosen_file = std::unique_ptr<ktfile_class, file_destroyer>;

// The dialog's filter list holds a single entry. It is the text kind when write_text_mode is set
// for a camera or motion save, and the setting's own kind otherwise. Opens pass flags 0, so they
// always get the setting's kind.
list_template<file_type_entry> types_for(setting_file_kind kind, int32_t flags)
{
    list_template<file_type_entry> types;
    const bool text_kind = (flags & write_text_mode) && (kind == setting_file_kind::camera ||
                                                         kind == setting_file_kind::motion);
    types.append(text_kind ? text_file_type() : setting_file_type(kind));
    return types;
}

// The path the person chose in the Save dialog.
std::string ask_save_path(setting_file_kind kind, int32_t flags)
{
    // The path is copied into the returned string before file is destroyed at the end of this
    // function. A null full path gives an empty string.
    chosen_file file(ktfile_class::ktfile_class_from_dialog(types_for(kind, flags), 2, false,
                                                            setting_file_default_name(kind)));
    const char* path = file->full_path();
    return path ? path : "";
}

chosen_file ask_open_file(setting_file_kind kind)
{
    return chosen_file(ktfile_class::ktfile_class_from_dialog(types_for(kind, 0), 1, true));
}

// Writes through a temporary file renamed over the target at the end; the
// text form inside its root element.
template <typename Write> void save_to(const std::string& path, int32_t flags, Write write)
{
    // The stream belongs to safe_save_class. An exception thrown by write skips commit, so the
    // target is replaced only after write has returned.
    safe_save_class save(path.c_str());
    stream_class& stream = save.stream();
    const bool text = (flags & write_text_mode) != 0;
    // The begin and end calls wrap the chunk stream in text form only. Binary saves have no
    // wrapper.
    if (text)
        write_text_stream_begin(stream);
    write(stream);
    if (text)
        write_text_stream_end(stream);
    save.commit();
}

// A file in text form begins with its XML declaration.
template <typename Read> auto read_from(ktfile_class& file, Read read)
{
    // Peeks at one byte and seeks back to 0, so the reader sees the file from its start. An empty
    // file leaves first at 0 and is read as a binary chunk stream.
    uint8_t first = 0;
    if (file.length() > 0) {
        file.read(1, &first);
        file.seek(0);
    }
    if (first == '<') {
        // The XML stream reads through the same file object. Both branches hand read a plain
        // stream_class and return its result, which is how load_surface_file gets its texture
        // back.
        xmlstream_class xml(&file);
        return read(static_cast<stream_class&>(xml));
    }
    return read(static_cast<stream_class&>(file));
}

template <typename Write>
void save_setting(setting_file_kind kind, setting_file_operation report, int32_t flags, Write write)
{
    // Each save and load through these helpers checks for an open figure before any dialog is
    // shown.
    figure_class* figure = active_figure();
    if (!figure)
        return;
    const std::string path = ask_save_path(kind, flags);
    save_to(path, flags, [&](stream_class& stream) { write(*figure, stream); });
    // The report comes after the save, so an exception from the dialog or from the write means
    // nothing is reported.
    report_setting_file(report, path.c_str());
}

template <typename Read> void load_setting(setting_file_kind kind, setting_file_operation report, Read read)
{
    figure_class* figure = active_figure();
    if (!figure)
        return;
    chosen_file file = ask_open_file(kind);
    read_from(*file, [&](stream_class& stream) { read(*figure, stream); });
    // The path is taken from the file after the read, while this function still owns the file.
    report_setting_file(report, file->full_path());
}

}  // namespace

file_type_entry setting_file_type(setting_file_kind kind)
{
    const kind_row& row = row_of(kind);
    return file_type_entry(resource_text(row.name_string), row.extension);
}

const char* setting_file_default_name(setting_file_kind kind)
{
    const int32_t k = row_of(kind).default_name_string;
    return k < 0 ? nullptr : resource_text(k);
}

file_type_entry text_file_type()
{
    return file_type_entry(resource_text(362), "txt");
}

void save_surface_file(int32_t flags)
{
    save_setting(setting_file_kind::surface, setting_file_save_surface, flags,
                 [flags](figure_class& figure, stream_class& stream) { write_surface_file(figure, stream, flags); });
}

void save_camera_file(int32_t flags)
{
    save_setting(setting_file_kind::camera, setting_file_save_camera, flags,
                 [flags](figure_class& figure, stream_class& stream) { write_camera_file(figure, stream, flags); });
}

void save_background_file(int32_t flags)
{
    save_setting(setting_file_kind::background, setting_file_save_background, flags,
                 [flags](figure_class& figure, stream_class& stream) {
                     write_background_file(figure, stream, flags);
                 });
}

void save_distant_light_file(int32_t flags)
{
    save_setting(setting_file_kind::distant_light, setting_file_save_distant_light, flags,
                 [flags](figure_class& figure, stream_class& stream) {
                     write_distant_light_file(figure, stream, flags);
                 });
}

void save_correction_file(int32_t flags)
{
    save_setting(setting_file_kind::correction, setting_file_save_correction, flags,
                 [flags](figure_class& figure, stream_class& stream) {
                     write_correction_file(figure, stream, flags);
                 });
}

// Uses the same dialog and safe save as the other saves, but nothing is passed to
// report_setting_file.
void save_motion_file(const motion_object& motion, int32_t flags)
{
    if (!active_figure())
        return;
    const std::string path = ask_save_path(setting_file_kind::motion, flags);
    save_to(path, flags, [&](stream_class& stream) { write_motion_file(stream, motion, flags); });
}

// Writes the skeleton stream of the figure passed in rather than the active one, always in binary
// form (flags 0).
void save_skeleton_file(figure_class* figure)
{
    if (!figure)
        return;
    const std::string path = ask_save_path(setting_file_kind::pose, 0);
    save_to(path, 0, [&](stream_class& stream) { write_skeleton_stream(*figure, stream); });
    report_setting_file(setting_file_save_pose, path.c_str());
}

bool load_camera_file()
{
    bool open = false;
    // open becomes true only when load_setting reaches the read, that is, when a figure was open
    // and a file was chosen. The bool returned by read_camera_file is not part of the answer.
    load_setting(setting_file_kind::camera, setting_file_load_camera, [&](figure_class& figure, stream_class& stream) {
        open = true;
        read_camera_file(figure, stream);
    });
    return open;
}

void load_background_file()
{
    load_setting(setting_file_kind::background, setting_file_load_background,
                 [](figure_class& figure, stream_class& stream) { read_background_file(figure, stream); });
}

void load_distant_light_file()
{
    load_setting(setting_file_kind::distant_light, setting_file_load_distant_light,
                 [](figure_class& figure, stream_class& stream) { read_distant_light_file(figure, stream); });
}

void load_correction_file()
{
    load_setting(setting_file_kind::correction, setting_file_load_correction,
                 [](figure_class& figure, stream_class& stream) { read_correction_file(figure, stream); });
}

void load_motion_file(motion_object& motion)
{
    if (!active_figure())
        return;
    chosen_file file = ask_open_file(setting_file_kind::motion);
    read_from(*file, [&](stream_class& stream) { return read_motion_file(stream, motion); });
}

texture_class* load_surface_file(rgb& base_color, bool& has_base_color)
{
    has_base_color = false;
    if (!active_figure())
        return nullptr;
    chosen_file file = ask_open_file(setting_file_kind::surface);
    // Unlike the other loads, the surface path is reported before reading. It is therefore
    // reported even when the read throws or finds no surface record.
    report_setting_file(setting_file_load_surface, file->full_path());
    // read_from passes back what read_surface_file returns: a new texture, or null when the first
    // record is not a surface.
    return read_from(*file, [&](stream_class& stream) {
        return read_surface_file(stream, base_color, has_base_color);
    });
}

void load_pose_file()
{
    figure_class* figure = active_figure();
    if (!figure)
        return;
    chosen_file file = ask_open_file(setting_file_kind::pose);
    // import_pose takes the file object itself instead of a stream, so read_from's text-form check
    // is not applied to pose files.
    import_pose(figure, *file);
    report_setting_file(setting_file_load_pose, file->full_path());
}
