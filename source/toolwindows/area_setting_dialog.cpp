/*
 * Lets the user set a rectangular area over a picture, by typing its edges or by dragging a frame
 * in a scrollable, zoomable view. The dialog keeps the area being edited in working; the view
 * points at it and redraws its frame. The dialog's fields are written from working by show_area,
 * and each edited field is read back into it by take_field. Zoom is kept in sixteenths (16 is
 * 1:1), and area_zoom_of_index and area_zoom_index convert between it and the position in the
 * scale list. run_area_setting opens the dialog modally and gives the area back only on OK.
 */
#include "toolwindows/area_setting_dialog.h"

#include <chrono>
#include <thread>

#include "compat/controls/combo_box.h"
#include "compat/controls/up_down.h"
#include "compat/dialogs/CDataExchange.h"
#include "compat/dialogs/control_message_map.h"
#include "compat/dialogs/data_exchange.h"
#include "compat/dialogs/dialog_units.h"
#include "compat/message_box.h"
#include "compat/tick_count.h"
#include "compat/window_tree.h"
#include "platform/capture_saver.h"
#include "platform/cursors.h"
#include "platform/image_box_class.h"
#include "platform/ktgraphic_context_class.h"
#include "platform/offscreen_class.h"
#include "scene/figure_class.h"

namespace {

constexpr UINT dialog_area_setting = 254;

enum : int {
    id_scale = 1188,
    id_top = 1189,
    id_bottom = 1190,
    id_left = 1191,
    id_right = 1192,
    id_top_spin = 1193,
    id_bottom_spin = 1194,
    id_left_spin = 1195,
    id_right_spin = 1196,
    id_picture_size = 1197,
};

// The list position is the zoom index: area_zoom_of_index turns index 0 into 256 (16 × 16), index
// 4 ("1") into 16, and index 8 into 1.
constexpr const char* zoom_texts[area_zoom_count] = {"16", "8", "4", "2", "1", "1/2", "1/4", "1/8", "1/16"};

// How often a held button repeats the last move, and the pause after the
// content grew, so that the scroll outside the view does not run away.
constexpr uint32_t repeat_ms = 150;
constexpr uint32_t grow_pause_ms = 100;
constexpr uint32_t grow_sleep_ms = 30;

}  // namespace

int32_t area_zoom_of_index(int32_t index)
{
    if (index < 0)
        return 0;
    // The index is reduced mod 32 so the shift stays defined; indexes 9 and up give zooms below 1,
    // and from 9 up to 31 they end in 0.
    return 256 >> (index % 32);
}

int32_t area_zoom_index(int32_t zoom)
{
    // A zoom of zero or less falls back to index 4, the 1:1 entry.
    if (zoom <= 0)
        return 4;
    if (zoom > 256)
        return 0;
    // Nearest in log2: z lies between 2^k and 2^(k+1); the tie point is
    // 2^k * sqrt(2), so z^2 >= 2^(2k+1) goes up.
    int32_t k = 0;
    // k ends as floor(log2 zoom); for example, 24 stops at k = 4 (2 << 4 = 32 > 24).
    while ((2 << k) <= zoom)
        ++k;
    int32_t listed = k;
    // Tracing 24: 24 × 24 = 576 ≥ 2^9 = 512, so it rounds up to 32 and gives index 3 ("2").
    // Tracing 20: 400 < 512, so it stays at 16 and gives index 4.
    if ((1 << k) != zoom && static_cast<int64_t>(zoom) * zoom >= (int64_t{1} << (2 * k + 1)))
        listed = k + 1;
    return 8 - listed;
}

// ---- The view

class area_view_class::mouse_tracker_class : public ::mouse_tracker_class {
public:
    // grab is the press's offset from the grabbed edge or corner, so the edge keeps that distance
    // from the pointer. drags holds the drag_ bits of the edges that move.
    mouse_tracker_class(area_view_class* view, point press, uint32_t tick, point grab, uint32_t drags)
        : ::mouse_tracker_class(view, press, tick, 0), view_(view), grab_(grab), drags_(drags)
    {
        // hold_ms makes the tracker call tick while the button is held, so a pointer held still
        // outside the view keeps scrolling.
        hold_ms = repeat_ms;
    }

