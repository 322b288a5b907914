#pragma once
// The common base of every export of the shape tree: a converter walk that
// writes to an output stream, with a text stream over it, and that advances
// the stream's progress monitor once per shape.

#include <cstdint>

#include "render/converter_class.h"

class stream_class;
class text_stream_class;

// The surfaces check box of the Export dialog, kept for the run only; the
// other four export settings are record 92 (export_settings and the text
// line end).
inline uint8_t export_surface_attributes = 1;

class exporter_class : public converter_class {
public:
    // The stream may be null; the text stream exists only with a stream.
    exporter_class(figure_class* figure, stream_class* output);
    ~exporter_class() override;

    void step_progress() override;

    stream_class* output_stream;  // not owned
    text_stream_class* text_stream = nullptr;
};
