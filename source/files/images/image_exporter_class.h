#pragma once
// The image writers: the image and the stream (neither owned), two slots,
// no virtual destructor (plain objects of the caller).

class offscreen_class;
class stream_class;
struct window_handle;

class image_exporter_class {
public:
    image_exporter_class(offscreen_class& image, stream_class& stream) : image(&image), stream(&stream) {}

    // Asks for the writer's options; the base asks nothing.
    virtual void options(window_handle* owner);
    virtual void write() = 0;

    offscreen_class* image;
    stream_class* stream;

protected:
    ~image_exporter_class() = default;
};
