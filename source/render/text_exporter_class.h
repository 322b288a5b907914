#pragma once
// Writes a figure in the text form of the chunk format: the whole document
// when the export settings say all objects, else the selected shapes.

#include "render/exporter_class.h"

class text_exporter_class : public exporter_class {
public:
    text_exporter_class(figure_class* figure, stream_class& stream) : exporter_class(figure, &stream) {}

    void export_figure();
};
