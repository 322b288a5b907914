#include "shell/initialize_program.h"

#include "files/preference_files.h"
#include "foundation/help_file_scanner_class.h"
#include "foundation/preference_values.h"
#include "foundation/string_table.h"
#include "interfaces/root_host_interface.h"
#include "platform/cursors.h"
#include "platform/ktgraphic_context_class.h"
#include "platform/system_colors.h"
#include "platform/program_state.h"
#include "scene/texture_class.h"
#include "script/script_interface.h"
#include "shell/install_model_seams.h"
#include "shell/install_root_services.h"
#include "shell/shape_clipboard.h"
#include "toolwindows/preview_sphere_table.h"
#include "views/figure_window_class.h"

void initialize_program()
{
    if (program_state.program_initialised)
        return;
    program_state.program_initialised = 1;

    make_root_host_interface();
    install_root_services();
    make_global_script_interface();
    // Navigation the user does by hand is recorded from here on.
    script_recording_started = true;
    load_string_table();
    // The noise tables are filled with the default surface, before anything
    // else draws random numbers.
    surface_start_up();

    install_model_seams();
    install_figure_window_hooks();
    create_pattern_brushes();
    shape_clipboard_format();
    start_help_file_search();
    preference_storage.read_preferences();
    read_system_colors();
    load_cursors();
    if (preference_values.draw_dib)
        open_drawdib();
    // No QuickTime on this build: both of its bytes stay clear.

    build_preview_sphere_table();
}
