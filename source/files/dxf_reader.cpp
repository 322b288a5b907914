// Reading a DXF drawing: groups, sections, entities, polylines and block inserts.

#include "files/dxf_reader.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "files/dxf_import.h"
#include "foundation/errors.h"
#include "foundation/matrix_builders.h"
#include "foundation/string_class.h"
#include "foundation/text_stream_class.h"
#include "geometry/polygon_mesh_face.h"
#include "scene/child_range.h"
#include "scene/disk_class.h"
#include "scene/figure_class.h"
#include "scene/inherit_wireframe_color.h"
#include "scene/insert_class.h"
#include "scene/line_class.h"
#include "scene/part_class.h"
#include "scene/polygon_mesh_class.h"
#include "scene/shape_edits.h"
#include "scene/shape_modification_class.h"
#include "scene/tree_links.h"

namespace {

constexpr float pi = 3.14159265358979323846f;
// Thicknesses at or below this, and scale factors below it, are treated as absent.
constexpr float least_length = 0.0002f;
// Insert walks deeper than this are taken for a block that inserts itself.
constexpr int32_t max_insert_depth = 64;
// Copies of blocks inserted into blocks grow by powers; a drawing that would
// make more shapes than this is refused before anything is copied.
constexpr int64_t max_inserted_shapes = 200000;

// Keywords and section names compare without trailing blanks.
bool is_keyword(const std::string& value, const char* keyword)
{
    // Only the end of the value is trimmed: "EOF " matches EOF, while " EOF" and "EOFX" do not.
    size_t end = value.size();
    while (end > 0 && (value[end - 1] == ' ' || value[end - 1] == '\t'))
        --end;
    return value.compare(0, end, keyword) == 0 && std::char_traits<char>::length(keyword) == end;
}

// "%d": leading blanks, a sign and digits; false when there are none.
bool parse_int(const char* text, int32_t& out)
{
    char* end = nullptr;
    errno = 0;
    const long long value = std::strtoll(text, &end, 10);
    if (end == text)
        return false;
    // Values beyond 32 bits are clamped rather than wrapped, so "99999999999" gives INT32_MAX.
    out = value > INT32_MAX ? INT32_MAX : value < INT32_MIN ? INT32_MIN : int32_t(value);
    return true;
}

// "%f"; a number that is not finite (nan, inf, beyond a float) is a format
// error: it would enter the scene as NaN coordinates.
float parse_float(const char* text)
{
    char* end = nullptr;
    const float value = std::strtof(text, &end);
    // Text with no number reads as 0, the same as a missing group after clear_store.
    if (end == text)
        return 0.0f;
    if (!std::isfinite(value))
        throw zolve_error(417, "dxf", __LINE__);
    return value;
}

// The first line of a binary drawing's 22-byte sentinel.
bool is_binary_sentinel(const string_class& line)
{
    return std::strcmp(line.c_str(), "AutoCAD Binary DXF") == 0;
}

bool is_float_code(int32_t code)
{
    return (code >= 10 && code <= 59) || (code >= 210 && code <= 239);
}

int32_t magnitude(int32_t v)
{
    // INT32_MIN has no positive counterpart in 32 bits, so it maps to INT32_MAX.
    return v == INT32_MIN ? INT32_MAX : v < 0 ? -v : v;
}

void add_extrusion(shape_class* shape, const vec3& v)
{
    shared_pointer_template<shape_modification_class> sweep(new shape_modification_class());
    sweep->kind = 1;
    // The sweep holds the extrusion vector in its first three block values.
    sweep->shape_block[0] = v.x;
    sweep->shape_block[1] = v.y;
    sweep->shape_block[2] = v.z;
    shape->sweep = sweep;
}

}  // namespace

dxf_reader::dxf_reader(figure_class* figure, text_stream_class* text) : figure_(figure), text_(text) {}

dxf_reader::~dxf_reader() = default;

// Run between entities and sections so that one entity never sees the codes of the one before it.
// seen tells an absent code apart from one read as zero.
void dxf_reader::clear_store()
{
    for (std::string& s : strings)
        s.clear();
    for (float& f : floats)
        f = 0.0f;
    for (int32_t& i : ints)
        i = 0;
    for (uint8_t& s : seen)
        s = 0;
}

