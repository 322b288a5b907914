#pragma once
// The figure's rendered-image window: a floating tool window titled "Image"
// with the toolbar strip along its top, the progress strip of the rendering
// plug-ins and the scrolling view of the kept image. It lives as long as its
// figure; closing only hides it.

#include <cstdint>

#include "compat/win_rect.h"
#include "foundation/installed_hook_template.h"
#include "foundation/lock_guard.h"
#include "foundation/point.h"
#include "foundation/rectangle.h"
#include "platform/window_class.h"
#include "render/rendering_window_notice.h"
#include "scene/rendered_image_notice.h"

class figure_class;
class image_progress_window_class;
class image_toolbar_window_class;
class image_view_window_class;
class flasher_class;
class offscreen_class;

// Toolbar actions; the buttons' control ids.
enum image_window_action : int32_t {
    image_action_render = 0,
    image_action_stop = 1,
    image_action_resume = 2,
    image_action_save = 3,
    image_action_copy = 4,
    image_action_merge = 5,
};

class image_window_class : public window_class, public rendered_image_notice, public rendering_window_notice {
public:
    static constexpr uint32_t creation_flags = 775;
    // Two rows: the light and buttons, then the size and elapsed texts, so
    // that the texts show whole at any image size without the window (which
    // follows the image) growing for them.
    static constexpr int32_t toolbar_height = 29;

    explicit image_window_class(figure_class* owner);
    ~image_window_class() override;

    // Window operations.
    void size_changed(int32_t width, int32_t height, int32_t flag) override;
    // Hides and records the closing; the window stays.
    bool close() override;
    // Brings its figure to the front of the open figures.
    void activated() override;
    // Wide enough for the toolbar's buttons.
    point minimum_track_size() override;

    // The model's notices.
    void partial_rendering_dropped() override;
    window_place client_place() const override;
    void move_client(const point& to) override { move_client_to(to.x, to.y); }
    void resize_client(const point& to) override { set_client_size(to.x, to.y, 0); }
    // A toolbar button's action with the modifier bits of its click.
    void run_action(int32_t action, uint32_t modifiers);

    // What a rendering asks of the window (any thread).
    void show_and_activate() override;
    void refresh_toolbar() override;
    void start_busy_light() override;
    void tick_busy_light() override;
    void stop_busy_light() override;
    void refresh_elapsed_time() override;
    std::string window_title() const override;
    void set_window_title(const std::string& text) override;
    void redraw_view() override;
    void set_view_content_size(const point& size) override;
    void reset_pending_updates() override;
    void flush_pending_updates() override;
    tile_display_sink* tile_display() override;
    void lay_out() override;
    // The window shows the current setting's image at its display scale; the
    // setting keeps its size.
    void fit_view_to_image() override;

    // The same at the view's last layout size, which the view keeps meanwhile.
    void fit_to_last_layout();
    // Sizes the window so that the view's client area is w x h, with the
    // toolbar's buttons whole and the window within the screen's work area
    // (moved there when it would run off it); the view scrolls what does not show.
    void size_to_show(int64_t w, int64_t h);
    // The largest client area of a window within the screen's work area.
    point largest_client_on_screen() const;
    flasher_class* busy_light() const;
    // The progress strip of the rendering plug-ins.
    void begin_progress(const char* text, bool quiet);
    void show_progress(double fraction);
    void end_progress();

    figure_class* figure;
    uint8_t follow = 1;         // the image size follows the window
    uint8_t sizing_itself = 0;  // the view's size changes are not the person's
    image_toolbar_window_class* toolbar = nullptr;
    image_progress_window_class* progress = nullptr;
    image_view_window_class* view = nullptr;

private:
    RECT screen_work_area() const;
    // The window's frame around its client area.
    point frame_size() const;
    void keep_within_screen();
};

// The picture the view shows, which Save..., Copy and Merge... act on: the
// kept image, else, while no rendering runs, the rendered image (where a
// document's picture is read). Holds the image lock and the kept-image lock,
// in that order, while it lives.
class shown_picture_hold {
public:
    explicit shown_picture_hold(figure_class* figure);
    offscreen_class* picture() const { return picture_; }

private:
    lock_guard image_hold_;
    lock_guard kept_hold_;
    offscreen_class* picture_ = nullptr;
};

// Makes and places a figure's image window (hidden): at (80, 30), or at the
// figure's saved place and size when it has one.
image_window_class* open_image_window(figure_class* figure);
// Installs open_image_window as the model's image-window opener and the
// image window's commands (at start-up).
void install_image_windows();
// The figure's image window; null while it has none.
image_window_class* image_window_of(const figure_class* figure);

// Script recording of the window's commands, in record-only mode (the shell
// installs it): the operation's name with a value or a text.
inline installed_hook_template<void (*)(const char* operation, double value, const char* text)>
    record_image_window_command;

// The default name of a saved image: the document title cut at the first
// period that at most three characters follow.
void default_image_name(const char* title, char* name, int32_t size);
