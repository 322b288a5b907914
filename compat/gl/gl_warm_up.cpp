#include "compat/gl/gl_context.h"
#include "compat/gl/gl_library.h"

#include <GL/osmesa.h>

#include <cstdlib>
#include <initializer_list>

#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace {

// The warm-up's context, once it is done with it: the first window context
// takes it, with the code compiled for it, instead of making its own.
OSMesaContext warmed_context = nullptr;

void warm_up_on_this_thread()
{
    load_gl_libraries();
    OSMesaContext mesa = OSMesaCreateContextExt(OSMESA_BGRA, 24, 8, 0, nullptr);
    if (mesa == nullptr)
        return;
    std::vector<uint32_t> pixels(64 * 64);
    if (!OSMesaMakeCurrent(mesa, pixels.data(), GL_UNSIGNED_BYTE, 64, 64)) {
        OSMesaDestroyContext(mesa);
        return;
    }
    {
        // The state goes back to a new context's for the one who takes it.
        glPushAttrib(GL_ALL_ATTRIB_BITS);
        glPushClientAttrib(GL_CLIENT_ALL_ATTRIB_BITS);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        for (GLenum primitive : {GL_POINTS, GL_LINES, GL_TRIANGLES}) {
            glBegin(primitive);
            glVertex2f(-0.5f, -0.5f);
            glVertex2f(0.5f, -0.5f);
            glVertex2f(0.5f, 0.5f);
            glEnd();
        }
        glRasterPos2f(-1.0f, -1.0f);
        glDrawPixels(8, 8, GL_BGRA, GL_UNSIGNED_BYTE, pixels.data());
        glReadPixels(0, 0, 8, 8, GL_BGRA, GL_UNSIGNED_BYTE, pixels.data());
        glFinish();
        glPopClientAttrib();
        glPopAttrib();
        while (glGetError() != GL_NO_ERROR) {
        }
        OSMesaMakeCurrent(nullptr, nullptr, 0, 0, 0);
    }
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

osmesa_context* take_warmed_gl_context()
{
    warm_up_gl();
    static std::mutex mutex;
    std::lock_guard<std::mutex> lock(mutex);
    return std::exchange(warmed_context, nullptr);
}
