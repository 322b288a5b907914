#pragma once
// A rendering context (the platform's HGLRC) over an OSMesa context.
//
// OSMesa has one colour buffer and, on every flush after drawing, writes all
// of it over the memory it is bound to. A bitmap's context binds it to the
// bitmap's pixels. A window's context draws instead into renderbuffers of
// its own (gl_targets), so nothing is copied out unasked: a swap reads only
// the rectangles it shows into the window's surface, and the back buffer's
// pixels stay there until another context needs them. Loading pixels into
// a colour buffer happens when it holds other ones (or something else drew
// on them). The calls of compat/gl/gl.h that name buffers go through here.

#include "compat/gl/gl_rect.h"

#include <GL/gl.h>

#include <cstdint>
#include <thread>
#include <vector>

struct osmesa_context;  // OSMesa's own context type
class gl_drawable;

enum class gl_buffer : uint8_t { none, front, back };

// A window context's own buffers: one framebuffer object with a front and a
// back colour texture (one attached at a time, storing blue first as the
// window does) and a depth-stencil renderbuffer that both share, as a
// window's buffers do.
struct gl_targets {
    GLuint framebuffer = 0;
    GLuint front = 0;
    GLuint back = 0;
    GLuint depth_stencil = 0;
    GLuint attached = 0;  // the colour texture on the framebuffer
    int width = 0;
    int height = 0;
    bool front_sized = false;              // `front` has storage at that size
    uint64_t front_of = 0;                 // the drawable whose front `front` holds
    uint64_t back_of = 0;                  // the drawable whose back `back` holds,
    uint64_t back_version = 0;             // as of this version of its pixels
    gl_drawable* back_drawable = nullptr;  // that drawable, while back_of lives
};

struct gl_context {
    osmesa_context* mesa = nullptr;
    int pixel_format = 0;
    bool double_buffered = false;
    bool ever_current = false;
    bool shares_lists = false;  // never kept for reuse
    bool reused = false;        // an earlier context's OSMesa context, reset at first use
    GLuint highest_list = 0;    // the program's display-list and texture names, for that reset
    GLuint highest_texture = 0;
    std::thread::id owner;                 // the thread it is current on, if any
    gl_drawable* drawable = nullptr;       // while current
    gl_buffer attached = gl_buffer::none;  // the buffer OSMesa writes now
    GLenum draw_buffer = GL_FRONT;         // as the program set them
    GLenum read_buffer = GL_FRONT;

    // Whose pixels the colour buffer of each size holds (for a window
    // context: which window it drew on, at which sizes).
    struct resident_pixels {
        int width = 0;
        int height = 0;
        uint64_t drawable_id = 0;
        gl_buffer buffer = gl_buffer::none;
    };
    std::vector<resident_pixels> resident;

    // The program's draw and read buffers at each glPushAttrib, and the
    // current colour (Mesa's glPopAttrib does not always bring it back).
    struct saved_buffers {
        GLbitfield mask;
        GLenum draw_buffer;
        GLenum read_buffer;
        GLfloat colour[4];
    };
    std::vector<saved_buffers> attrib_stack;

    std::vector<gl_rect> swap_hints;  // for the next swap of its drawable
    bool swapped = false;             // since it was last made current
    gl_targets targets;               // window contexts only
};

// Pixel formats: 1 draws to windows, double-buffered, copying on swap; 2 draws
// to bitmaps. Both 32-bit colour, 24-bit depth, 8-bit stencil, not accelerated.
constexpr int gl_window_pixel_format = 1;
constexpr int gl_bitmap_pixel_format = 2;
constexpr int gl_pixel_format_count = 2;

// Null with the last error set when the format is not one of ours.
gl_context* create_gl_context(int pixel_format);
// A context in the drawable's format; for a window, the OSMesa context of one
// deleted earlier on the window at its present size when one is kept (made
// again, its first drawing costs 10-15 ms), looking new to the program.
gl_context* create_gl_context_on(gl_drawable& drawable);
// True for none. Fails (ERROR_BUSY) while the context is current on another thread. A
// window's context that drew on that window alone is kept for reuse.
bool delete_gl_context(gl_context* context);
// Null context: the thread's context, if any, stops being current. Fails
// when the context is current on another thread (ERROR_BUSY) or the
// drawable's pixel format is not the context's (ERROR_INVALID_PIXEL_FORMAT).
bool make_gl_context_current(gl_drawable* drawable, gl_context* context);
gl_context* current_gl_context();
gl_drawable* current_gl_drawable();
// Makes `share` use the display lists and textures of `source`; only before
// `share` was first made current.
bool share_gl_lists(gl_context* source, gl_context* share);

// Copies the back buffer to the front: all of it, or only the hint
// rectangles given to the current context since its last swap when it draws
// on this drawable. The back buffer keeps its pixels. Hints cover only what
// the context drew since it was made current: when an earlier context's
// drawing was never swapped, all of it is copied.
bool swap_gl_buffers(gl_drawable& drawable);
void add_gl_swap_hint(int x, int y, int width, int height);

// What the swaps of the process did, for tests and benchmarks that count a
// step's presents: swaps that copied anything, the pixels they read back out
// of renderbuffers, and the pixels of windows loaded into a context to draw
// on their front.
struct gl_swap_counts {
    long long swaps = 0;
    long long pixels_read_back = 0;
    long long pixels_read_from_window = 0;
};
gl_swap_counts& gl_swap_counters();

// The first OpenGL use of a process is slow (code generation); this does it
// once, on a thread of its own, and waits for it. create_gl_context calls it.
void warm_up_gl();
// Starts that work without waiting, so that a program's start-up runs beside it.
void start_gl_warm_up();
// Gives a new window context the warm-up's OSMesa context and window
// framebuffer (in a new context's state, its code for the first paint
// compiled), for the first taker only; false after that or when the warm-up
// made none. Waits for the warm-up.
bool take_warmed_gl_context(gl_context& context);

// Mesa's software rasterizer allocates its binning memory afresh for every
// frame, tens of megabytes for a busy wireframe; glibc would hand the freed
// top of the heap back to the system at once, and every frame would then
// fault all of it in again. Called before the first context is made: freed
// memory up to a bound stays with the process.
void keep_freed_heap_for_gl();

// A drawable goes away: the context drawing on it on this thread stops.
// Derived drawables call it while their pixels still exist (settle); the
// base destructor only lets go.
void forget_gl_drawable(gl_drawable* drawable, bool settle);
