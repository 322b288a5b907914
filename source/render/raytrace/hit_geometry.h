#pragma once
// The point and the normal of an element at a chosen hit. The normal is
// normalised where it can be (one whose length is 0, infinite or not a
// number stays as it is); the pass turns it to face the ray.

#include "foundation/vec3.h"

class raytracing_element_class;
struct hit_record;

void hit_point_and_normal(const raytracing_element_class& element, const hit_record& hit, const vec3& origin,
                          const vec3& direction, vec3& point, vec3& normal);
