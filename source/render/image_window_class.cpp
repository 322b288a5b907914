/*
 * Builds the figure's image window from three children (toolbar, progress strip, view) and routes
 * the toolbar's buttons to starting, stopping or resuming a rendering, or to saving, copying or
 * merging the shown picture. Those three picture actions go through a shown_picture_hold, which
 * keeps the figure's image locks until the action returns. Rendering calls that touch widgets
 * (title, content size, progress) are posted with on_interface_thread. The toolbar-facing calls
 * only set refresh_pending. Sizing goes through size_to_show, which turns a wanted view size into
 * a client size limited by the screen's work area. install_image_windows registers the opener and
 * the window's commands as hooks.
 */
#include "render/image_window_class.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <utility>

#include "compat/system_metrics.h"
#include "compat/window_placement.h"
#include "foundation/errors.h"
#include "foundation/ktfile_class.h"
#include "foundation/ktthread_class.h"
#include "foundation/lock_guard.h"
#include "foundation/shared_pointer_template.h"
#include "foundation/string_table.h"
#include "files/images/image_files.h"
#include "platform/flasher_class.h"
#include "platform/interface_thread_work.h"
#include "platform/keys.h"
#include "platform/offscreen_class.h"
#include "platform/floating_window_place.h"
#include "platform/tool_window_table.h"
#include "render/image_progress_window_class.h"
#include "render/image_size_dialog_class.h"
#include "render/image_toolbar_window_class.h"
#include "render/image_view_window_class.h"
#include "render/render_commands.h"
#include "render/renderer_class.h"
#include "render/start_rendering.h"
#include "scene/document_modified_notice.h"
#include "scene/figure_class.h"
#include "scene/rendering_settings_record.h"

namespace {

// Saves under a name made from the document title, or from an empty title when the figure has no
// document. The picture locks stay held through the whole save dialog, because shown lives until
// return.
void save_shown_picture(image_window_class* window)
{
    figure_class* figure = window->figure;
    shown_picture_hold shown(figure);
    if (!shown.picture())
        return;
    char name[260];
    default_image_name(figure->document ? figure->document->title() : "", name, sizeof name);
    // The button stays disabled while the dialog runs; every way out re-reads it.
    struct toolbar_refresh_scope {
        image_window_class* window;
        ~toolbar_refresh_scope() { window->refresh_toolbar(); }
    } refresh{window};
    // The button is disabled only when both the toolbar and that button exist. The refresh scope
    // still runs on every return either way.
    if (window->toolbar && window->toolbar->buttons[image_action_save])
        window->toolbar->buttons[image_action_save]->set_enabled(0);
    save_image_as(*shown.picture(), true, nullptr, name);
}

// Copies nothing when neither a kept image nor a finished rendered image is available.
void copy_shown_picture(figure_class* figure)
{
    shown_picture_hold shown(figure);
    if (shown.picture())
        shown.picture()->copy_to_clipboard();
}

// Asks the person for an image file and centres its image on the shown picture. It then redraws
// the view and records the command with the file's full path.
void merge_into_shown_picture(image_window_class* window)
{
    figure_class* figure = window->figure;
    shown_picture_hold shown(figure);
    if (!shown.picture())
        return;
    chosen_file file = choose_image_file(
        {image_file_kind::bitmap, image_file_kind::pict, image_file_kind::targa, image_file_kind::document}, 1,
        true);
    // get_pixel reads any depth as a 32-bit pixel, so the picture needs no conversion.
    // A document saved without its preview has no picture (the merge went on
    // with nothing and ended the program).
    shared_pointer_template<offscreen_class> picture(read_image_or_say_none(*file));
    if (!picture)
        return;
    // Centred on the picture itself, wherever its origin lies.
    offscreen_class& shown_picture = *shown.picture();
    // The target is the picture's own bounds in its coordinates. For example, origin (10, 20) with
    // size 100 x 50 gives {10, 20, 110, 70}.
    copy_image_centered(shown_picture,
                        {shown_picture.origin_x, shown_picture.origin_y, shown_picture.origin_x + shown_picture.width,
                         shown_picture.origin_y + shown_picture.height},
                        *picture);
    window->redraw_view();
    record_image_window_command("merge_image", 0.0, file->full_path());
}

}  // namespace

