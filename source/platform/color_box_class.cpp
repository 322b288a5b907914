/*
 * Implements colour swatch controls registered in a shared list, and a drag between them. Dragging
 * from an enabled box previews the source colour on the box under the pointer, restoring the
 * previous colour when the pointer leaves it, and reports the change to the target on release. A
 * press without any reported move opens a rename dialog instead when the box's label is editable
 * and the bit-4 modifier is held. Otherwise it opens the colour chooser. Each box adds itself to
 * the list on construction and removes itself on destruction.
 */
#include "platform/color_box_class.h"

#include "platform/ask_name.h"
#include "platform/capture_saver.h"
#include "platform/control_drawing.h"
#include "platform/control_text.h"
#include "platform/cursors.h"
#include "platform/ktgraphic_context_class.h"
#include "platform/mouse_tracker_class.h"
#include "platform/platform_services.h"
#include "platform/window_class.h"

namespace {
// The modifier bit that turns a plain click into a rename of the label.
constexpr uint32_t ctrl_bit = 4;
}  // namespace

list_template<color_box_class*>& color_boxes()
{
    static list_template<color_box_class*> boxes;
    return boxes;
}

class color_box_class::mouse_tracker_class : public ::mouse_tracker_class {
public:
    mouse_tracker_class(color_box_class* box, int32_t x, int32_t y, uint32_t modifiers, uint32_t time)
        : ::mouse_tracker_class(box->window, point{x, y}, time, tracker_plain), source_(box),
          modifiers_(modifiers)
    {}

    void moved(int32_t x, int32_t y) override
    {
        // Any reported move marks the press as a drag, so the click actions run only when no move
        // arrived at all.
        moved_ = true;
        const point screen = window->content_to_screen(point{x, y});
        color_box_class* target = target_at(screen);
        if (target != target_) {
            // The previous target gets its saved colour back before a new target is previewed.
            restore();
            if (target) {
                saved_ = target->color();
                target->set_color(source_->color());
                target->redraw();
            }
            target_ = target;
        }
        set_cursor(target_ ? colour_target_cursor : colour_elsewhere_cursor);
    }

    void finished() override
    {
        set_cursor(arrow_cursor);
        if (moved_) {
            // The target already shows the source colour from the preview, and only the report
            // happens here. A drag ending over no box leaves nothing to undo.
            if (target_) {
                capture_saver saver;
                target_->color_changed(source_->color(), modifiers_);
            }
            return;
        }
        release_capture();
        if (source_->label_editable && (modifiers_ & ctrl_bit)) {
            capture_saver saver;
            if (ask_name(source_->label))
                source_->redraw();
            return;
        }
        source_->choose();
    }

private:
    // The first other enabled box of the pointer's top-level window whose
    // rectangle on the screen holds the pointer.
    color_box_class* target_at(point screen) const
    {
        ktwindow_class* under = window_at_screen_point(screen);
        // Without a window under the pointer there is no target.
        if (!under)
            return nullptr;
        for (color_box_class* box : color_boxes()) {
            if (box == source_ || !box->enabled || !box->window || !box->window->is_visible())
                continue;
            // Only boxes in the same top-level window as the pointer qualify, so a box hidden
            // behind another window is not chosen.
            if (!same_top_level_window(box->window, under))
                continue;
            if (screen.is_in(box->window->content_rect_to_screen(box->own_rect())))
                return box;
        }
        return nullptr;
    }
    void restore()
    {
        if (!target_)
            return;
        target_->set_color(saved_);
        target_->redraw();
    }

    color_box_class* source_;
    uint32_t modifiers_;
    bool moved_ = false;
    color_box_class* target_ = nullptr;
    rgb saved_;
};

color_box_class::color_box_class(window_class* window, int32_t id, int32_t x, int32_t y, int32_t width,
                                 int32_t height)
    : control_class(window, id, x, y, width, height)
{
    font_kind = 3;
    color_boxes().append(this);
}

color_box_class::~color_box_class()
{
    color_boxes().remove(this);
    // A drag from or onto this box must not outlive it.
    if (dynamic_cast<mouse_tracker_class*>(active_tracker_holder::get()))
        active_tracker_holder::set(nullptr);
}

void color_box_class::draw(ktgraphic_context_class* context)
{
    if (!paints() || !context->rect_visible(own_rect()))
        return;
    refresh_if_flagged();
    draw_frame(context, true);
    const rectangle inner = own_rect().inset_by(1, 1);
    if (!enabled) {
        fill_3d_box(context, inner, false);
        return;
    }
    fill_rect_in(context, inner, color_);
    // The components are weighted 0.3, 0.6 and 0.1. For example, (1, 1, 0) gives 0.9, which is
    // over 0.5 and gets black text, while (0, 0, 1) gives 0.1 and gets white text.
    const bool light = 0.3f * color_.x + 0.6f * color_.y + 0.1f * color_.z > 0.5f;
    color_scope_class colour(*context, light ? black_color : white_color);
    draw_control_text(context, font_kind, label.c_str(), inner, 0);
}

void color_box_class::mouse_down(int32_t, int32_t x, int32_t y, uint32_t modifiers, uint32_t time)
{
    if (!enabled)
        return;
    // Both a drag and a click start with this tracker, which decides between them on release.
    active_tracker_holder::set(new mouse_tracker_class(this, x, y, modifiers, time));
}

void color_box_class::color_changed(const rgb&, uint32_t) {}

void color_box_class::choose()
{
    if (!enabled)
        return;
    capture_saver saver;
    rgb chosen = color_;
    // On cancel, the colour and the hook are left unchanged.
    if (!choose_colour(chosen, window))
        return;
    color_ = chosen;
    // A chosen colour is reported with no modifiers.
    color_changed(color_, 0);
}
