/*
 * Implements the texture-mapping layer record. File-local tables give each pattern kind its
 * default projection, its allowed projection count and its older texture codes. The slot methods
 * are mostly plain getters and setters over the public fields that plug-ins call, and the reserved
 * slots all throw error 940. set_kind and apply_pattern_defaults reset weight, turbulence, colour
 * and picture when the pattern changes. projections is indexed by pattern_kind, so pattern_kind
 * must stay within 0..pattern_kind_count-1. The frame helpers derive the origin and the world
 * matrices from the layer's matrix.
 */
#include "scene/mapping_class.h"

#include "platform/offscreen_class.h"
#include "foundation/errors.h"
#include "foundation/list_template.h"
#include "scene/figure_class.h"
#include "scene/image_interface_query.h"
#include "scene/shape_class.h"
#include "scene/texture_class.h"
#include "scene/world_matrices.h"

namespace {

// Default projection entry of each pattern kind; Cloud's (a 3-D pattern
// like Ocean) is all three axes.
constexpr int32_t default_projections[pattern_kind_count] = {0, 0, 0, 3, 3, 0, 0, 0, 0, 0, 1, 3, 3, 3, 3};

// The kinds reported by get_pattern_kinds: every enumerated kind including none, skipping codes 1,
// 8, 9 and 13.
constexpr int32_t pattern_kinds[] = {0, 2, 3, 4, 5, 6, 7, 10, 11, 12, 14};

struct texture_code_pair {
    int32_t pattern;
    int32_t attribute;
};
// Texture codes 1..17 of older documents.
constexpr texture_code_pair texture_codes[] = {
    {3, 0}, {5, 0},  {4, 0},  {4, 5},  {12, 5}, {10, 5}, {11, 5}, {2, 0},  {14, 0},
    {14, 5}, {4, 7}, {6, 0},  {7, 0},  {14, 3}, {14, 4}, {14, 6}, {12, 6},
};
// Must equal the table's entry count; set_kind_from_menu and menu_index index the table as code -
// 1 for codes 1..17.
constexpr int32_t texture_code_count = 17;

// How many projections the kind allows (they run from 0), -1 for a code
// that names no pattern.
int32_t allowed_projection_count(int32_t kind)
{
    // Unlisted kinds, none among them, answer -1, which allowed_projections turns into an index
    // error.
    switch (kind) {
    case pattern_kind_stripe:
    case pattern_kind_marble:
    case pattern_kind_woody:
        return 3;
    case pattern_kind_check:
    case pattern_kind_spotted:
    case pattern_kind_log:
    case pattern_kind_wave:
    case pattern_kind_ocean:
    case pattern_kind_cloud:
        return 4;
    case pattern_kind_image:
        return 6;
    default:
        return -1;
    }
}

// With a null out only the count comes back, so a caller can ask for the size first and then call
// again with a buffer of that many entries.
int32_t copy_kinds(int32_t* out, const int32_t* kinds, int32_t count)
{
    if (out)
        for (int32_t i = 0; i < count; ++i)
            out[i] = kinds[i];
    return count;
}

}  // namespace

float mapping_default_weight(int32_t kind)
{
    return kind == pattern_kind_wave || kind == pattern_kind_ocean ? 0.5f : 1.0f;
}

// Kinds not listed, such as spotted (4), get 1.
float mapping_default_turbulence(int32_t kind)
{
    switch (kind) {
    case pattern_kind_none:
    case pattern_kind_stripe:
    case pattern_kind_check:
    case pattern_kind_cloud:
    case pattern_kind_image:
        return 0.0f;
    case pattern_kind_marble:
    case pattern_kind_woody:
    case pattern_kind_log:
    case pattern_kind_wave:
    case pattern_kind_ocean:
        return 0.5f;
    default:
        return 1.0f;
    }
}

int32_t mapping_default_attribute(int32_t kind)
{
    return kind == pattern_kind_wave || kind == pattern_kind_ocean ? attribute_kind_bump : attribute_kind_diffuse;
}

