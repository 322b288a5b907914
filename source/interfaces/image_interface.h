#pragma once
// The plug-ins' interface over one image. Least form so far: it holds one
// reference on the image and is itself counted (its creator holds the first
// reference); the pixel operations come with the host interface layer. Like
// every plug-in interface header it includes nothing of ours.

#include <cstdint>

class offscreen_class;

class image_interface {
public:
    // Takes one reference on the image.
    explicit image_interface(offscreen_class* image);
    image_interface(const image_interface&) = delete;
    image_interface& operator=(const image_interface&) = delete;

    void add_reference() { ++references_; }
    // The last release destroys the interface and releases the image.
    void release();

    offscreen_class* image() const { return image_; }

private:
    ~image_interface();

    int32_t references_ = 1;
    offscreen_class* image_;
};

// Gives the model its way to image interfaces (the start-up calls it).
void install_image_interface_functions();
