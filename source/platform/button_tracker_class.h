#pragma once
// A press on something that acts as a button: the tracker follows whether the
// pointer is inside its area and tells the subclass at each change; the
// subclass acts on release only when inside.

#include "foundation/rectangle.h"
#include "platform/mouse_tracker_class.h"

class control_class;

class button_tracker_class : public mouse_tracker_class {
public:
    void moved(int32_t x, int32_t y) override;

protected:
    // The subclass's constructor calls moved with the press point once it can answer inside_changed.
    button_tracker_class(ktwindow_class* window, const rectangle& area, int32_t x, int32_t y, uint32_t time);
    // The area is the control's bounds.
    button_tracker_class(const control_class& control, int32_t x, int32_t y, uint32_t time);

    // The pointer went in (true) or out.
    virtual void inside_changed(bool inside) = 0;

    rectangle area_;
    bool inside_ = false;
};