    void moved(int32_t x, int32_t y) override
    {
        // x and y are content coordinates; subtracting the scroll gives client coordinates, which
        // are used to test whether the pointer is inside the visible part.
        const point client{x - view_->scroll_x, y - view_->scroll_y};
        const rectangle inside = view_->client_rect();
        // A repeat of the last point does nothing while inside the view. tick clears has_last_
        // before calling, so a repeat outside the view runs again and scrolls further.
        if (has_last_ && x == last_.x && y == last_.y && client.is_in(inside))
            return;
        has_last_ = true;
        last_ = {x, y};
        // The frame is inverted before the area changes and again afterwards, which erases the old
        // frame and draws the new one.
        view_->invert_frame();
        const rectangle before = *view_->area;
        const int32_t z = view_->zoom();
        // This maps a view pixel back to area units and rounds to nearest. For example, with z =
        // 32 (2×), union left 0 and x − grab = 10: (160 + 0 + 16) / 32 = 5.
        const int32_t px = ((x - grab_.x) * 16 + view_->union_rect.left * z + z / 2) / z;
        const int32_t py = ((y - grab_.y) * 16 + view_->union_rect.top * z + z / 2) / z;
        rectangle& area = *view_->area;
        if (drags_ & drag_left)
            area.left = px;
        if (drags_ & drag_right)
            area.right = px;
        if (drags_ & drag_top)
            area.top = py;
        if (drags_ & drag_bottom)
            area.bottom = py;
        // An edge dragged onto or past its opposite edge would empty the area, so the whole move
        // is undone.
        if (area.is_empty()) {
            area = before;
        } else {
            const rectangle old_union = view_->union_rect;
            view_->union_rect.unite(area);
            // If the content did not grow, the view only scrolls toward a pointer outside it. If
            // it grew, the content size is recomputed instead.
            if (view_->union_rect == old_union) {
                if (!client.is_in(inside))
                    scroll_outside(client, inside);
            } else {
                grown(old_union);
            }
        }
        view_->invert_frame();
        // The fields follow every step of the drag.
        if (view_->dialog)
            view_->dialog->show_area();
    }

    void tick() override
    {
        if (has_last_ && now - last_repeat_ >= repeat_ms) {
            last_repeat_ = now;
            const point at = last_;
            has_last_ = false;
            moved(at.x, at.y);
        }
    }

private:
    // dx and dy are how far the pointer lies past the client edges. Right and bottom are
    // exclusive, hence the +1; a point one pixel past the right edge scrolls by 1.
    void scroll_outside(point client, const rectangle& inside)
    {
        int32_t dx = 0;
        int32_t dy = 0;
        if (client.x < inside.left)
            dx = client.x - inside.left;
        else if (client.x >= inside.right)
            dx = client.x - inside.right + 1;
        if (client.y < inside.top)
            dy = client.y - inside.top;
        else if (client.y >= inside.bottom)
            dy = client.y - inside.bottom + 1;
        view_->scroll_to(view_->scroll_x + dx, view_->scroll_y + dy, true, true);
        view_->invalidate_all();
    }

    void grown(const rectangle& old_union)
    {
        const rectangle& grown_union = view_->union_rect;
        const int32_t z = view_->zoom();
        // The content size is the new union in view pixels, at z / 16 pixels per area unit.
        view_->set_content_size(grown_union.width() * z / 16, grown_union.height() * z / 16);
        const bool far_x = grown_union.right > old_union.right;
        const bool far_y = grown_union.bottom > old_union.bottom;
        // Growth to the right or bottom moves the scroll to the far end, where the dragged edge
        // now is.
        if (far_x || far_y)
            view_->scroll_to(view_->content_w, view_->content_h, far_y, far_x);
        view_->invalidate_all();
        // This waits until grow_pause_ms have passed since the last growth, sleeping in 30 ms
        // steps, so growth of the content (and the scroll that follows it) runs at a limited rate.
        while (GetTickCount() - view_->extent_changed_tick < grow_pause_ms)
            std::this_thread::sleep_for(std::chrono::milliseconds(grow_sleep_ms));
        view_->extent_changed_tick = GetTickCount();
    }

    area_view_class* view_;
    point grab_;
    uint32_t drags_;
    point last_;
    bool has_last_ = false;
    uint32_t last_repeat_ = 0;
};

