/*
 * Loads the stored shortcuts into the memory stream when constructed.
 */
#include "foundation/ktshortcut_in_stream_class.h"

#include "foundation/registry_value_storage.h"

ktshortcut_in_stream_class::ktshortcut_in_stream_class() : memory_stream_class(-1)
{
    load_registry_value(*this, "shortcut", "zolveshortcut.sct");
}
