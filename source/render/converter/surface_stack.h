#pragma once
// The surfaces that apply at a point of a shape, with their channels after
// the mapping layers: the shape's own surface or the nearest ancestor's, a
// blend of two morph targets' surfaces, or the default surface; empty when a
// trim layer cuts the point away. Bump and environment layers act later, at
// shading time.

#include <cstdint>

#include "foundation/rgb.h"
#include "foundation/vec3.h"
#include "scene/scene_forward.h"

class surface_sample_list;
struct mat4;
struct surface_mapping_sample;

// What one surface_stack call took from its point.
struct surface_stack_report {
    // The matrix that carried the point, or null.
    const mat4* texture_space = nullptr;
    // Clear when no layer read the point, the filter width or the sample:
    // the samples are then the same at every point of the shape.
    bool point_read = false;
};

// With apply_transformation set and a surface that follows its shape, the
// point (and the filter width) are first carried by the owner's parent's
// texture-space matrix; the flag is cleared on return. On the user-interface
// thread the figure's scene lock is held throughout; the renderer's threads
// call it unlocked. Reads the shapes and surfaces only.
void surface_stack(figure_class* figure, shape_class* shape, bool& apply_transformation, vec3& point,
                   float& filter_width, surface_mapping_sample* sample, const rgb& base_color, float diffuse_value,
                   surface_sample_list& out);
// The same, with what it took from the point.
void surface_stack(figure_class* figure, shape_class* shape, bool& apply_transformation, vec3& point,
                   float& filter_width, surface_mapping_sample* sample, const rgb& base_color, float diffuse_value,
                   surface_sample_list& out, surface_stack_report& report);

// The scale a procedural pattern kind applies to the point before its
// pattern; 0 for kinds without one.
float surface_pattern_scale(int32_t pattern_kind);
