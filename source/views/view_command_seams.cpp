/*
 * Fills the hooks declared for the view commands with lambdas that forward to figure_class, so
 * that command code calling a hook reaches the modelling window's figure. It is called once at
 * start-up; until then each hook does nothing.
 */
#include "views/view_command_seams.h"

#include "scene/figure_class.h"
#include "views/figure_window_class.h"
#include "views/change_notifications.h"
#include "views/view_commands.h"
#include "platform/tool_window_table.h"

void install_view_command_seams()
{
    install_change_notifications();
    // A figure whose window is absent or is not a figure_window_class gives null.
    modelling_window_of.install([](figure_class* figure) -> ktwindow_class* {
        return dynamic_cast<figure_window_class*>(figure->figure_window.get());
    });
    figure_view.set_view_layout.install([](figure_class* figure, int32_t layout) { figure->set_view_layout(layout); });
    figure_view.view_layout.install([](const figure_class* figure) { return figure->view_layout(); });
    figure_view.set_unit.install([](figure_class* figure, int32_t unit) { figure->set_unit(unit); });
    figure_view.set_relative.install([](figure_class* figure, bool on) { figure->set_relative(on); });
    figure_view.set_snap.install([](figure_class* figure, bool on) { figure->set_snap(on); });
    figure_view.set_grid.install([](figure_class* figure, bool on) { figure->set_grid(on); });
    figure_view.set_large_cursor.install([](figure_class* figure, bool on) { figure->set_large_cursor(on); });
    figure_view.set_multi_handle.install([](figure_class* figure, bool on) { figure->set_multi_handle(on); });
    figure_view.is_multi_handle.install([](const figure_class* figure) { return figure->is_multi_handle(); });
    figure_view.toggle_large_point.install([](figure_class* figure) { figure->toggle_large_point(); });
    // The answer comes from the large_handles field, and any non-zero value counts as on.
    figure_view.is_large_point.install([](const figure_class* figure) { return figure->large_handles != 0; });
    figure_view.set_show_template.install([](figure_class* figure, bool on) { figure->set_show_template(on); });
    figure_view.delete_templates.install([](figure_class* figure) { figure->delete_templates(); });
    // The centre pointer is passed through as given, null included.
    figure_view.shrink.install([](figure_class* figure, const vec3* centre) { return figure->shrink(centre); });
    figure_view.magnify.install([](figure_class* figure, const vec3* centre) { return figure->magnify(centre); });
    figure_view.enter_local.install([](figure_class* figure) { figure->enter_local(); });
    figure_view.leave_local.install([](figure_class* figure) { figure->leave_local(); });
    fit_to_window.install([](figure_class* figure, bool aim_camera) { return figure->fit_to_window(aim_camera); });
    set_cursor_plane.install([](int32_t plane) {
        // Acts on the active figure only, and does nothing when there is none.
        figure_class* figure = active_figure();
        if (!figure)
            return;
        figure->working_plane = plane;
        // After the plane is stored, the cursor's drawer is updated and the control bar, when
        // present, is flagged to refresh.
        figure->cursor.drawer.update();
        if (program_controlbar)
            program_controlbar->refresh_pending = 1;
    });
}