// Members are initialised in declaration order whatever the list says, so the image lock is always
// taken before the kept-image lock. Both are held before picture_ is read.
shown_picture_hold::shown_picture_hold(figure_class* figure)
    : image_hold_(&figure->image_lock, "imagewindow", __LINE__),
      kept_hold_(&figure->kept_image_lock, "imagewindow", __LINE__)
{
    // The kept image wins. The rendered image is used only when neither the rendering flag nor
    // is_rendering reports a rendering. Otherwise picture_ stays null and each caller does
    // nothing.
    picture_ = figure->kept_image.get();
    // While a rendering runs, its image is not finished.
    if (!picture_ && !figure->rendering_flag.is_set() && !figure->is_rendering())
        picture_ = figure->rendered_image.get();
}

image_window_class::image_window_class(figure_class* owner)
    : window_class(creation_flags, nullptr), figure(owner)
{
    set_title(resource_text(993));
    toolbar = new image_toolbar_window_class(this);
    // Made before the view, the strip lies over it.
    progress = new image_progress_window_class(this);
    view = new image_view_window_class(this);
    // The toolbar starts at its fixed width and size_changed later stretches it to the client
    // width. The progress strip, 150 x 13, sits just under the toolbar over the view's top-left
    // corner.
    toolbar->move_to_rect({0, 0, image_toolbar_window_class::width, toolbar_height});
    progress->move_to_rect({0, toolbar_height, 150, toolbar_height + 13});
}

image_window_class::~image_window_class() = default;

// The toolbar takes the top toolbar_height rows and the view the rest. For example, a 400 x 300
// client puts the view at {0, 29, 400, 300}. Each child is moved only if it exists.
void image_window_class::size_changed(int32_t width, int32_t height, int32_t flag)
{
    window_class::size_changed(width, height, flag);
    if (toolbar) {
        toolbar->move_to_rect({0, 0, width, toolbar_height});
        toolbar->refresh_pending = 1;
    }
    if (view)
        view->move_to_rect({0, toolbar_height, width, height});
}

bool image_window_class::close()
{
    hide();
    // The closing is recorded as show_image_window with value 0.
    record_image_window_command("show_image_window", 0.0, nullptr);
    return false;
}

// Moves this figure to slot 0 of open_figure_list by swapping it with the current first entry. For
// example, [A, B, C] with C activated becomes [C, B, A]. Nothing changes with fewer than two
// figures or when it is already first.
void image_window_class::activated()
{
    window_class::activated();
    if (open_figure_list.count < 2 || open_figure_list.unchecked(0) == figure)
        return;
    for (int32_t at = 1; at < open_figure_list.count; ++at)
        if (open_figure_list.unchecked(at) == figure) {
            open_figure_list.unchecked(at) = open_figure_list.unchecked(0);
            open_figure_list.unchecked(0) = figure;
            return;
        }
}

void image_window_class::partial_rendering_dropped()
{
    refresh_toolbar();
}

window_place image_window_class::client_place() const
{
    const rectangle client = client_rect();
    const point corner = content_to_screen({client.left, client.top});
    // The corner is the client area's top-left converted to screen coordinates. The size is the
    // client's width and height.
    return {corner, {client.width(), client.height()}, shown, 1};
}

