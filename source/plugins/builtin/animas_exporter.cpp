/*
 * Writes the scene's tessellated grids as SEG splines. export_scene writes the start of the header
 * and runs the host's walk twice. In the first run add_meshes only grows box and counts splines.
 * After that run the box and the spline count are written, and the second run writes each grid's
 * row and column splines. measuring, box, spline_count and next_point_number are shared by both
 * runs. Point numbers start at 1 and continue from grid to grid.
 */
#include "plugins/builtin/animas_exporter.h"

#include <cstdio>

#include "foundation/errors.h"
#include "foundation/mat4.h"
#include "geometry/meshes_element_class.h"
#include "interfaces/interface_pointer_template.h"
#include "interfaces/meshes_interface.h"
#include "interfaces/plugin_exporter_interface.h"
#include "interfaces/text_stream_interface.h"
#include "plugins/builtin/builtin_plugin_support.h"
#include "plugins/builtin/builtin_plugins.h"

namespace animas_exporter {

exporter_component::exporter_component() = default;

exporter_component::~exporter_component()
{
    if (text_)
        text_->Release();
}

// Runs the destructor by hand, which releases the text stream. Bit 0 of flags also frees the
// memory, and this is returned either way.
plugin_interface* exporter_component::destroy(int32_t flags)
{
    this->~exporter_component();
    if (flags & 1)
        ::operator delete(this);
    return this;
}

// Two, as export_scene runs the exporter twice.
int32_t exporter_component::get_pass_count(void*)
{
    return 2;
}
int32_t exporter_component::get_file_type(void*)
{
    return builtin_support::four_characters("TEXT");
}
const char* exporter_component::get_file_extension(void*)
{
    return "seg";
}
const char* exporter_component::get_file_description(void*)
{
    return "Animation Master SEG";
}

void exporter_component::line(const char* text)
{
    if (!text_)
        throw zolve_error(414, "animas_exporter", __LINE__);
    text_->write_line(text);
}

void exporter_component::export_scene(plugin_exporter_interface* exporter, void*)
{
    if (!exporter)
        throw zolve_error(414, "animas_exporter", __LINE__);
    exporter_ = exporter;
    // The stream is fetched only once, and later exports reuse it.
    if (!text_)
        text_ = exporter->get_export_text_stream();
    line("SCUL 4 0 1 0 0 0");
    line("0");
    // The first run only measures, because the header needs the box and spline count before any
    // spline.
    measuring = 1;
    exporter->run();
    // An empty box (nothing exported) writes zeros.
    const vec3 low = box.empty ? vec3{0, 0, 0} : box.minimum, high = box.empty ? vec3{0, 0, 0} : box.maximum;
    char text[256];
    std::snprintf(text, sizeof text, "%f %f %f %f %f %f", double(low.x), double(low.y), double(low.z),
                  double(high.x), double(high.y), double(high.z));
    line(text);
    line("0 0 0");
    line("NOMARKERS");
    line("NOROTOSCOPES");
    std::snprintf(text, sizeof text, "%d", spline_count);
    line(text);
    measuring = 0;
    exporter->run();
}

void exporter_component::add_meshes(meshes_interface* meshes, void*)
{
    if (!meshes || !exporter_)
        throw zolve_error(414, "animas_exporter", __LINE__);
    interface_pointer_template<meshes_interface> grid(meshes->new_merged_meshes_interface());
    const int32_t rows = grid->get_number_of_rows(), columns = grid->get_number_of_columns();
    const bool closed_rows = grid->is_closed_across(), closed_columns = grid->is_closed_along();
    // A closed direction keeps one row or column fewer: 5 rows closed across give 4 kept rows. A
    // grid left with none writes nothing.
    const int32_t kept_rows = closed_rows ? rows - 1 : rows;
    const int32_t kept_columns = closed_columns ? columns - 1 : columns;
    if (kept_rows <= 0 || kept_columns <= 0)
        return;
    mat4 matrix;
    exporter_->get_transformation(&matrix);
    auto point = [&](int32_t i, int32_t j) {
        return transform_point(grid->get_element(i * columns + j)->position, matrix);
    };

    if (measuring) {
        for (int32_t i = 0; i < kept_rows; ++i)
            for (int32_t j = 0; j < kept_columns; ++j)
                box.include(point(i, j));
        // Each kept row and each kept column becomes one spline.
        spline_count += kept_rows + kept_columns;
        return;
    }

    const int32_t first = next_point_number;
    int32_t s = 0;
    char text[160];
    for (int32_t i = 0; i < kept_rows; ++i) {
        std::snprintf(text, sizeof text, "%d", kept_columns);
        line(text);
        for (int32_t j = 0; j < kept_columns; ++j) {
            // The last point of a row spline gets flag 5 instead of 1 when the grid is closed
            // along its columns.
            const int32_t flag = closed_columns && j == kept_columns - 1 ? 5 : 1;
            // Row splines define new points, numbered from first in row-major order: with 3 kept
            // columns, the point at row 1, column 2 is first + 5.
            std::snprintf(text, sizeof text, "%d 0 %d", flag, first + s);
            line(text);
            const vec3 p = point(i, j);
            std::snprintf(text, sizeof text, "%f %f %f", double(p.x), double(p.y), double(p.z));
            line(text);
            line("0");
            line("0");
            ++s;
        }
    }
    for (int32_t j = 0; j < kept_columns; ++j) {
        std::snprintf(text, sizeof text, "%d", kept_rows);
        line(text);
        for (int32_t i = 0; i < kept_rows; ++i) {
            const int32_t flag = closed_rows && i == kept_rows - 1 ? 5 : 1;
            // Column splines refer to the row splines' points by number, point (i, j) being first
            // + i * kept_columns + j. s keeps counting, so each column entry still gets its own
            // number.
            std::snprintf(text, sizeof text, "%d 1 %d", flag, first + s);
            line(text);
            std::snprintf(text, sizeof text, "%d", first + i * kept_columns + j);
            line(text);
            line("0");
            line("0");
            ++s;
        }
    }
    // The next grid's numbers continue after every entry written here.
    next_point_number = first + s;
}

BUILTIN_KIND_AND_ID(exporter_kind, 270115591)
BUILTIN_IS_DEBUG
BUILTIN_CREATE(exporter_component)

const char* get_name(const GUID&, int32_t, zolve_interface*, void*)
{
    return "Animation Master";
}

}  // namespace animas_exporter
