// OpenGL is loaded by the first call of any of its functions: that call's
// arguments, in registers and on the stack, reach the real function.
// Each case runs in a fresh process (nothing loaded yet there).

#include <gtest/gtest.h>

#include <GL/gl.h>
#include <GL/osmesa.h>
#include <dlfcn.h>
#include <unistd.h>

#include <cstdint>
#include <vector>

namespace {

constexpr int width = 4;
constexpr int height = 2;

// OSMesa reached without the program's entry points, so that the case's
// first call of one of those is the one that loads them.
struct direct_context {
    std::vector<uint32_t> pixels = std::vector<uint32_t>(width * height, 0);
    void* library = dlopen("libOSMesa.so.8", RTLD_NOW | RTLD_LOCAL);

    template <class function>
    function find(const char* name)
    {
        return reinterpret_cast<function>(dlsym(library, name));
    }

    bool make_current()
    {
        auto create = find<OSMesaContext (*)(GLenum, GLint, GLint, GLint, OSMesaContext)>("OSMesaCreateContextExt");
        auto current = find<GLboolean (*)(OSMesaContext, void*, GLenum, GLsizei, GLsizei)>("OSMesaMakeCurrent");
        if (!create || !current)
            return false;
        OSMesaContext context = create(OSMESA_BGRA, 0, 0, 0, nullptr);
        return context && current(context, pixels.data(), GL_UNSIGNED_BYTE, width, height);
    }

    void clear(float red, float green, float blue)
    {
        find<void (*)(GLclampf, GLclampf, GLclampf, GLclampf)>("glClearColor")(red, green, blue, 1);
        find<void (*)(GLbitfield)>("glClear")(GL_COLOR_BUFFER_BIT);
        find<void (*)()>("glFinish")();
    }
};

// Levels that convert exactly: B 0xC0, G 0x80, R 0x40, A 0xFF.
constexpr float red = 64 / 255.0f, green = 128 / 255.0f, blue = 192 / 255.0f;
constexpr uint32_t expected_pixel = 0xFF4080C0;

void float_arguments_in_registers()
{
    direct_context direct;
    if (!direct.make_current())
        _exit(2);
    glClearColor(red, green, blue, 1.0f);  // the first call: loads
    glClear(GL_COLOR_BUFFER_BIT);
    glFinish();
    _exit(direct.pixels[0] == expected_pixel ? 0 : 1);
}

void an_argument_on_the_stack()
{
    direct_context direct;
    if (!direct.make_current())
        _exit(2);
    direct.clear(red, green, blue);
    uint32_t read[width * height] = {};
    // The first call: its seventh argument is on the stack.
    glReadPixels(0, 0, width, height, GL_BGRA, GL_UNSIGNED_BYTE, read);
    for (uint32_t pixel : read)
        if (pixel != expected_pixel)
            _exit(1);
    _exit(0);
}

TEST(gl_library, the_first_call_keeps_its_arguments)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(float_arguments_in_registers(), testing::ExitedWithCode(0), "");
    EXPECT_EXIT(an_argument_on_the_stack(), testing::ExitedWithCode(0), "");
}

}  // namespace