// Each group is two lines, a code and its value. Comment groups (999) are read past. Codes 0 to 9
// keep text, float codes keep numbers and 60 to 79 keep integers, each in the slot of its code,
// and the code is returned. Only the very first line is checked for the binary sentinel.
int32_t dxf_reader::dxf_read_group()
{
    string_class line;
    for (;;) {
        text_->read_line(&line);
        // Read as text, a binary drawing would import as an empty part.
        if (first_line_ && is_binary_sentinel(line))
            throw zolve_error(417, "dxf", __LINE__);
        first_line_ = false;
        int32_t code = -1;
        if (!parse_int(line.c_str(), code))
            code = -1;  // no code: the group is read and ignored
        text_->read_line(&line);
        if (code == 999)
            continue;
        if (code >= 0 && code <= 9)
            strings[code] = line.c_str();
        else if (is_float_code(code))
            floats[code] = parse_float(line.c_str());
        else if (code >= 60 && code <= 79) {
            int32_t value = 0;
            ints[code] = parse_int(line.c_str(), value) ? value : 0;
        }
        // A code past max_code, or an unparsed one (-1), is returned but not marked seen.
        if (code >= 0 && code <= max_code)
            seen[code] = 1;
        return code;
    }
}

vec3 dxf_reader::point(int32_t code) const
{
    // The coordinates of one point sit ten codes apart: point(10) reads codes 10, 20 and 30.
    return {floats[code], floats[code + 10], floats[code + 20]};
}

vec3 dxf_reader::extrusion() const
{
    // Without an extrusion in the entity, the z axis is used.
    if (!extrusion_seen())
        return {0, 0, 1};
    return {floats[210], floats[220], floats[230]};
}

bool dxf_reader::read()
{
    root_.assign(new part_class(figure_));
    bool in_entities = false;
    try {
        // Groups other than code 0 are skipped until a keyword arrives, and SECTION must be
        // followed by its name in code 2. The ENTITIES section ends the loop, and a second BLOCKS
        // section is error 414.
        while (!done_) {
            if (dxf_read_group() != 0)
                continue;
            const std::string keyword = strings[0];
            if (is_keyword(keyword, "EOF")) {
                eof_ = true;
                continue;
            }
            if (!is_keyword(keyword, "SECTION"))
                continue;
            dxf_read_group();
            // Once EOF has been read, or when the group after SECTION is no name, the section is
            // not entered.
            if (eof_ || !seen[2])
                continue;
            const std::string name = strings[2];
            clear_store();
            if (is_keyword(name, "BLOCKS")) {
                if (blocks_)
                    throw zolve_error(414, "dxf", __LINE__);
                blocks_.assign(new part_class(figure_));
                read_entities(true);
            } else if (is_keyword(name, "ENTITIES")) {
                // The rotation is set on the root only, so layers, entities and insert copies
                // placed under it all turn with it.
                root_->transformation = mat4(1, 0, 0, 0, 0, 0, -1, 0, 0, 1, 0, 0, 0, 0, 0, 1);
                in_entities = true;
                read_entities(false);
                in_entities = false;
                resolve_inserts();
                done_ = true;
            } else {
                skip_section();
            }
            clear_store();
        }
    } catch (const eof_error&) {
        // The end of the text ends the import with what was read.
        if (in_entities) {
            // When the text runs out inside ENTITIES, inserts are still resolved so the partial
            // drawing holds no insert shapes, and false marks it incomplete. Elsewhere the read
            // counts as complete.
            resolve_inserts();
            return false;
        }
    }
    return true;
}

void dxf_reader::skip_section()
{
    // Groups are read until an ENDSEC keyword; values met on the way stay in the store until read
    // clears it.
    for (;;)
        if (dxf_read_group() == 0 && is_keyword(strings[0], "ENDSEC"))
            return;
}

void dxf_reader::read_entities(bool blocks)
{
    std::string keyword;
    clear_store();
    // An entity's values follow its keyword, so each entity is built only when the next code-0
    // group arrives. keyword holds the pending name, and strings[0] is set back to it for the
    // build. The first pass has an empty keyword and builds nothing; ENDSEC builds the last entity
    // and stops.
    for (;;) {
        if (dxf_read_group() != 0)
            continue;
        const std::string next = strings[0];
        strings[0] = keyword;
        build_entity(keyword, blocks);
        keyword = next;
        clear_store();
        if (is_keyword(keyword, "ENDSEC"))
            return;
    }
}

