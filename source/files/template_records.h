#pragma once
// Record 29: the template pictures of the modelling panes, each view's
// picture in its own record (82 top, 83 front, 84 side, 85 perspective, 86
// all views).

#include <cstdint>

class chunk_reader;
class figure_class;
class offscreen_class;
class stream_class;

enum template_record_tag : int16_t {
    record_templates = 29,
    record_template_top = 82,
    record_template_front = 83,
    record_template_side = 84,
    record_template_perspective = 85,
    record_template_all = 86,
};

// The figure's template index (figure_class::template_images) of a view's
// record, -1 for another tag.
int32_t template_index_of(int16_t tag);

// One record per view that has a picture, in tag order.
void write_templates(stream_class& stream, const figure_class& figure, int32_t options);
// Entered after the begin chunk of record 29: each view record met replaces
// that view's picture, with none when it holds no picture.
void read_templates(chunk_reader& reader, figure_class& figure);
// Entered after the begin chunk of a view record: the last picture record
// it holds (a new image, reference count 0), or null.
offscreen_class* read_template_picture(chunk_reader& reader, int16_t tag);
