#pragma once
// What the file commands (setting files, and the scene interface's imports
// and pose export) tell the script interface: the path of a file saved or
// loaded, so that a recorded script repeats it. The script
// subsystem installs the report (it records in record mode only and puts the
// mode word back); until then nothing is reported.

#include <cstdint>

#include "foundation/installed_hook_template.h"

enum setting_file_operation : int32_t {
    setting_file_save_surface,
    setting_file_load_surface,
    setting_file_save_camera,
    setting_file_load_camera,
    setting_file_save_background,
    setting_file_load_background,
    setting_file_save_distant_light,
    setting_file_load_distant_light,
    setting_file_save_correction,
    setting_file_load_correction,
    setting_file_save_pose,
    setting_file_load_pose,
    file_import_shapes,
    file_import_dxf,
    file_import_pose,
    file_import_text,
    file_export_pose,
    file_export_shapes,
    file_export_text,
    file_import_epsf,
};

inline installed_hook_template<void (*)(setting_file_operation operation, const char* path)> report_setting_file;
