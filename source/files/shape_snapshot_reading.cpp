/*
 * Reads one shape back from a stream that starts with a shape record. Installs that reader, along
 * with the reference and tree resolvers, into the hooks that undo snapshots call.
 */
#include "files/shape_snapshot_reading.h"

#include "files/chunk_kind.h"
#include "files/chunk_reader.h"
#include "files/document_references.h"
#include "files/shape_records.h"
#include "foundation/errors.h"
#include "scene/shape_class.h"
#include "scene/undo/shape_snapshot.h"

namespace {

shared_pointer_template<shape_class> read_snapshot(stream_class& stream, figure_class* figure)
{
    chunk_reader reader(&stream);
    reader.read_first_header();
    // A stream whose first chunk is not the begin chunk of a shape tag raises error 417. Master
    // surfaces are always read here.
    if (reader.kind != chunk_begin || !is_shape_record_tag(reader.tag))
        throw zolve_error(417, "shape_snapshot_reading", __LINE__);
    return read_shape(reader, figure, true);
}

}  // namespace

void install_shape_snapshot_reader()
{
    shape_snapshot_reader.install(&read_snapshot);
    shape_reference_resolver.install(&resolve_references);
    shape_tree_resolver.install(&resolve_shape_tree);
}
