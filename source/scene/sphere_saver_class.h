#pragma once
// Saves a sphere's transformation, which is all of its geometry.

#include "foundation/mat4.h"
#include "foundation/vec3.h"
#include "scene/shape_saver_class.h"

class sphere_class;

class sphere_saver_class : public shape_saver_class {
public:
    explicit sphere_saver_class(sphere_class* sphere);
    ~sphere_saver_class() override;

    vec3 saved_center() const;
    vec3 saved_radii() const;  // lengths of the first three rows
    const mat4& saved_transformation() const { return transformation; }

private:
    void restore() override;

    mat4 transformation;
};
