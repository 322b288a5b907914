// The scene interface's file operations: exports (native shapes, text,
// poses and the exporter components), imports (shapes, text shapes, DXF,
// EPSF, poses) and the images a figure holds, each by path or, without
// one, through the Open or Save dialog of its file kind.

#include "interfaces/scene_interface.h"

#include <memory>
#include <string>

#include "files/dxf_import.h"
#include "files/images/bmp_exporter_class.h"
#include "files/images/image_files.h"
#include "files/pose_files.h"
#include "files/setting_file_report.h"
#include "files/shape_stream.h"
#include "files/stream_progress_scope.h"
#include "foundation/errors.h"
#include "foundation/file_path_class.h"
#include "foundation/file_type_entry.h"
#include "foundation/ktfile_class.h"
#include "foundation/list_template.h"
#include "foundation/lock_guard.h"
#include "foundation/progress_monitor_class.h"
#include "foundation/safe_save_class.h"
#include "foundation/shared_pointer_template.h"
#include "foundation/string_table.h"
#include "interfaces/layer_pictures.h"
#include "interfaces/plugin_host_hooks.h"
#include "interfaces/root_service_hooks.h"
#include "interfaces/settings_window_hooks.h"
#include "platform/offscreen_class.h"
#include "platform/tool_window_table.h"
#include "render/image_window_class.h"
#include "render/shape_export_options.h"
#include "render/shape_exporter_class.h"
#include "render/exporter_dialog_class.h"
#include "render/text_exporter_class.h"
#include "scene/backdrop_picture.h"
#include "scene/background_hemisphere.h"
#include "scene/figure_class.h"
#include "scene/mapping_class.h"
#include "scene/pane_repaint_notice.h"
#include "scene/texture_class.h"
#include "scene/tool_mode_notice.h"
#include "scene/undo/undo_manager_class.h"