part_class* dxf_reader::entity_parent(bool blocks)
{
    if (blocks)
        return block_.get();  // none outside BLOCK ... ENDBLK: the entity is dropped
    if (!seen[8])
        return root_.get();
    // Layers are parts made on first use, one per layer name, appended to the root with their
    // contents closed.
    auto found = layers_.find(strings[8]);
    if (found != layers_.end())
        return found->second;
    auto* layer = new part_class(figure_);
    layer->name.assign(strings[8].c_str());
    layer->disclosed = 0;
    root_->insert_child(layer, -1);
    layers_.emplace(strings[8], layer);
    return layer;
}

void dxf_reader::apply_color(shape_class* shape)
{
    if (seen[62] && ints[62] >= 1)
        set_shape_base_color(shape, dxf_aci_color(ints[62]), 1.0f);
}

void dxf_reader::place(shape_class* shape, bool blocks)
{
    shared_pointer_template<shape_class> hold(shape);
    // A shape without a parent is not inserted and is not counted.
    part_class* parent = entity_parent(blocks);
    if (!parent)
        return;
    parent->insert_child(shape, -1);
    apply_color(shape);
    inherit_wireframe_color(shape);
    // Block contents are not counted: only entities in the drawing itself make the import
    // non-empty.
    if (!blocks)
        ++entities_built_;
}

void dxf_reader::note_unread(const std::string& keyword)
{
    // Named in a box: blanks at the end go, the rest is cut short and made printable.
    constexpr size_t longest = 40;
    size_t end = keyword.size();
    while (end > 0 && (keyword[end - 1] == ' ' || keyword[end - 1] == '\t'))
        --end;
    // The name is cut at 40 characters after the trailing blanks go, and control bytes and bytes
    // of 0x7f and up become '?'. A cleaned name is noted only once, and at most max_unread_kinds
    // names are kept.
    std::string name = keyword.substr(0, std::min(end, longest));
    for (char& c : name)
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7f)
            c = '?';
    if (!unread_seen_.insert(name).second)
        return;
    if (unread_kinds_.size() < size_t(max_unread_kinds))
        unread_kinds_.push_back(name);
}

