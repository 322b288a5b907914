#include "render/scanline/scanline_converter_class.h"

void scanline_converter_class::polygon(const polyline_list&, const polyline*) {}

void scanline_converter_class::meshes(meshes_class&) {}

void scanline_converter_class::face(bool, const list_template<int32_t>&, const list_template<vec3>&,
                                    const list_template<vec2>*, const double[4])
{}

void scanline_converter_class::sphere(const mat4&) {}
