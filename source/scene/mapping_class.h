#pragma once
// One texture-mapping layer of a surface: a procedural pattern or a picture
// looked up through a projection, and the surface attribute it modulates.
// The record itself is what plug-ins receive: its virtual table is a binary
// interface of 200 slots (0..42 operations, the rest reserved), so it keeps
// the rules of the `_interface` classes (no virtual destructor, one name per
// slot, a trailing optional pointer). Its fields are plain values that the
// renderer reads without calls.

#include <cstdint>

#include "foundation/mat4.h"
#include "foundation/rectangle.h"
#include "foundation/rgb.h"
#include "foundation/shared_pointer_template.h"
#include "foundation/vec3.h"
#include "scene/scene_forward.h"

class chunk_reader;
class image_interface;
class stream_class;
class offscreen_class;
template <typename T> class list_template;

// Pattern kinds (`pattern_kind`); 1, 8, 9 and 13 name no pattern.
enum : int32_t {
    pattern_kind_none = 0,
    pattern_kind_stripe = 2,
    pattern_kind_check = 3,
    pattern_kind_spotted = 4,
    pattern_kind_marble = 5,
    pattern_kind_woody = 6,
    pattern_kind_log = 7,
    pattern_kind_wave = 10,
    pattern_kind_ocean = 11,
    pattern_kind_cloud = 12,
    pattern_kind_image = 14,
    pattern_kind_count = 15,
};

// Attribute kinds (`attribute_kind`).
enum : int32_t {
    attribute_kind_diffuse = 0,
    attribute_kind_specular_1 = 1,
    attribute_kind_specular_2 = 2,
    attribute_kind_reflection = 3,
    attribute_kind_transparency = 4,
    attribute_kind_bump = 5,
    attribute_kind_trim = 6,
    attribute_kind_environment = 7,
    attribute_kind_glow = 8,
    attribute_kind_back_light = 9,
    attribute_kind_count = 10,
};

// Projections (`mapping_projection_type`); for the solid patterns the entry
// names an axis (0 X, 1 Y, 2 Z, 3 all).
enum : int32_t {
    mapping_projection_x = 0,
    mapping_projection_y = 1,
    mapping_projection_z = 2,
    mapping_projection_wrap = 3,
    mapping_projection_cylinder = 4,
    mapping_projection_sphere = 5,
};

// Bits of `flags`.
enum : int32_t {
    mapping_horizontal_flip = 0x1,
    mapping_vertical_flip = 0x2,
    mapping_swap_axis = 0x4,
};

float mapping_default_weight(int32_t kind);
float mapping_default_turbulence(int32_t kind);
int32_t mapping_default_attribute(int32_t kind);

#define ZOLVE_MAPPING_RESERVED(n) virtual void reserved_##n(void* reserved = nullptr);

class mapping_class {
public:
    mapping_class();
    // Copies every field; the copy owns a new copy of the picture.
    mapping_class(const mapping_class& source);
    // Copies every field and shares the picture (surface snapshots for the
    // renderer's threads).
    struct share_picture {};
    mapping_class(const mapping_class& source, share_picture);
    mapping_class& operator=(const mapping_class&) = delete;
    // Not virtual: a virtual destructor would take two slots.
    ~mapping_class();

