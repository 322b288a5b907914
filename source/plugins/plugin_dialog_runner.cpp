/*
 * Loads a plug-in's remembered dialog values, shows its modal properties dialog unless skipped,
 * and stores the values again when the plug-in's accept hook agrees. The same sequence is
 * installed as the program's dialog runner.
 */
#include "plugins/plugin_dialog_runner.h"

#include "compat/message_box.h"
#include "files/chunk_reader.h"
#include "files/dialog_value_list.h"
#include "files/dialog_value_records.h"
#include "foundation/memory_stream_class.h"
#include "interfaces/dialog_runner.h"
#include "interfaces/plugin_interface.h"
#include "plugins/ktplugin_dialog_class.h"

bool show_plugin_dialog(plugin_interface& plugin, char separator)
{
    // With no first property the list is empty, and the call counts as confirmed.
    if (plugin.get_property_type(0) == property_end)
        return true;
    ktplugin_dialog_class dialog(plugin, separator);
    return dialog.DoModal() == IDOK;
}

bool run_plugin_dialog(plugin_interface& plugin, bool skip_dialog, char separator)
{
    recall_dialog_values(plugin);
    if (!skip_dialog && !show_plugin_dialog(plugin, separator))
        return false;
    bool remember = true;
    try {
        remember = plugin.accept_hook();
    } catch (...) {
        remember = true;
    }
    if (remember)
        remember_dialog_values(plugin);
    return true;
}

void install_plugin_dialog_runner()
{
    dialog_runner.install(run_plugin_dialog);
}