namespace {

// Passed with __LINE__ to zolve_error and lock_guard to mark where an error or lock came from.
constexpr const char* here = "source/sceneinterface";

// The file kinds of the scene's file operations.
enum class scene_file_kind : int32_t {
    // The enumerator order is the index into file_kind's rows: zolve is row 0 and epsf row 9.
    // Adding or reordering a kind needs the same change in that table.
    zolve,
    text,
    pict,
    dxf,
    rib,
    animation_master,
    pose,
    vrml,
    threedmf,
    epsf
};

// The kind's dialog entry: its description from the string table, looked up
// each time, and its extension.
file_type_entry file_kind(scene_file_kind kind)
{
    struct row {
        int32_t description;
        const char* extension;
    };
    static constexpr row rows[] = {
        {361, "zlv"}, {362, "txt"}, {375, "pct"}, {376, "dxf"}, {377, "rib"},
        {378, "seg"}, {379, "pse"}, {955, "wrl"}, {956, "3mf"}, {366, "eps"},
    };
    // The cast picks the row by position: pose (6) gives description 379 and "pse". A value
    // outside the ten kinds would read past the array.
    const row& chosen = rows[static_cast<int32_t>(kind)];
    return file_type_entry(resource_text(chosen.description), chosen.extension);
}

struct file_destroyer {
    // Files are released through destroy(1) rather than delete, so every return or throw after a
    // file is obtained still disposes of it.
    void operator()(ktfile_class* file) const { file->destroy(1); }
};
using file_pointer = std::unique_ptr<ktfile_class, file_destroyer>;

bool has_path(const file_path_class* path)
{
    // A null path and an empty path both count as no path, and either one sends the caller to a
    // dialog.
    return path != nullptr && !path->empty();
}

// The file on the path, opened in the mode (1 read, 2 write: emptied);
// without a path the kind's Open or Save dialog chooses it.
file_pointer open_file(const file_path_class* path, scene_file_kind kind, int32_t mode)
{
    if (has_path(path)) {
        file_pointer file(new ktfile_class(path->c_str()));
        file->open(mode);
        return file;
    }
    list_template<file_type_entry> kinds;
    kinds.append(file_kind(kind));
    // The dialog is asked for mode 1 when reading and 2 for any other mode.
    return file_pointer(ktfile_class::ktfile_class_from_dialog(kinds, mode == 1 ? 1 : 2, true));
}

std::string full_path_of(ktfile_class& file)
{
    // full_path can be null; building a std::string from a null pointer is undefined, so null
    // becomes the empty string.
    return file.full_path() ? file.full_path() : "";
}

// Through a temporary file renamed over the target, so that a failed
// export keeps the previous file.
void save_pose_to(figure_class& figure, const char* path)
{
    safe_save_class save(path);
    write_skeleton_stream(figure, save.stream());
    save.commit();
}

// An exporter component's export; 940 before any file is opened when no
// component with the id is registered.
void export_with_component(figure_class& figure, int32_t id, const file_path_class* path,
                           scene_file_kind kind)
{
    // The component check comes before open_file, so a missing exporter shows no dialog and leaves
    // any existing file untouched.
    if (!plugin_host.has_exporter(id))
        throw zolve_error(940);
    file_pointer file = open_file(path, kind, 2);
    // Rewinding and cutting the length to 0 leave the component writing from the start of an empty
    // file.
    file->seek(0);
    file->set_length(0);
    plugin_host.run_exporter(&figure, id, *file);
    file->flush();
}

void write_bmp(offscreen_class& image, const file_path_class* path)
{
    ktfile_class file(path ? path->c_str() : "");
    file.open(2);
    bmp_exporter_class(image, file).write();
    file.flush();
}

// The image read from the path or, without one, from the picture file the
// person opens; one reference held.
shared_pointer_template<offscreen_class> read_picture(const file_path_class* path)
{
    return shared_pointer_template<offscreen_class>(load_image_file(has_path(path) ? path->c_str() : ""));
}

// A 32-bit image of the picture: itself when it is one.
shared_pointer_template<offscreen_class> as_32_bits(const shared_pointer_template<offscreen_class>& picture)
{
    // A 32-bit picture is returned as the same shared pointer. Any other depth gets a new 32-bit
    // image of the same width and height, filled by copy_from.
    if (picture->bits_per_pixel() == 32)
        return picture;
    shared_pointer_template<offscreen_class> full(new offscreen_class(picture->width, picture->height, 32));
    full->copy_from(*picture);
    return full;
}

// The background layer of a hemisphere (2: the one the background window
// shows) and layer (-1: the window's), which become the resolved ones; 414
// outside.
background_layer& background_layer_at(figure_class& figure, int32_t& hemisphere, int32_t& layer)
{
    const root_service_hooks& hooks = installed_root_service_hooks();
    // Each sentinel is resolved only when its hook is installed. Otherwise it stays as given and
    // fails the range test: hemisphere 2 with no hook is above 1 and throws 414.
    if (hemisphere == 2 && hooks.current_background_hemisphere)
        hemisphere = hooks.current_background_hemisphere();
    if (layer == -1 && hooks.current_background_layer)
        layer = hooks.current_background_layer();
    if (hemisphere < 0 || hemisphere > 1 || layer < 0 || layer >= background_hemisphere::layer_count)
        throw zolve_error(414, here, __LINE__);
    // hemisphere and layer are references, so callers hold the resolved values afterwards;
    // load_background_image passes them on to the window hook.
    return figure.backgrounds[hemisphere].layers[layer];
}

// Compared with a background layer's texture in load_background_image; a layer with any other
// value is refused with 414.
constexpr int32_t picture_layer_kind = 7;

// The current mapping layer of the active shape's own surface, which must be
// an Image layer; 414 without one.
int32_t current_image_layer(figure_class& figure, texture_class*& surface)
{
    // surface is written even when the function then throws. A null surface or a null current
    // layer both end in 414.
    surface = active_shape_surface(figure);
    const mapping_class* layer = surface ? surface->layers.at(surface->current_layer) : nullptr;
    if (!layer || layer->pattern_kind != pattern_kind_image)
        throw zolve_error(414, here, __LINE__);
    return surface->current_layer;
}

// A template picture of the view named by the command (32889 side to 32893
// all views); Show Template goes on and the panes repaint.
void load_template(figure_class& figure, int32_t command, const file_path_class* path)
{
    // The picture is converted to 32 bits before it is handed over; the shared pointer holds its
    // reference until this function returns.
    shared_pointer_template<offscreen_class> picture = as_32_bits(read_picture(path));
    figure.set_view_picture(command, picture.get());
}

}  // namespace

