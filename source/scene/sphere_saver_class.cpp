/*
 * Keeps a copy of a sphere's transformation, taken when the saver is built. saved_center and
 * saved_radii read that copy the same way the sphere reads its own matrix, and restore writes the
 * whole copy back into the shape.
 */
#include "scene/sphere_saver_class.h"

#include "foundation/matrix_rows.h"
#include "scene/sphere_class.h"

sphere_saver_class::sphere_saver_class(sphere_class* sphere)
    : shape_saver_class(sphere), transformation(sphere->transformation)
{}

sphere_saver_class::~sphere_saver_class()
{
    restore_and_release();
}

vec3 sphere_saver_class::saved_center() const
{
    return matrix_row(transformation, 3);
}

vec3 sphere_saver_class::saved_radii() const
{
    return vec3(matrix_row_length(transformation, 0), matrix_row_length(transformation, 1),
                matrix_row_length(transformation, 2));
}

void sphere_saver_class::restore()
{
    shape->transformation = transformation;
}
