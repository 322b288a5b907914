#include "render/text_exporter_class.h"

#include "files/chunk_kind.h"
#include "files/document_writer.h"
#include "files/preference_records.h"
#include "files/shape_stream.h"
#include "foundation/ktfile_class.h"
#include "scene/figure_class.h"

void text_exporter_class::export_figure()
{
    int32_t flags = write_text_mode;
    if (!export_surface_attributes)
        flags |= write_no_surfaces;
    if (export_settings.whole_scene) {
        // The document writer takes only a file stream; any other reaches it as none.
        save_document(*figure, dynamic_cast<ktfile_class*>(output_stream), flags);
        return;
    }
    write_shape_stream(*output_stream, *figure, figure->selection, flags);
}
