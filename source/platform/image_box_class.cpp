/*
 * An image box shows a picture inside a child window that is one pixel larger on each side; that
 * window paints, takes clicks and takes OLE drops for the box. The box and its window point at
 * each other, and each one clears the other's pointer when it goes away. A click opens a context
 * menu (button 1), starts a tracker that acts as a button for the area dialog (with ctrl), or
 * drags the picture out. One box at a time can be active, and animate_active_image_box draws
 * moving frame phases around it. The picture is held by reference count.
 */
#include "platform/image_box_class.h"

#include <cstdlib>

#include "compat/drag_drop/COleDropTarget.h"
#include "compat/drag_drop/dropped_files.h"
#include "compat/message_loop.h"
#include "compat/tick_count.h"
#include "compat/window_messages.h"
#include "foundation/errors.h"
#include "platform/capture_saver.h"
#include "platform/control_drawing.h"
#include "platform/ktgraphic_context_class.h"
#include "platform/ktmenu_class.h"
#include "platform/mouse_tracker_class.h"
#include "platform/offscreen_class.h"
#include "platform/picture_transfer.h"
#include "platform/plugin_menu_items.h"
#include "platform/popup_menu_class.h"
#include "platform/system_colors.h"
#include "platform/window_class.h"

// While nonzero, draw and paint draw nothing.
uint8_t image_box_painting_suspended = 0;

namespace {

constexpr uint32_t ctrl_bit = 4;
// The pointer must move more than this many pixels on some axis before a drag starts.
constexpr int32_t drag_distance = 3;

image_box_class* active_box = nullptr;
uint32_t last_step_tick = 0;
// Animation phase, from 0 to 3, fed to pattern_brush.
int32_t step = 0;

// The frame of the embedded window drawn at once.
void frame_now(image_box_class* box, bool sunken)
{
    if (!box->embedded || !box->embedded->is_visible())
        return;
    ktgraphic_context_class drawing(*box->embedded);
    box->draw_frame(&drawing, sunken);
}

}  // namespace

class image_box_class::image_box_tracker : public mouse_tracker_class {
public:
    // As a button over the picture (the area setting), or as a drag of the picture.
    image_box_tracker(image_box_class* box, bool as_button, int32_t x, int32_t y, uint32_t time)
        : mouse_tracker_class(box->embedded, point{x, y}, time, tracker_plain), box_(box),
          button_(as_button), start_{x, y}
    {
        // Checks the press point at once, so the frame sinks at once when the press is inside the
        // picture.
        if (button_)
            moved(x, y);
    }

