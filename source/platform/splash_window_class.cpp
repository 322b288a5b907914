/*
 * Shows the splash picture in a small window that is drawn at once on construction, with two text
 * lines over its lower part. One global points at the splash that shows, and a splash clears it on
 * destruction only if it still points at itself. idle deletes a timed splash once its time has
 * passed.
 */
#include "platform/splash_window_class.h"

#include "compat/tick_count.h"
#include "platform/ktgraphic_context_class.h"
#include "platform/ktoffscreen_class.h"

splash_window_class* current_splash_window = nullptr;

namespace {

constexpr uint32_t splash_flags = 0x1001;  // floating tool window without caption
constexpr int32_t picture_id = 125;
constexpr const char* product_line = "Zolve 1.0   48 / 29117";
constexpr const char* notice_line = "3-D modelling, rendering and animation";

}  // namespace

splash_window_class::splash_window_class(int32_t time)
    : ktwindow_class(splash_flags, nullptr), display_time(time), picture(new ktoffscreen_class(picture_id))
{
    set_title("Zolve");
    const point size = picture->size();
    set_client_size(size.x, size.y, 0);
    center();
    show();
    {
        ktgraphic_context_class drawing(*this);
        draw(&drawing, client_rect());
    }
    // Taken after the first drawing, so the display time runs from when the picture is on screen.
    appeared = GetTickCount();
    current_splash_window = this;
}

splash_window_class::~splash_window_class()
{
    if (current_splash_window == this)
        current_splash_window = nullptr;
}

void splash_window_class::draw(ktgraphic_context_class* context, const rectangle&)
{
    context->draw_offscreen_zoomed(*picture, 16);
    const int32_t height = picture->size().y;
    {
        font_scope_class font(*context, 0);
        context->move_to(12, height - 47);
        context->draw_text(product_line);
    }
    font_scope_class font(*context, 2);
    context->move_to(12, height - 37);
    context->draw_text(notice_line);
}

void splash_window_class::idle()
{
    ktwindow_class::idle();
    if (current_splash_window != this || display_time <= 0)
        return;
    // The unsigned difference survives the tick counter wrapping: with appeared 0xFFFFFF00 and now
    // 0x100 it gives 512 ms. delete this is the last step, so no member is touched after it.
    if (static_cast<int32_t>(GetTickCount() - appeared) > display_time)
        delete this;
}

void show_splash_until_closed()
{
    delete_splash_window();
    // The -1 means it never closes by itself. The old splash is deleted first because the
    // constructor takes over the global without deleting what it held.
    new splash_window_class(-1);
}

void delete_splash_window()
{
    delete current_splash_window;
    current_splash_window = nullptr;
}
