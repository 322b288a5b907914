#pragma once
// The mapping layers as the surface window and the host interfaces change
// them: operations on any layer of any surface (the index must lie in the
// list unless said otherwise: else 414 "Index out of range."), the current
// layer of the active shape's surface, the layer pictures, and the maps
// between patterns or attributes and the commands of their menus.

#include <cstdint>

#include "foundation/mat4.h"
#include "foundation/rectangle.h"
#include "foundation/rgb.h"
#include "scene/drawable_class.h"

class figure_class;
class mapping_class;
class offscreen_class;
class shape_class;
class texture_class;

// Each stores the value, then flags the surface window when the figure is the
// active one, the surface its current surface and the index its current layer.
// Grows the list to index + 1 layers (one past the end at most), then the
// pattern and attribute of the texture code (0..17) and their defaults.
void set_layer_texture(figure_class* figure, texture_class* surface, int32_t index, int32_t code);
// Flags nothing: for the current layer it asks a new layer preview instead.
void set_layer_weight(figure_class* figure, texture_class* surface, int32_t index, float value);
void set_layer_color(figure_class* figure, texture_class* surface, int32_t index, const rgb& color);
// Split into a power-of-two scale and a fraction 0.5..1; a size that is not
// positive and finite is refused (414).
void set_layer_size(figure_class* figure, texture_class* surface, int32_t index, float size);
void set_layer_turbulence(figure_class* figure, texture_class* surface, int32_t index, float value);
void set_layer_softness(figure_class* figure, texture_class* surface, int32_t index, float value);
void set_layer_horizontal_flip(figure_class* figure, texture_class* surface, int32_t index, bool on);
void set_layer_vertical_flip(figure_class* figure, texture_class* surface, int32_t index, bool on);
void set_layer_swap_axis(figure_class* figure, texture_class* surface, int32_t index, bool on);
void set_layer_flip(figure_class* figure, texture_class* surface, int32_t index, bool on);
void set_layer_blur(figure_class* figure, texture_class* surface, int32_t index, bool on);
void set_layer_projection(figure_class* figure, texture_class* surface, int32_t index, int32_t projection);
void set_layer_repetition_x(figure_class* figure, texture_class* surface, int32_t index, int32_t count);
void set_layer_repetition_y(figure_class* figure, texture_class* surface, int32_t index, int32_t count);
void set_layer_phase(figure_class* figure, texture_class* surface, int32_t index, float value);
void set_layer_area(figure_class* figure, texture_class* surface, int32_t index, const rectangle& area);

// The surface interface's layer setters go through the operations above
// from then on (start-up).
void install_mapping_layer_operations();

// The picture, colour, projection, weight and turbulence a newly chosen
// pattern starts with.
void apply_layer_pattern_defaults(texture_class* surface, int32_t index);

// The current layer of the active shape's own surface, null when the index
// is outside the list or there is none.
mapping_class* current_surface_layer();
// Makes the index the current layer (0 up to one past the last layer, where
// the first pattern chosen adds a layer); anything else is refused.
void select_current_layer(int32_t index);
void set_current_layer_pattern(int32_t pattern);
void set_current_layer_attribute(int32_t attribute);
void set_current_layer_repetition_x(int32_t count);
void set_current_layer_repetition_y(int32_t count);
void set_current_layer_color(const rgb& color);

// A picture layer takes a copy of the picture (8 bits deep for bump and trim,
// else 32; none clears it) in an undo step of the shape's figure; false for
// a layer of another pattern, which keeps what it had.
bool set_layer_picture(texture_class* surface, shape_class* shape, int32_t index, offscreen_class* picture);
// The figure's active shape and its current layer.
bool set_current_layer_picture(figure_class* figure, offscreen_class* picture);
offscreen_class* current_layer_picture(figure_class* figure);
// Remakes the layer box's thumbnail after the picture's pixels changed (414
// without a picture).
void refresh_layer_box_picture();

// Menu 1011 (patterns) and 10004 (attributes); 0 for what they do not list.
int32_t pattern_command(int32_t pattern);
int32_t attribute_command(int32_t attribute);
int32_t pattern_of_command(int32_t command);
int32_t attribute_of_command(int32_t command);

// The program-wide memories of the size row and the placement buttons.
struct layer_size_memory {
    float mapping_size = 0.5f;
    float mapping_scale = 1.0f;
};
inline layer_size_memory size_memory;
inline mat4 placement_memory;

// The layer's size in every pane while the size row or slider is held: a
// picture layer's planar outline, else a cube of the layer's size round the
// 3-D cursor; in the layer's frame on the shape as it was at construction.
class mapping_drawable_class : public drawable_class {
public:
    mapping_drawable_class(figure_class* figure, const mapping_class* layer);
    void draw(int32_t flags) override;

    figure_class* figure;
    const mapping_class* layer;
    mat4 matrix;  // layer space to world
};

// Installs a mapping drawable of the layer as the figure's overlay for the
// scope's life, then puts the previous overlay back.
class mapping_overlay_scope {
public:
    mapping_overlay_scope(figure_class* figure, const mapping_class* layer);
    ~mapping_overlay_scope();
    mapping_overlay_scope(const mapping_overlay_scope&) = delete;
    mapping_overlay_scope& operator=(const mapping_overlay_scope&) = delete;

private:
    figure_class* figure_;
    drawable_class* previous_;
};
