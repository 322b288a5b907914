// The shadow settings pairs that every shape answers: lights and lines read
// and write their group, the other kinds answer 0.

#include "scene/light_class.h"
#include "scene/line_class.h"
#include "scene/shadow_settings.h"
#include "scene/shape_class.h"

namespace {

// Writes through the group of a kind that has one; marks the figure modified.
template <typename Value> void set_in_group(shape_class* shape, Value shadow_settings::*field, Value value)
{
    // Kinds whose shadow_group is null ignore the write and leave the figure unmodified.
    const shadow_settings* group = shape->shadow_group();
    if (!group)
        return;
    // shadow_group hands out a const pointer, so the write casts the const away; for lines and
    // lights it points at the shape's own shadows member.
    const_cast<shadow_settings*>(group)->*field = value;
    shape->set_modified();
}

// A kind without a group reads as a value-initialised Value, which is 0 for these numbers and
// flags.
template <typename Value> Value get_from_group(const shape_class* shape, Value shadow_settings::*field)
{
    const shadow_settings* group = shape->shadow_group();
    return group ? group->*field : Value{};
}

}  // namespace

// Base kinds have no shadow group, so every setter below does nothing for them and every getter
// returns 0.
const shadow_settings* shape_class::shadow_group() const
{
    return nullptr;
}

const shadow_settings* line_class::shadow_group() const
{
    return &shadows;
}

const shadow_settings* light_class::shadow_group() const
{
    return &shadows;
}

// Each getter and setter pair forwards one shadow_settings field through the two helpers.
void shape_class::set_shadow_map_size_enabled(uint8_t enabled)
{
    set_in_group(this, &shadow_settings::map_size_enabled, enabled);
}
uint8_t shape_class::get_shadow_map_size_enabled() const
{
    return get_from_group(this, &shadow_settings::map_size_enabled);
}
void shape_class::set_shadow_map_size(int32_t size)
{
    set_in_group(this, &shadow_settings::map_size, size);
}
int32_t shape_class::get_shadow_map_size() const
{
    return get_from_group(this, &shadow_settings::map_size);
}
void shape_class::set_shadow_map_bias_enabled(uint8_t enabled)
{
    set_in_group(this, &shadow_settings::map_bias_enabled, enabled);
}
uint8_t shape_class::get_shadow_map_bias_enabled() const
{
    return get_from_group(this, &shadow_settings::map_bias_enabled);
}
void shape_class::set_shadow_map_bias(float bias)
{
    set_in_group(this, &shadow_settings::map_bias, bias);
}
float shape_class::get_shadow_map_bias() const
{
    return get_from_group(this, &shadow_settings::map_bias);
}
void shape_class::set_shadow_map_blur_enabled(uint8_t enabled)
{
    set_in_group(this, &shadow_settings::map_blur_enabled, enabled);
}
uint8_t shape_class::get_shadow_map_blur_enabled() const
{
    return get_from_group(this, &shadow_settings::map_blur_enabled);
}
void shape_class::set_shadow_map_blur(float blur)
{
    set_in_group(this, &shadow_settings::map_blur, blur);
}
float shape_class::get_shadow_map_blur() const
{
    return get_from_group(this, &shadow_settings::map_blur);
}

// Marks the figure modified without storing: the field is the document
// reader's and the dialogs' to set.
void shape_class::set_shadow_type(int32_t)
{
    // Only kinds with a group mark their figure modified; store_shadow_type is the call that
    // writes the type.
    if (shadow_group())
        set_modified();
}
// Unlike set_shadow_type, this writes the field, and it also marks the figure modified.
void shape_class::store_shadow_type(int32_t type)
{
    set_in_group(this, &shadow_settings::shadow_type, type);
}

int32_t shape_class::get_shadow_type() const
{
    return get_from_group(this, &shadow_settings::shadow_type);
}
