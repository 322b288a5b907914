/*
 * Paints a 39-pixel hue and saturation disk from one shared offscreen picture, and converts
 * between pixels, disk points and colours. A mouse-down creates a tracker that works in one of two
 * modes. In a plain drag it writes point_x and point_y, calls point_changing on each move, then
 * point_changed on release. With modifier bit 1 or 4 the disk acts as a button: its frame sinks
 * while the pointer is inside, and a release inside opens the colour chooser. choose() maps the
 * chosen colour back to a point through HSV, with saturation as the radius and hue as the angle.
 * draw reads point_x and point_y to place the marker.
 */
#include "platform/color_disk_class.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "foundation/math_constants.h"
#include "platform/capture_saver.h"
#include "platform/control_drawing.h"
#include "platform/cursors.h"
#include "platform/ktgraphic_context_class.h"
#include "platform/ktoffscreen_class.h"
#include "platform/mouse_tracker_class.h"
#include "platform/platform_services.h"
#include "platform/window_class.h"

namespace {

constexpr int32_t disk_size = 39;
constexpr float half = 19.5f;
// Either modifier bit turns the press into a button press instead of a drag.
constexpr uint32_t z_or_ctrl = 1 | 4;

// The disk's picture, shared by every disk: drawn once, freed at exit.
ktoffscreen_class* disk_picture()
{
    // The picture is built on the first call and destroyed during static destruction.
    static std::unique_ptr<ktoffscreen_class> picture;
    if (!picture) {
        picture = std::make_unique<ktoffscreen_class>(disk_size, disk_size, 32, nullptr);
        for (int32_t j = 0; j < disk_size; ++j)
            for (int32_t i = 0; i < disk_size; ++i) {
                const float x = (i + 0.5f) / half - 1.0f;
                // The sign is flipped because pixel rows count downward while disk y points
                // upward, so row 0 gives y of about +0.974.
                const float y = -((j + 0.5f) / half - 1.0f);
                picture->set_pixel_colour(i, j, disk_color(x, y));
            }
    }
    return picture.get();
}

}  // namespace

// The angle uses acos where |y| > |x| and asin otherwise, then is folded into [0, 2π). For (0,
// -1): acos(0) = π/2, and y < 0 gives 3π/2, which is hue 0.75. For (-1, 0): asin(0) = 0, and x < 0
// gives π, which is hue 0.5.
rgb disk_color(float x, float y)
{
    const float r = std::sqrt(x * x + y * y);
    // The small margin above 1 keeps rim points inside, including points that disk_point_of_pixel
    // scaled to radius 1 with float error.
    if (r > 1.0002f)
        return light_grey_color;
    float a = 0.0f;
    // At the centre the angle stays 0; saturation is 0 there, so the hue has no effect.
    if (r != 0.0f) {
        if (std::fabs(y) > std::fabs(x)) {
            a = std::acos(x / r);
            if (y < 0)
                a = 2 * pi_float - a;
        } else {
            a = std::asin(y / r);
            if (x < 0)
                a = pi_float - a;
            if (a < 0)
                a += 2 * pi_float;
        }
    }
    rgb colour;
    // Saturation is the radius clamped to 1 and value is always 1, so (0.5, 0) gives hue 0 at half
    // saturation.
    colour.set_rgb_from_hsv(a / (2 * pi_float), std::min(r, 1.0f), 1.0f);
    return colour;
}

// Pixel (38, 0) gives about (0.974, 0.974) with r ≈ 1.378, which is scaled to about (0.707,
// 0.707). A drag outside the disk therefore stays on its rim.
void disk_point_of_pixel(int32_t i, int32_t j, float& x, float& y)
{
    x = (i + 0.5f) / half - 1.0f;
    y = -((j + 0.5f) / half - 1.0f);
    const float r = std::sqrt(x * x + y * y);
    if (r > 1.0f) {
        x /= r;
        y /= r;
    }
}

class color_disk_class::color_disk_tracker_class : public mouse_tracker_class {
public:
    // area_ lies one pixel outside the disk on each side, the same rectangle as the frame draw
    // paints.
    color_disk_tracker_class(color_disk_class* disk, bool as_button, int32_t x, int32_t y, uint32_t time)
        : mouse_tracker_class(disk->window, point{x, y}, time, tracker_plain), disk_(disk),
          button_(as_button), area_{disk->left - 1, disk->top - 1, disk->left + disk_size + 1,
                                    disk->top + disk_size + 1}
    {
        if (!button_)
            set_cursor(point_cursor_112);
        // Calling moved at once means a press without motion already places the point or sinks the
        // frame.
        moved(x, y);
    }

