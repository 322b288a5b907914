#pragma once
// The scene information (61, taken under the older top-level tag 17 too)
// with its two view records (46): the modelling window's state, the
// figure's units and view, frame and elapsed time and the default radii.

#include <cstdint>

class chunk_reader;
class figure_class;
class stream_class;
struct mat4;
struct unit_record;

enum scene_info_record_tag : int16_t {
    record_older_scene_info = 17,  // at the top level of older documents
    record_scene_info = 61,
};

void write_scene_info(stream_class& stream, const figure_class& figure, int32_t options);
// Entered after the begin chunk of record 61 or of the older 17 (the record
// ends where that begin chunk's end chunk is). The first view record gives
// the figure's unit multiplier (settings.scale_divisor), which the document
// applies to its camera joints once loaded, and sets the local
// transformation to the view's rotation about its centre.
void read_scene_info(chunk_reader& reader, figure_class& figure);

// The rotation about the view's centre; a rotation without a length (zero,
// as a record that never held one stores it) is none.
mat4 view_rotation_matrix(const unit_record& view);
