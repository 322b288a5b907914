#include "files/surface_record.h"

#include "files/chunk_reader.h"

void write_surface_record(stream_class&, const texture_class&, const rgb*, int32_t)
{
}

void read_surface_record(chunk_reader& reader, shape_class&)
{
    // The begin chunk is current: skipping takes the whole record.
    reader.skip();
}