area_view_class::area_view_class(ktwindow_class* host, int32_t index, rectangle* working,
                                 ktarea_setting_dialog_class* owner, ktoffscreen_class* shown, const rgb& around)
    : ktwindow_class(window_scroll_bar_y | window_scroll_bar_x, host), zoom_index(index), area(working),
      dialog(owner), picture(shown), colour(around)
{
    // Pictures below 32 bits per pixel are copied once into a 32-bit offscreen owned by the view;
    // draw uses that copy, and the destructor frees it.
    if (picture && picture->bits_per_pixel() < 32) {
        auto* copy = new offscreen_class(picture->width, picture->height, 32);
        copy->copy_from(*picture);
        own_copy = copy;
    }
}

area_view_class::~area_view_class()
{
    if (own_copy)
        delete own_copy;
}

rectangle area_view_class::to_view(const rectangle& r) const
{
    // This converts area coordinates to view pixels: it subtracts the union's origin, multiplies
    // by the zoom and divides by 16.
    return r.moved_back({union_rect.left, union_rect.top}).scaled(zoom()).divided(16);
}

void area_view_class::update_extent()
{
    // The content covers both the area and the placed picture, so dragging outside the picture
    // widens the scrollable region.
    rectangle bounds = area ? *area : rectangle{};
    if (picture)
        bounds = rectangle_from_size(picture->width, picture->height)
                     .moved({picture->origin_x, picture->origin_y})
                     .united(bounds);
    union_rect = bounds;
    const int32_t z = zoom();
    set_content_size(union_rect.width() * z / 16, union_rect.height() * z / 16);
    invalidate_all();
}

void area_view_class::layout()
{
    if (!parent || !parent->host)
        return;
    // MapDialogRect turns left_edge_units dialog units into pixels; the view starts there and
    // fills the rest of the host's client area.
    RECT units{left_edge_units, 0, left_edge_units, 0};
    MapDialogRect(parent->host_window(), &units);
    const rectangle client = parent->client_rect();
    move_to_rect({units.left, 0, client.width() + 1, client.height() + 1});
}

void area_view_class::invert_frame(ktgraphic_context_class& context) const
{
    if (!area)
        return;
    // The frame and its four 5×5 corner squares are inverted, so drawing them twice leaves the
    // pixels as they were.
    const rectangle a = to_view(*area);
    invert_mode_scope_class inverting(context);
    context.frame_rect(a);
    context.fill_rect({a.left + 1, a.top + 1, a.left + 6, a.top + 6});
    context.fill_rect({a.left + 1, a.bottom - 6, a.left + 6, a.bottom - 1});
    context.fill_rect({a.right - 6, a.top + 1, a.right - 1, a.top + 6});
    context.fill_rect({a.right - 6, a.bottom - 6, a.right - 1, a.bottom - 1});
}

void area_view_class::invert_frame()
{
    // Drawing outside a paint needs a visible view with a host window; otherwise nothing is drawn.
    if (!is_visible() || !has_host_window())
        return;
    ktgraphic_context_class context(*this);
    invert_frame(context);
}

void area_view_class::draw(ktgraphic_context_class* context, const rectangle&)
{
    const rectangle p = picture ? to_view(rectangle_from_size(picture->width, picture->height)
                                              .moved({picture->origin_x, picture->origin_y}))
                                : rectangle{};
    {
        color_scope_class around(*context, colour);
        // Four bands reaching ±16000 fill everything around the picture with the surrounding
        // colour, leaving the picture's rectangle for draw_offscreen.
        context->fill_rect({-16000, -16000, 16000, p.top});
        context->fill_rect({-16000, p.bottom, 16000, 16000});
        context->fill_rect({-16000, p.top, p.left, p.bottom});
        context->fill_rect({p.right, p.top, 16000, p.bottom});
    }
    if (picture)
        context->draw_offscreen(own_copy ? *own_copy : *picture, p);
    // A paint redraws the frame once over fresh pixels, which keeps the inverted frame in step
    // with later erasures.
    invert_frame(*context);
}