void dxf_reader::build_entity(const std::string& keyword, bool blocks)
{
    // An empty keyword is the first pass of read_entities, before any entity has been read.
    if (keyword.empty())
        return;
    const float thickness = floats[39];
    if (is_keyword(keyword, "LINE")) {
        auto* line = new line_class(figure_);
        // The elevation (38) lifts both ends in z; a thickness (39) sweeps the line along the
        // extrusion direction.
        const float elevation = floats[38];
        line->append_control_point(point(10) + vec3(0, 0, elevation));
        line->append_control_point(point(11) + vec3(0, 0, elevation));
        if (std::fabs(thickness) > least_length)
            add_extrusion(line, extrusion() * thickness);
        place(line, blocks);
    } else if (is_keyword(keyword, "CIRCLE") || is_keyword(keyword, "ARC")) {
        auto* disk = new disk_class(figure_);
        shared_pointer_template<shape_class> hold(disk);
        disk->set_geometry(point(10), floats[40], 2);
        if (is_keyword(keyword, "ARC")) {
            disk->set_closed(false);
            const float start = floats[50];
            float end = floats[51];
            // Whole turns at once: a far-off end angle must not loop for long.
            if (std::isfinite(start) && std::isfinite(end) && end < start)
                end += 360.0f * std::ceil((start - end) / 360.0f);
            // A start of 350 and an end of 10 differ by less than one turn, so end becomes 370 and
            // the arc runs 20 degrees across zero. Both are then turned into radians.
            disk->set_start_angle(start * pi / 180.0f);
            disk->set_end_angle(end * pi / 180.0f);
        }
        // The sweep is set along the disk's own z before the OCS matrix is applied.
        if (std::fabs(thickness) > least_length)
            add_extrusion(disk, vec3(0, 0, thickness));
        if (seen[210])
            transform_shape(disk, dxf_ocs_matrix(extrusion()), frame_own);
        place(disk, blocks);
    } else if (is_keyword(keyword, "TRACE") || is_keyword(keyword, "SOLID") || is_keyword(keyword, "3DFACE")) {
        auto* line = new line_class(figure_);
        shared_pointer_template<shape_class> hold(line);
        const bool face = is_keyword(keyword, "3DFACE");
        // TRACE and SOLID take their first two points in the order 11, 10, and 3DFACE in the order
        // 10, 11. A fourth corner is added only when code 13 was read.
        line->append_control_point(point(face ? 10 : 11));
        line->append_control_point(point(face ? 11 : 10));
        line->append_control_point(point(12));
        if (seen[13])
            line->append_control_point(point(13));
        line->set_closed(true);
        if (seen[210])
            transform_shape(line, dxf_ocs_matrix(extrusion()), frame_own);
        place(line, blocks);
    } else if (is_keyword(keyword, "INSERT")) {
        auto* insert = new insert_class(figure_);
        shared_pointer_template<shape_class> hold(insert);
        insert->name.assign(strings[2].c_str());
        // Absent scale codes read as 0 after clear_store. Every factor near zero becomes 1, so an
        // insert without scales keeps the block's size.
        vec3 scale(floats[41], floats[42], floats[43]);
        for (float* s : {&scale.x, &scale.y, &scale.z})
            if (std::fabs(*s) < least_length)
                *s = 1.0f;
        // The product is built in the order scale, rotation about z by the angle in code 50
        // (degrees), then insertion point, with the OCS matrix multiplied on last.
        mat4 m = scaling_matrix(scale) * rotation_matrix(vec3(0, 0, 1), floats[50] * pi / 180.0f) *
                 translation_matrix(point(10));
        if (seen[210])
            m = m * dxf_ocs_matrix(extrusion());
        // The insert stays a placeholder: resolve_inserts swaps it for a copy of the named block.
        insert->transformation = m;
        place(insert, blocks);
    } else if (is_keyword(keyword, "BLOCK")) {
        auto* block = new part_class(figure_);
        block_.assign(block);
        block->name.assign(strings[2].c_str());
        block->disclosed = 0;
        // The base point in code 10 is moved to the origin, so an insert's point lands on it.
        block->transformation = translation_matrix(-point(10));
    } else if (is_keyword(keyword, "ENDBLK")) {
        // Putting each block first means a later block of the same name comes before an earlier
        // one, which find_block relies on.
        if (block_ && blocks_)
            blocks_->insert_child(block_.get(), 0);
        // Outside BLOCK ... ENDBLK, block_ is empty, so entities met there in BLOCKS are dropped
        // by entity_parent.
        block_.release();
    } else if (is_keyword(keyword, "POLYLINE")) {
        start_polyline(blocks);
    } else if (is_keyword(keyword, "VERTEX")) {
        add_vertex();
    } else if (is_keyword(keyword, "SEQEND")) {
        end_polyline();
    } else {
        // POINT as well: it builds nothing, and the person should know.
        note_unread(keyword);
    }
}

void dxf_reader::start_polyline(bool blocks)
{
    polyline_ = polyline_none;
    polyline_shape_.release();
    polyline_line_ = nullptr;
    grid_.clear();
    polyline_vertices_ = 0;
    polyline_ocs_ = false;
    // Flag 64 makes a polyface mesh and flag 16 a surface. A surface with type 8 in code 75
    // becomes an M by N grid (codes 71 and 72); any other surface becomes rows of lines, each code
    // 72 vertices long. Other flags give one line, closed by bit 1.
    const int32_t flags = ints[70];
    polyline_flags_ = flags;
    polyline_blocks_ = blocks;
    if (flags & 64) {
        polyline_ = polyline_mesh;
        polyline_shape_.assign(new polygon_mesh_class(figure_));
    } else if (flags & 16) {
        auto* part = new part_class(figure_);
        polyline_shape_.assign(part);
        part->part_type = 1;
        part->surface_closed = (flags & 1) ? 1 : 0;
        if (ints[75] == 8) {
            polyline_ = polyline_grid;
            part->name.assign(strings[2].c_str());
            grid_.rows = ints[71];
            grid_.columns = ints[72];
            grid_.rows_closed = (flags & 1) ? 1 : 0;
            grid_.columns_closed = (flags & 32) ? 1 : 0;
        } else {
            polyline_ = polyline_surface;
            part->name.assign(("@" + strings[2]).c_str());
            polyline_columns_ = ints[72];
        }
    } else {
        polyline_ = polyline_line;
        auto* line = new line_class(figure_);
        polyline_shape_.assign(line);
        polyline_line_ = line;
        line->set_closed((flags & 1) != 0);
        // Bit 8 marks a 3D polyline, whose thickness follows the extrusion. A 2D polyline's
        // thickness goes along z, and the polyline is placed by the OCS matrix instead.
        if (std::fabs(floats[39]) > least_length)
            add_extrusion(line, (flags & 8) ? extrusion() * floats[39] : vec3(0, 0, floats[39]));
    }
    if (!(flags & 8) && seen[210] && seen[220] && seen[230]) {
        polyline_ocs_ = true;
        polyline_matrix_ = dxf_ocs_matrix(extrusion());
    }
    // The parent is chosen now, from this entity's layer, because the shape is placed only at
    // SEQEND.
    polyline_parent_.assign(entity_parent(blocks));
    apply_color(polyline_shape_.get());
}