mapping_class::mapping_class()
{
    // Each pattern kind keeps its own projection entry, so switching back to a kind brings back
    // its earlier projection.
    for (int32_t i = 0; i < pattern_kind_count; ++i)
        projections[i] = default_projections[i];
}

// mapping_image is copied as a shared pointer, so both layers reference one picture.
mapping_class::mapping_class(const mapping_class& source, share_picture)
    : pattern_kind(source.pattern_kind), attribute_kind(source.attribute_kind), weight(source.weight),
      phase(source.phase), mapping_color(source.mapping_color), area(source.area),
      mapping_size(source.mapping_size), mapping_scale(source.mapping_scale), turbulence(source.turbulence),
      mapping_image(source.mapping_image), flags(source.flags), matrix(source.matrix),
      x_interval(source.x_interval), y_interval(source.y_interval), blur(source.blur), flip(source.flip),
      repetition_x(source.repetition_x), repetition_y(source.repetition_y)
{
    for (int32_t i = 0; i < pattern_kind_count; ++i)
        projections[i] = source.projections[i];
}

// The delegated constructor copies the fields, then the shared picture is replaced by a copy of
// its own, so the two layers never share pixels.
mapping_class::mapping_class(const mapping_class& source) : mapping_class(source, share_picture{})
{
    if (source.mapping_image)
        mapping_image.assign(offscreen_class::copy_construct(*source.mapping_image));
}

mapping_class::~mapping_class() = default;

void mapping_class::check_pattern_kind(int32_t kind, int32_t line) const
{
    // A kind outside the table would index past the projection entries.
    if (kind < 0 || kind >= pattern_kind_count)
        throw_index_error("mapping_class", line);
}

// Slots.

int32_t mapping_class::get_projection_kinds(int32_t* kinds, void*)
{
    list_template<int32_t> allowed;
    allowed_projections(allowed);
    // Throws for a kind with no allowed projections before anything is copied; a null kinds
    // pointer returns only the count.
    return copy_kinds(kinds, allowed.items, allowed.count);
}

int32_t mapping_class::get_pattern_kinds(int32_t* kinds, void*)
{
    return copy_kinds(kinds, pattern_kinds, static_cast<int32_t>(std::size(pattern_kinds)));
}

void mapping_class::set_pattern_kind(int32_t kind, void*)
{
    // Only the range is checked, so codes 1, 8, 9 and 13 are accepted. Unlike set_kind, this keeps
    // weight, turbulence and the picture.
    check_pattern_kind(kind, __LINE__);
    pattern_kind = kind;
}

int32_t mapping_class::get_pattern_kind(void*)
{
    return pattern_kind;
}

int32_t mapping_class::get_attribute_kinds(int32_t* kinds, void*)
{
    // Unlike the pattern kinds, every attribute code from 0 to 9 is a kind.
    static constexpr int32_t all[attribute_kind_count] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    return copy_kinds(kinds, all, attribute_kind_count);
}

void mapping_class::set_attribute_kind(int32_t kind, void*)
{
    attribute_kind = kind;
}

int32_t mapping_class::get_attribute_kind(void*)
{
    return attribute_kind;
}

void mapping_class::set_matrix(const mat4& m, void*)
{
    matrix = m;
}

mat4 mapping_class::get_matrix(void*)
{
    return matrix;
}

void mapping_class::set_origin(const vec3& p, void*)
{
    // move_to keeps orientation and scale and only moves the layer's origin.
    move_to(p);
}

vec3 mapping_class::get_origin(void*)
{
    return origin();
}

void mapping_class::set_weight(float value, void*)
{
    weight = value;
}

float mapping_class::get_weight(void*)
{
    return weight;
}

void mapping_class::set_mapping_color(const rgb& color, void*)
{
    mapping_color = color;
}

rgb mapping_class::get_mapping_color(void*)
{
    return mapping_color;
}

