#include "compat/gl/gl_context.h"

#include <GL/osmesa.h>

#include <initializer_list>

#include <mutex>
#include <thread>
#include <vector>

void warm_up_gl()
{
    static std::once_flag once;
    // Its own thread leaves the caller's current context alone.
    std::call_once(once, [] {
        keep_freed_heap_for_gl();
        std::thread([] {
            OSMesaContext mesa = OSMesaCreateContextExt(OSMESA_BGRA, 24, 8, 0, nullptr);
            if (mesa == nullptr)
                return;
            std::vector<uint32_t> pixels(64 * 64);
            if (OSMesaMakeCurrent(mesa, pixels.data(), GL_UNSIGNED_BYTE, 64, 64)) {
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
                OSMesaMakeCurrent(nullptr, nullptr, 0, 0, 0);
            }
            OSMesaDestroyContext(mesa);
        }).join();
    });
}