    void moved(int32_t x, int32_t y) override
    {
        if (button_) {
            const bool inside = point{x, y}.is_in(area_);
            // The frame is repainted only when the inside or outside state changes, not on every
            // move.
            if (inside != inside_) {
                inside_ = inside;
                frame(inside);
            }
            return;
        }
        // The tracker writes the disk's point directly, then repaints and notifies with the new
        // values.
        disk_point_of_pixel(x - disk_->left, y - disk_->top, disk_->point_x, disk_->point_y);
        disk_->redraw();
        disk_->point_changing(disk_->point_x, disk_->point_y);
    }

    void finished() override
    {
        if (button_) {
            // choose runs only for a release inside, and the frame is raised again afterwards in
            // both cases.
            if (inside_)
                disk_->choose();
            frame(false);
            return;
        }
        set_cursor(arrow_cursor);
        disk_->redraw();
        capture_saver saver;
        disk_->point_changed(disk_->point_x, disk_->point_y);
    }

private:
    void frame(bool sunken)
    {
        // No frame is drawn while the control does not paint.
        if (!disk_->paints())
            return;
        ktgraphic_context_class drawing(*disk_->window);
        draw_3d_frame(&drawing, area_.left, area_.top, area_.right, area_.bottom, sunken);
    }

    color_disk_class* disk_;
    bool button_;
    rectangle area_;
    bool inside_ = false;
};

color_disk_class::color_disk_class(window_class* window, int32_t id, int32_t x, int32_t y)
    : control_class(window, id, x, y, disk_size, disk_size)
{
    // Width and height are forced to 39 again, overriding any placement codes the base constructor
    // resolved.
    width = height = disk_size;
    // The shared picture is built here rather than at the first draw.
    disk_picture();
}

void color_disk_class::draw(ktgraphic_context_class* context)
{
    if (!paints())
        return;
    refresh_if_flagged();
    // The frame spans left - 1 to left + 40, one pixel around the disk, matching the tracker's
    // area_.
    draw_3d_frame(context, left - 1, top - 1, left + 40, top + 40, false);
    // A disabled disk shows plain light grey and no marker.
    if (!enabled) {
        fill_rect_in(context, own_rect(), light_grey_color);
        return;
    }
    draw_offscreen(context, *disk_picture(), own_rect());
    // This inverts the pixel mapping: point_x = 0 gives floor(19.5) = 19, the centre pixel.
    // point_x = 1 gives 39, and the min(cx + 2, 39) clamp then leaves a marker one column wide at
    // column 38.
    const auto cx = static_cast<int32_t>(std::floor((point_x + 1) * half));
    const auto cy = static_cast<int32_t>(std::floor((1 - point_y) * half));
    fill_rect_in(context,
                 rectangle{left + std::max(cx - 1, 0), top + std::max(cy - 1, 0),
                           left + std::min(cx + 2, disk_size), top + std::min(cy + 2, disk_size)},
                 context->colour);
}

void color_disk_class::mouse_down(int32_t, int32_t x, int32_t y, uint32_t modifiers, uint32_t time)
{
    // Clicks outside the disk rectangle start no tracker.
    if (!enabled || !point{x, y}.is_in(own_rect()))
        return;
    // The new tracker is handed to active_tracker_holder.
    active_tracker_holder::set(new color_disk_tracker_class(this, (modifiers & z_or_ctrl) != 0, x, y, time));
}

// Both hooks do nothing here; subclasses override them to react.
void color_disk_class::point_changing(float, float) {}
void color_disk_class::point_changed(float, float) {}

// set_point calls neither hook.
void color_disk_class::set_point(float x, float y)
{
    point_x = x;
    point_y = y;
    redraw();
}

void color_disk_class::choose()
{
    if (!enabled)
        return;
    rgb colour = disk_color(point_x, point_y);
    {
        capture_saver saver;
        // When the chooser is cancelled, the point is left as it was.
        if (!choose_colour(colour, window))
            return;
    }
    rgb hsv;
    // Hue is read from x and saturation from y, and value is dropped. Pure red gives hue 0 and
    // saturation 1, so the point is (1, 0).
    hsv.set_hsv_from_rgb(colour.x, colour.y, colour.z);
    point_x = hsv.y * std::cos(2 * pi_float * hsv.x);
    point_y = hsv.y * std::sin(2 * pi_float * hsv.x);
    // The repaint is queued without a refresh first.
    invalidate(false);
    capture_saver saver;
    point_changed(point_x, point_y);
}
