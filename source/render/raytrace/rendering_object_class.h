#pragma once
// The base of every node of the acceleration structure and of every render
// element: a plain record whose kind code says what it is. Code that handles
// nodes or elements switches on the code; nothing is virtual, so an element
// costs no table pointer and a test costs no indirect call.

#include <cstdint>

enum rendering_object_kind : uint8_t {
    rendering_kind_grid = 0,
    rendering_kind_list = 1,
    rendering_kind_polygon = 2,
    rendering_kind_triangle = 3,
    rendering_kind_disk = 4,
    rendering_kind_sphere = 5,
    rendering_kind_mesh = 6,
    rendering_kind_polygonmesh = 7,
    rendering_kind_cylinder = 8,
    rendering_kind_custom = 9,
};

class rendering_object_class {
public:
    explicit constexpr rendering_object_class(rendering_object_kind kind) : kind_code(kind) {}

    int32_t kind() const { return kind_code; }

    rendering_object_kind kind_code;
};
