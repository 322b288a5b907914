#include "scene/shape_saver_class.h"

void shape_saver_class::restore_and_release() noexcept
{
    if (!shape)
        return;
    try {
        restore();
    } catch (...) {
        // Only running out of memory gets here; the shape keeps its changes.
    }
    shape.release();
}
