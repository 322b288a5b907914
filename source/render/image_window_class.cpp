#include "render/image_window_class.h"

#include "foundation/string_table.h"
#include "scene/figure_class.h"
#include "scene/rendering_settings_record.h"

image_window_class::image_window_class(figure_class* owner) : figure(owner)
{
    title = resource_text(993);
}

void image_window_class::set_client_size(int32_t w, int32_t h)
{
    if (w < 0 || h < 0)
        return;
    client_size = {w, h};
}

void image_window_class::fit_view_to_image()
{
    const rendering_settings_record& setting = figure->current_rendering_settings();
    view_size = {setting.width * setting.image_scale / 16, setting.height * setting.image_scale / 16};
}

image_window_class* open_image_window(figure_class* figure)
{
    image_window_class* window = new image_window_class(figure);
    window->toolbar_position = {0, 0};
    window->view_position = {0, 15};
    window->move_to(80, 30);
    window->fit_view_to_image();
    if (figure->image_window_size.x > 0 && figure->image_window_size.y > 0) {
        window->move_client_to(figure->image_window_position.x, figure->image_window_position.y);
        window->set_client_size(figure->image_window_size.x, figure->image_window_size.y);
        window->keep_on_screen();
    }
    return window;
}

void install_image_windows()
{
    image_window_opener.install(
        [](figure_class* figure) -> rendered_image_notice* { return open_image_window(figure); });
}