void image_window_class::run_action(int32_t action, uint32_t modifiers)
{
    switch (action) {
    case image_action_render: {
        // Ignored while a rendering runs. Shift asks to render everything. Z or Ctrl first runs
        // the options dialog, which may change render_all or cancel the start.
        if (figure->is_rendering())
            return;
        bool render_all = (modifiers & modifier_shift) != 0;
        if ((modifiers & (modifier_z | modifier_ctrl)) && !run_rendering_options_dialog(figure, &render_all))
            return;
        start_rendering(figure, false, rectangle{}, render_all, default_rendering_parameters(), false);
        return;
    }
    case image_action_stop: figure->abort_rendering(); return;
    case image_action_resume: render_image(figure); return;
    case image_action_save: save_shown_picture(this); return;
    case image_action_copy: copy_shown_picture(figure); return;
    case image_action_merge: merge_into_shown_picture(this); return;
    // Any id outside the six actions throws zolve_error 414.
    default: throw zolve_error(414, "imagewindow", __LINE__);
    }
}

void image_window_class::show_and_activate()
{
    show();
    activate_top_level();
}

void image_window_class::refresh_toolbar()
{
    if (toolbar)
        toolbar->refresh_pending = 1;
}

void image_window_class::start_busy_light()
{
    if (flasher_class* light = busy_light())
        light->touch();
}

void image_window_class::tick_busy_light()
{
    if (flasher_class* light = busy_light())
        light->tick();
}

void image_window_class::stop_busy_light()
{
    if (flasher_class* light = busy_light())
        light->stop();
}

// Null without a toolbar, so the three busy-light calls above then do nothing.
flasher_class* image_window_class::busy_light() const
{
    return toolbar ? toolbar->busy_light : nullptr;
}

void image_window_class::refresh_elapsed_time()
{
    // The renderer counts the time on its own thread; the text belongs to
    // the user-interface thread, which refreshes a raised toolbar when idle.
    if (toolbar)
        toolbar->refresh_pending = 1;
}

std::string image_window_class::window_title() const
{
    char title[256];
    get_title(title);
    return title;
}

void image_window_class::set_window_title(const std::string& text)
{
    // text is captured by value, so the lambda owns its copy when it runs later on the interface
    // thread.
    on_interface_thread(this, [this, text] { set_title(text.c_str()); });
}

void image_window_class::redraw_view()
{
    // The qualified call uses window_class's invalidate_rect, bypassing any override in the view,
    // and covers the view's whole client area.
    if (view)
        view->window_class::invalidate_rect(view->client_rect());
}

// size is captured by copy, and view is tested when the posted lambda runs, not when it is posted.
void image_window_class::set_view_content_size(const point& size)
{
    on_interface_thread(this, [this, size] {
        if (view)
            view->set_content_size(size.x, size.y);
    });
}

void image_window_class::reset_pending_updates()
{
    if (view)
        view->pending.reset();
}

void image_window_class::flush_pending_updates()
{
    if (view)
        view->pending.flush();
}

tile_display_sink* image_window_class::tile_display()
{
    return view;
}

// Replays the current client size through size_changed, so the toolbar and view are placed again.
void image_window_class::lay_out()
{
    const rectangle client = client_rect();
    size_changed(client.width(), client.height(), 0);
}

void image_window_class::fit_view_to_image()
{
    // At scales other than 1 the view's size converts back to another image
    // size; the setting keeps its own.
    const uint8_t saved = follow;
    // follow is cleared for the resize so the size changes it causes do not feed back into the
    // image size. It is restored afterwards.
    follow = 0;
    const rendering_settings_record& setting = figure->current_rendering_settings();
    // image_scale is in sixteenths: a width of 640 at scale 8 shows 640 * 8 / 16 = 320 view
    // pixels. The int64 product avoids int32 overflow.
    const int64_t scale = setting.image_scale;
    size_to_show(setting.width * scale / 16, setting.height * scale / 16);
    follow = saved;
    refresh_toolbar();
    redraw();
}

void image_window_class::fit_to_last_layout()
{
    const uint8_t saved = view->remember;
    // remember is cleared so the resize does not overwrite last_layout_size with the size it
    // itself produces.
    view->remember = 0;
    const int64_t scale = figure->current_rendering_settings().image_scale;
    size_to_show(view->last_layout_size[0] * scale / 16, view->last_layout_size[1] * scale / 16);
    view->remember = saved;
    refresh_toolbar();
    redraw();
}

