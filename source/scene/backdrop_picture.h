#pragma once
// The pictures the backdrop and the background layers are given: kept 32
// bits deep at the size they were made with, with their thumbnail; the
// backdrop's change is undoable.

#include "foundation/shared_pointer_template.h"

class figure_class;
class offscreen_class;

// The picture itself when 32 bits deep, else a 32-bit copy; its thumbnail
// made. Null stays null.
shared_pointer_template<offscreen_class> kept_picture(offscreen_class* picture);

// Null removes the backdrop. Records the undo step, tells the backdrop
// window (when the figure is the active one) and marks the figure modified.
void set_backdrop_picture(figure_class* figure, offscreen_class* picture);
