/*
 * Reads the stored preference stream in three separate passes and writes it back whole. Each pass
 * opens its own input stream through run_stored_pass. run_pass then scans the top-level records
 * from the start and hands each begin chunk to the pass's handler, which reads the records it
 * wants by tag and lets the rest be skipped. Because every pass filters by tag, a record is taken
 * by whichever pass knows it, wherever it lies in the stream. install_preference_storage connects
 * the passes, the writer and the shortcut functions to the preference_storage hooks.
 */
#include "files/preferences/preference_passes.h"

#include "compat/CWnd.h"
#include "compat/window_placement.h"
#include "files/chunk_kind.h"
#include "files/chunk_reader.h"
#include "files/chunk_writer.h"
#include "files/dialog_value_list.h"
#include "files/dialog_value_records.h"
#include "files/preference_files.h"
#include "files/preference_records.h"
#include "files/preferences/misc_preference_record.h"
#include "files/preferences/shortcut_table.h"
#include "files/preferences/tool_window_layout.h"
#include "files/window_records.h"
#include "foundation/ktpreference_in_stream_class.h"
#include "foundation/ktpreference_out_stream_class.h"
#include "platform/hidden_tool_windows_scope.h"
#include "platform/process_info_class.h"
#include "platform/program_state.h"

namespace {

// Reads the stream's top-level records from its start: handle takes the
// begin chunk of a record it wants (and reads it through its end) or answers
// false to have it skipped.
template <typename Handler> void run_pass(stream_class& stream, Handler handle)
{
    // Any exception, from the stream or from a record reader, ends the pass; records already
    // applied stay applied.
    try {
        stream.seek(0);
        chunk_reader reader(&stream);
        reader.read_first_header();
        while (reader.kind != chunk_end_of_stream) {
            // A top-level chunk that is not a begin, or a record the handler answers false to, is
            // skipped whole.
            if (reader.kind != chunk_begin || !handle(reader))
                reader.skip();
            reader.read_header();
        }
    } catch (...) {
        // The end of the data, a damaged or empty stream: what was read stays.
    }
}

template <typename Pass> void run_stored_pass(Pass pass)
{
    try {
        // Constructing the input stream is inside the try as well, so a failure while opening it
        // is swallowed like a read error.
        ktpreference_in_stream_class stream;
        pass(stream);
    } catch (...) {
        // A stored value that cannot be read counts as none.
    }
}

// Only the instance that made the shared layout block places the tool windows.
bool first_instance()
{
    // Without process information, the instance counts as the first.
    return !process_info_class::current || process_info_class::current->is_new();
}

main_window_placement current_main_window_placement()
{
    // Starts from the stored placement and overrides only maximised and the normal rectangle. With
    // no main window, or if GetWindowPlacement fails, the stored values are returned as they are.
    main_window_placement placement = stored_main_window_placement();
    CWnd* main = AfxGetMainWnd();
    if (!main || !main->m_hWnd)
        return placement;
    WINDOWPLACEMENT now;
    if (!GetWindowPlacement(main->m_hWnd, &now))
        return placement;
    placement.maximised = now.showCmd == SW_SHOWMAXIMIZED ? 1 : 0;
    // rcNormalPosition is the restored rectangle, which Windows keeps even while the window is
    // maximised.
    const RECT& r = now.rcNormalPosition;
    placement.normal = rectangle{r.left, r.top, r.right, r.bottom};
    return placement;
}

}  // namespace

main_window_placement& stored_main_window_placement()
{
    static main_window_placement placement;
    return placement;
}

void read_startup_preferences(stream_class& stream)
{
    run_pass(stream, [](chunk_reader& reader) {
        if (reader.tag == record_language_info)
            read_language_flag(reader);
        else if (reader.tag == record_main_window_placement)
            read_main_window_placement(reader, stored_main_window_placement());
        else
            return false;
        return true;
    });
}

void read_preferences(stream_class& stream)
{
    run_pass(stream, [](chunk_reader& reader) {
        switch (reader.tag) {
        case record_misc_preferences: read_misc_preferences(reader); return true;
        case record_color_list_files: read_colour_list_files(reader); return true;
        case record_export_settings: read_export_settings(reader); return true;
        case record_dialog_values: store_dialog_values(reader); return true;
        default: return false;
        }
    });
}

void read_tool_window_layout(stream_class& stream)
{
    // Decided once before the pass. Other instances still read each tool-window record through its
    // end but change no window.
    const bool apply = first_instance();
    run_pass(stream, [apply](chunk_reader& reader) {
        if (!is_tool_window_record(reader.tag))
            return false;
        read_tool_window_record(reader, apply);
        return true;
    });
}

void write_preference_stream(stream_class& stream, int32_t options)
{
    // The read passes select records by tag, so this order only fixes the layout of the stored
    // stream. The end-of-stream chunk comes last because run_pass stops at it.
    write_main_window_placement(stream, current_main_window_placement(), options);
    write_tool_window_layout(stream, options);
    write_language_flag(stream, options);
    write_export_settings(stream, options);
    write_targa_options(stream, options);
    write_misc_preferences(stream, options);
    dialog_value_store.write_all(stream);
    write_colour_list_files(stream, options);
    write_end_of_stream(stream, options);
}

void read_startup_preferences()
{
    // The tool windows stay hidden until the modelling window first paints.
    if (!current_hidden_tool_windows)
        current_hidden_tool_windows = new hidden_tool_windows_scope(false);
    run_stored_pass([](stream_class& stream) { read_startup_preferences(stream); });
}

void read_preferences()
{
    run_stored_pass([](stream_class& stream) { read_preferences(stream); });
}

void read_tool_window_layout()
{
    run_stored_pass([](stream_class& stream) { read_tool_window_layout(stream); });
}

void write_preferences(int32_t options)
{
    // A start-up that failed part way leaves the stored preferences alone.
    if (!program_state.preferences_may_be_written)
        return;
    ktpreference_out_stream_class stream;
    write_preference_stream(stream, options);
    stream.flush();
}

void install_preference_storage()
{
    // The lambdas pick the no-argument overloads, since the names alone also match the stream
    // versions. The shortcut functions have no overloads and are passed directly.
    preference_storage.read_startup_preferences.install([] { read_startup_preferences(); });
    preference_storage.read_preferences.install([] { read_preferences(); });
    preference_storage.read_tool_window_layout.install([] { read_tool_window_layout(); });
    preference_storage.write_preferences.install([](int32_t options) { write_preferences(options); });
    preference_storage.read_stored_shortcuts.install(read_stored_shortcuts);
    preference_storage.store_shortcuts.install(store_shortcuts);
}
