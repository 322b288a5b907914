#pragma once
// Writes a figure in the text form of the chunk format: the whole document
// when the export options say all objects, else the selected shapes.

class figure_class;
class stream_class;

class text_exporter_class {
public:
    text_exporter_class(figure_class* figure, stream_class& stream) : figure(figure), stream(stream) {}

    void export_figure();

    figure_class* figure;
    stream_class& stream;
};
