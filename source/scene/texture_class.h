#pragma once
// A surface: colours, shading values and switches, and the mapping layers,
// shared by the shapes that hold it (a null surface inherits the nearest
// ancestor's, and the default surface applies where none has one).

#include <cstdint>

#include "foundation/rgb.h"
#include "foundation/shared_object_class.h"
#include "scene/mapping_layer_list.h"
#include "scene/scene_forward.h"

class chunk_reader;
class stream_class;

// Bits of texture_class::switches.
enum : uint8_t {
    surface_no_shading = 0x01,
    surface_white_key_mask = 0x02,
    surface_black_key_mask = 0x04,
    surface_dont_cast_shadow = 0x08,
    surface_dont_show_shadow = 0x10,
    surface_smoother_shading = 0x20,
    surface_dracula = 0x40,
    surface_texture_transformation = 0x80,
};

class texture_class : public shared_object_class {
public:
    static constexpr int32_t default_layer_count = 4;

    // All defaults, with four layers of pattern kind None.
    texture_class();
    // A duplicate: a new surface with the same values and copies of the
    // mapping layers (each with its own copy of its picture).
    texture_class(const texture_class& source);
    texture_class& operator=(const texture_class&) = delete;

    // A copy for the renderer's and preview threads that shares the pictures.
    // Taken and released on the user-interface thread: the threads then read
    // it unlocked while the surface itself may change.
    texture_class* make_snapshot() const;

    // Every value, copies of the source's layers that share its pictures and
    // the current layer; this surface stays the same object for its holders.
    void assign_sharing_pictures(const texture_class& source);
    // The values and layers of a new surface; holders and pictures of the
    // old layers are let go.
    void reset();
    // Replaces the layers by n default ones.
    void set_layer_count(int32_t n);
    // Destroys the layers (releasing their pictures).
    void free_layers() { layers.free_layers(); }
    // Divides every layer's scale by the unit factor, so that a new layer
    // measures its size in the figure's unit.
    void scale_layers_to_unit(double units_per_millimetre);

    // The figure of the first shape, in the open figures, that uses this
    // surface; error 414 when none does.
    figure_class* owning_figure() const;

    bool texture_transformation() const { return (switches & 0x80) != 0; }

    // Record 5 (written and read by the documents code). The base colour,
    // when the owning shape passes one, travels with its intensity. Reading
    // fills layer i from the i-th layer record, adding layers as needed, and
    // answers the base colour found (intensity 1.0 when absent).
    void write(stream_class& stream, const rgb* base_color, float intensity, int32_t options) const;
    void read(chunk_reader& reader, rgb* base_color, float* intensity, bool* base_color_present);

    rgb specular_color{1.0f, 1.0f, 1.0f};
    float highlight = 0.5f;
    float highlight_size = 0.2f;
    rgb specular_color_2{1.0f, 1.0f, 1.0f};
    float highlight_2 = 0.0f;
    float highlight_size_2 = 0.5f;
    float roughness = 0.0f;
    rgb reflection_color{1.0f, 1.0f, 1.0f};
    float reflection = 0.0f;
    rgb transparency_color{1.0f, 1.0f, 1.0f};
    float transparency = 0.0f;
    float refraction = 1.0f;
    rgb metallic_color{1.0f, 1.0f, 1.0f};
    float metallic = 0.0f;
    rgb glow_color{1.0f, 1.0f, 1.0f};
    float glow = 0.0f;
    float soft_glow = 0.0f;
    rgb back_light_color{1.0f, 1.0f, 1.0f};
    float back_light = 0.0f;
    float pseudo_caustics = 0.0f;
    float pseudo_caustics_brightness = 1.0f;
    float pseudo_caustics_bump = 1.0f;
    float pseudo_caustics_aberration = 0.0f;
    float aberration = 0.0f;
    // Bits 0 no_shading, 1 white_key_mask, 2 black_key_mask, 3
    // dont_cast_shadow, 4 dont_show_shadow, 5 smoother_shading, 6 dracula,
    // 7 texture_transformation; then bit 0 of the second byte
    // mapping_by_parameter.
    uint8_t switches = 0x80;
    uint8_t switches_2 = 0;
    mapping_layer_list layers;
    int32_t current_layer = 0;
    // The shading terms in use (a bit per value above the least), written by
    // the renderer before every pass; not copied.
    int32_t active_terms = 0;

private:
    struct snapshot_tag {};
    texture_class(const texture_class& source, snapshot_tag);
    // Every value but the layers.
    void copy_values(const texture_class& source);
};

// The shape's own surface or the nearest ancestor's; the default surface
// when none has one (null before start-up).
texture_class* effective_surface(const shape_class* shape);
// The current mapping layer of that surface; null when there is none.
mapping_class* current_mapping_layer(const shape_class* shape);

// The own surface of the active figure's first selected shape; null without
// a figure, for a shape without its own surface, and for a light.
texture_class* active_surface();

// The own surface of the figure's first selected shape; null without a
// selection, for a shape without its own surface, and for a light. A sentinel
// or an insert has no surface to ask for: 414.
texture_class* active_shape_surface(const figure_class& figure);

// The surface with all defaults, made by surface_start_up.
texture_class* default_surface();
// Fills the noise tables (before anything else draws random numbers) and
// makes the default surface: the program's start-up calls it once.
void surface_start_up();
void surface_shut_down();
