/*
 * Records the setting-file operations through the script interface. report turns the operation
 * into an index into a table of eighteen lambdas. Each lambda calls one script_interface save,
 * load, import or export routine with the file's path. The call runs with the mode word held at
 * record by a scope guard. install_setting_file_reports hands report to the report_setting_file
 * seam so the files code reaches it.
 */
#include "script/setting_file_reports.h"

#include "files/setting_file_report.h"
#include "script/script_interface.h"

namespace {

// Does nothing for an operation outside the table, so a value with no entry is dropped silently
// instead of reading past the array.
void report(setting_file_operation operation, const char* path)
{
    // The imports and the pose export are operations of the table; the
    // setting files are routines outside it.
    using operation_function = void (*)(script_interface&, const char*);
    // The operation's integer value is the index, so this order must follow the operation's
    // values: saves and loads alternate in pairs, then the imports and exports. Built once, on the
    // first report.
    static const operation_function operations[] = {
        [](script_interface& s, const char* path) { s.save_surface_file(path); },       [](script_interface& s, const char* path) { s.load_surface_file(path); },
        [](script_interface& s, const char* path) { s.save_camera_file(path); },        [](script_interface& s, const char* path) { s.load_camera_file(path); },
        [](script_interface& s, const char* path) { s.save_background_file(path); },    [](script_interface& s, const char* path) { s.load_background_file(path); },
        [](script_interface& s, const char* path) { s.save_distant_light_file(path); }, [](script_interface& s, const char* path) { s.load_distant_light_file(path); },
        [](script_interface& s, const char* path) { s.save_correction_file(path); },    [](script_interface& s, const char* path) { s.load_correction_file(path); },
        [](script_interface& s, const char* path) { s.save_pose_file(path); },          [](script_interface& s, const char* path) { s.load_pose_file(path); },
        [](script_interface& s, const char* path) { s.import_shapes(path); },           [](script_interface& s, const char* path) { s.import_dxf(path); },
        [](script_interface& s, const char* path) { s.import_pose(path); },             [](script_interface& s, const char* path) { s.import_text(path); },
        [](script_interface& s, const char* path) { s.export_pose(path); },
        [](script_interface& s, const char* path) { s.export_shapes(path); },
        [](script_interface& s, const char* path) { s.export_text(path); },
        [](script_interface& s, const char* path) { s.import_epsf(path); },
    };
    // The enumerator is widened to a signed int so that a negative value is caught by the lower
    // bound check below.
    const int32_t index = operation;
    // The bound is the table's element count, eighteen, so index 17 is the last that calls
    // anything.
    if (index < 0 || index >= static_cast<int32_t>(sizeof operations / sizeof operations[0]))
        return;
    const operation_function call = operations[index];
    // The guard sets record before the call and restores the earlier word when report returns,
    // including when the routine throws.
    script_mode_scope scope(script_mode_record);
    call(global_script_interface(), path);
}

}  // namespace

void install_setting_file_reports()
{
    // Only the function pointer is stored; report keeps no state, so installing it again does no
    // harm.
    report_setting_file.install(&report);
}
