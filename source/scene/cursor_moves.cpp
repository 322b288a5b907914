/*
 * Places the active figure's 3-D cursor, and the relative origin when asked. Each placement
 * redraws through the drawer and asks the control bar to refresh all three fields (7 is x 1, y 2
 * and z 4). move_cursor saves the origin first, so restore_previous_origin can return to it.
 */
#include "scene/cursor_moves.h"

#include "scene/cursor_class.h"
#include "scene/figure_class.h"

void set_cursor_position(const vec3& point, bool set_origin)
{
    figure_class* figure = active_figure();
    if (!figure)
        return;
    cursor_class& cursor = figure->cursor;
    cursor.position = point;
    if (set_origin)
        cursor.relative_origin = point;
    // The next report refreshes.
    cursor.last_shown_position = vec3(point.x + 1.0f, 0.0f, cursor.last_shown_position.z);
    cursor.drawer.update();
    refresh_cursor_fields(figure, 7);
}

void move_cursor(const vec3& point, bool set_origin)
{
    if (figure_class* figure = active_figure())
        figure->cursor.previous_relative_origin = figure->cursor.relative_origin;
    set_cursor_position(point, set_origin);
}

void restore_previous_origin()
{
    if (figure_class* figure = active_figure())
        set_cursor_position(figure->cursor.previous_relative_origin, true);
}
