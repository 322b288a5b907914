#define GL_GLEXT_PROTOTYPES 1
#include "compat/gl/gl_binding.h"
#include "compat/gl/gl_context.h"
#include "compat/gl/gl_library.h"

#include <GL/glext.h>
#include <GL/osmesa.h>

#include <cstdlib>
#include <initializer_list>

#include <mutex>
#include <thread>
#include <utility>

namespace {

// The warm-up's context and its window framebuffer, once it is done with
// them: the first window context takes both, with the code compiled for
// them, instead of making its own.
OSMesaContext warmed_context = nullptr;
gl_targets warmed_targets;

// What window contexts bind OSMesa's own buffer to; they draw on their
// framebuffer object.
uint32_t unused_pixel[1];

void quad(float left, float top, float right, float bottom)
{
    glBegin(GL_QUADS);
    glVertex2f(left, top);
    glVertex2f(right, top);
    glVertex2f(right, bottom);
    glVertex2f(left, bottom);
    glEnd();
}

void short_lines(int x, int y)
{
    glBegin(GL_LINES);
    for (int i = 0; i < 3; ++i) {
        glVertex2f(static_cast<float>(x) - 0.5f, static_cast<float>(y + i));
        glVertex2f(static_cast<float>(x + 6) - 0.5f, static_cast<float>(y + i));
    }
    glEnd();
}

// A label as the program draws one: glyph bitmaps of those widths, 10 rows
// high, each from a display list (a list's bitmap is drawn at once, with a
// texture of its own size), from a raster position, then a flush.
void label(GLuint list, int x, int y, std::initializer_list<int> widths)
{
    static const GLubyte rows[2 * 10] = {0xff, 0xc0, 0x81, 0x40, 0x42, 0x80, 0x24, 0x00, 0x18, 0x00,
                                         0x18, 0x00, 0x24, 0x00, 0x42, 0x80, 0x81, 0x40, 0xff, 0xc0};
    glRasterPos2f(static_cast<float>(x), static_cast<float>(y));
    for (int width : widths) {
        glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glNewList(list, GL_COMPILE);
        glBitmap(width, 10, 0.0f, 0.0f, static_cast<float>(width + 1), 0.0f, rows);
        glEndList();
        glPopClientAttrib();
        glCallList(list);
    }
    glFlush();
}

// The first paint of a modelling window in small: the same kinds of drawing
// in the same states and order (llvmpipe compiles code for each new state a
// drawing meets, and the first paint would otherwise compile it after the
// join): the background, ruler ticks and arrows, the pane labels (glyph
// widths a power of two and not), the camera frame's blended bands.
void rehearse_first_paint(int width, int height)
{
    // One list name for all glyphs: the program's first list comes after it.
    const GLuint list = glGenLists(1);
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-0.5, width - 0.5, height - 0.5, -0.5, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glColor3f(0.75f, 0.75f, 0.75f);
    glClear(GL_DEPTH_BUFFER_BIT);
    quad(-1.0f, -1.0f, static_cast<float>(width), static_cast<float>(height));
    // The colour is read before each part and set again after it, as the
    // program does (reading it ends the vertices drawn so far).
    GLfloat colour[4];
    glGetFloatv(GL_CURRENT_COLOR, colour);
    glColor3f(0.0f, 0.0f, 0.0f);
    short_lines(0, 2);
    label(list, 4, height - 2, {8, 2, 9, 7});
    short_lines(40, 40);
    label(list, width - 16, height - 2, {9});
    label(list, 48, height - 2, {7, 9, 10, 9, 8});
    label(list, 4, height - 12, {10});
    short_lines(4, 20);
    label(list, 2, 30, {10});
    short_lines(4, 10);
    label(list, 2, 12, {8});
    short_lines(20, 1);
    glColor3f(colour[0], colour[1], colour[2]);
    glGetFloatv(GL_CURRENT_COLOR, colour);
    glColor3f(0.0f, 0.0f, 0.0f);
    short_lines(30, 1);
    glColor3f(colour[0], colour[1], colour[2]);
    glGetFloatv(GL_CURRENT_COLOR, colour);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glColor4f(0.5f, 0.5f, 0.5f, 0.3f);
    quad(9.5f, 9.5f, 40.5f, 13.5f);
    quad(9.5f, 30.5f, 40.5f, 34.5f);
    glDisable(GL_BLEND);
    glColor3f(colour[0], colour[1], colour[2]);
    glFinish();
    glDeleteLists(list, 1);
}

void warm_up_on_this_thread()
{
    load_gl_libraries();
    OSMesaContext mesa = OSMesaCreateContextExt(OSMESA_BGRA, 24, 8, 0, nullptr);
    if (mesa == nullptr)
        return;
    if (!OSMesaMakeCurrent(mesa, unused_pixel, GL_UNSIGNED_BYTE, 1, 1)) {
        OSMesaDestroyContext(mesa);
        return;
    }
    gl_targets targets;
    // Made as a window context makes them at first use; it gives them its
    // own size then.
    if (fit_gl_targets(targets, 96, 48)) {
        // The state goes back to a new context's for the one who takes it.
        glPushAttrib(GL_ALL_ATTRIB_BITS);
        glPushClientAttrib(GL_CLIENT_ALL_ATTRIB_BITS);
        rehearse_first_paint(targets.width, targets.height);
        glPopClientAttrib();
        glPopAttrib();
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    while (glGetError() != GL_NO_ERROR) {
    }
    OSMesaMakeCurrent(nullptr, nullptr, 0, 0, 0);
    warmed_targets = targets;
    warmed_context = mesa;
}

std::thread& warm_up_thread()
{
    static std::thread thread;
    return thread;
}

void join_warm_up()
{
    static std::once_flag once;
    std::call_once(once, [] {
        if (warm_up_thread().joinable())
            warm_up_thread().join();
    });
}

void join_warm_up_at_exit()
{
    join_warm_up();
    if (warmed_context != nullptr)
        OSMesaDestroyContext(warmed_context);
    warmed_context = nullptr;
}

}  // namespace

void start_gl_warm_up()
{
    static std::once_flag once;
    // Its own thread leaves the caller's current context alone.
    std::call_once(once, [] {
        keep_freed_heap_for_gl();
        warm_up_thread() = std::thread(warm_up_on_this_thread);
        // A program that ends before its first context waits for it here.
        std::atexit(join_warm_up_at_exit);
    });
}

void warm_up_gl()
{
    start_gl_warm_up();
    join_warm_up();
}

bool take_warmed_gl_context(gl_context& context)
{
    warm_up_gl();
    static std::mutex mutex;
    std::lock_guard<std::mutex> lock(mutex);
    if (warmed_context == nullptr)
        return false;
    context.mesa = std::exchange(warmed_context, nullptr);
    context.targets = warmed_targets;
    return true;
}