void dxf_reader::add_vertex()
{
    // A vertex with any of the bits 1, 2, 8 or 16 set adds nothing, and so does one outside a
    // polyline.
    if (polyline_ == polyline_none || (ints[70] & (1 | 2 | 8 | 16)))
        return;
    switch (polyline_) {
    case polyline_grid:
        // Vertices past M x N have no place in the grid.
        if (grid_.rows > 0 && grid_.columns > 0 && grid_.points.count < int64_t(grid_.rows) * grid_.columns)
            grid_.points.append(point(10));
        break;
    case polyline_surface:
        if (polyline_columns_ <= 0)
            break;  // no row length: no lines
        // With 3 columns, vertices 0, 3 and 6 each start a new line under the part.
        if (polyline_vertices_ % polyline_columns_ == 0) {
            auto* line = new line_class(figure_);
            line->set_closed((polyline_flags_ & 32) != 0);
            static_cast<part_class*>(polyline_shape_.get())->insert_child(line, -1);
            polyline_line_ = line;
        }
        ++polyline_vertices_;
        polyline_line_->append_control_point(point(10));
        break;
    case polyline_line:
        polyline_line_->append_control_point(point(10));
        break;
    case polyline_mesh: {
        polygon_mesh_data& mesh = static_cast<polygon_mesh_class*>(polyline_shape_.get())->mesh;
        // Flags 192 add a mesh vertex and 128 a face; other vertices are ignored.
        if (ints[70] == 192) {
            mesh.add_vertex(mesh_vertex(point(10), 1.0f));
        } else if (ints[70] == 128) {
            // Face indexes count from 1 and their sign is dropped. Codes 1, 2, -3 and 0 give the
            // triangle 0, 1, 2, and so does a fourth index equal to the third.
            const int32_t a = magnitude(ints[71]), b = magnitude(ints[72]), c = magnitude(ints[73]);
            const int32_t d = magnitude(ints[74]);
            if (a <= 0 || b <= 0 || c <= 0)
                break;
            polygon_mesh_face face;
            face.vertex_number.push_back(a - 1);
            face.vertex_number.push_back(b - 1);
            face.vertex_number.push_back(c - 1);
            if (d >= 1 && d != c)
                face.vertex_number.push_back(d - 1);
            // A face naming a vertex not read has nothing to stand on; the
            // vertex's colour still counts.
            bool known = true;
            for (int32_t i = 0; i < face.corner_count(); ++i)
                known = known && face.corner(i) < mesh.vertices.count;
            if (known)
                mesh.add_face(face);
        }
        break;
    }
    default:
        break;
    }
    // Colour is applied again at each vertex, so a colour code on a vertex recolours the whole
    // polyline.
    apply_color(polyline_shape_.get());
}

void dxf_reader::end_polyline()
{
    if (polyline_ == polyline_none)
        return;
    shape_class* shape = polyline_shape_.get();
    if (polyline_ == polyline_mesh) {
        polygon_mesh_data& mesh = static_cast<polygon_mesh_class*>(shape)->mesh;
        // Vertices are merged first, and edges are then rebuilt from the merged faces.
        mesh.merge_coincident_vertices();
        mesh.rebuild_edges();
    } else if (polyline_ == polyline_grid) {
        grid_.make_lines(static_cast<part_class*>(shape));
    }
    // With no parent, as in BLOCKS outside a block, the shape is released without being placed.
    if (part_class* parent = polyline_parent_.get()) {
        parent->insert_child(shape, -1);
        if (polyline_ocs_)
            transform_shape(shape, polyline_matrix_, frame_own);
        inherit_wireframe_color(shape);
        if (!polyline_blocks_)
            ++entities_built_;
    }
    // All polyline state is reset, so a VERTEX or SEQEND that follows does nothing.
    polyline_ = polyline_none;
    polyline_shape_.release();
    polyline_parent_.release();
    polyline_line_ = nullptr;
    grid_.clear();
}

