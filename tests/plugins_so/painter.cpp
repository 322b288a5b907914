// A painting plug-in as an outside author writes it, against the interface
// headers, the error types and OpenGL only: it asks the root for a new
// image, fills it with a gradient, smudges three soft spots through its own
// colour function, frames a rectangle with a centred text in it through a
// drawing context and draws a triangle with OpenGL. More entry points run the
// pixel operations the bench measures.

#include <GL/gl.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "interfaces/graphic_context_interface.h"
#include "interfaces/image_interface.h"
#include "interfaces/zolve_interface.h"

// The module's own vector and rectangle types, laid out as the header set gives them.
struct vec3 {
    float x, y, z;
};
struct rectangle {
    int32_t left, top, right, bottom;
};

namespace {

// A round spot whose colour fades to nothing at the edge, or a flat one.
class soft_spot final : public image_interface::smudge_function_class {
public:
    soft_spot(float red, float green, float blue, bool fading = true) : colour_{red, green, blue}, fading_(fading) {}

    float* color_at(float* out, const float* point) override
    {
        const float radius = point[1];
        const float weight = fading_ ? 1.0f - radius * radius : 1.0f;
        out[0] = colour_[0] * weight;
        out[1] = colour_[1] * weight;
        out[2] = colour_[2] * weight;
        out[3] = weight;
        return out;
    }

private:
    float colour_[3];
    bool fading_;
};

void fill_gradient(image_interface* image, int32_t w, int32_t h)
{
    // Red grows to the right, blue downwards; bytes red, green, blue, alpha.
    std::vector<uint32_t> pixels(size_t(w) * size_t(h));
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            const uint32_t red = uint32_t(x * 255 / (w - 1)), blue = uint32_t(y * 255 / (h - 1));
            pixels[size_t(y) * size_t(w) + size_t(x)] = red | 40u << 8 | blue << 16 | 255u << 24;
        }
    image->write_pixels_rgba(0, 0, w, h, pixels.data());
}

void smudge_spots(image_interface* image)
{
    // The flat one is antialiased: only its edge is soft.
    soft_spot yellow(0.8f, 0.8f, 0.0f), white(0.6f, 0.6f, 0.6f, false), green(0.0f, 0.9f, 0.3f);
    const float first[2] = {64, 64}, second[2] = {192, 64}, third[2] = {64, 192};
    const float wide[2] = {36, 36}, oval[2] = {40, 24}, small[2] = {8, 8};
    image->smudge(first, wide, &yellow, false);
    image->smudge(second, oval, &white, true);
    image->smudge(third, small, &green, false);
}

void draw_label(image_interface* image)
{
    graphic_context_interface* context = image->new_graphic_context_interface();
    const rectangle frame{88, 112, 168, 144};
    context->push_color(vec3{1, 1, 1});
    context->frame_rect(frame);
    context->draw_text_centered("Painter", frame);
    context->pop_color();
    context->Release();
}

void draw_triangle(image_interface* image, int32_t w, int32_t h)
{
    image->begin_gl();
    glViewport(0, 0, w, h);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, w, 0, h, -1, 1);  // OpenGL's own way: y grows upwards
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glColor3f(0.1f, 0.9f, 0.2f);
    glBegin(GL_TRIANGLES);
    glVertex2f(192, 106);  // the apex, up in the picture
    glVertex2f(160, 26);
    glVertex2f(224, 26);
    glEnd();
    image->end_gl();
}

}  // namespace

#define MODULE_ENTRY extern "C" __attribute__((visibility("default")))

// The whole picture on a new 256 x 256 image; the caller releases it.
MODULE_ENTRY image_interface* paint(zolve_interface* root)
{
    const int32_t w = 256, h = 256;
    image_interface* image = root->new_image_interface(w, h);
    try {
        fill_gradient(image, w, h);
        smudge_spots(image);
        draw_label(image);
        draw_triangle(image, w, h);
    } catch (...) {
        image->Release();
        throw;
    }
    return image;
}

// Every pixel read as a float colour and written back brighter.
MODULE_ENTRY void brighten(image_interface* image)
{
    int32_t size[2];
    image->get_size(size);
    for (int32_t y = 0; y < size[1]; ++y)
        for (int32_t x = 0; x < size[0]; ++x) {
            vec3 c;
            image->get_color(x, y, c);
            image->set_color(x, y, vec3{c.x + 0.01f, c.y + 0.01f, c.z + 0.01f});
        }
}

// One soft white spot of the radius, antialiased when asked.
MODULE_ENTRY void smudge_spot(image_interface* image, float x, float y, float radius, bool antialias)
{
    soft_spot white(1, 1, 1);
    const float centre[2] = {x, y}, radii[2] = {radius, radius};
    image->smudge(centre, radii, &white, antialias);
}

// The whole image's pixels out and in again.
MODULE_ENTRY void read_all(image_interface* image, uint32_t* pixels, int32_t w, int32_t h)
{
    image->read_pixels(0, 0, w, h, pixels);
}

MODULE_ENTRY void write_all(image_interface* image, const uint32_t* pixels, int32_t w, int32_t h)
{
    image->write_pixels(0, 0, w, h, pixels);
}