    // Slots 0..42, in slot order.
    virtual int32_t get_projection_kinds(int32_t* kinds, void* reserved = nullptr);
    virtual int32_t get_pattern_kinds(int32_t* kinds, void* reserved = nullptr);
    virtual void set_pattern_kind(int32_t kind, void* reserved = nullptr);
    virtual int32_t get_pattern_kind(void* reserved = nullptr);
    virtual int32_t get_attribute_kinds(int32_t* kinds, void* reserved = nullptr);
    virtual void set_attribute_kind(int32_t kind, void* reserved = nullptr);
    virtual int32_t get_attribute_kind(void* reserved = nullptr);
    virtual void set_matrix(const mat4& m, void* reserved = nullptr);
    virtual mat4 get_matrix(void* reserved = nullptr);
    virtual void set_origin(const vec3& p, void* reserved = nullptr);
    virtual vec3 get_origin(void* reserved = nullptr);
    virtual void set_weight(float value, void* reserved = nullptr);
    virtual float get_weight(void* reserved = nullptr);
    virtual void set_mapping_color(const rgb& color, void* reserved = nullptr);
    virtual rgb get_mapping_color(void* reserved = nullptr);
    virtual void set_size(float size, void* reserved = nullptr);
    virtual float get_size(void* reserved = nullptr);
    virtual void set_turbulence(float value, void* reserved = nullptr);
    virtual float get_turbulence(void* reserved = nullptr);
    // The second turbulence pair: the setter changes nothing, the getter
    // answers `turbulence`.
    virtual void set_second_turbulence(float value, void* reserved = nullptr);
    virtual float get_second_turbulence(void* reserved = nullptr);
    // The flag setters answer the new flags word.
    virtual int32_t set_horizontal_flip(bool on, void* reserved = nullptr);
    virtual bool get_horizontal_flip(void* reserved = nullptr);
    virtual int32_t set_vertical_flip(bool on, void* reserved = nullptr);
    virtual bool get_vertical_flip(void* reserved = nullptr);
    virtual int32_t set_swap_axis(bool on, void* reserved = nullptr);
    virtual bool get_swap_axis(void* reserved = nullptr);
    virtual void set_flip(bool on, void* reserved = nullptr);
    virtual bool get_flip(void* reserved = nullptr);
    virtual void set_blur(bool on, void* reserved = nullptr);
    virtual bool get_blur(void* reserved = nullptr);
    virtual void set_projection(int32_t projection, void* reserved = nullptr);
    virtual int32_t get_projection(void* reserved = nullptr);
    virtual void set_repetition_x(int32_t count, void* reserved = nullptr);
    virtual int32_t get_repetition_x(void* reserved = nullptr);
    virtual void set_repetition_y(int32_t count, void* reserved = nullptr);
    virtual int32_t get_repetition_y(void* reserved = nullptr);
    virtual void set_image(image_interface* image, void* reserved = nullptr);
    virtual image_interface* get_image(void* reserved = nullptr);
    virtual void set_phase(float value, void* reserved = nullptr);
    virtual float get_phase(void* reserved = nullptr);
    virtual void set_area(const rectangle& r, void* reserved = nullptr);
    virtual rectangle get_area(void* reserved = nullptr);

