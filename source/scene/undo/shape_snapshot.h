#pragma once
// Whole shapes kept by the undo actions as their records in memory, and the
// steps the actions share to put such a shape back.

#include "foundation/installed_hook_template.h"
#include "foundation/shared_pointer_template.h"

class figure_class;
class memory_stream_class;
class shape_class;
class stream_class;

// The record readers live with the file formats, a higher layer, which
// installs these at start-up: the one shape record at the stream's start,
// the references stored as numbers, the joints stored as paths.
using shape_snapshot_read_function = shared_pointer_template<shape_class> (*)(stream_class& stream,
                                                                              figure_class* figure);
using shape_reference_resolve_function = void (*)(figure_class* figure, shape_class* shape);
using shape_tree_resolve_function = void (*)(shape_class* shape, shape_class* root);
extern installed_hook_template<shape_snapshot_read_function> shape_snapshot_reader;
extern installed_hook_template<shape_reference_resolve_function> shape_reference_resolver;
extern installed_hook_template<shape_tree_resolve_function> shape_tree_resolver;

// The figure's key frames numbered (motion points keep them by index), then
// the shape's record; the stream keeps no slack.
void write_shape_snapshot(memory_stream_class& stream, shape_class* shape);
// A new shape from the stream's record, unlinked; 940 without the readers.
shared_pointer_template<shape_class> read_shape_snapshot(memory_stream_class& stream, figure_class* figure);
// The references of a re-read shape that is in the tree: master surfaces,
// then stored joints.
void resolve_read_shape(figure_class* figure, shape_class* shape);
