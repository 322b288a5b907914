#include "script/setting_file_reports.h"

#include "files/setting_file_report.h"
#include "script/script_interface.h"

namespace {

void report(setting_file_operation operation, const char* path)
{
    using operation_function = void (script_interface::*)(const char*);
    static const operation_function operations[] = {
        &script_interface::save_surface_file,       &script_interface::load_surface_file,
        &script_interface::save_camera_file,        &script_interface::load_camera_file,
        &script_interface::save_background_file,    &script_interface::load_background_file,
        &script_interface::save_distant_light_file, &script_interface::load_distant_light_file,
        &script_interface::save_correction_file,    &script_interface::load_correction_file,
        &script_interface::save_pose_file,          &script_interface::load_pose_file,
        &script_interface::import_shapes,           &script_interface::import_dxf,
        &script_interface::import_pose,             &script_interface::import_text,
        &script_interface::export_pose,             &script_interface::export_shapes,
        &script_interface::export_text,             &script_interface::import_epsf,
    };
    const int32_t index = operation;
    if (index < 0 || index >= static_cast<int32_t>(sizeof operations / sizeof operations[0]))
        return;
    const operation_function call = operations[index];
    script_mode_scope scope(script_mode_record);
    (global_script_interface().*call)(path);
}

}  // namespace

void install_setting_file_reports()
{
    report_setting_file.install(&report);
}
