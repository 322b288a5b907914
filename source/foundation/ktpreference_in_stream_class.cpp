/*
 * Loads the stored preferences into the memory stream when constructed.
 */
#include "foundation/ktpreference_in_stream_class.h"

#include "foundation/registry_value_storage.h"

ktpreference_in_stream_class::ktpreference_in_stream_class() : memory_stream_class(-1)
{
    load_registry_value(*this, "preference", "Pravel.prf");
}