void mapping_class::set_size(float size, void*)
{
    // Normalising 0, a negative or a non-finite size would never end.
    if (!(size > 0.0f) || !std::isfinite(size))
        return;
    // Splits the size into a mantissa in [0.5, 1] and a power-of-two scale. For example, 3 becomes
    // 0.75 × 4 and 0.2 becomes 0.8 × 0.25, and get_size multiplies them back.
    mapping_scale = 1.0f;
    mapping_size = size;
    while (mapping_size < 0.5f) {
        mapping_size *= 2.0f;
        mapping_scale *= 0.5f;
    }
    while (mapping_size > 1.0f) {
        mapping_size *= 0.5f;
        mapping_scale *= 2.0f;
    }
}

float mapping_class::get_size(void*)
{
    return mapping_size * mapping_scale;
}

void mapping_class::set_turbulence(float value, void*)
{
    turbulence = value;
}

float mapping_class::get_turbulence(void*)
{
    return turbulence;
}

void mapping_class::set_second_turbulence(float, void*) {}

float mapping_class::get_second_turbulence(void*)
{
    return turbulence;
}

namespace {

// Sets or clears the bit and returns the whole word, which the flag slots pass back to their
// caller.
int32_t set_flag(int32_t& flags, int32_t flag, bool on)
{
    flags = on ? flags | flag : flags & ~flag;
    return flags;
}

}  // namespace

int32_t mapping_class::set_horizontal_flip(bool on, void*)
{
    return set_flag(flags, mapping_horizontal_flip, on);
}

bool mapping_class::get_horizontal_flip(void*)
{
    return (flags & mapping_horizontal_flip) != 0;
}

int32_t mapping_class::set_vertical_flip(bool on, void*)
{
    return set_flag(flags, mapping_vertical_flip, on);
}

bool mapping_class::get_vertical_flip(void*)
{
    return (flags & mapping_vertical_flip) != 0;
}

int32_t mapping_class::set_swap_axis(bool on, void*)
{
    return set_flag(flags, mapping_swap_axis, on);
}

bool mapping_class::get_swap_axis(void*)
{
    return (flags & mapping_swap_axis) != 0;
}

void mapping_class::set_flip(bool on, void*)
{
    // flip and blur are bytes kept apart from the flags word; only 0 or 1 is stored in them.
    flip = on;
}

bool mapping_class::get_flip(void*)
{
    return flip != 0;
}

void mapping_class::set_blur(bool on, void*)
{
    blur = on;
}

bool mapping_class::get_blur(void*)
{
    return blur != 0;
}

void mapping_class::set_projection(int32_t value, void*)
{
    // Writes only the entry of the current pattern kind, so set the pattern kind first. The value
    // is not matched against allowed_projections.
    projections[pattern_kind] = value;
}

int32_t mapping_class::get_projection(void*)
{
    return projection();
}

void mapping_class::set_repetition_x(int32_t count, void*)
{
    repetition_x = count;
}

int32_t mapping_class::get_repetition_x(void*)
{
    return repetition_x;
}

void mapping_class::set_repetition_y(int32_t count, void*)
{
    repetition_y = count;
}

int32_t mapping_class::get_repetition_y(void*)
{
    return repetition_y;
}

void mapping_class::set_image(image_interface* image, void*)
{
    // An interface that yields no picture drops the layer's picture.
    offscreen_class* picture = image_of_interface(image);
    if (!picture) {
        release_picture();
        return;
    }
    // assign_picture also resets area to the whole picture; the thumbnail is then made on the
    // picture itself.
    assign_picture(picture);
    picture->make_thumbnail();
}

image_interface* mapping_class::get_image(void*)
{
    // Each call wraps the picture in a new interface object; the result is null when there is no
    // picture.
    return mapping_image ? new_image_interface(mapping_image.get()) : nullptr;
}

void mapping_class::set_phase(float value, void*)
{
    phase = value;
}

float mapping_class::get_phase(void*)
{
    return phase;
}

void mapping_class::set_area(const rectangle& r, void*)
{
    area = r;
}

rectangle mapping_class::get_area(void*)
{
    return area;
}

#define ZOLVE_MAPPING_RESERVED(n, line)                                                                        \
    void mapping_class::reserved_##n(void*) { throw zolve_error(940, "mappingclass", line); }
