#pragma once
// The rubber-band selection of an editing press that the tool does not take:
// a band while the pointer moves, then the shapes (or, under a tool with an
// operation pending, the points) in the band or under the click change the
// selection by the keys held.

#include <cstdint>

#include "foundation/point.h"
#include "foundation/rectangle.h"
#include "platform/mouse_tracker_class.h"
#include "scene/cursor_hide_scope.h"

class figure_class;
class figure_window_class;

class selection_tracker_class : public mouse_tracker_class {
public:
    selection_tracker_class(figure_window_class* window, int32_t x, int32_t y, int32_t modifiers, uint32_t time);
    ~selection_tracker_class() override;
    void moved(int32_t x, int32_t y) override;
    void finished() override;

    point start;
    point current;
    figure_window_class* owner;
    rectangle saved_band;
    uint8_t restore_band = 1;
    int32_t pane;
    int32_t press_modifiers;
    int32_t origin_keys = 5;  // Z or Ctrl
    uint8_t set_origin = 1;
    uint8_t left = 0;
    uint8_t right = 0;
    uint8_t up = 0;
    uint8_t down = 0;
    uint8_t band_moved = 0;

private:
    void erase_band();
    cursor_hide_scope hidden_cursor_;
    uint8_t band_shown_ = 0;
    uint8_t gesture_ = 0;
};

void start_selection_tracker(figure_window_class* window, int32_t x, int32_t y, int32_t modifiers, uint32_t time);

// The steps of the release: the pick in a client rectangle of a pane and
// the selection change it makes.
void pick_in_rectangle(figure_window_class* window, int32_t left, int32_t top, int32_t right, int32_t bottom,
                       int32_t pane, int32_t press_modifiers);
void pick_and_select(figure_class* figure, int32_t pane_mask, int32_t press_modifiers);
void select_picked_points(figure_class* figure, int32_t pane_mask, int32_t press_modifiers);
// Drops the hits the selection change ignores; true when the click hit the
// only selected shape again (the tool then turns to Modify Control Points).
// switched: a surface's direction was switched by its marker.
bool filter_hits(figure_class* figure, bool& switched);
void switch_picked_surface(figure_class* figure);