uint32_t area_view_class::hit_zone(point at, point& grabbed) const
{
    if (!area)
        return 0;
    const rectangle a = to_view(*area);
    struct zone {
        rectangle r;
        uint32_t drags;
        point grabbed;
    };
    // Corner zones are 8-pixel squares reaching 2 pixels outside the frame, and edge zones are 4
    // pixels wide. Corners are listed first, so they win where the zones overlap. Edge zones take
    // the pointer's own coordinate along the edge, so the grab offset along the edge is zero.
    const zone zones[] = {
        {{a.left - 2, a.top - 2, a.left + 6, a.top + 6}, drag_left | drag_top, {a.left, a.top}},
        {{a.left - 2, a.bottom - 6, a.left + 6, a.bottom + 2}, drag_left | drag_bottom, {a.left, a.bottom}},
        {{a.right - 6, a.top - 2, a.right + 2, a.top + 6}, drag_right | drag_top, {a.right, a.top}},
        {{a.right - 6, a.bottom - 6, a.right + 2, a.bottom + 2}, drag_right | drag_bottom, {a.right, a.bottom}},
        {{a.left - 2, a.top, a.left + 2, a.bottom}, drag_left, {a.left, at.y}},
        {{a.left, a.top - 2, a.right, a.top + 2}, drag_top, {at.x, a.top}},
        {{a.right - 2, a.top, a.right + 2, a.bottom}, drag_right, {a.right, at.y}},
        {{a.left, a.bottom - 2, a.right, a.bottom + 2}, drag_bottom, {at.x, a.bottom}},
    };
    for (const zone& z : zones) {
        if (at.is_in(z.r)) {
            grabbed = z.grabbed;
            return z.drags;
        }
    }
    return 0;
}

void area_view_class::pointer_moved(int32_t x, int32_t y)
{
    point grabbed;
    const uint32_t drags = hit_zone({x, y}, grabbed);
    const bool across = (drags & (drag_left | drag_right)) != 0;
    const bool down = (drags & (drag_top | drag_bottom)) != 0;
    // The cursor shows which way a drag here would move: both ways at corners, one way on edges,
    // and an arrow elsewhere.
    set_cursor(across && down ? size_all_cursor : across ? size_we_cursor : down ? size_ns_cursor : arrow_cursor);
}

bool area_view_class::mouse_down(int32_t button, int32_t x, int32_t y, uint32_t, uint32_t tick, bool)
{
    // Only the first button starts a drag, and only on a zone; otherwise the press is left
    // unhandled (false).
    if (button != 0)
        return false;
    point grabbed;
    const uint32_t drags = hit_zone({x, y}, grabbed);
    if (!drags)
        return false;
    start_tracker({x, y}, tick, {x - grabbed.x, y - grabbed.y}, drags);
    return true;
}

void area_view_class::start_tracker(point press, uint32_t tick, point grab, uint32_t drags)
{
    active_tracker_holder::set(new mouse_tracker_class(this, press, tick, grab, drags));
}

// ---- The plain dialog

BEGIN_MESSAGE_MAP(area_setting_dialog_class, CDialog)
ON_WM_SIZE()
ON_EN_CHANGE(id_left, &area_setting_dialog_class::left_changed)
ON_EN_CHANGE(id_top, &area_setting_dialog_class::top_changed)
ON_EN_CHANGE(id_right, &area_setting_dialog_class::right_changed)
ON_EN_CHANGE(id_bottom, &area_setting_dialog_class::bottom_changed)
ON_CBN_SELCHANGE(id_scale, &area_setting_dialog_class::scale_changed)
ON_BN_CLICKED(id_picture_size, &area_setting_dialog_class::picture_size)
END_MESSAGE_MAP()

area_setting_dialog_class::area_setting_dialog_class(CWnd* parent) : CDialog(dialog_area_setting, parent) {}

void area_setting_dialog_class::DoDataExchange(CDataExchange* exchange)
{
    CDialog::DoDataExchange(exchange);
    // The scale combo box is exchanged by index; text fields take whole numbers.
    DDX_CBIndex(exchange, id_scale, scale);
    DDX_Text(exchange, id_bottom, bottom);
    DDX_Text(exchange, id_left, left);
    DDX_Text(exchange, id_right, right);
    DDX_Text(exchange, id_top, top);
}

