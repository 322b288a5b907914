/*
 * Reads an EPS or Illustrator text script twice and turns its paths into scene lines of Bezier
 * control points. The first pass only counts control points, stopping once one path has two or
 * more; if none is found, it throws without touching the scene. The second pass seeks back to the
 * start and sends every path into one new part, opening a nested part for each "u"/"U" group. Each
 * line goes from read_script to interpret, which feeds points through add_point in threes.
 * start_reading must run before each pass: it resets the shared path and group state and reads
 * past the header to the script.
 */
#include "plugins/builtin/epsf_importer.h"

#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

#include "foundation/errors.h"
#include "interfaces/scene_interface.h"
#include "interfaces/text_stream_interface.h"
#include "plugins/builtin/builtin_plugin_support.h"
#include "plugins/builtin/builtin_plugins.h"

namespace epsf_importer {

namespace {

// PostScript points to millimetres.
constexpr float millimetres_per_point = 0.35277778f;
// Groups nest no deeper than this: a file of nothing but "u" lines would
// otherwise build a tree too deep to walk.
constexpr int32_t deepest_group = 200;

// Callers pass __LINE__, so the error names the check that rejected the file.
[[noreturn]] void format_error(int32_t line)
{
    throw zolve_error(417, "epsf_importer", line);
}

bool begins_with(const char* line, const char* start)
{
    return line && std::strncmp(line, start, std::strlen(start)) == 0;
}

bool is(const char* line, const char* text)
{
    return line && std::strcmp(line, text) == 0;
}

// Illustrator's painting operators alone on their line.
bool is_painting_operator(const char* line)
{
    // The line[0] test matters because strchr also matches the terminating null, which would make
    // an empty line count as an operator.
    return line && line[0] && !line[1] && std::strchr("fFsSbBnN", line[0]);
}

}  // namespace

int32_t importer_component::get_type_count(void*)
{
    return 2;
}

// Index 0 and 1 match the two descriptions below; any other index gives 0.
int32_t importer_component::get_file_type(int32_t index, void*)
{
    if (index == 0)
        return builtin_support::four_characters("EPSF");
    if (index == 1)
        return builtin_support::four_characters("TEXT");
    return 0;
}

const char* importer_component::get_type_description(int32_t index, void*)
{
    if (index == 0)
        return "EPSF";
    if (index == 1)
        return "Illustrator";
    return nullptr;
}

int32_t importer_component::get_file_kind_count(void*)
{
    return 2;
}

const char* importer_component::get_file_kind_extension(int32_t index, void*)
{
    if (index == 0)
        return "eps";
    if (index == 1)
        return "ai";
    return nullptr;
}

// Each file kind shares its description with the type at the same index.
const char* importer_component::get_file_kind_description(int32_t index, void* reserved)
{
    return get_type_description(index, reserved);
}

bool importer_component::wants_text_stream(void*)
{
    return true;
}

bool importer_component::needs_file(void*)
{
    return true;
}

// The binary stream is unused: everything is read through the text stream.
void importer_component::import_file(scene_interface* scene, stream_interface*, text_stream_interface* text, void*)
{
    if (!scene || !text)
        throw zolve_error(414, "epsf_importer", __LINE__);
    scene_ = scene;
    text_ = text;
    // A file without a path would add an empty part and look imported (plain
    // PostScript writes "moveto", not Illustrator's "m"): a first reading
    // that makes nothing looks for one path, and without one nothing is made.
    start_reading(true);
    read_script();
    finish_path();
    if (!found_path) {
        const char* path = text->get_full_path();
        throw no_paths_error(std::string(path && *path ? path : "The file") + " holds no Illustrator paths.");
    }
    // Rewinding makes start_reading read the header again, so the second pass starts at the same
    // script line as the first.
    text->seek(0);
    start_reading(false);
    // end_creating runs exactly once, whether the import succeeds or the catch rethrows.
    scene->begin_creating();
    try {
        scene->begin_part(nullptr);
        read_script();
        // A path still open at the end is finished as at the trailer.
        finish_path();
        // Group parts still open at the end are closed before the outer part from begin_part
        // above.
        for (; group_depth > 0; --group_depth)
            scene->end_part();
        scene->end_part();
    } catch (...) {
        scene->end_creating();
        throw;
    }
    scene->end_creating();
}

void importer_component::start_reading(bool looking)
{
    looking_for_path = looking;
    found_path = false;
    points_in_path = 0;
    k = 0;
    path_open = 0;
    group_depth = 0;
    skipped_groups = 0;
    triple[0] = triple[1] = triple[2] = vec3{0, 0, 0};
    current_point = vec3{0, 0, 0};
    // A file cut short before its script is as malformed as a wrong header.
    try {
        // Only an end of file is turned into 417; other errors pass through unchanged.
        read_header();
    } catch (const eof_error&) {
        format_error(__LINE__);
    }
}

void importer_component::read_header()
{
    uint8_t start[2];
    text_->read(2, start);
    if (start[0] == 0xC5 && start[1] == 0xD0) {
        // The DOS EPS binary header: its PostScript section starts at the offset.
        uint8_t rest[6];
        text_->read(6, rest);
        if (rest[0] != 0xD3 || rest[1] != 0xC6)
            format_error(__LINE__);
        // The offset is little-endian, taken from header bytes 4 to 7; for example, bytes 1E 00 00
        // 00 give 30.
        const uint32_t offset = uint32_t(rest[2]) | uint32_t(rest[3]) << 8 | uint32_t(rest[4]) << 16 |
                                uint32_t(rest[5]) << 24;
        // A larger value would not fit the int32_t that seek takes.
        if (offset > uint32_t(INT32_MAX))
            format_error(__LINE__);
        try {
            text_->seek(int32_t(offset));
        } catch (const zolve_error&) {
            format_error(__LINE__);  // past the end of the file
        }
        // The "%!" check below then applies to the start of the PostScript section.
        text_->read(2, start);
    }
    if (start[0] != '%' || start[1] != '!')
        format_error(__LINE__);
    const char* line = nullptr;
    text_->read_line(line);
    // For example, "%!PS-Adobe-3.0" passes, since "PS" follows the "%!" already read.
    if (!begins_with(line, "PS"))
        format_error(__LINE__);
    do
        text_->read_line(line);
    while (!begins_with(line, "%%EndProlog"));
    // The line after %%EndProlog is skipped unread before the search for %%EndSetup.
    text_->skip_line();
    do
        text_->read_line(line);
    while (!begins_with(line, "%%EndSetup"));
}

void importer_component::read_script()
{
    for (;;) {
        try {
            const char* line = nullptr;
            text_->read_line(line);
            ++line_count;
            if (begins_with(line, "%%Trailer")) {
                finish_path();
                return;
            }
            if (begins_with(line, "%%BeginBinary"))
                return;
            // In the first pass, reading stops at the first found path, so the rest of the file is
            // not scanned.
            if (!interpret(line) || (looking_for_path && found_path))
                return;
        } catch (const std::exception&) {
            // The end of the file, or a line the scene refused: what was read stays.
            return;
        }
    }
}

bool importer_component::interpret(const char* line)
{
    if (!line)
        return true;
    // The open path is finished first, so it stays in the enclosing part.
    if (is(line, "u") || is(line, "*u")) {
        finish_path();
        begin_group();
        return true;
    }
    if (is(line, "U") || is(line, "*U")) {
        finish_path();
        end_group();
        return true;
    }
    char op = 0;
    const size_t length = std::strlen(line);
    // "10 20 m" gives 'm'. Lines such as "0 g" (shorter than 4) or "1 0 0 1 0 0 cm" (no space
    // before the last character) are ignored.
    if (is_painting_operator(line))
        op = line[0];
    else if (length >= 4 && line[length - 2] == ' ')
        op = line[length - 1];
    else
        return true;

    float v[6];
    // A line with too few numbers for its operator is left out.
    auto numbers = [&](int32_t wanted) {
        int32_t read = 0;
        if (wanted == 2)
            read = std::sscanf(line, "%f %f", &v[0], &v[1]);
        else if (wanted == 4)
            read = std::sscanf(line, "%f %f %f %f", &v[0], &v[1], &v[2], &v[3]);
        else
            read = std::sscanf(line, "%f %f %f %f %f %f", &v[0], &v[1], &v[2], &v[3], &v[4], &v[5]);
        return read == wanted;
    };
    // These are taken before the switch because each case overwrites current_point.
    const float cx = current_point.x, cy = current_point.y;
    switch (op) {
    case 'm':
        if (!numbers(2))
            return true;
        begin_path(v[0], v[1]);
        break;
    case 'l':
    case 'L':
        if (!numbers(2))
            return true;
        // add_point collects each anchor as in-handle, anchor, out-handle. The current point
        // becomes the previous anchor's out-handle, and the end point is both the new in-handle
        // and the new anchor, so the segment is straight.
        add_point(cx, cy);
        add_point(v[0], v[1]);
        add_point(v[0], v[1]);
        current_point = vec3{v[0], v[1], 0};
        break;
    case 'c':
    case 'C':
        if (!numbers(6))
            return true;
        // The first control point is the previous anchor's out-handle, and the second is the new
        // anchor's in-handle.
        add_point(v[0], v[1]);
        add_point(v[2], v[3]);
        add_point(v[4], v[5]);
        current_point = vec3{v[4], v[5], 0};
        break;
    case 'v':
    case 'V':
        if (!numbers(4))
            return true;
        // "v" reuses the current point as the first control point; "y" below reuses the end point
        // as the second.
        add_point(cx, cy);
        add_point(v[0], v[1]);
        add_point(v[2], v[3]);
        current_point = vec3{v[2], v[3], 0};
        break;
    case 'y':
    case 'Y':
        if (!numbers(4))
            return true;
        add_point(v[0], v[1]);
        add_point(v[2], v[3]);
        add_point(v[2], v[3]);
        current_point = vec3{v[2], v[3], 0};
        break;
    // These lines leave an open path as it is.
    case 'q':
    case 'Q':
        break;
    default:
        // Any other operator, including the painting operators, ends the open path.
        finish_path();
        break;
    }
    return true;
}

void importer_component::add_point(float x, float y)
{
    // 72 points give 72 × 0.35277778 ≈ 25.4 mm.
    triple[k] = vec3{x * millimetres_per_point, y * millimetres_per_point, 0};
    if (k < 2) {
        ++k;
        return;
    }
    k = 0;
    // A completed triple with no open path is dropped.
    if (!path_open)
        return;
    if (looking_for_path)
        ++points_in_path;
    else
        scene_->append_control_point(triple[1], &triple[0], &triple[2], nullptr, nullptr);
}

void importer_component::begin_path(float x, float y)
{
    // A new "m" finishes any path still open.
    finish_path();
    k = 0;
    triple[0] = triple[1] = triple[2] = vec3{0, 0, 0};
    if (looking_for_path)
        points_in_path = 0;
    else
        scene_->begin_line(nullptr, true);
    path_open = 1;
    // Two copies fill the in-handle and the anchor, leaving k at 2, so the next point becomes this
    // anchor's out-handle.
    add_point(x, y);
    add_point(x, y);
    current_point = vec3{x, y, 0};
}

// A path's last anchor waits for its outgoing handle: the painting operator
// gives it the current point. One control point alone is no line.
void importer_component::finish_path()
{
    if (!path_open)
        return;
    // With k at 2, this completes the last anchor, using the current point as its out-handle.
    add_point(current_point.x, current_point.y);
    path_open = 0;
    if (looking_for_path)
        found_path = found_path || points_in_path > 1;
    else if (scene_->get_line_point_count() > 1)
        scene_->end_line();
    else
        scene_->abandon_line();
}

void importer_component::begin_group()
{
    if (looking_for_path)
        return;
    // Groups past the deepest level are only counted, so their matching "U" lines undo the count
    // instead of closing a kept part.
    if (group_depth >= deepest_group) {
        ++skipped_groups;
        return;
    }
    scene_->begin_part(nullptr);
    ++group_depth;
}

void importer_component::end_group()
{
    if (looking_for_path)
        return;
    if (skipped_groups > 0) {
        --skipped_groups;
        return;
    }
    // An unmatched end is ignored.
    if (group_depth == 0)
        return;
    scene_->end_part();
    --group_depth;
}

BUILTIN_KIND_AND_ID(importer_kind, 272212743)
BUILTIN_IS_DEBUG

void create_interface(const GUID&, int32_t, plugin_interface** component, zolve_interface* root, void*)
{
    // A missing root, or a host older than least_host_build, raises importer_error.
    if (!root || root->get_build_number() < least_host_build)
        throw importer_error();
    builtin_support::create<importer_component>(component);
}

const char* get_name(const GUID&, int32_t, zolve_interface*, void*)
{
    return "EPSF";
}

}  // namespace epsf_importer