// ---- Exports

void scene_interface::export_shapes(const file_path_class* path, void*)
{
    figure_class& figure = open_figure();
    // Without a path, the dialog version runs, which also asks for options and reports the chosen
    // file. The path version does neither.
    if (!has_path(path)) {
        export_shapes_dialog();
        return;
    }
    file_pointer file = open_file(path, scene_file_kind::zolve, 2);
    shape_exporter_class(&figure, *file).export_shapes();
    file->flush();
}

void scene_interface::export_shapes_dialog(void*)
{
    figure_class& figure = open_figure();
    // Cancelling the options returns before any Save dialog or file.
    if (!shape_export_options_dialog())
        return;
    file_pointer file = open_file(nullptr, scene_file_kind::zolve, 2);
    shape_exporter_class(&figure, *file).export_shapes();
    file->flush();
    // The file is reported only after the export has been flushed, under the path the dialog
    // chose.
    report_setting_file(file_export_shapes, full_path_of(*file).c_str());
}

void scene_interface::export_text(const file_path_class* path, void*)
{
    figure_class& figure = open_figure();
    // Without a path the options come first: Cancel ends it without a file.
    if (!has_path(path) && !run_export_dialog(true, false, false, true, true))
        return;
    file_pointer file = open_file(path, scene_file_kind::text, 2);
    text_exporter_class(&figure, *file).export_figure();
    file->flush();
    report_setting_file(file_export_text, full_path_of(*file).c_str());
}

void scene_interface::export_dxf(const file_path_class* path, void*)
{
    export_with_component(open_figure(), dxf_exporter_id, path, scene_file_kind::dxf);
}

void scene_interface::export_dxf_dialog(void*)
{
    // The null path makes open_file show the Save dialog of the DXF kind, after the exporter check
    // has passed.
    export_dxf(nullptr);
}

void scene_interface::export_rib(const file_path_class* path, void*)
{
    export_with_component(open_figure(), rib_exporter_id, path, scene_file_kind::rib);
}

void scene_interface::export_rib_dialog(void*)
{
    export_rib(nullptr);
}

void scene_interface::export_vrml(const file_path_class* path, void*)
{
    export_with_component(open_figure(), vrml_exporter_id, path, scene_file_kind::vrml);
}

void scene_interface::export_vrml_dialog(void*)
{
    export_vrml(nullptr);
}

void scene_interface::export_3dmf(const file_path_class* path, void*)
{
    export_with_component(open_figure(), threedmf_exporter_id, path, scene_file_kind::threedmf);
}

void scene_interface::export_3dmf_dialog(void*)
{
    export_3dmf(nullptr);
}

void scene_interface::export_animation_master(const file_path_class* path, void*)
{
    export_with_component(open_figure(), animation_master_exporter_id, path,
                          scene_file_kind::animation_master);
}

void scene_interface::export_animation_master_dialog(void*)
{
    export_animation_master(nullptr);
}

void scene_interface::export_pose(const file_path_class* path, void*)
{
    open_figure();
    // As with shapes, only the dialog version reports the saved file.
    if (!has_path(path)) {
        export_pose_dialog();
        return;
    }
    save_pose_to(*figure_, path->c_str());
}

void scene_interface::export_pose_dialog(void*)
{
    open_figure();
    list_template<file_type_entry> kinds;
    kinds.append(file_kind(scene_file_kind::pose));
    // The chosen file is used only for its path; save_pose_to writes through its own safe save
    // rather than through this file.
    file_pointer chosen(ktfile_class::ktfile_class_from_dialog(kinds, 2, false));
    const std::string path = full_path_of(*chosen);
    save_pose_to(*figure_, path.c_str());
    report_setting_file(file_export_pose, path.c_str());
}

