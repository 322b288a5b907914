#pragma once
// The modal Area Setting dialog: the rectangle of a picture that a layer or
// background uses, typed into four fields or dragged in a scrolling view, and
// the zoom the picture is shown at.

#include <cstdint>

#include "compat/dialogs/CDialog.h"
#include "compat/message_map.h"
#include "foundation/rectangle.h"
#include "foundation/rgb.h"
#include "platform/ktwindow_class.h"
#include "platform/mouse_tracker_class.h"

class ktoffscreen_class;
class ktarea_setting_dialog_class;

// The Scale list: index k shows the zoom 256 >> k in sixteenths ("16" .. "1/16").
constexpr int32_t area_zoom_count = 9;
// What OK stores for a list index: 256 >> (index mod 32), 0 for no selection.
int32_t area_zoom_of_index(int32_t index);
// The listed zoom nearest in log2 (ties to the larger); <= 0 gives "1",
// above 256 "16", so OK never stores a zoom the list does not show.
int32_t area_zoom_index(int32_t zoom);

// Which coordinates of the area a zone drags.
enum area_drag : uint32_t {
    drag_left = 1,
    drag_top = 2,
    drag_right = 4,
    drag_bottom = 8,
};

class area_view_class : public ktwindow_class {
public:
    area_view_class(ktwindow_class* host, int32_t zoom_index, rectangle* area, ktarea_setting_dialog_class* dialog,
                    ktoffscreen_class* picture, const rgb& colour);
    ~area_view_class() override;

    void draw(ktgraphic_context_class* context, const rectangle& clip) override;
    void pointer_moved(int32_t x, int32_t y) override;
    bool mouse_down(int32_t button, int32_t x, int32_t y, uint32_t modifiers, uint32_t tick,
                    bool double_click) override;

    // The union of picture and area becomes the content, at the zoom.
    void update_extent();
    // Right of the fields, filling the dialog's client area.
    void layout();
    void set_zoom_index(int32_t index) { zoom_index = index; }
    int32_t zoom() const { return 256 >> zoom_index; }
    // Picture pixels to view pixels.
    rectangle to_view(const rectangle& r) const;
    // The zone under a view point: the area_drag bits it drags (0 elsewhere)
    // and the point of the area it grabs.
    uint32_t hit_zone(point at, point& grabbed) const;
    void start_tracker(point press, uint32_t tick, point grab, uint32_t drags);
    // The frame and its four handles, inverting.
    void invert_frame(ktgraphic_context_class& context) const;
    void invert_frame();

    class mouse_tracker_class;

    int32_t zoom_index = 4;
    rectangle union_rect;
    rectangle* area = nullptr;
    ktarea_setting_dialog_class* dialog = nullptr;
    int32_t left_edge_units = 76;
    ktoffscreen_class* picture = nullptr;
    ktoffscreen_class* own_copy = nullptr;  // 32 bits a pixel, for a shallower picture
    uint32_t extent_changed_tick = 0;
    rgb colour;
};

// Dialog 254.
class area_setting_dialog_class : public CDialog {
public:
    explicit area_setting_dialog_class(CWnd* parent = nullptr);

    int scale = -1;
    int bottom = 0;
    int left = 0;
    int right = 0;
    int top = 0;

protected:
    void DoDataExchange(CDataExchange* exchange) override;
    BOOL OnInitDialog() override;

    virtual void on_size(UINT type, int width, int height) = 0;
    virtual void on_left_changed() = 0;
    virtual void on_top_changed() = 0;
    virtual void on_right_changed() = 0;
    virtual void on_bottom_changed() = 0;
    virtual void on_scale_changed() = 0;
    virtual void on_picture_size() = 0;
    virtual void initialize() {}

private:
    void OnSize(UINT type, int width, int height);
    void left_changed() { on_left_changed(); }
    void top_changed() { on_top_changed(); }
    void right_changed() { on_right_changed(); }
    void bottom_changed() { on_bottom_changed(); }
    void scale_changed() { on_scale_changed(); }
    void picture_size() { on_picture_size(); }
    DECLARE_MESSAGE_MAP()
};

class ktarea_setting_dialog_class_ : public area_setting_dialog_class {
public:
    using area_setting_dialog_class::area_setting_dialog_class;
};

class ktarea_setting_dialog_class final : public ktarea_setting_dialog_class_ {
public:
    ktarea_setting_dialog_class(const rectangle& area, ktoffscreen_class* picture, const rgb& colour,
                                CWnd* parent = nullptr);
    ~ktarea_setting_dialog_class() override;

    // The working area into the four fields.
    virtual void show_area();

    uint8_t initialised = 0;
    ktwindow_class* host = nullptr;
    rectangle working;
    ktoffscreen_class* picture = nullptr;
    rgb colour;
    area_view_class* view = nullptr;

protected:
    void on_size(UINT type, int width, int height) override;
    void on_left_changed() override;
    void on_top_changed() override;
    void on_right_changed() override;
    void on_bottom_changed() override;
    void on_scale_changed() override;
    void on_picture_size() override;
    void initialize() override;

private:
    // One edited field into the working area, then the view's extent.
    void take_field(int id, int rectangle::*edge);
    void drop_view();
};

// The dialog on the picture (its zoom stored on OK), the colour shown around
// it and the area; true when confirmed with another area. False at once when
// no figure is open.
bool run_area_setting(ktoffscreen_class* picture, const rgb& colour, rectangle& area);
// The image box's hook: the area parameter is the rgb, the source the rectangle.
void install_area_setting_dialog();