    // Slots 43..199: reserved, each raises error 940.
    ZOLVE_MAPPING_RESERVED(43) ZOLVE_MAPPING_RESERVED(44) ZOLVE_MAPPING_RESERVED(45) ZOLVE_MAPPING_RESERVED(46) ZOLVE_MAPPING_RESERVED(47) ZOLVE_MAPPING_RESERVED(48)
    ZOLVE_MAPPING_RESERVED(49) ZOLVE_MAPPING_RESERVED(50) ZOLVE_MAPPING_RESERVED(51) ZOLVE_MAPPING_RESERVED(52) ZOLVE_MAPPING_RESERVED(53) ZOLVE_MAPPING_RESERVED(54)
    ZOLVE_MAPPING_RESERVED(55) ZOLVE_MAPPING_RESERVED(56) ZOLVE_MAPPING_RESERVED(57) ZOLVE_MAPPING_RESERVED(58) ZOLVE_MAPPING_RESERVED(59) ZOLVE_MAPPING_RESERVED(60)
    ZOLVE_MAPPING_RESERVED(61) ZOLVE_MAPPING_RESERVED(62) ZOLVE_MAPPING_RESERVED(63) ZOLVE_MAPPING_RESERVED(64) ZOLVE_MAPPING_RESERVED(65) ZOLVE_MAPPING_RESERVED(66)
    ZOLVE_MAPPING_RESERVED(67) ZOLVE_MAPPING_RESERVED(68) ZOLVE_MAPPING_RESERVED(69) ZOLVE_MAPPING_RESERVED(70) ZOLVE_MAPPING_RESERVED(71) ZOLVE_MAPPING_RESERVED(72)
    ZOLVE_MAPPING_RESERVED(73) ZOLVE_MAPPING_RESERVED(74) ZOLVE_MAPPING_RESERVED(75) ZOLVE_MAPPING_RESERVED(76) ZOLVE_MAPPING_RESERVED(77) ZOLVE_MAPPING_RESERVED(78)
    ZOLVE_MAPPING_RESERVED(79) ZOLVE_MAPPING_RESERVED(80) ZOLVE_MAPPING_RESERVED(81) ZOLVE_MAPPING_RESERVED(82) ZOLVE_MAPPING_RESERVED(83) ZOLVE_MAPPING_RESERVED(84)
    ZOLVE_MAPPING_RESERVED(85) ZOLVE_MAPPING_RESERVED(86) ZOLVE_MAPPING_RESERVED(87) ZOLVE_MAPPING_RESERVED(88) ZOLVE_MAPPING_RESERVED(89) ZOLVE_MAPPING_RESERVED(90)
    ZOLVE_MAPPING_RESERVED(91) ZOLVE_MAPPING_RESERVED(92) ZOLVE_MAPPING_RESERVED(93) ZOLVE_MAPPING_RESERVED(94) ZOLVE_MAPPING_RESERVED(95) ZOLVE_MAPPING_RESERVED(96)
    ZOLVE_MAPPING_RESERVED(97) ZOLVE_MAPPING_RESERVED(98) ZOLVE_MAPPING_RESERVED(99) ZOLVE_MAPPING_RESERVED(100) ZOLVE_MAPPING_RESERVED(101) ZOLVE_MAPPING_RESERVED(102)
    ZOLVE_MAPPING_RESERVED(103) ZOLVE_MAPPING_RESERVED(104) ZOLVE_MAPPING_RESERVED(105) ZOLVE_MAPPING_RESERVED(106) ZOLVE_MAPPING_RESERVED(107) ZOLVE_MAPPING_RESERVED(108)
    ZOLVE_MAPPING_RESERVED(109) ZOLVE_MAPPING_RESERVED(110) ZOLVE_MAPPING_RESERVED(111) ZOLVE_MAPPING_RESERVED(112) ZOLVE_MAPPING_RESERVED(113) ZOLVE_MAPPING_RESERVED(114)
    ZOLVE_MAPPING_RESERVED(115) ZOLVE_MAPPING_RESERVED(116) ZOLVE_MAPPING_RESERVED(117) ZOLVE_MAPPING_RESERVED(118) ZOLVE_MAPPING_RESERVED(119) ZOLVE_MAPPING_RESERVED(120)
    ZOLVE_MAPPING_RESERVED(121) ZOLVE_MAPPING_RESERVED(122) ZOLVE_MAPPING_RESERVED(123) ZOLVE_MAPPING_RESERVED(124) ZOLVE_MAPPING_RESERVED(125) ZOLVE_MAPPING_RESERVED(126)
    ZOLVE_MAPPING_RESERVED(127) ZOLVE_MAPPING_RESERVED(128) ZOLVE_MAPPING_RESERVED(129) ZOLVE_MAPPING_RESERVED(130) ZOLVE_MAPPING_RESERVED(131) ZOLVE_MAPPING_RESERVED(132)
    ZOLVE_MAPPING_RESERVED(133) ZOLVE_MAPPING_RESERVED(134) ZOLVE_MAPPING_RESERVED(135) ZOLVE_MAPPING_RESERVED(136) ZOLVE_MAPPING_RESERVED(137) ZOLVE_MAPPING_RESERVED(138)
    ZOLVE_MAPPING_RESERVED(139) ZOLVE_MAPPING_RESERVED(140) ZOLVE_MAPPING_RESERVED(141) ZOLVE_MAPPING_RESERVED(142) ZOLVE_MAPPING_RESERVED(143) ZOLVE_MAPPING_RESERVED(144)
    ZOLVE_MAPPING_RESERVED(145) ZOLVE_MAPPING_RESERVED(146) ZOLVE_MAPPING_RESERVED(147) ZOLVE_MAPPING_RESERVED(148) ZOLVE_MAPPING_RESERVED(149) ZOLVE_MAPPING_RESERVED(150)
    ZOLVE_MAPPING_RESERVED(151) ZOLVE_MAPPING_RESERVED(152) ZOLVE_MAPPING_RESERVED(153) ZOLVE_MAPPING_RESERVED(154) ZOLVE_MAPPING_RESERVED(155) ZOLVE_MAPPING_RESERVED(156)
    ZOLVE_MAPPING_RESERVED(157) ZOLVE_MAPPING_RESERVED(158) ZOLVE_MAPPING_RESERVED(159) ZOLVE_MAPPING_RESERVED(160) ZOLVE_MAPPING_RESERVED(161) ZOLVE_MAPPING_RESERVED(162)
    ZOLVE_MAPPING_RESERVED(163) ZOLVE_MAPPING_RESERVED(164) ZOLVE_MAPPING_RESERVED(165) ZOLVE_MAPPING_RESERVED(166) ZOLVE_MAPPING_RESERVED(167) ZOLVE_MAPPING_RESERVED(168)
    ZOLVE_MAPPING_RESERVED(169) ZOLVE_MAPPING_RESERVED(170) ZOLVE_MAPPING_RESERVED(171) ZOLVE_MAPPING_RESERVED(172) ZOLVE_MAPPING_RESERVED(173) ZOLVE_MAPPING_RESERVED(174)
    ZOLVE_MAPPING_RESERVED(175) ZOLVE_MAPPING_RESERVED(176) ZOLVE_MAPPING_RESERVED(177) ZOLVE_MAPPING_RESERVED(178) ZOLVE_MAPPING_RESERVED(179) ZOLVE_MAPPING_RESERVED(180)
    ZOLVE_MAPPING_RESERVED(181) ZOLVE_MAPPING_RESERVED(182) ZOLVE_MAPPING_RESERVED(183) ZOLVE_MAPPING_RESERVED(184) ZOLVE_MAPPING_RESERVED(185) ZOLVE_MAPPING_RESERVED(186)
    ZOLVE_MAPPING_RESERVED(187) ZOLVE_MAPPING_RESERVED(188) ZOLVE_MAPPING_RESERVED(189) ZOLVE_MAPPING_RESERVED(190) ZOLVE_MAPPING_RESERVED(191) ZOLVE_MAPPING_RESERVED(192)
    ZOLVE_MAPPING_RESERVED(193) ZOLVE_MAPPING_RESERVED(194) ZOLVE_MAPPING_RESERVED(195) ZOLVE_MAPPING_RESERVED(196) ZOLVE_MAPPING_RESERVED(197) ZOLVE_MAPPING_RESERVED(198)
    ZOLVE_MAPPING_RESERVED(199)

