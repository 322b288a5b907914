#pragma once
// The kind code of every shape (virtual shape_class::kind).

#include <cstdint>

enum shape_kind : int32_t {
    shape_kind_sentinel = 0,
    shape_kind_insert = 1,
    shape_kind_part = 2,
    shape_kind_light = 3,
    shape_kind_line = 4,
    shape_kind_sphere = 5,
    shape_kind_disk = 6,
    shape_kind_polygon_mesh = 7,
    shape_kind_master_surface = 8,
};
