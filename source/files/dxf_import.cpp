// DXF import into a figure, and the format's colour table and axes.

#include "files/dxf_import.h"

#include <cmath>
#include <string>

#include "files/dxf_reader.h"
#include "files/stream_progress_scope.h"
#include "foundation/errors.h"
#include "foundation/progress_monitor_class.h"
#include "foundation/stream_class.h"
#include "foundation/string_table.h"
#include "foundation/text_stream_class.h"
#include "scene/figure_class.h"
#include "scene/part_class.h"
#include "scene/shape_list.h"
#include "scene/tree_links.h"

namespace {

// "LWPOLYLINE, ELLIPSE", with the kinds past the list counted.
std::string kind_list(const dxf_reader& reader)
{
    std::string list;
    // Each name after the first is added after a comma, and unread_kinds_left counts the kinds
    // beyond those named. Names LWPOLYLINE and ELLIPSE with 3 left give "LWPOLYLINE, ELLIPSE and 3
    // more kinds".
    for (const std::string& kind : reader.unread_kinds())
        list += (list.empty() ? "" : ", ") + kind;
    if (const int64_t left = reader.unread_kinds_left())
        list += " and " + std::to_string(left) + (left == 1 ? " more kind" : " more kinds");
    return list;
}

}  // namespace

bool import_dxf(figure_class* figure, text_stream_class& text)
{
    dxf_reader reader(figure, &text);
    // False when the text ran out inside the ENTITIES section.
    const bool complete = reader.read();
    const char* path = text.stream ? text.stream->full_path() : nullptr;
    // Without a stream, or with an empty path, the message names the file generically.
    const std::string file = path && *path ? path : "The DXF file";
    const std::string kinds = kind_list(reader);
    // An empty part added for a file with nothing in it would look imported.
    if (reader.entities_built() == 0)
        throw file_content_error(417, path,
                                 kinds.empty()
                                     ? "holds no drawing."
                                     : "holds no drawing that can be read; its entities are of kinds "
                                       "that are not read: " +
                                           kinds + ".",
                                 "dxf", __LINE__);
    // The emptiness check above comes before the part is added, so a refused file leaves the
    // figure untouched.
    part_class* root = reader.import_root();
    figure->add_shape(root, nullptr);
    shape_list selection;
    selection.append(root);
    set_selection(figure, selection, false);
    figure->undo_manager.clear();
    // One box after the import for all it has to say.
    std::string note;
    // A truncated file and left-out kinds become two lines of one message, with the truncation
    // first.
    if (!complete)
        note = file + " ends inside its drawing; what was read has been imported.";
    if (!kinds.empty())
        note += (note.empty() ? "" : "\n") + file +
                " holds entities of kinds that are not read; they were left out: " + kinds + ".";
    if (!note.empty())
        show_information(note.c_str());
    return complete;
}

bool import_dxf_file(figure_class* figure, stream_class& stream)
{
    progress_monitor_class monitor(resource_text(91), true, 1000);
    monitor.set_range(0, stream.length());
    stream_progress_scope scope(stream, &monitor);
    text_stream_class text(&stream);
    return import_dxf(figure, text);
}

rgb dxf_aci_color(int32_t index)
{
    static const rgb first[] = {{1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 1, 1}, {0, 0, 1}, {1, 0, 1}};
    // Indexes 1 to 6 come from this table, 10 to 249 from hue, saturation and value, and 250 to
    // 255 are greys. Every other index, 0 and 7 to 9 included, is white.
    if (index >= 1 && index <= 6)
        return first[index - 1];
    if (index >= 10 && index <= 249) {
        const int32_t d = index % 10;
        rgb color;
        // Hue steps by 1/24 per ten indexes. Even last digits give full saturation and odd ones
        // half, and value falls by 0.2 per pair of last digits. Index 21 gives hue 1/24,
        // saturation 0.5 and value 1; index 28 gives hue 1/24, saturation 1 and value 0.2.
        color.set_rgb_from_hsv(float(index / 10 - 1) * 0.041666666666666664f, d % 2 == 0 ? 1.0f : 0.5f,
                               float(5 - d / 2) * 0.2f);
        return color;
    }
    if (index >= 250 && index <= 255) {
        // Index 250 gives 1/7 and 255 gives 6/7.
        const float grey = float(index - 249) / 7.0f;
        return {grey, grey, grey};
    }
    return {1, 1, 1};
}

mat4 dxf_ocs_matrix(const vec3& extrusion)
{
    const vec3 n = extrusion.normalized();
    const float limit = 1.0f / 64.0f;
    // When the normal lies within 1/64 of the z axis in both x and y, the world y axis is crossed
    // with it instead of z, whose cross product would be near zero.
    vec3 ax =
        (std::fabs(n.x) < limit && std::fabs(n.y) < limit) ? vec3(0, 1, 0).cross(n) : vec3(0, 0, 1).cross(n);
    // ay is formed before ax is normalised; both are normalised afterwards, so their lengths here
    // do not matter.
    vec3 ay = n.cross(ax);
    ax = ax.normalized();
    ay = ay.normalized();
    return mat4(ax.x, ax.y, ax.z, 0, ay.x, ay.y, ay.z, 0, extrusion.x, extrusion.y, extrusion.z, 0, 0, 0, 0,
                1);
}
