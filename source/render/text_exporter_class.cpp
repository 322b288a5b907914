#include "render/text_exporter_class.h"

#include "files/chunk_kind.h"
#include "files/document_writer.h"
#include "files/shape_stream.h"
#include "foundation/ktfile_class.h"
#include "render/shape_export_options.h"
#include "scene/figure_class.h"

void text_exporter_class::export_figure()
{
    const shape_export_options& options = current_shape_export_options();
    int32_t flags = write_text_mode;
    if (!options.surface_attributes)
        flags |= write_no_surfaces;
    if (options.output != 0) {
        // The document writer takes only a file stream; any other reaches it as none.
        save_document(*figure, dynamic_cast<ktfile_class*>(&stream), flags);
        return;
    }
    write_shape_stream(stream, *figure, figure->selection, flags);
}