    void moved(int32_t x, int32_t y) override
    {
        if (button_) {
            const bool inside = point{x, y}.is_in(box_->picture_rect());
            // The frame is redrawn only when the pointer crosses the picture's edge.
            if (inside != inside_) {
                inside_ = inside;
                frame_now(box_, inside);
            }
            return;
        }
        // A drag starts only once per tracker.
        if (dragged_ || (std::abs(x - start_.x) <= drag_distance && std::abs(y - start_.y) <= drag_distance))
            return;
        dragged_ = true;
        if (box_->picture)
            drag_offscreen(*box_->picture);
        // The drag's loop took the release: one is posted so that this
        // tracker ends after the move, not while it still runs.
        if (window && window->has_host_window())
            PostMessageA(window->host_window(), WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    }

    void finished() override
    {
        if (!button_)
            return;
        frame_now(box_, false);
        // The area dialog runs only when the button is released over the picture.
        if (inside_) {
            capture_saver saver;
            box_->set_area();
        }
    }

private:
    image_box_class* box_;
    bool button_;
    point start_;
    bool inside_ = false;
    bool dragged_ = false;
};

image_box_window_class::image_box_window_class(image_box_class* owner, ktwindow_class* parent)
    : ktwindow_class(0, parent, nullptr, 167), box(owner)
{
    popup_menu_id = 167;
}

image_box_window_class::~image_box_window_class()
{
    if (box)
        box->embedded = nullptr;
}

void image_box_window_class::draw(ktgraphic_context_class* context, const rectangle&)
{
    if (box)
        box->paint(context);
}

// Clears any active box, repainting it, before the click goes on; the click is always reported as
// handled.
bool image_box_window_class::mouse_down(int32_t button, int32_t x, int32_t y, uint32_t modifiers,
                                        uint32_t tick, bool)
{
    image_box_class::clear_active(true);
    if (box)
        box->mouse_down(button, x, y, modifiers, tick);
    return true;
}

uint32_t image_box_window_class::drag_enter(COleDataObject* data, point)
{
    // The frame sinks only when the box accepts drops and the data offers a picture; such a drop
    // is a copy.
    if (!box || !box->accepts_drop() || !offers_picture(data))
        return DROPEFFECT_NONE;
    frame_now(box, true);
    return DROPEFFECT_COPY;
}

uint32_t image_box_window_class::drag_over(COleDataObject* data, point)
{
    return box && box->accepts_drop() && offers_picture(data) ? DROPEFFECT_COPY : DROPEFFECT_NONE;
}

void image_box_window_class::drag_leave()
{
    if (box)
        frame_now(box, false);
}

bool image_box_window_class::drop(COleDataObject* data, point)
{
    if (!box || !box->accepts_drop() || !offers_picture(data))
        return false;
    frame_now(box, false);
    offscreen_class* picture = image_from_data_object(data);
    if (!picture)
        return false;
    // The extra reference keeps the picture alive across take_image, whatever take_image does with
    // it.
    picture->add_reference();
    box->take_image(picture);
    picture->release_reference();
    return true;
}

image_box_class::image_box_class(window_class* window, int32_t id, int32_t x, int32_t y, int32_t width,
                                 int32_t height)
    : control_class(window, id, x, y, width, height)
{
    // A picture of 32 bits per pixel, filled with the face colour, exists only when both sides are
    // positive.
    if (this->width > 0 && this->height > 0) {
        picture = new offscreen_class(this->width, this->height, 32);
        picture->add_reference();
        picture->fill(face_color);
    }
    if (window) {
        embedded = new image_box_window_class(this, window);
        // The window sits one pixel up and to the left and is 2 pixels larger, leaving room for
        // the frame.
        embedded->move_to(left - 1, top - 1);
        embedded->set_window_size(this->width + 2, this->height + 2);
    }
}

image_box_class::~image_box_class()
{
    if (active_box == this)
        active_box = nullptr;
    if (embedded) {
        // Detaches the window first, so its destructor does not write back into this box.
        embedded->box = nullptr;
        delete embedded;
    }
    if (picture)
        picture->release_reference();
}

void image_box_class::draw_frame(ktgraphic_context_class* context, bool sunken)
{
    draw_3d_frame(context, 0, 0, width + 2, height + 2, sunken);
}

// The given context is ignored; the drawing goes into the embedded window.
void image_box_class::draw(ktgraphic_context_class*)
{
    if (image_box_painting_suspended || !paints() || !embedded || !embedded->is_visible())
        return;
    refresh_if_flagged();
    ktgraphic_context_class drawing(*embedded);
    paint(&drawing);
}

void image_box_class::paint(ktgraphic_context_class* context)
{
    if (image_box_painting_suspended)
        return;
    // The one-pixel border gets the face colour first, and a clickable box then draws its 3D frame
    // over it.
    frame_rect_in(context, rectangle{0, 0, width + 2, height + 2}, face_color);
    if (clickable)
        draw_frame(context, false);
    const rectangle inside = picture_rect();
    if (enabled && picture) {
        const auto* shown = dynamic_cast<const offscreen_class*>(picture);
        // Shows the thumbnail instead of the picture when the picture is an offscreen_class that
        // has one.
        const ktoffscreen_class* display = shown && shown->thumbnail() ? shown->thumbnail() : picture;
        draw_offscreen(context, *display, inside);
        return;
    }
    fill_rect_in(context, inside, face_color);
    if (!clickable)
        frame_rect_in(context, inside, gray_text_color);
}

bool image_box_class::set_enabled(uint8_t value)
{
    // Disabling the active box clears it and repaints it.
    if (!value && active_box == this)
        clear_active(true);
    return control_class::set_enabled(value);
}

void image_box_class::mouse_down(int32_t button, int32_t x, int32_t y, uint32_t modifiers, uint32_t time)
{
    // Clicks outside the picture, on a disabled box or on a box that is not clickable, are
    // ignored. pressed then runs for each button before the dispatch below.
    if (!enabled || !clickable || !point{x, y}.is_in(picture_rect()))
        return;
    {
        capture_saver saver;
        pressed(modifiers);
    }
    if (button == 1) {
        auto* menu = new ktmenu_class;
        menu->add_reference();
        // If building the menu fails, its reference is dropped before the error goes on.
        try {
            menu->load(image_box_menu_id);
            menu->begin_append();
            append_plugin_menu_items(menu, plugin_image_boxes);
        } catch (...) {
            menu->release_reference();
            throw;
        }
        popup_menu_class control(window, -1, 0, 0, nullptr, 0, 0, menu, nullptr);
        menu->release_reference();
        // Shifts the point from the embedded window's coordinates to the owner window's.
        control.mouse_down(1, x + left - 1, y + top - 1, modifiers, time);
        return;
    }
    // Buttons other than 0 and 1 throw.
    if (button != 0)
        throw zolve_error(414, "cntrls", 742);
    // A ctrl press never drags; without a picture and an area source it does nothing.
    if (modifiers & ctrl_bit) {
        if (picture && area_source)
            active_tracker_holder::set(new image_box_tracker(this, true, x, y, time));
        return;
    }
    // A plain press drags only when the box accepts drops and has a picture.
    if (accepts_drops && picture)
        active_tracker_holder::set(new image_box_tracker(this, false, x, y, time));
}

void image_box_class::bounds(rectangle& out) const
{
    out = own_rect().inset_by(-1, -1);
}

void image_box_class::hit_bounds(rectangle& out) const
{
    out = own_rect();
}

uint8_t image_box_class::is_enabled() const
{
    return clickable;
}

void image_box_class::pressed(uint32_t) {}

int32_t image_box_class::spare_query()
{
    return 0;
}

// Keeps nothing and answers 0; the reference is taken and dropped at once.
uint8_t image_box_class::take_image(ktoffscreen_class* offered)
{
    if (offered) {
        offered->add_reference();
        offered->release_reference();
    }
    return 0;
}

void image_box_class::file_loaded(const char*) {}
void image_box_class::file_saved(const char*) {}
void image_box_class::area_changed() {}

void image_box_class::hold_picture(ktoffscreen_class* shown)
{
    // Takes the new reference before dropping the old one, so holding the same picture again does
    // not free it in between. Null clears the picture.
    if (shown)
        shown->add_reference();
    if (picture)
        picture->release_reference();
    picture = shown;
}

void image_box_class::register_drop_target()
{
    if (embedded)
        embedded->register_drop_target();
}

void image_box_class::set_accepts_files(bool accepts)
{
    if (embedded && embedded->has_host_window())
        DragAcceptFiles(embedded->host_window(), accepts ? TRUE : FALSE);
    accepts_drops = accepts ? 1 : 0;
    // Turning drops off clears the box's active state without a repaint; the invalidate that
    // follows repaints it anyway.
    if (!accepts && active_box == this)
        clear_active(false);
    invalidate(false);
}

void image_box_class::make_active()
{
    // Only boxes that accept drops can become active; the box that was active before is repainted
    // to lose its frame.
    if (!accepts_drops)
        return;
    image_box_class* previous = active_box;
    active_box = this;
    if (previous && previous != this)
        previous->invalidate(false);
}

void image_box_class::activate_if_enabled()
{
    if (enabled)
        make_active();
}

void image_box_class::clear_active(bool repaint)
{
    // Clears whichever box is active, which need not be the box this is called on.
    image_box_class* box = active_box;
    if (!box)
        return;
    if (repaint)
        box->invalidate(false);
    active_box = nullptr;
}

image_box_class* image_box_class::active()
{
    return active_box;
}

void image_box_class::set_area()
{
    if (!picture || !area_parameter || !area_source)
        return;
    // area_changed runs only when the dialog answers true.
    if (run_area_setting_dialog(picture, area_parameter, area_source))
        area_changed();
}

void animate_active_image_box()
{
    image_box_class* box = active_box;
    if (!box || !box->embedded || !box->embedded->is_visible())
        return;
    const uint32_t now = GetTickCount();
    // Steps at most once per 150 ms. The unsigned difference survives tick wraparound: last
    // 4294967200 and now 100 give 196, so the animation steps.
    if (now - last_step_tick <= 150)
        return;
    last_step_tick = now;
    step = (step + 1) % 4;
    ktgraphic_context_class drawing(*box->embedded);
    color_scope_class colour(drawing, black_color);
    // Each call with a new step draws the next of the 4 patterns, in black, around the picture.
    drawing.frame_rect_with_brush(box->picture_rect(), pattern_brush(step));
}
