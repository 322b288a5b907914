/*
 * Presents a window's OpenGL front as the client area of the window's surface. front_pixels gives
 * a view into the surface at the client rectangle, with the surface's own stride. front_presented
 * marks a copied rectangle of that area as damaged in the window.
 */
#include "compat/gl/window_gl_drawable.h"

#include "compat/gl/gl_context.h"
#include "compat/window_handle.h"
#include "compat/window_surface.h"

window_gl_drawable::~window_gl_drawable()
{
    // The window is being freed: nothing more to show.
    forget_gl_drawable(this, false);
}

pixel_surface window_gl_drawable::front_pixels()
{
    pixel_surface surface = window_surface(window);
    RECT whole{0, 0, surface.width, surface.height};
    RECT area_of_window = client_area_of_surface(window);
    RECT client;
    // With no surface pixels, or a client area entirely outside the surface, the answer is an
    // empty surface.
    if (surface.pixels == nullptr || !IntersectRect(&client, &area_of_window, &whole))
        return {};
    pixel_surface area = surface;
    // The view keeps the surface's stride; for example, a client area at left 4, top 20 starts at
    // row(20) + 4.
    area.pixels = surface.row(client.top) + client.left;
    area.width = client.right - client.left;
    area.height = client.bottom - client.top;
    return area;
}

void window_gl_drawable::front_presented(int x, int y, int width, int height)
{
    damage_window_client(window, RECT{x, y, x + width, y + height});
}
