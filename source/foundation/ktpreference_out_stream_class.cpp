/*
 * Holds written records in memory until flush passes the whole stream to registry storage.
 */
#include "foundation/ktpreference_out_stream_class.h"

#include "foundation/registry_value_storage.h"

ktpreference_out_stream_class::ktpreference_out_stream_class() : memory_stream_class(-1) {}

void ktpreference_out_stream_class::flush()
{
    store_registry_value(*this, "preference", 156, 157);
}
