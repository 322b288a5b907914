#include "scene/shape_specifier_list.h"

#include "scene/shape_list.h"

shape_specifier_list shape_specifier_list::from_shapes(const shape_list& shapes)
{
    shape_specifier_list list;
    for (int32_t i = 0; i < shapes.count; ++i)
        list.append(shape_specifier::from_shape(shapes.items[i]));
    return list;
}

shape_specifier_list shape_specifier_list::from_hit_records(figure_class* figure, int32_t record_count,
                                                            const uint32_t* words, int32_t length)
{
    shape_specifier_list list;
    int32_t at = 0;
    for (int32_t i = 0; i < record_count && at < length; ++i) {
        int32_t used = 0;
        shape_specifier specifier = shape_specifier::from_hit_record(figure, words + at, length - at, &used);
        if (used == 0)
            break;
        list.append(static_cast<shape_specifier&&>(specifier));
        at += used;
    }
    return list;
}

shape_list shape_list::from_specifiers(const shape_specifier_list& specifiers)
{
    shape_list list;
    for (int32_t i = 0; i < specifiers.count; ++i)
        if (shape_class* shape = resolve_shape_specifier(specifiers.items[i]))
            list.append(shape);
    return list;
}
