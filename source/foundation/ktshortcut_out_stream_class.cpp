/*
 * Holds written shortcut records in memory until flush passes them to registry storage.
 */
#include "foundation/ktshortcut_out_stream_class.h"

#include "foundation/registry_value_storage.h"

ktshortcut_out_stream_class::ktshortcut_out_stream_class() : memory_stream_class(-1) {}

void ktshortcut_out_stream_class::flush()
{
    store_registry_value(*this, "shortcut", 113, 114);
}
