#pragma once
// Master surfaces: named surfaces that shapes share by holding the same
// surface object, kept as the children of the figure's master-surface part.

#include <cstdint>

#include "foundation/rgb.h"
#include "scene/scene_forward.h"

// Gives the active figure's first selected shape the master surface n; an
// empty selection changes nothing. 414 (MASTERSU) when there is no n-th one.
void apply_master_surface(int32_t n);

// Makes a master surface (sharing the surface, or a new default one) as the
// first child of the master-surface part, made on demand as the root part's
// last child. With ask the Name dialog edits the name first. Null, with
// nothing changed, when no figure is open or the dialog is cancelled.
master_surface_class* make_master_surface(texture_class* surface, bool own_color, const rgb& color,
                                          uint32_t color_word, bool ask, const char* name);
// The same in the given figure (active or not).
master_surface_class* make_master_surface(figure_class* figure, texture_class* surface, bool own_color,
                                          const rgb& color, uint32_t color_word, bool ask, const char* name);

// Redraws the figure's panes, flags the surface window when the shape is
// the active one, then apply_base_color.
void set_wireframe_color(shape_class* shape, const rgb& color, uint32_t color_word, bool force, bool flag);
