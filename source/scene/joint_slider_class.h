#pragma once
// The slider with which the motion window and the part panel edit a joint's
// value: bound to one part, or without one to the current shape of the active
// figure when that is a part with a joint.

#include "platform/slider_class.h"

class figure_class;
class joint_class;
class part_class;

class joint_slider_class : public slider_class {
public:
    // A slider 100 pixels long; with stay_enabled it keeps working while the
    // figure's animation mode is on. The scene browser's stands upright.
    joint_slider_class(window_class* window, int32_t id, int32_t x, int32_t y, part_class* part,
                       bool stay_enabled, bool vertical = false);

    bool refresh() override;
    void change_begins(float value) override;
    void value_changing(float value) override;
    void value_changed(float value, bool changed) override;
    void markers_changing() override;
    void lower_marker_changed() override;
    void upper_marker_changed() override;
    void reset() override;
    bool can_reset() override;

    // The part the slider acts on now, or null.
    part_class* bound_part() const;

    part_class* part;
    uint8_t stay_enabled;
};
