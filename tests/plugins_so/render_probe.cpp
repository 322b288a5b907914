// A rendering plug-in as an outside author writes it, against the interface
// headers only: through the scene's rendering interface it sets a 64 x 48
// scan-line image with anti-aliasing, renders and waits, takes the image,
// reads its pixels and saves the rendered image under the paths it is given.

#include <cstdint>

#include "interfaces/image_interface.h"
#include "interfaces/rendering_interface.h"
#include "interfaces/scene_interface.h"

// The module's own point type, laid out as the header set gives it.
struct point {
    int32_t x, y;
};

// Answers the image's width (0 without an image); the pixels go to the
// caller's 64 x 48 block, the picture to the two paths.
extern "C" __attribute__((visibility("default"))) int32_t render_probe(scene_interface* scene,
                                                                       const file_path_class* targa,
                                                                       const file_path_class* pict,
                                                                       uint32_t* pixels)
{
    rendering_interface* rendering = scene->get_rendering_interface();
    int32_t width = 0;
    try {
        rendering->set_image_size(point{64, 48});
        rendering->set_rendering_method(2);  // scan line
        rendering->set_antialiasing(true);
        rendering->render();
        if (image_interface* image = rendering->get_image()) {
            int32_t size[2] = {0, 0};
            image->get_size(size);
            width = size[0];
            image->read_pixels(0, 0, 64, 48, pixels);
            image->Release();
        }
        scene->save_rendered_image(targa);
        scene->save_rendered_image(pict);
    } catch (...) {
        rendering->Release();
        throw;
    }
    rendering->Release();
    return width;
}