// ---- Imports

void scene_interface::import_shapes(const file_path_class* path, const uint8_t* ignore_hot_spot)
{
    open_figure();
    // finish_tool runs before the file is opened, ahead of both the dialog and the read.
    finish_tool(figure_);
    file_pointer file = open_file(path, scene_file_kind::zolve, 1);
    // A null flag pointer and a zero flag both mean false. The last argument is false here and
    // true in import_text, which shares this reader.
    import_shape_file(figure_, *file, ignore_hot_spot != nullptr && *ignore_hot_spot != 0, false);
    report_setting_file(file_import_shapes, file->full_path());
    figure_->set_modified(false);
}

void scene_interface::import_dxf(const file_path_class* path, void*)
{
    open_figure();
    finish_tool(figure_);
    file_pointer file = open_file(path, scene_file_kind::dxf, 1);
    import_dxf_file(figure_, *file);
    report_setting_file(file_import_dxf, file->full_path());
    figure_->set_modified(false);
}

void scene_interface::import_pose(const file_path_class* path, void*)
{
    open_figure();
    finish_tool(figure_);
    file_pointer file = open_file(path, scene_file_kind::pose, 1);
    ::import_pose(figure_, *file);
    report_setting_file(file_import_pose, file->full_path());
    figure_->set_modified(false);
}

void scene_interface::import_text(const file_path_class* path, void*)
{
    open_figure();
    finish_tool(figure_);
    file_pointer file = open_file(path, scene_file_kind::text, 1);
    import_shape_file(figure_, *file, false, true);
    // The redraw is skipped when the figure has no window.
    if (figure_->figure_window)
        figure_->figure_window->redraw();
    report_setting_file(file_import_text, file->full_path());
    figure_->set_modified(false);
}

void scene_interface::import_epsf(const file_path_class* path, void*)
{
    figure_class& figure = open_figure();
    // The importer check precedes finish_tool and the Open dialog, so a missing component changes
    // nothing.
    if (!plugin_host.has_importer(epsf_importer_id))
        throw zolve_error(940);
    finish_tool(&figure);
    file_pointer file = open_file(path, scene_file_kind::epsf, 1);
    {
        progress_monitor_class monitor(resource_text(97), true, 60);  // "Importing from EPSF..."
        // The range runs over the file's length in bytes: a 120000-byte file gives 0 to 120000,
        // and the bound stream advances the monitor as it is read.
        monitor.set_range(0, static_cast<int32_t>(file->length()));
        stream_progress_scope scope(*file, &monitor);
        plugin_host.run_importer(&figure, epsf_importer_id, *file);
    }
    report_setting_file(file_import_epsf, file->full_path());
    figure.set_modified(false);
}

// ---- Images

void scene_interface::save_rendered_image(const file_path_class* path, void*)
{
    figure_class& figure = open_figure();
    // The lock is held through the write, so the kept image cannot change while it is saved. It is
    // released on return or on the throw below.
    lock_guard hold(&figure.kept_image_lock, here, __LINE__);
    offscreen_class* image = figure.kept_image.get();
    if (!image)
        throw zolve_error(414, here, __LINE__);
    // By the extension: "pct" PICT, "tga" Targa, anything else BMP.
    write_image_file(*image, path ? path->c_str() : "");
}

void scene_interface::load_rendered_image(const file_path_class* path, void*)
{
    figure_class& figure = open_figure();
    // The file is read and converted before the lock is taken, so no file reading happens under
    // it.
    shared_pointer_template<offscreen_class> picture = as_32_bits(read_picture(path));
    {
        lock_guard hold(&figure.kept_image_lock, here, __LINE__);
        offscreen_class* image = figure.kept_image.get();
        if (!image)
            throw zolve_error(414, here, __LINE__);
        // The picture is copied into the existing kept image, keeping its own pointer.
        image->copy_from(*picture);
    }
    // The redraw happens after the lock has been released.
    if (image_window_class* window = image_window_of(&figure))
        window->redraw_view();
    figure.set_modified(false);
}

