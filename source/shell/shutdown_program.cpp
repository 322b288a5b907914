/*
 * Runs the program's shutdown in a fixed order. It raises the shutdown flag, stops the help-file
 * search, and empties every open figure's selection and part tree before clearing the open-figure
 * list. It then writes the shortcuts and preferences where program_state allows, waits for the
 * drawing lock, and deletes the global windows and objects.
 */
#include "shell/shutdown_program.h"

#include "files/preference_files.h"
#include "foundation/catch_ladder.h"
#include "foundation/help_file_scanner_class.h"
#include "foundation/gdi_lock.h"
#include "foundation/lock_guard.h"
#include "platform/hidden_tool_windows_scope.h"
#include "platform/ktgraphic_context_class.h"
#include "platform/program_state.h"
#include "platform/splash_window_class.h"
#include "platform/tool_window_table.h"
#include "plugins/plugin_registry.h"
#include "scene/figure_class.h"
#include "scene/part_class.h"
#include "scene/texture_class.h"
#include "views/controlbar_window_class.h"

void shutdown_program()
{
    // Raised before any teardown, so code that reads program_state during the steps below sees the
    // shutdown.
    program_state.shutting_down = 1;
    // Nothing needs the help file any more: a long walk is not waited for.
    finish_help_file_search(true);

    // The figures themselves belong to their documents.
    for (int32_t i = 0; i < open_figure_list.count; ++i) {
        figure_class* figure = open_figure_list.unchecked(i);
        // The selection is emptied before the tree it points into is released.
        figure->selection.clear();
        figure->root_part.release();
    }
    {
        // The lock covers only the clearing of the list; its scope ends before the preferences are
        // written.
        lock_guard hold(&open_figure_list_lock, "shutdown_program", __LINE__);
        open_figure_list.clear();
    }

    run_final([] {
        if (program_state.shortcuts_may_be_written)
            preference_storage.store_shortcuts(0);
        if (program_state.preferences_may_be_written)
            preference_storage.write_preferences(0);
    });

    // A drawing thread that holds the drawing lock finishes first.
    if (gdi_lock.enabled) {
        // Taking the lock and dropping it at once only waits for a thread that holds it.
        lock_guard pass(&gdi_lock, "shutdown_program", __LINE__);
    }

    // Dropped rather than ended, so hidden tool windows are not shown again just before they are
    // deleted.
    drop_current_hidden_tool_windows();
    delete_splash_window();
    surface_shut_down();
    delete_tool_windows();
    delete_controlbar_window();
    close_drawdib();
    clear_plugin_registries();
    delete_pattern_brushes();
    delete_shared_fonts();
}