    // Changes the pattern kind the way the surface window does: from None
    // the kind's defaults, always dropping the picture. False for the kind
    // it has.
    bool set_kind(int32_t kind);
    // What a newly chosen pattern starts with: the picture kept only for
    // pictures (white, projection Y on a polygon mesh, else Wrap), black and
    // the pattern's projection for the solid ones, its weight and turbulence.
    void apply_pattern_defaults(bool on_polygon_mesh);
    // Texture codes 0..17 of older documents to the pair and back.
    void set_kind_from_menu(int32_t code);
    int32_t menu_index() const;
    // Appends the projections allowed for the current pattern kind.
    void allowed_projections(list_template<int32_t>& out) const;
    // Drops the layer's reference to its picture.
    void release_picture();
    // Takes a reference on the picture (null drops it); the area becomes the
    // whole picture.
    void assign_picture(offscreen_class* picture);

    // Where the layer's origin lies in texture space, and moving it there
    // without changing orientation or scale.
    vec3 origin() const;
    void move_to(const vec3& p);
    // The projection entry of the current pattern kind.
    int32_t projection() const { return projections[pattern_kind]; }

    // From the layer's own space into the world.
    mat4 layer_to_world_matrix(const shape_class* shape) const;
    // The modelling frame of the layer's drag handles.
    static mat4 view_frame_matrix(const shape_class* shape);

    // Projects the point and looks the picture up; true only for the Wrap
    // projection without parameters (the layer does not apply there). The
    // caller calls it only for a layer with a picture.
    bool look_up_image(const figure_class* figure, const vec3& point, const float* parameters, rgb* color_out,
                       float* slope_out, vec3* frame_out) const;

    // Record 124 (6 for the first five layers), written and read by the
    // documents code. Reading collects the members and applies them at the
    // end of the record.
    void write(stream_class& stream, int32_t index, int32_t options) const;
    void read(chunk_reader& reader);

    // From the gizmo's frame to the world: the inverse of the layer's
    // matrix, then the shape's world matrix.
    mat4 shape_to_layer_matrix(const shape_class* shape) const;
    // The texture-mapping tool's gizmo of this layer, in each pane.
    void draw_gizmo(shape_class* shape, int32_t flags);

    // Fields, in the record's order.
    int32_t pattern_kind = pattern_kind_none;
    int32_t attribute_kind = attribute_kind_diffuse;
    float weight = 1.0f;
    float phase = 0.0f;
    rgb mapping_color{0.0f, 0.0f, 0.0f};
    rectangle area{0, 0, 0, 0};
    float mapping_size = 0.5f;
    float mapping_scale = 4.0f;
    float turbulence = 0.5f;
    shared_pointer_template<offscreen_class> mapping_image;
    int32_t flags = 0;
    mat4 matrix;
    float x_interval = 1.0f;
    float y_interval = 1.0f;
    uint8_t blur = 0;
    uint8_t flip = 0;
    int32_t repetition_x = 1;
    int32_t repetition_y = 1;
    int32_t projections[pattern_kind_count];

private:
    void check_pattern_kind(int32_t kind, int32_t line) const;
};

#undef ZOLVE_MAPPING_RESERVED

// Surface parameters of the Wrap projection, and the image lookup in the
// picture's unit square (flips, repetition, nearest or smoothed colour, or
// the bump slope); outside the picture the layer's colour, the outside
// height or a zero slope.
void mapping_sample_image(const mapping_class& layer, float u, float v, const offscreen_class& picture,
                          rgb* color_out, float* slope_out);
rgb mapping_bilinear_color(const offscreen_class& picture, int32_t x, int32_t y, float fx, float fy);
void mapping_bump_slope(const offscreen_class& picture, int32_t x, int32_t y, float fx, float fy,
                        float outside_height, float slope_out[2]);
float mapping_height(const offscreen_class& picture, int32_t width, int32_t height, int32_t x, int32_t y,
                     float outside_height);
// The shape's world matrix when its surface follows the shape, else identity.
mat4 texture_frame_matrix(const shape_class* shape);
