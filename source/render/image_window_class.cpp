#include "render/image_window_class.h"

#include "foundation/string_table.h"
#include "render/rendering_settings_record.h"
#include "scene/figure_class.h"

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