void scene_interface::load_current_mapping_image(const file_path_class* path, void*)
{
    figure_class& figure = open_figure();
    // Unlike the rendered-image and template loads, the mapping picture is not converted to 32
    // bits.
    shared_pointer_template<offscreen_class> picture = read_picture(path);
    texture_class* surface = nullptr;
    const int32_t index = current_image_layer(figure, surface);
    give_layer_picture(surface, figure.first_selected(), index, picture.get());
    figure.set_modified(false);
}

void scene_interface::save_current_mapping_image(const file_path_class* path, void*)
{
    figure_class& figure = open_figure();
    texture_class* surface = nullptr;
    const int32_t index = current_image_layer(figure, surface);
    // index is valid here because current_image_layer has already confirmed the current layer; a
    // layer without an image still throws 414.
    offscreen_class* image = surface->layers[index].mapping_image.get();
    if (!image)
        throw zolve_error(414, here, __LINE__);
    write_bmp(*image, path);
}

void scene_interface::load_background_image(int32_t hemisphere, int32_t layer, const file_path_class* path,
                                            void*)
{
    figure_class& figure = open_figure();
    background_layer& target = background_layer_at(figure, hemisphere, layer);
    // The layer kind is checked before read_picture, so a wrong layer fails before any file is
    // read or chosen.
    if (target.texture != picture_layer_kind)
        throw zolve_error(414, here, __LINE__);
    shared_pointer_template<offscreen_class> picture = read_picture(path);
    // The window stores it as its picture box does, and shows it.
    if (set_background_layer_picture.installed()) {
        if (!set_background_layer_picture(picture.get(), &figure, hemisphere, layer, false))
            throw zolve_error(414, here, __LINE__);
        return;
    }
    target.image = picture;
    // The area covers the whole picture: a 640 by 480 image gives {0, 0, 640, 480}.
    target.area = rectangle{0, 0, picture->width, picture->height};
    flag_tool_window(background_entry);
    figure.set_modified(false);
}

void scene_interface::save_background_image(int32_t hemisphere, int32_t layer, const file_path_class* path,
                                            void*)
{
    figure_class& figure = open_figure();
    offscreen_class* image = background_layer_at(figure, hemisphere, layer).image.get();
    if (!image)
        throw zolve_error(414, here, __LINE__);
    write_bmp(*image, path);
}

void scene_interface::load_side_template(const file_path_class* path, void*)
{
    load_template(open_figure(), 32889, path);
}

void scene_interface::load_top_template(const file_path_class* path, void*)
{
    load_template(open_figure(), 32890, path);
}

void scene_interface::load_front_template(const file_path_class* path, void*)
{
    load_template(open_figure(), 32891, path);
}

void scene_interface::load_perspective_template(const file_path_class* path, void*)
{
    load_template(open_figure(), 32892, path);
}

void scene_interface::load_all_views_template(const file_path_class* path, void*)
{
    load_template(open_figure(), 32893, path);
}

void scene_interface::load_backdrop_image(const file_path_class* path, void*)
{
    figure_class& figure = open_figure();
    shared_pointer_template<offscreen_class> picture = read_picture(path);
    set_backdrop_picture(&figure, picture.get());
}

void scene_interface::set_backdrop_shown(bool shown, void*)
{
    // Stored as 1 or 0; is_backdrop_shown treats any nonzero value as shown.
    open_figure().backdrop_on = shown ? 1 : 0;
    flag_tool_window(backdrop_entry);
}

bool scene_interface::is_backdrop_shown(void*)
{
    return open_figure().backdrop_on != 0;
}

void scene_interface::save_backdrop_image(const file_path_class* path, void*)
{
    offscreen_class* image = open_figure().backdrop_picture.get();
    if (!image)
        throw zolve_error(414, here, __LINE__);
    write_bmp(*image, path);
}
