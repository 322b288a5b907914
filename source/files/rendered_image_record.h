#pragma once
// Record 27: the figure's rendered image, which is also the document's
// preview. Both directions hold the figure's image lock.

#include <cstdint>

class chunk_reader;
class figure_class;
class stream_class;

// Nothing when the figure has no rendered image.
void write_rendered_image(stream_class& stream, figure_class& figure, int32_t options);
// Entered after the begin chunk: the first picture (a picture record, or the
// older PICT chunk of tag 0) becomes the rendered image while the figure has
// none; later ones are skipped.
void read_rendered_image(chunk_reader& reader, figure_class& figure);