void image_window_class::size_to_show(int64_t w, int64_t h)
{
    // The view's frame is measured where its client area is not empty. On
    // the screen the window is not set to 200 x 200 first without need: every
    // size it passes through comes back from the display later as one the
    // person gave it, and the image size would follow it.
    rectangle inner = view->client_rect();
    // The 200 x 200 pass runs only when the window is hidden or the view has no area.
    // sizing_itself marks those changes as not the person's.
    if (!is_visible() || inner.is_empty()) {
        sizing_itself = 1;
        set_client_size(200, 200, 0);
        sizing_itself = 0;
        inner = view->client_rect();
    }
    const rectangle client = client_rect();
    const point most = largest_client_on_screen();
    // Wide enough for the toolbar's buttons; no larger than the screen: the
    // view scrolls the rest.
    const int64_t width = std::max<int64_t>(w + client.width() - inner.width(), toolbar->buttons_right());
    const int64_t height = h + client.height() - inner.height();
    set_client_size(int32_t(std::min<int64_t>(width, most.x)), int32_t(std::min<int64_t>(height, most.y)), 0);
    // A view whose size stayed (the screen's largest) is laid out all the same.
    const rectangle now = view->client_rect();
    if (now.width() == inner.width() && now.height() == inner.height())
        view->laid_out(now.width(), now.height());
    // Off the main frame's menu bar again where it fits below it.
    if (has_host_window())
        keep_off_menu_bar(host_window());
    keep_within_screen();
}

// The work area minus the window frame, at least 1 each way. For example, a 1920 x 1040 work area
// with a 16 x 39 frame gives 1904 x 1001.
point image_window_class::largest_client_on_screen() const
{
    const RECT area = screen_work_area();
    const point frame = frame_size();
    return {std::max<int32_t>(area.right - area.left - frame.x, 1),
            std::max<int32_t>(area.bottom - area.top - frame.y, 1)};
}

// Uses the monitor nearest the host window, or the primary monitor when there is none. If that
// lookup fails, it falls back to the full primary screen from system metrics.
RECT image_window_class::screen_work_area() const
{
    MONITORINFO info;
    HMONITOR monitor = has_host_window() ? MonitorFromWindow(host_window(), MONITOR_DEFAULTTONEAREST)
                                         : MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY);
    if (monitor && GetMonitorInfoA(monitor, &info))
        return info.rcWork;
    return RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

point image_window_class::frame_size() const
{
    RECT frame{0, 0, 0, 0};
    // AdjustWindowRectEx grows an empty rectangle by this style's frame, so the result's width and
    // height are the frame's total thickness.
    AdjustWindowRectEx(&frame, style, FALSE, ex_style);
    return {frame.right - frame.left, frame.bottom - frame.top};
}

