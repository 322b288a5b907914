#pragma once
// Shape streams: a selection of shapes with the hot spot and the key frames
// their motion uses, as the clipboard, shape files and pose files hold them.

#include <cstdint>
#include <vector>

#include "foundation/shared_pointer_template.h"

class figure_class;
class keyframe_list_class;
class shape_class;
class shape_list;
class stream_class;
struct vec3;

using read_shape_list = std::vector<shared_pointer_template<shape_class>>;

// Empties the stream and writes the shapes; the stream-form options 0x1 and
// 0x8000 are always added to the caller's.
void write_shape_stream(stream_class& stream, figure_class& figure, const shape_list& shapes, int32_t options);
// The figure's selection, skeleton only and wrapped, with a file head.
void write_skeleton_stream(figure_class& figure, stream_class& stream);

// Reads from the stream's start. Without a file head the stream must be in the
// machine's byte order. The end of the data ends the stream as its end chunk
// does; any other error releases every shape read and passes on. The shapes
// are appended to the out list, the key frames to the given list (which
// should start empty: the shapes' motion points number its key frames), and
// the hot spot is stored when asked. References inside each shape are resolved
// against that shape.
void read_shape_stream(stream_class& stream, keyframe_list_class& keyframes, read_shape_list& shapes,
                       bool read_master_surfaces, vec3* hot_spot, bool has_file_head);

// Whether the stream starts as a binary shape file does: a file head and the
// hot spot's record. Reads from the start and leaves the stream there.
bool has_shape_file_head(stream_class& stream);

// Imports a shape file into the figure: the shapes are inserted, moved so that
// the stored hot spot (or, ignoring it, their origin) lands on the 3-D cursor
// (except shapes whose name's leading marks hold '_'), and selected; the undo
// history is cleared. Nothing is inserted when reading fails.
void import_shape_file(figure_class* figure, stream_class& stream, bool ignore_hot_spot, bool text_form);
