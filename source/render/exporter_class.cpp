/*
 * Sets up the export base: when an output stream is given, a text stream is wrapped over it and
 * takes the remembered line end mode. Each step_progress advances the stream's monitor by one, and
 * only when both stream and monitor exist.
 */
#include "render/exporter_class.h"

#include "files/chunk_text_form.h"
#include "foundation/progress_monitor_class.h"
#include "foundation/stream_class.h"
#include "foundation/text_stream_class.h"

exporter_class::exporter_class(figure_class* figure, stream_class* output)
    : converter_class(figure), output_stream(output)
{
    if (output) {
        text_stream = new text_stream_class(output);
        text_stream->newline_mode = text_line_end_mode();  // the Export dialog's "Text File:" choice
    }
}

exporter_class::~exporter_class()
{
    // Without an output stream this pointer stays null, and deleting null does nothing.
    delete text_stream;
}

void exporter_class::step_progress()
{
    if (output_stream && output_stream->progress_monitor)
        output_stream->progress_monitor->step(1);
}
