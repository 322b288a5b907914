#pragma once
// What a rendering context draws on. A window has two buffers: the front is
// its surface (what the painter and the screen see) and the back is a buffer
// of ours; swapping copies back to front. A bitmap has only its pixels.

#include "compat/pixel_surface.h"

#include <cstdint>
#include <vector>

struct gl_context;

class gl_drawable {
public:
    explicit gl_drawable(bool double_buffered);
    virtual ~gl_drawable();
    gl_drawable(const gl_drawable&) = delete;
    gl_drawable& operator=(const gl_drawable&) = delete;

    // The pixels shown (a window's client area, a bitmap's pixels), now.
    virtual pixel_surface front_pixels() = 0;
    // Whether something other than OpenGL drew on the front since the last
    // call (so OpenGL must take those pixels before drawing over them).
    virtual bool take_front_changed() = 0;
    // OpenGL wrote the given part of the front (x, y from the top left).
    virtual void front_presented(int x, int y, int width, int height) {}

    const uint64_t id;  // never reused, unlike addresses
    const bool double_buffered;
    int pixel_format = 0;  // 0 until SetPixelFormat

    // The back buffer of a double-buffered drawable: bottom row first,
    // packed; it keeps its pixels across swaps (the format copies on swap).
    std::vector<uint32_t> back;
    int back_width = 0;
    int back_height = 0;
    bool back_valid = false;  // holds what OpenGL drew (else undefined)
    // The context whose back renderbuffer holds newer pixels than `back`,
    // if any; a context's copy is current while it has this version.
    gl_context* back_holder = nullptr;
    uint64_t back_version = 0;
    // A context left it without swapping: the back may hold pixels the
    // front never got, so the next swap copies all of it.
    bool back_unswapped = false;

    // Sizes the back buffer to the front; a new size loses its pixels.
    void fit_back_to_front(int width, int height);
};

// Whether the drawable with that id still exists.
bool gl_drawable_alive(uint64_t id);
