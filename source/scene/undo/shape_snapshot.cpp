/*
 * Saves a shape as one record in a memory stream and rebuilds it through hooks that a higher layer
 * installs. Writing renumbers the figure's key frames first. Reading throws 940 when no reader is
 * installed and 417 when the reader returns nothing. A re-read shape that is back in the tree then
 * has its numbered references resolved, and then its joint paths.
 */
#include "scene/undo/shape_snapshot.h"

#include "foundation/errors.h"
#include "foundation/memory_stream_class.h"
#include "scene/figure_class.h"
#include "scene/shape_class.h"

installed_hook_template<shape_snapshot_read_function> shape_snapshot_reader;
installed_hook_template<shape_reference_resolve_function> shape_reference_resolver;
installed_hook_template<shape_tree_resolve_function> shape_tree_resolver;

void write_shape_snapshot(memory_stream_class& stream, shape_class* shape)
{
    if (shape->figure != nullptr)
        shape->figure->keyframes.renumber();
    shape->write(stream, 0);
    stream.trim();
}

shared_pointer_template<shape_class> read_shape_snapshot(memory_stream_class& stream, figure_class* figure)
{
    // Without the readers an undo would silently lose the shape.
    if (!shape_snapshot_reader.installed())
        throw zolve_error(940, "shape_snapshot", __LINE__);
    // Reading starts at offset 0, whatever position the writing left.
    stream.seek(0);
    shared_pointer_template<shape_class> shape = shape_snapshot_reader(stream, figure);
    if (!shape)
        throw zolve_error(417, "shape_snapshot", __LINE__);
    return shape;
}

void resolve_read_shape(figure_class* figure, shape_class* shape)
{
    shape_reference_resolver(figure, shape);
    shape_tree_resolver(shape, nullptr);
}
