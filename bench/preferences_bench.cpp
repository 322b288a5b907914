// The preference stream: the three start-up passes over a 64 KB stream (20
// plug-in records, 200 members of another version in record 55), writing it
// whole, and Special > Preference... to the dialog's first painted frame.

#include "allocation_counter.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "compat/automation.h"
#include "compat/controls/button.h"
#include "compat/message_box.h"
#include "compat/message_loop.h"
#include "compat/window_messages.h"
#include "compat/window_tree.h"
#include "files/chunk_kind.h"
#include "files/chunk_writer.h"
#include "files/dialog_value_list.h"
#include "files/preferences/misc_preference_record.h"
#include "files/preferences/preference_passes.h"
#include "foundation/memory_stream_class.h"
#include "foundation/preference_values.h"
#include "foundation/string_table.h"
#include "interfaces/preference_dialogs.h"
#include "interfaces/root_host_interface.h"
#include "plugins/plugin_dialog_runner.h"

namespace {

// The stream a long-used installation keeps.
memory_stream_class& stored_stream()
{
    static memory_stream_class stream = [] {
        memory_stream_class bytes;
        write_preference_stream(bytes, 0);
        // Back to its records before the end-of-stream chunk, then what another
        // version and twenty plug-ins left.
        bytes.set_length(bytes.length() - 8);
        bytes.seek(bytes.length());
        write_begin_record(bytes, record_misc_preferences, 0);
        for (int16_t tag = 100; tag < 300; ++tag)
            write_int_chunk(bytes, tag, tag, 0);
        write_end_record(bytes, record_misc_preferences, 0);
        for (int32_t key = 1; key <= 20; ++key) {
            write_chunk_header(bytes, chunk_begin, 95, key, 0);
            for (int16_t item = 0; item < 250; ++item)
                write_int_chunk(bytes, item, item * key, 0);
            write_end_record(bytes, 95, 0);
        }
        write_end_of_stream(bytes, 0);
        return bytes;
    }();
    return stream;
}

void read_three_passes(benchmark::State& state)
{
    memory_stream_class& stream = stored_stream();
    long long before = allocations.load();
    for (auto _ : state) {
        read_startup_preferences(stream);
        read_preferences(stream);
        read_tool_window_layout(stream);
    }
    state.counters["bytes"] = stream.length();
    state.counters["allocations"] =
        benchmark::Counter(double(allocations.load() - before), benchmark::Counter::kAvgIterations);
    dialog_value_store.clear();
}
BENCHMARK(read_three_passes)->Unit(benchmark::kMicrosecond);

void write_into_memory(benchmark::State& state)
{
    read_preferences(stored_stream());
    memory_stream_class stream(1 << 17);
    for (auto _ : state) {
        stream.seek(0);
        write_preference_stream(stream, 0);
    }
    state.counters["bytes"] = stream.tell();
    dialog_value_store.clear();
}
BENCHMARK(write_into_memory)->Unit(benchmark::kMicrosecond);

// From the command to the dialog's first frame, closed with Cancel.
void preferences_command_to_first_frame(benchmark::State& state)
{
    setenv("ZOLVE_HEADLESS", "1", 1);
    load_string_table();
    make_root_host_interface();
    install_plugin_dialog_runner();
    for (auto _ : state) {
        push_modal_step([](HWND dialog) {
            SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
            return -1;
        });
        preferences_dialog();
    }
    reset_automation();
}
BENCHMARK(preferences_command_to_first_frame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
