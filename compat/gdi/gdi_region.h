#pragma once
// A region: a set of disjoint rectangles.

#include "compat/gdi/gdi_object.h"
#include "compat/gdi/rect_list.h"

struct gdi_region : gdi_object {
    static constexpr gdi_kind object_kind = gdi_kind::region;
    gdi_region() : gdi_object(object_kind) {}
    rect_list rects;
};
