// The savers of the kinds whose own sources are long already.

#include "scene/line_class.h"
#include "scene/line_saver_class.h"
#include "scene/part_class.h"
#include "scene/surface_saver_class.h"

std::unique_ptr<line_saver_class> line_class::make_saver()
{
    return std::make_unique<line_saver_class>(this);
}

std::unique_ptr<surface_saver_class> part_class::make_saver()
{
    return std::make_unique<surface_saver_class>(this);
}
