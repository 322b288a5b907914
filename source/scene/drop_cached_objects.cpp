/*
 * Discards the quick renderer's cached object of a shape and, when the shape lies in a surface
 * part, that part's too. A null shape is ignored.
 */
#include "scene/drop_cached_objects.h"

#include "scene/quickrendering_caches.h"
#include "scene/shape_class.h"

void drop_cached_object(shape_class* shape)
{
    discard_quickrendering_cache(shape);
}

void drop_cached_objects(shape_class* shape)
{
    if (shape == nullptr)
        return;
    drop_cached_object(shape);
    if (shape->is_in_surface_part())
        drop_cached_object(shape->parent());
}