part_class* dxf_reader::find_block(const std::string& name)
{
    // Misses are cached too, as null.
    auto known = block_names_.find(name);
    if (known != block_names_.end())
        return known->second;
    part_class* found = nullptr;
    // A depth-first search from the blocks part, which itself is excluded, for a part of that
    // name.
    std::vector<shape_class*> pending{blocks_.get()};
    while (!pending.empty() && !found) {
        shape_class* shape = pending.back();
        pending.pop_back();
        if (shape != blocks_.get() && shape->kind() == shape_kind_part && shape->name.equals(name.c_str()))
            found = static_cast<part_class*>(shape);
        // First children first: of two blocks of one name the later one, which
        // ENDBLK put in front, is found.
        const size_t end = pending.size();
        for (shape_class* child : children(shape))
            pending.push_back(child);
        std::reverse(pending.begin() + std::ptrdiff_t(end), pending.end());
    }
    block_names_.emplace(name, found);
    return found;
}

// Counts the shapes the tree would hold once every insert is replaced. Each other shape counts 1,
// and an insert of a known block counts that block's own expanded size, computed once per block in
// sizes. A root part with two inserts of a 3-shape block counts 1 + 3 + 3 = 7.
int64_t dxf_reader::expanded_size(shape_class* tree, std::map<part_class*, int64_t>& sizes, int32_t depth)
{
    if (depth > max_insert_depth)
        throw zolve_error(417, "dxf", __LINE__);  // a block that inserts itself
    int64_t n = 0;
    std::vector<shape_class*> pending{tree};
    // Counting stops once the total is past the limit, since the caller only needs to see that it
    // was exceeded.
    while (!pending.empty() && n <= max_inserted_shapes) {
        shape_class* shape = pending.back();
        pending.pop_back();
        part_class* block = shape->kind() == shape_kind_insert ? find_block(shape->name.c_str()) : nullptr;
        if (!block) {
            ++n;
            for (shape_class* child : children(shape))
                pending.push_back(child);
            continue;
        }
        auto known = sizes.find(block);
        if (known == sizes.end())
            known = sizes.emplace(block, expanded_size(block, sizes, depth + 1)).first;
        n += known->second;
    }
    return n;
}

void dxf_reader::resolve_inserts()
{
    if (blocks_) {
        std::map<part_class*, int64_t> sizes;
        // The check runs before any copy is made, so a drawing that would grow too large fails
        // without building anything.
        if (expanded_size(root_.get(), sizes, 0) > max_inserted_shapes)
            throw zolve_error(417, "dxf", __LINE__);
    }
    // Each pass replaces every insert under the root with a copy of its block. Inserts inside
    // those copies are found on the next pass, up to max_insert_depth passes.
    for (int32_t walk = 0;; ++walk) {
        std::vector<shape_class*> inserts;
        std::vector<shape_class*> pending{root_.get()};
        while (!pending.empty()) {
            shape_class* shape = pending.back();
            pending.pop_back();
            if (shape->kind() == shape_kind_insert)
                inserts.push_back(shape);
            for (shape_class* child : children(shape))
                pending.push_back(child);
        }
        if (inserts.empty())
            return;
        if (walk >= max_insert_depth)
            throw zolve_error(417, "dxf", __LINE__);
        // Inserts in a drawing with no BLOCKS section at all are error 414; a name that finds no
        // block is 417.
        if (!blocks_)
            throw zolve_error(414, "dxf", __LINE__);
        for (shape_class* insert : inserts) {
            part_class* block = find_block(insert->name.c_str());
            if (!block)
                throw zolve_error(417, "dxf", __LINE__);
            // The copy goes where the insert stood, between its neighbours, and takes the insert's
            // transformation after its own base-point shift.
            shape_class* copy = clone_shape_tree(block);
            block->clear_clone_marks();
            shared_pointer_template<shape_class> hold(copy);
            copy->name.assign("");
            link_between(insert->previous_sibling(), copy, insert);
            copy->transformation = copy->transformation * insert->transformation;
            inherit_wireframe_color(copy);
            insert->unlink();
        }
    }
}
