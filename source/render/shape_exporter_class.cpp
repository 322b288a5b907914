/*
 * Turns the kept shape export choices into a shape list and writer flags, then writes the figure's
 * shapes to the exporter's stream while a progress box follows the stream.
 */
#include "render/shape_exporter_class.h"

#include "files/chunk_kind.h"
#include "files/shape_stream.h"
#include "files/stream_progress_scope.h"
#include "foundation/progress_monitor_class.h"
#include "foundation/stream_class.h"
#include "foundation/string_table.h"
#include "render/shape_export_options.h"
#include "scene/figure_class.h"
#include "scene/part_class.h"
#include "scene/skin_rest_pose_scope.h"

void shape_exporter_class::export_shapes()
{
    const shape_export_options& options = current_shape_export_options();
    progress_monitor_class monitor(resource_text(93), true, 60);  // "Exporting Zolve File..."
    // Declared after the monitor, so it is destroyed first, while the monitor it points at still
    // exists.
    stream_progress_scope scope(stream, &monitor);
    shape_list shapes;
    if (options.output == 0)
        shapes = figure->selection;
    else
        shapes.assign_single(figure->root_part.get());
    int32_t flags = write_stream_form | write_wrapped | write_view_matrix;
    if (!options.surface_attributes)
        flags |= write_no_surfaces;
    if (options.extended_output())
        flags |= write_extended;
    // Declared before the write, so its pose holds for the whole of write_shape_stream and ends
    // only when the function returns.
    skin_rest_pose_scope rest_pose = skin_rest_pose_scope::from_list(shapes, true, false);
    write_shape_stream(stream, *figure, shapes, flags);
}
