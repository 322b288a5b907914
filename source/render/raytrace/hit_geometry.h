#pragma once
// The point and the normal of an element at a chosen hit. The normal is
// normalised where it can be (one whose length is 0, infinite or not a
// number stays as it is); the pass turns it to face the ray.

#include "foundation/vec3.h"

class raytracing_element_class;
struct hit_record;

// The point alone, and the normal at it: a shadow ray that passes a hit
// by needs no normal there.
vec3 hit_point(const raytracing_element_class& element, const hit_record& hit, const vec3& origin,
               const vec3& direction);
vec3 hit_normal(const raytracing_element_class& element, const hit_record& hit, const vec3& point);

void hit_point_and_normal(const raytracing_element_class& element, const hit_record& hit, const vec3& origin,
                          const vec3& direction, vec3& point, vec3& normal);
