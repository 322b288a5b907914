#pragma once
// Writes the shapes the export options choose, from a figure to a stream, as
// a shape file.

class figure_class;
class stream_class;

class shape_exporter_class {
public:
    shape_exporter_class(figure_class* figure, stream_class& stream) : figure(figure), stream(stream) {}

    // The selection, or the whole tree from the root part, as a shape stream
    // with a progress box; the stream's own monitor comes back on every exit.
    void export_shapes();

    figure_class* figure;
    stream_class& stream;
};
