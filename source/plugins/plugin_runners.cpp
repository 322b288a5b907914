#include "plugins/plugin_runners.h"

#include <initializer_list>

#include "plugins/plugin_registry.h"

namespace {

std::vector<std::string>& run_log()
{
    static std::vector<std::string> log;
    return log;
}

void note(const char* runner, std::initializer_list<int32_t> values)
{
    std::string line = runner;
    for (int32_t value : values)
        line += " " + std::to_string(value);
    run_log().push_back(line);
}

}  // namespace

void run_exporter_entry(int32_t index)
{
    note("exporter", {index});
}

void run_importer_entry(int32_t index)
{
    note("importer", {index});
}

void run_creator_entry(int32_t index, int32_t modifier_bits)
{
    note("creator", {index, modifier_bits});
}

void run_modifier_entry(int32_t index, int32_t modifier_bits)
{
    note("modifier", {index, modifier_bits});
}

void run_custom_info_entry(int32_t index, int32_t modifier_bits, int32_t sub)
{
    note("custom_info", {index, modifier_bits, sub});
}

void run_plugin_command_entry(int32_t index, int32_t modifier_bits)
{
    note("plugin_command", {index, modifier_bits});
}

void run_image_box_entry(int32_t index, int32_t modifier_bits)
{
    note("image_box", {index, modifier_bits});
}

void run_figure_popup_entry(int32_t index, int32_t modifier_bits)
{
    note("figure_popup", {index, modifier_bits});
}

void run_browser_entry(int32_t index, int32_t modifier_bits)
{
    note("browser", {index, modifier_bits});
}

void run_image_window_entry(int32_t index, int32_t modifier_bits)
{
    note("image_window", {index, modifier_bits});
}

namespace {

void run_with_stream(const char* runner, list_template<plugin_entry>& entries, figure_class* figure, int32_t id,
                     stream_class& stream)
{
    for (int32_t i = 0; i < entries.count; ++i) {
        const plugin_entry& entry = entries[i];
        if (entry.id != id)
            continue;
        note(runner, {id});
        if (entry.stream_runner)
            entry.stream_runner(figure, stream);
    }
}

}  // namespace

void export_with_plugin(figure_class* figure, int32_t id, stream_class& stream)
{
    run_with_stream("export_with_plugin", exporter_entries(), figure, id, stream);
}

void import_with_plugin(figure_class* figure, int32_t id, stream_class& stream)
{
    run_with_stream("import_with_plugin", importer_entries(), figure, id, stream);
}

const std::vector<std::string>& plugin_run_log()
{
    return run_log();
}

void clear_plugin_run_log()
{
    run_log().clear();
}
