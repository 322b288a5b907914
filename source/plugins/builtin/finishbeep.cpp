/*
 * Keeps a beep count in an effector's settings stream and beeps that many times when a rendering
 * ends. begin_rendering stores the stream, and end_rendering reads the count through stored_count,
 * beeps, then drops the stored pointers, so the stream is only read between those two calls.
 * edit_settings shows a one-field dialog filled from the same stored_count, and rewrites the
 * stream only when the entered count lies in 1..100.
 */
#include "plugins/builtin/finishbeep.h"

#include <exception>

#include "interfaces/dialog_interface.h"
#include "interfaces/interface_pointer_template.h"
#include "interfaces/stream_interface.h"
#include "plugins/builtin/builtin_plugin_support.h"
#include "plugins/builtin/builtin_plugins.h"
#include "plugins/builtin/effector_settings.h"

namespace finishbeep {

namespace {

constexpr int32_t component_id = 808297088;

}  // namespace

void effector_component::begin_rendering(unknown_interface* context, stream_interface* settings, void*)
{
    context_ = context;
    settings_ = settings;
}

// The stored count, 1 when none can be read. A value outside 0..100 was
// written in the other byte order: read again the other way; a value still
// outside counts as 1.
int32_t effector_component::stored_count(stream_interface* settings)
{
    if (!settings)
        return 1;
    int32_t count = 1;
    try {
        settings->seek(0);
        if (!builtin_support::read_setting(settings, count))
            return 1;
        if (count < 0 || count > 100) {
            // Flips the stream's byte order before the second read. For example, 5 written in the
            // other order first reads as 83886080, which is out of range, and the second read
            // gives 5.
            settings->set_big_endian(!settings->is_big_endian_2());
            settings->seek(0);
            if (!builtin_support::read_setting(settings, count))
                return 1;
        }
    } catch (const std::exception&) {
        return 1;
    }
    return count < 0 || count > 100 ? 1 : count;
}

void effector_component::edit_settings(stream_interface* settings, void*)
{
    interface_pointer_template<zolve_interface> root(new zolve_interface);
    root->AddRef();
    const bool japanese = root->is_japanese_ui();
    interface_pointer_template<dialog_interface> dialog(
        root->new_dialog_interface(reinterpret_cast<void*>(intptr_t(component_id))));
    bool item_added = false;
    for (;;) {
        dialog->set_dialog_title(japanese ? "完了ビープ" : "Finishing beep");
        // The field is appended on the first pass only; a pass after a rejected value reuses it
        // and just resets its value.
        if (!item_added) {
            dialog->append_property(3, japanese ? "ビープの回数 (1-100)" : "Beep Counts (1-100)", 0,
                                    japanese ? "回" : "");
            item_added = true;
        }
        // Each pass refills the field from the stream, so an out-of-range entry is replaced by the
        // stored count rather than shown again.
        dialog->set_int_property_value(0, stored_count(settings));
        // Cancelling returns with the stream unchanged.
        if (!dialog->ask())
            return;
        int32_t value = 0;
        dialog->get_int_property_value(0, value);
        if (value >= 1 && value <= 100) {
            if (settings) {
                settings->seek(0);
                // Truncated first so that no bytes of an earlier, longer write remain after the
                // new count.
                settings->set_length(0);
                builtin_support::write_setting(settings, value);
            }
            return;
        }
        root->message_box(japanese ? "ビープの回数は1～100の整数を入力してください。"
                                   : "The beep count must be integer within the range of 1 to 100.",
                          false);
    }
}

void effector_component::end_rendering(void*)
{
    const int32_t count = stored_count(settings_);
    interface_pointer_template<zolve_interface> root(new zolve_interface);
    root->AddRef();
    for (int32_t i = 0; i < count; ++i)
        root->beep();
    // Clearing the pointers means a later end_rendering with no begin_rendering before it reads no
    // stream, so stored_count gives 1 and it beeps once.
    context_ = nullptr;
    settings_ = nullptr;
}

BUILTIN_KIND_AND_ID(effector_kind, component_id)
BUILTIN_CREATE(effector_component)

const char* get_name(const GUID&, int32_t, zolve_interface* root, void*)
{
    return builtin_support::by_language(root, "Finishing beep...", "完了ビープ...");
}

}  // namespace finishbeep
