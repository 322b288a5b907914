#pragma once
// The common part of pens, brushes, fonts, bitmaps, regions and palettes: the
// kind, and the count of device contexts holding it selected, so that deleting
// a selected object waits until the last context lets it go.

#include "compat/gdi/gdi_types.h"

enum class gdi_kind { pen, brush, font, bitmap, region, palette };

struct gdi_object {
    explicit gdi_object(gdi_kind k) : kind(k) {}
    virtual ~gdi_object() = default;
    gdi_object(const gdi_object&) = delete;
    gdi_object& operator=(const gdi_object&) = delete;

    gdi_kind kind;
    bool stock = false;
    bool delete_pending = false;
    int selections = 0;
};

// Counts one more holder of the object (null is fine).
void hold_object(gdi_object* object);
// Counts one holder less; frees an object whose deletion was waiting.
void release_object(gdi_object* object);
// The object as the given kind, or null when it is another kind.
template <class T> T* object_as(HGDIOBJ object)
{
    return object && object->kind == T::object_kind ? static_cast<T*>(object) : nullptr;
}
