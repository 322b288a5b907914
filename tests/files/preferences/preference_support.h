/*
 * Restores every program-wide value the preference passes touch to its start-of-run default.
 * reset_preferences covers the preference values, targa options, kept record-55 members, window
 * placement, export settings, language flag, dialog value store and every shortcut entry.
 * preference_test runs it around each test.
 */
#pragma once
// Every program-wide value the preference stream holds, put back to its
// start-of-run default around each test.

#include <gtest/gtest.h>

#include "files/dialog_value_list.h"
#include "files/images/targa_options.h"
#include "files/preference_records.h"
#include "files/preferences/misc_preference_record.h"
#include "files/preferences/preference_passes.h"
#include "files/preferences/shortcut_table.h"
#include "files/window_records.h"
#include "foundation/memory_stream_class.h"
#include "foundation/preference_values.h"

inline void reset_preferences()
{
    preference_values = preference_values_record{};
    current_targa_options() = targa_options{};
    // Both the length and the read position go to 0, so later appends and reads start at the
    // beginning.
    kept_preference_members().set_length(0);
    kept_preference_members().position = 0;
    stored_main_window_placement() = main_window_placement{};
    export_settings = export_settings_record{};
    use_language_module = 1;
    dialog_value_store.clear();
    for (shortcut_key_record& entry : shortcut_key_table)
        entry = shortcut_key_record{};
}

class preference_test : public ::testing::Test {
protected:
    void SetUp() override { reset_preferences(); }
    void TearDown() override { reset_preferences(); }
};