#define ZOLVE_MAPPING_RESERVED_10(tens, line)                                                                  \
    ZOLVE_MAPPING_RESERVED(tens##0, line)                                                                      \
    ZOLVE_MAPPING_RESERVED(tens##1, line)                                                                      \
    ZOLVE_MAPPING_RESERVED(tens##2, line)                                                                      \
    ZOLVE_MAPPING_RESERVED(tens##3, line)                                                                      \
    ZOLVE_MAPPING_RESERVED(tens##4, line)                                                                      \
    ZOLVE_MAPPING_RESERVED(tens##5, line)                                                                      \
    ZOLVE_MAPPING_RESERVED(tens##6, line)                                                                      \
    ZOLVE_MAPPING_RESERVED(tens##7, line)                                                                      \
    ZOLVE_MAPPING_RESERVED(tens##8, line)                                                                      \
    ZOLVE_MAPPING_RESERVED(tens##9, line)

// Slots 43..49 are defined one by one, then 50..199 in tens. These must match the header's
// declarations one for one, or a slot would be left undefined.
ZOLVE_MAPPING_RESERVED(43, 102)
ZOLVE_MAPPING_RESERVED(44, 102)
ZOLVE_MAPPING_RESERVED(45, 102)
ZOLVE_MAPPING_RESERVED(46, 102)
ZOLVE_MAPPING_RESERVED(47, 102)
ZOLVE_MAPPING_RESERVED(48, 102)
ZOLVE_MAPPING_RESERVED(49, 102)
ZOLVE_MAPPING_RESERVED_10(5, 102)
ZOLVE_MAPPING_RESERVED_10(6, 102)
ZOLVE_MAPPING_RESERVED_10(7, 102)
ZOLVE_MAPPING_RESERVED_10(8, 102)
ZOLVE_MAPPING_RESERVED_10(9, 102)
ZOLVE_MAPPING_RESERVED_10(10, 103)
ZOLVE_MAPPING_RESERVED_10(11, 103)
ZOLVE_MAPPING_RESERVED_10(12, 103)
ZOLVE_MAPPING_RESERVED_10(13, 103)
ZOLVE_MAPPING_RESERVED_10(14, 103)
ZOLVE_MAPPING_RESERVED_10(15, 103)
ZOLVE_MAPPING_RESERVED_10(16, 103)
ZOLVE_MAPPING_RESERVED_10(17, 103)
ZOLVE_MAPPING_RESERVED_10(18, 103)
ZOLVE_MAPPING_RESERVED_10(19, 103)

#undef ZOLVE_MAPPING_RESERVED_10
#undef ZOLVE_MAPPING_RESERVED

// Kinds, codes and pictures.

bool mapping_class::set_kind(int32_t kind)
{
    // Returns before the range check, so choosing the current kind again keeps the picture.
    if (kind == pattern_kind)
        return false;
    check_pattern_kind(kind, __LINE__);
    // Defaults apply only when leaving None. Switching between two patterns keeps weight,
    // turbulence and attribute.
    if (pattern_kind == pattern_kind_none) {
        weight = mapping_default_weight(kind);
        turbulence = mapping_default_turbulence(kind);
        attribute_kind = mapping_default_attribute(kind);
    }
    pattern_kind = kind;
    // Every real change drops the picture, a change to the image kind included.
    release_picture();
    return true;
}

void mapping_class::apply_pattern_defaults(bool on_polygon_mesh)
{
    const int32_t pattern = pattern_kind;
    // A value of -1 leaves the kind's entry alone; this holds for none, spotted, wave, ocean and
    // cloud.
    int32_t projection = -1;
    switch (pattern) {
    case pattern_kind_stripe:
    case pattern_kind_marble:
    case pattern_kind_woody: projection = mapping_projection_x; break;
    case pattern_kind_check: projection = mapping_projection_wrap; break;
    case pattern_kind_log: projection = mapping_projection_z; break;
    case pattern_kind_image: projection = on_polygon_mesh ? mapping_projection_y : mapping_projection_wrap; break;
    default: break;
    }
    // Only the image kind keeps its picture, and it turns white. None, wave, ocean and cloud keep
    // their colour, while the other patterns turn black.
    if (pattern == pattern_kind_image) {
        mapping_color = rgb_white;
    } else {
        release_picture();
        if (pattern != pattern_kind_none && pattern != pattern_kind_wave && pattern != pattern_kind_ocean &&
            pattern != pattern_kind_cloud)
            mapping_color = rgb_black;
    }
    // The range test keeps the table write inside projections even when the public pattern_kind
    // field was set directly.
    if (projection >= 0 && pattern >= 0 && pattern < pattern_kind_count)
        projections[pattern] = projection;
    // Weight and turbulence are reset for every kind here, unlike in set_kind; attribute_kind is
    // left untouched.
    weight = mapping_default_weight(pattern);
    turbulence = mapping_default_turbulence(pattern);
}

void mapping_class::set_kind_from_menu(int32_t code)
{
    // Negative codes, like codes above the table, change nothing.
    if (code < 0 || code > texture_code_count)
        return;
    if (code == 0) {
        // Code 0 leaves attribute_kind as it was.
        pattern_kind = pattern_kind_none;
        return;
    }
    // Codes index the table one-based: code 4 reads entry 3 and gives pattern 4 (spotted) with
    // attribute 5 (bump).
    pattern_kind = texture_codes[code - 1].pattern;
    attribute_kind = texture_codes[code - 1].attribute;
}

int32_t mapping_class::menu_index() const
{
    // The first matching code wins. Pattern 14 with attribute 0 gives code 9. A pair missing from
    // the table, such as any pair with pattern none, gives 0.
    for (int32_t code = 1; code <= texture_code_count; ++code)
        if (texture_codes[code - 1].pattern == pattern_kind && texture_codes[code - 1].attribute == attribute_kind)
            return code;
    return 0;
}

void mapping_class::allowed_projections(list_template<int32_t>& out) const
{
    const int32_t count = allowed_projection_count(pattern_kind);
    if (count < 0)
        throw_index_error("mapping", 28);
    // Entries run from 0; for example, the image kind gets 0..5, all six projections.
    for (int32_t i = 0; i < count; ++i)
        out.append(i);
}

void mapping_class::release_picture()
{
    mapping_image.release();
}

void mapping_class::assign_picture(offscreen_class* picture)
{
    mapping_image.assign(picture);
    // A null picture clears the reference but leaves the old area in place.
    if (picture)
        area.set(0, 0, picture->width, picture->height);
}

// Frames.

vec3 mapping_class::origin() const
{
    // Maps the zero point through the inverse matrix, giving where the layer's own origin lies.
    return transform_point(vec3(), matrix.inverse());
}

void mapping_class::move_to(const vec3& p)
{
    // Writes the translation into row 3 of the inverse and inverts back, so the rotation and scale
    // parts of matrix are kept.
    mat4 inverse = matrix.inverse();
    inverse.m[3][0] = p.x;
    inverse.m[3][1] = p.y;
    inverse.m[3][2] = p.z;
    matrix = inverse.inverse();
}

mat4 texture_frame_matrix(const shape_class* shape)
{
    // Gives identity when there is no effective surface or when its texture does not follow the
    // shape.
    const texture_class* surface = effective_surface(shape);
    if (surface && surface->texture_transformation())
        return shape_world_matrix(shape, true);
    return mat4();
}

mat4 mapping_class::view_frame_matrix(const shape_class* shape)
{
    const mat4 frame = texture_frame_matrix(shape);
    // A null shape or a shape outside a figure uses the texture frame alone.
    return shape && shape->figure ? frame * shape->figure->view_matrix() : frame;
}

mat4 mapping_class::layer_to_world_matrix(const shape_class* shape) const
{
    // The inverse layer matrix comes first, so a point in layer space goes to texture space and
    // then through the shape's frame to the world.
    return matrix.inverse() * texture_frame_matrix(shape);
}