BOOL area_setting_dialog_class::OnInitDialog()
{
    // The strings go in before CDialog::OnInitDialog, whose data exchange selects scale in the
    // list.
    for (const char* text : zoom_texts)
        SendDlgItemMessage(id_scale, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    CDialog::OnInitDialog();
    // initialize builds the view; it runs through release_capture_on_throw.
    release_capture_on_throw([this] { initialize(); });
    return TRUE;
}

void area_setting_dialog_class::OnSize(UINT type, int width, int height)
{
    Default();
    on_size(type, width, height);
}

// ---- Its behaviour

ktarea_setting_dialog_class::ktarea_setting_dialog_class(const rectangle& area, ktoffscreen_class* shown,
                                                         const rgb& around, CWnd* parent)
    : ktarea_setting_dialog_class_(parent), working(area), picture(shown), colour(around)
{
    // The fields start from the area passed in; working is the copy that edits change.
    left = area.left;
    top = area.top;
    right = area.right;
    bottom = area.bottom;
}

ktarea_setting_dialog_class::~ktarea_setting_dialog_class()
{
    drop_view();
}

void ktarea_setting_dialog_class::drop_view()
{
    // The view is the host's child and goes with it.
    delete host;
    host = nullptr;
    view = nullptr;
}

void ktarea_setting_dialog_class::initialize()
{
    // initialised is set first; take_field and show_area do nothing until it is set.
    initialised = 1;
    for (int id : {id_top_spin, id_bottom_spin, id_left_spin, id_right_spin})
        SendDlgItemMessage(id, UDM_SETRANGE, 0, MAKELPARAM(16383, -16383));
    host = new ktwindow_class(this);
    // When no scale is selected (−1), the view starts at index 4, 1:1.
    view = new area_view_class(host, scale < 0 ? 4 : scale, &working, this, picture, colour);
    view->update_extent();
    view->layout();
    view->show();
    show_area();
}

void ktarea_setting_dialog_class::show_area()
{
    if (!initialised)
        return;
    left = working.left;
    top = working.top;
    right = working.right;
    bottom = working.bottom;
    // UpdateData(FALSE) writes the members into the controls.
    UpdateData(FALSE);
}

void ktarea_setting_dialog_class::take_field(int id, int rectangle::*edge)
{
    if (!initialised || !view)
        return;
    // Only the edited field is read: the others may be half typed, and a
    // field that is not a number yet (a lone "-") is not taken.
    BOOL translated = FALSE;
    const int value = static_cast<int>(GetDlgItemInt(id, &translated, TRUE));
    if (!translated)
        return;
    // The member pointer picks which edge of working the field sets.
    working.*edge = value;
    view->update_extent();
}

void ktarea_setting_dialog_class::on_left_changed()
{
    take_field(id_left, &rectangle::left);
}

void ktarea_setting_dialog_class::on_top_changed()
{
    take_field(id_top, &rectangle::top);
}

void ktarea_setting_dialog_class::on_right_changed()
{
    take_field(id_right, &rectangle::right);
}

void ktarea_setting_dialog_class::on_bottom_changed()
{
    take_field(id_bottom, &rectangle::bottom);
}

void ktarea_setting_dialog_class::on_scale_changed()
{
    if (!initialised || !view)
        return;
    scale = static_cast<int>(SendDlgItemMessage(id_scale, CB_GETCURSEL));
    // CB_GETCURSEL can return CB_ERR; the zoom changes only for a valid index, but the extent is
    // recomputed either way.
    if (scale >= 0 && scale < area_zoom_count)
        view->set_zoom_index(scale);
    view->update_extent();
}

void ktarea_setting_dialog_class::on_picture_size()
{
    if (!picture)
        return;
    // The area becomes the picture's own rectangle at its origin.
    working = rectangle_from_size(picture->width, picture->height).moved({picture->origin_x, picture->origin_y});
    show_area();
    if (view)
        view->update_extent();
}

void ktarea_setting_dialog_class::on_size(UINT, int, int)
{
    if (view)
        view->layout();
}

bool run_area_setting(ktoffscreen_class* picture, const rgb& colour, rectangle& area)
{
    if (!active_figure() || !picture)
        return false;
    // Only an offscreen_class carries a zoom; any other picture opens at 1:1 and has no zoom
    // written back.
    auto* zoomed = dynamic_cast<offscreen_class*>(picture);
    ktarea_setting_dialog_class dialog(area, picture, colour);
    dialog.scale = area_zoom_index(zoomed ? zoomed->scale : 16);
    if (dialog.DoModal() != IDOK)
        return false;
    if (zoomed)
        zoomed->scale = area_zoom_of_index(dialog.scale);
    // Only the area decides the return value: a change of scale alone, though stored, returns
    // false.
    const bool changed = !(dialog.working == area);
    area = dialog.working;
    return changed;
}

void install_area_setting_dialog()
{
    run_area_setting_dialog.install([](ktoffscreen_class* picture, void* parameter, void* source) {
        // The hook's untyped arguments are the surrounding colour and the area rectangle; if
        // either is null, the dialog is not shown.
        if (!parameter || !source)
            return false;
        return run_area_setting(picture, *static_cast<rgb*>(parameter), *static_cast<rectangle*>(source));
    });
}
