#pragma once
// A picture thumbnail in a child window of its own, so that it can be a drop
// target: the active image box (the target of the image commands, marked by
// a moving dashed frame), a drag source of its picture, a pop-up menu on the
// right button and the area setting on Ctrl-click.

#include "foundation/installed_hook_template.h"
#include "platform/control_class.h"
#include "platform/ktwindow_class.h"

class ktoffscreen_class;
class offscreen_class;
class image_box_class;

// The box's own window: paints the box, forwards presses, takes drops.
class image_box_window_class : public ktwindow_class {
public:
    image_box_window_class(image_box_class* box, ktwindow_class* parent);
    // A window deleted on its own (with its parent's children) leaves the box without one.
    ~image_box_window_class() override;

    void draw(ktgraphic_context_class* context, const rectangle& clip) override;
    bool mouse_down(int32_t button, int32_t x, int32_t y, uint32_t modifiers, uint32_t tick,
                    bool double_click) override;
    uint32_t drag_enter(COleDataObject* data, point at) override;
    uint32_t drag_over(COleDataObject* data, point at) override;
    void drag_leave() override;
    bool drop(COleDataObject* data, point at) override;

    image_box_class* box;
};

class image_box_class : public control_class {
public:
    image_box_class(window_class* window, int32_t id, int32_t x, int32_t y, int32_t width, int32_t height);
    ~image_box_class() override;

    // Around (0, 0, width + 2, height + 2) of the embedded window.
    void draw_frame(ktgraphic_context_class* context, bool sunken) override;
    // Paints the embedded window on a context of its own.
    void draw(ktgraphic_context_class* context) override;
    // Disabling the active box clears the mark first.
    bool set_enabled(uint8_t enabled) override;
    // Coordinates of the embedded window.
    void mouse_down(int32_t button, int32_t x, int32_t y, uint32_t modifiers, uint32_t time) override;
    // Grown by one pixel on every side.
    void bounds(rectangle& out) const override;
    void hit_bounds(rectangle& out) const override;
    // The clickable flag.
    uint8_t is_enabled() const override;

    // Added slots in order.
    virtual void pressed(uint32_t modifiers);
    virtual int32_t spare_query();
    // Offered a new picture (none for cut and clear): answers whether it was
    // kept; the base keeps nothing.
    virtual uint8_t take_image(ktoffscreen_class* picture);
    // Told the path after the image commands loaded the picture from a file
    // or saved it to one; the base keeps nothing.
    virtual void file_loaded(const char* file_name);
    virtual void file_saved(const char* file_name);
    virtual void area_changed();

    void register_drop_target();
    // Whether pictures and files may be dropped and the box become active.
    void set_accepts_files(bool accepts);
    bool accepts_drop() const { return accepts_drops != 0; }
    // Shows the picture, holding a reference (none: an empty box); no repaint.
    void hold_picture(ktoffscreen_class* shown);
    void make_active();
    void activate_if_enabled();
    // Forgets the active box, repainting it without its mark when asked.
    static void clear_active(bool repaint);
    static image_box_class* active();
    // The area setting on the picture, when it has an area parameter and source.
    void set_area();
    // The embedded window's painting, in its own coordinates.
    void paint(ktgraphic_context_class* context);
    // The picture area inside the frame, in the embedded window.
    rectangle picture_rect() const { return {1, 1, width + 1, height + 1}; }

    class image_box_tracker;

    uint8_t clickable = 1;
    ktoffscreen_class* picture = nullptr;
    void* area_parameter = nullptr;
    void* area_source = nullptr;
    image_box_window_class* embedded = nullptr;
    uint8_t accepts_drops = 0;
};

// While set, no image box paints (owners set it around long updates).
extern uint8_t image_box_painting_suspended;

// The toolkit's idle step: the moving frame of the active box, a step every 150 ms.
void animate_active_image_box();

// The modal Area Setting on a picture, installed by the tool windows: true
// when confirmed. Until then a Ctrl-click opens nothing.
inline installed_hook_template<bool (*)(ktoffscreen_class* picture, void* parameter, void* source)>
    run_area_setting_dialog;
