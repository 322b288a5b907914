// The scene interface's file imports and its pose export.

#include "interfaces/scene_interface.h"

#include <memory>
#include <string>

#include "files/dxf_import.h"
#include "files/pose_files.h"
#include "files/setting_file_commands.h"
#include "files/setting_file_report.h"
#include "files/shape_stream.h"
#include "foundation/file_path_class.h"
#include "foundation/file_type_entry.h"
#include "foundation/ktfile_class.h"
#include "foundation/list_template.h"
#include "foundation/safe_save_class.h"
#include "foundation/string_table.h"
#include "scene/figure_class.h"
#include "scene/tool_mode_notice.h"

namespace {

struct file_destroyer {
    void operator()(ktfile_class* file) const { file->destroy(1); }
};
using file_pointer = std::unique_ptr<ktfile_class, file_destroyer>;

file_type_entry zolve_file_kind()
{
    return file_type_entry(resource_text(361), "zlv");
}

file_type_entry dxf_file_kind()
{
    return file_type_entry(resource_text(376), "dxf");
}

bool has_path(const file_path_class* path)
{
    return path != nullptr && !path->empty();
}

// The file on the path, opened in the mode (1 read, 2 write); without a path
// the one kind's Open or Save dialog chooses it.
file_pointer open_file(const file_path_class* path, const file_type_entry& kind, int32_t mode)
{
    if (has_path(path)) {
        file_pointer file(new ktfile_class(path->c_str()));
        file->open(mode);
        return file;
    }
    list_template<file_type_entry> kinds;
    kinds.append(kind);
    return file_pointer(ktfile_class::ktfile_class_from_dialog(kinds, mode == 1 ? 1 : 2, true));
}

// Through a temporary file renamed over the target, so that a failed
// export keeps the previous file.
void save_pose_to(figure_class& figure, const char* path)
{
    safe_save_class save(path);
    write_skeleton_stream(figure, save.stream());
    save.commit();
}

}  // namespace

void scene_interface::import_shapes(const file_path_class* path, const uint8_t* ignore_hot_spot)
{
    open_figure();
    finish_tool(figure_);
    file_pointer file = open_file(path, zolve_file_kind(), 1);
    import_shape_file(figure_, *file, ignore_hot_spot != nullptr && *ignore_hot_spot != 0, false);
    report_setting_file(file_import_shapes, file->full_path());
    figure_->set_modified(false);
}

void scene_interface::import_dxf(const file_path_class* path, void*)
{
    open_figure();
    finish_tool(figure_);
    file_pointer file = open_file(path, dxf_file_kind(), 1);
    import_dxf_file(figure_, *file);
    report_setting_file(file_import_dxf, file->full_path());
    figure_->set_modified(false);
}

void scene_interface::import_pose(const file_path_class* path, void*)
{
    open_figure();
    finish_tool(figure_);
    file_pointer file = open_file(path, setting_file_type(setting_file_kind::pose), 1);
    ::import_pose(figure_, *file);
    report_setting_file(file_import_pose, file->full_path());
    figure_->set_modified(false);
}

void scene_interface::import_text(const file_path_class* path, void*)
{
    open_figure();
    finish_tool(figure_);
    file_pointer file = open_file(path, text_file_type(), 1);
    import_shape_file(figure_, *file, false, true);
    if (figure_->figure_window)
        figure_->figure_window->redraw();
    report_setting_file(file_import_text, file->full_path());
    figure_->set_modified(false);
}

void scene_interface::export_pose(const file_path_class* path, void*)
{
    open_figure();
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
    kinds.append(setting_file_type(setting_file_kind::pose));
    file_pointer chosen(ktfile_class::ktfile_class_from_dialog(kinds, 2, false));
    const std::string path = chosen->full_path() ? chosen->full_path() : "";
    save_pose_to(*figure_, path.c_str());
    report_setting_file(file_export_pose, path.c_str());
}
