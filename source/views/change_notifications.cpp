/*
 * Turns each model change notice into window work: flagging tool-window entries for refresh,
 * invalidating the figure window's panes, marking the browser or telling plug-ins. Most handlers
 * return at once unless the notice's figure is the active one, so a change in a background
 * document refreshes no tool window. The camera and surface handlers act on any non-null figure,
 * and the skin handler ignores its figure and compares the shape with the active figure's first
 * selection. install_change_notifications runs at start-up, before any notice is sent.
 */
#include "views/change_notifications.h"

#include "platform/tool_window_table.h"
#include "platform/window_class.h"
#include "platform/window_hooks.h"
#include "plugins/plugin_broadcasts.h"
#include "scene/change_notice.h"
#include "scene/figure_class.h"
#include "scene/pane_repaint_notice.h"
#include "scene/skin_change_notice.h"
#include "scene/tool_mode_notice.h"

namespace {

// A null figure counts as inactive, so each handler that starts with this check also tolerates
// null.
bool is_active(const figure_class* figure)
{
    return figure && figure == active_figure();
}

// Mask -1 sets every bit and so marks every pane dirty; a figure without a window gets nothing.
void invalidate_every_pane(figure_class* figure)
{
    if (figure->figure_window)
        figure->figure_window->invalidate_panes(-1);
}

// Repaints only while current_tool_query answers true; otherwise the change leaves the panes
// alone.
void invalidate_while_pending(figure_class* figure)
{
    if (figure->current_tool_query())
        invalidate_every_pane(figure);
}

// A non-null camera_joint means the panes look through a camera object, which widens the camera
// repaint and refreshes camera-relative lights.
bool views_through_camera_object(const figure_class* figure)
{
    return figure->camera_joint != nullptr;
}

}  // namespace

void install_change_notifications()
{
    notify_points_changed.install([](figure_class* figure) {
        if (!is_active(figure))
            return;
        invalidate_while_pending(figure);
        flag_tool_window(motion_entry);
        flag_tool_window(skin_entry);
    });
    notify_camera_changed.install([](figure_class* figure) {
        if (!figure)
            return;
        // Done before the active check, so a background figure's pane transforms still follow its
        // camera.
        figure->update_pane_transforms();
        if (!is_active(figure))
            return;
        // Through a camera object every pane is repainted (-1); otherwise only bit 3, pane 3.
        if (figure->figure_window)
            figure->figure_window->invalidate_panes(views_through_camera_object(figure) ? -1 : 1 << 3);
        flag_tool_window(camera_entry);
        if (distant_lights_follow_camera())
            flag_tool_window(distant_light_entry);
        notify_plugins_camera_changed(figure);
    });
    // One handler serves both motion notices, so they behave alike.
    auto motion = [](figure_class* figure) {
        if (!is_active(figure))
            return;
        flag_tool_window(motion_entry);
        invalidate_every_pane(figure);
    };
    notify_motion_changed.install(motion);
    notify_motion_point_changed.install(motion);
    notify_sequence_changed.install([](figure_class* figure) {
        if (!is_active(figure))
            return;
        flag_tool_window(motion_entry);
        invalidate_while_pending(figure);
    });
    notify_shape_name_changed.install([](figure_class* figure, shape_class*) {
        if (!is_active(figure))
            return;
        mark_browser_for_refresh();
        flag_tool_window(surface_entry);
        flag_tool_window(motion_entry);
    });
    notify_skin_changed.install([](figure_class*, shape_class* shape) {
        // A change on a shape that is selected but not first selected refreshes nothing.
        figure_class* active = active_figure();
        if (active && shape && active->first_selected() == shape)
            flag_tool_window(skin_entry);
    });
    notify_shape_transformed.install([](figure_class* figure, shape_class*) {
        if (!is_active(figure))
            return;
        flag_tool_window(surface_entry);
        // The browser is invalidated directly instead of flagged; nothing happens when the browser
        // entry is empty.
        if (window_class* browser = tool_window_table[browser_entry])
            browser->invalidate_all();
    });
    notify_animation_settings_changed.install([](figure_class* figure) {
        if (is_active(figure))
            flag_tool_window(motion_entry);
    });
    notify_backdrop_changed.install([](figure_class* figure) {
        if (is_active(figure))
            flag_tool_window(backdrop_entry);
    });
    notify_correction_changed.install([](figure_class* figure) {
        if (is_active(figure))
            flag_tool_window(correction_entry);
    });
    notify_background_changed.install([](figure_class* figure) {
        if (is_active(figure))
            flag_tool_window(background_entry);
    });
    notify_surface_window_changed.install([](figure_class* figure) {
        if (is_active(figure))
            flag_tool_window(surface_entry);
    });
    notify_surface_changed.install([](figure_class* figure, shape_class*) {
        if (!figure)
            return;
        // No active check here: any figure whose click handler is in mapping mode repaints all its
        // panes.
        tool_mode_notice* tool = figure->current_click_handler.get();
        if (tool && tool->is_mapping_mode())
            invalidate_every_pane(figure);
    });
    notify_pose_changed.install([](figure_class* figure) {
        if (!is_active(figure))
            return;
        // The camera-relative lights are refreshed before the repaint, so the panes draw with the
        // new pose's lighting.
        if (views_through_camera_object(figure))
            refresh_camera_relative_lights(figure);
        invalidate_every_pane(figure);
        flag_tool_window(motion_entry);
    });
}