// Moves the host window without resizing it. The clamp against right and bottom comes first and
// against left and top second, so a window larger than the area sticks to the area's left or top
// edge. For example, an area of 0..1920 with a 500-wide window at left 1600 moves it to 1420.
void image_window_class::keep_within_screen()
{
    if (!has_host_window())
        return;
    const RECT area = screen_work_area();
    RECT outer{};
    GetWindowRect(host_window(), &outer);
    const int32_t width = outer.right - outer.left, height = outer.bottom - outer.top;
    const int32_t left = std::max<int32_t>(area.left, std::min<int32_t>(outer.left, area.right - width));
    const int32_t top = std::max<int32_t>(area.top, std::min<int32_t>(outer.top, area.bottom - height));
    if (left != outer.left || top != outer.top)
        SetWindowPos(host_window(), nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

point image_window_class::minimum_track_size()
{
    const point frame = frame_size();
    // Without a toolbar the minimum width falls to 1; the height always leaves room for the
    // toolbar rows.
    return {toolbar ? toolbar->buttons_right() + frame.x : 1, toolbar_height + frame.y};
}

void image_window_class::begin_progress(const char* text, bool quiet)
{
    // The text is copied into a std::string, with null read as empty, before the call is posted.
    // The caller's pointer is not read later.
    std::string label = text ? text : "";
    on_interface_thread(this, [this, label, quiet] { progress->begin(label.c_str(), quiet); });
}

void image_window_class::show_progress(double fraction)
{
    on_interface_thread(this, [this, fraction] { progress->progress(fraction); });
}

void image_window_class::end_progress()
{
    on_interface_thread(this, [this] { progress->end(); });
}

// Writes nothing when size is zero or negative. Otherwise it copies at most size - 1 bytes and
// always terminates. It then truncates at the first period with at most three bytes after it. For
// example, "my.v1.png" becomes "my.v1", because the first period has six bytes after it, while
// "a.b.long" stays whole.
void default_image_name(const char* title, char* name, int32_t size)
{
    if (size <= 0)
        return;
    std::strncpy(name, title ? title : "", size_t(size) - 1);
    name[size - 1] = '\0';
    const int32_t length = int32_t(std::strlen(name));
    for (int32_t i = 0; i < length;) {
        // A lead byte and its trail byte step together.
        const int32_t step = (static_cast<unsigned char>(name[i]) >= 0xC0) ? 2 : 1;
        if (name[i] == '.' && length - i - 1 <= 3) {
            name[i] = '\0';
            return;
        }
        i += step;
    }
}

image_window_class* open_image_window(figure_class* figure)
{
    auto* window = new image_window_class(figure);
    window->move_to(80, 30);
    // The window is fitted to the image first. A saved place then replaces both that size and the
    // (80, 30) position.
    window->fit_view_to_image();
    // A saved size counts only when both sides are positive.
    if (figure->image_window_size.x > 0 && figure->image_window_size.y > 0) {
        window->move_client_to(figure->image_window_position.x, figure->image_window_position.y);
        window->set_client_size(figure->image_window_size.x, figure->image_window_size.y, 0);
        window->keep_on_screen();
    } else {
        // At (80, 30) it would cover the main frame's menu titles.
        place_tool_window(window);
    }
    // A place kept in a document may cover them too.
    if (window->has_host_window())
        keep_off_menu_bar(window->host_window());
    return window;
}

image_window_class* image_window_of(const figure_class* figure)
{
    // The cast gives null when the figure's window is of another class.
    return figure ? dynamic_cast<image_window_class*>(figure->image_window.get()) : nullptr;
}

void install_image_windows()
{
    image_window_opener.install(
        [](figure_class* figure) -> rendered_image_notice* { return open_image_window(figure); });
    image_window_visible.install([](const figure_class* figure) {
        image_window_class* window = image_window_of(figure);
        return window && window->is_visible();
    });
    // Returns the visibility after toggling, or false when the figure has no image window.
    toggle_image_window.install([](figure_class* figure) {
        image_window_class* window = image_window_of(figure);
        if (!window)
            return false;
        if (window->is_visible())
            window->hide();
        else
            window->show_and_activate();
        return window->is_visible();
    });
    save_rendered_image.install([](figure_class* figure) {
        // Each command asks the figure to open its window, then runs the action only if an image
        // window exists afterwards.
        figure->open_image_window();
        if (image_window_class* window = image_window_of(figure))
            window->run_action(image_action_save, 0);
    });
    copy_rendered_image.install([](figure_class* figure) {
        figure->open_image_window();
        if (image_window_class* window = image_window_of(figure))
            window->run_action(image_action_copy, 0);
    });
    merge_rendered_image.install([](figure_class* figure) {
        figure->open_image_window();
        if (image_window_class* window = image_window_of(figure))
            window->run_action(image_action_merge, 0);
    });
    run_image_size_dialog.install(run_image_size_dialog_for_active_figure);
}
