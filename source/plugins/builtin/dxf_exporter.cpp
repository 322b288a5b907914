/*
 * Writes the scene as DXF text. The host's exporter walks the shapes and calls begin_shape and
 * end_shape around each one. Between them it calls add_line, add_patch_mesh, add_meshes, or
 * begin_vertices, add_vertex, add_face_ex and end_faces for the shape's geometry. Five options
 * choose polyface POLYLINEs or 3DFACE entities, Bezier patch meshes, long layer names, triangles,
 * and a BLOCKS section holding one block per shape. begin_shape names each shape's layer from a
 * running counter and its name path, and layer_ holds it for every entity that follows. Points
 * pass through the exporter's current transformation and are written as x, -z, y.
 */
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <exception>
#include <vector>

#include "foundation/mat4.h"
#include "foundation/vec3.h"
#include "geometry/meshes_element_class.h"
#include "interfaces/exporter_interface.h"
#include "interfaces/interface_pointer_template.h"
#include "interfaces/mesh_interface.h"
#include "interfaces/meshes_interface.h"
#include "interfaces/plugin_exporter_interface.h"
#include "interfaces/points_interface.h"
#include "interfaces/root_host_interface.h"
#include "interfaces/scene_interface.h"
#include "interfaces/text_stream_interface.h"
#include "plugins/builtin/builtin_plugin_support.h"
#include "plugins/builtin/builtin_plugins.h"
#include "scene/part_class.h"
#include "scene/shape_class.h"

namespace dxf_exporter {

namespace {

// Both the dialog key and the plug-in's id, so remembered option values belong to this component.
constexpr int32_t component_id = 269067015;

// The component's own failure, for a property index it does not have.
struct exporter_error : std::exception {
    const char* what() const noexcept override { return "error"; }
};

// Indices into options_ and option_names, and also the property ids the dialog gets back.
enum option : int32_t { option_3dface, option_bezier, option_long_name, option_triangulate, option_block };
constexpr int32_t option_count = 5;

struct option_name {
    const char* english;
    const char* japanese;
};
constexpr option_name option_names[option_count] = {
    {"3DFACE", "3DFACE"},
    {"Bezier Surface", "ベジェ曲面"},
    {"Long Name", "長い名前"},
    {"Triangulate", "三角形に分割"},
    {"Block", "階層構造をブロックとして書き出す"},
};

constexpr size_t layer_name_size = 1024;
constexpr size_t block_name_size = 512;

// Appends the text while the whole, with its terminating zero, fits.
bool append_fitting(char* name, size_t size, const char* text)
{
    // On false the name is left unchanged. With size 8, "abc" plus "defg" needs 8 bytes and fits,
    // while "abc" plus "defgh" does not.
    const size_t used = std::strlen(name);
    const size_t more = std::strlen(text);
    if (used + more + 1 > size)
        return false;
    std::memcpy(name + used, text, more + 1);
    return true;
}

// DXF refuses these in layer and block names (readers stop at the first
// entity that carries one); control characters would split a group's line.
bool forbidden_in_names(unsigned char c)
{
    return c < 0x20 || std::strchr("<>/\\\":;?*|,=`", c) != nullptr;
}

// Appends the text while the whole fits, with each character DXF forbids in
// a name as '_'.
bool append_name_text(char* name, size_t size, const char* text)
{
    const size_t used = std::strlen(name);
    // Only the newly appended characters are replaced, so earlier parts keep what they had.
    if (!append_fitting(name, size, text))
        return false;
    for (char* c = name + used; *c; ++c)
        if (forbidden_in_names(static_cast<unsigned char>(*c)))
            *c = '_';
    return true;
}

// The path separator, then the shape's name.
bool append_path_part(char* name, size_t size, const char* part)
{
    // When the name part does not fit, the separator may already have been appended, so the name
    // can end in '/'.
    return append_name_text(name, size, "/") && append_name_text(name, size, part ? part : "");
}

const char* name_of(const shape_class* shape)
{
    const char* text = shape->name.c_str();
    return text ? text : "";
}

bool switched_off(const shape_class* shape)
{
    return shape->switch2 == 0;
}

void block_name(const shape_class* shape, char (&name)[block_name_size])
{
    // The shape's address in hex keeps block names distinct between live shapes. A shape with a
    // parent adds '/' and its name.
    std::snprintf(name, sizeof name, "%" PRIxPTR, reinterpret_cast<uintptr_t>(shape));
    if (shape->parent())
        append_path_part(name, sizeof name, name_of(shape));
}

}  // namespace

class exporter_component : public exporter_interface {
public:
    exporter_component() = default;
    // Destroys in place, releasing the scene and the text stream. Bit 0 of flags also frees the
    // memory.
    exporter_component* destroy(int32_t flags) override
    {
        this->~exporter_component();
        if (flags & 1)
            ::operator delete(this);
        return this;
    }

    // Identity and file kind.
    void* get_dialog_id(void*) override { return reinterpret_cast<void*>(static_cast<intptr_t>(component_id)); }
    int32_t get_pass_count(void*) override { return 1; }
    int32_t get_file_type(void*) override { return 0x54455854; }  // "TEXT"
    const char* get_file_extension(void*) override { return "dxf"; }
    const char* get_file_description(void*) override { return "DXF"; }

    // The five options.
    int32_t get_property_type(int32_t index, void*) override { return valid(index) ? 1 : 0; }
    int32_t get_property_id(int32_t index, void*) override { return index; }
    const char* get_property_name(int32_t index, void*) override
    {
        if (!valid(index))
            return nullptr;
        return builtin_support::by_language(root_host_interface(), option_names[index].english,
                                            option_names[index].japanese);
    }
    // No title, no units, no Reset or Default button.
    const char* get_dialog_title(void*) override { return nullptr; }
    const char* get_property_trailing_text(int32_t, void*) override { return nullptr; }
    bool has_reset_button(void*) override { return false; }
    bool has_default_button(void*) override { return false; }
    bool accept_hook(void*) override { return true; }
    // An index outside the five options throws exporter_error instead of touching options_.
    void get_bool_property_value(int32_t index, uint8_t& out, void*) override { out = options_[checked(index)]; }
    void set_bool_property_value(int32_t index, uint8_t value, void*) override { options_[checked(index)] = value; }

    void export_scene(plugin_exporter_interface* exporter, void*) override;
    void begin_shape(void*) override;
    void end_shape(void*) override;
    void add_line(points_interface* points, void*) override;
    void add_meshes(meshes_interface* meshes, void*) override;
    void add_patch_mesh(mesh_interface* grid, void*) override;
    void begin_vertices(int32_t count, void*) override;
    void add_vertex(int32_t index, const float* point, void*) override;
    int32_t add_face_ex(int32_t corner_count, const int32_t* corners, int32_t value, const float* uv, int32_t extra,
                        void*) override;
    void end_faces(void*) override;
    void end_polygon_mesh(void*) override;

    bool accepts_lines(void*) override { return true; }
    bool accepts_polygons(void*) override { return false; }
    bool accepts_spheres(void*) override { return false; }
    // Bezier patches are accepted only while that option is on.
    bool accepts_patches(void*) override { return options_[option_bezier] != 0; }
    bool accepts_polygon_meshes(void*) override { return true; }
    bool wants_triangles(void*) override { return false; }
    // Faces reach up to 4 corners, or 3 when triangulating.
    int32_t get_max_face_vertices(void*) override { return options_[option_triangulate] ? 3 : 4; }

protected:
    ~exporter_component()
    {
        if (scene_)
            scene_->Release();
        if (text_)
            text_->Release();
    }

private:
    static bool valid(int32_t index) { return index >= 0 && index < option_count; }
    static int32_t checked(int32_t index)
    {
        if (!valid(index))
            throw exporter_error();
        return index;
    }

    // Groups: the code in three characters, then the value, each on a line.
    void code(int32_t group)
    {
        char text[16];
        // The code is right-aligned in three characters, so 8 becomes "  8" and 70 becomes " 70".
        std::snprintf(text, sizeof text, "%3d", group);
        text_->write(text);
        text_->new_line();
    }
    void group(int32_t group_code, const char* value)
    {
        code(group_code);
        text_->write(value);
        text_->new_line();
    }
    void group(int32_t group_code, int32_t value)
    {
        char text[16];
        std::snprintf(text, sizeof text, "%d", value);
        group(group_code, text);
    }
    void real(int32_t group_code, double value)
    {
        char text[64];
        std::snprintf(text, sizeof text, "%f", value);
        group(group_code, text);
    }
    // A transformed point, with y and z swapped and z negated; first is 10,
    // 11, 12 or 13.
    void point(int32_t first, const vec3& p)
    {
        // The y and z codes add 10 and 20 to the first, so first 11 writes codes 11, 21 and 31.
        real(first, p.x);
        real(first + 10, -p.z);
        real(first + 20, p.y);
    }

    void refresh_transformation() { exporter_->get_transformation(&matrix_); }
    vec3 transformed(const vec3& p) const
    {
        // Row vector times matrix, with the translation in row 3. The result is divided by m[3][3]
        // alone when that is not 1.
        const float(&m)[4][4] = matrix_.m;
        vec3 r{p.x * m[0][0] + p.y * m[1][0] + p.z * m[2][0] + m[3][0],
               p.x * m[0][1] + p.y * m[1][1] + p.z * m[2][1] + m[3][1],
               p.x * m[0][2] + p.y * m[1][2] + p.z * m[2][2] + m[3][2]};
        const float last = m[3][3];
        if (last != 1.0f) {
            r.x /= last;
            r.y /= last;
            r.z /= last;
        }
        return r;
    }

    void vertex(const vec3& p, int32_t flags)
    {
        group(0, "VERTEX");
        group(8, layer_);
        point(10, p);
        // Callers pass 32 for a 3D polyline vertex, 64 for a polygon mesh vertex and 192 for a
        // polyface mesh vertex.
        group(70, flags);
    }
    void polyface_head(int32_t vertices)
    {
        group(0, "POLYLINE");
        group(8, layer_);
        // 66 1 announces that vertices follow. 70 64 marks a polyface mesh, and its vertex count
        // goes in 71.
        group(66, 1);
        group(70, 64);
        group(71, vertices);
    }
    // Corner numbers (1-based) of one face record; reversed, the codes run
    // down from the highest so that 71 holds the last corner.
    void face_record(const int32_t* numbers, int32_t count, bool reversed)
    {
        group(0, "VERTEX");
        group(8, layer_);
        // Flag 128 marks a face record, whose corners are 1-based vertex numbers under codes 71 to
        // 74.
        group(70, 128);
        // Reversed with 3 corners, the numbers go to codes 73, 72 and 71 in turn.
        for (int32_t k = 0; k < count; ++k)
            group(reversed ? 70 + count - k : 71 + k, numbers[k]);
    }
    void insert(const shape_class* shape)
    {
        // A shape whose switch2 is 0 gets no INSERT here.
        if (switched_off(shape))
            return;
        char name[block_name_size];
        block_name(shape, name);
        group(0, "INSERT");
        // Only the block name is written, so the block is placed at the origin with no layer
        // group.
        group(2, name);
    }
    void face_3d(vec3 c0, vec3 c1, vec3 c2, vec3 c3);
    void face_3d_written(const vec3& c0, const vec3& c1, const vec3& c2, const vec3& c3)
    {
        group(0, "3DFACE");
        group(8, layer_);
        point(10, c0);
        point(11, c1);
        point(12, c2);
        point(13, c3);
    }

    plugin_exporter_interface* exporter_ = nullptr;
    text_stream_interface* text_ = nullptr;
    scene_interface* scene_ = nullptr;
    // 1 while entities go straight into ENTITIES. 0 during the BLOCKS walk, when begin_shape opens
    // a block for each shape.
    int32_t flat_ = 1;
    uint8_t options_[option_count] = {0, 0, 0, 0, 0};
    // The current polygon mesh's points in 3DFACE mode, stored by add_vertex index so that
    // add_face_ex can look corners up.
    std::vector<vec3> vertices_;
    // Per open begin_shape of the block walk: whether its ENDBLK is written.
    std::vector<bool> block_ended_;
    // The layer of every entity written for the current shape, set by begin_shape.
    char layer_[layer_name_size] = "";
    // Counts shapes and keeps layer names distinct; it is not reset between exports.
    int32_t shape_counter_ = 0;
    mat4 matrix_;
    // Whether the current polygon mesh is flipped, read once in begin_vertices and used for all
    // its faces.
    bool reversed_ = false;
};

void exporter_component::export_scene(plugin_exporter_interface* exporter, void*)
{
    exporter_ = exporter;
    // Each export takes a fresh stream and scene, releasing those of the previous one.
    if (text_)
        text_->Release();
    text_ = exporter->get_export_text_stream();
    if (scene_)
        scene_->Release();
    scene_ = root_host_interface() ? root_host_interface()->get_scene_interface() : nullptr;
    // Without a stream nothing is written.
    if (!text_)
        return;
    if (!options_[option_block]) {
        group(0, "SECTION");
        group(2, "ENTITIES");
        flat_ = 1;
        // A single walk writes every entity straight into ENTITIES.
        exporter->run();
    } else {
        group(0, "SECTION");
        group(2, "BLOCKS");
        flat_ = 0;
        // This walk writes one block per shape, so the ENTITIES section afterwards only places
        // blocks with INSERT.
        exporter->run();
        group(0, "ENDSEC");
        group(0, "SECTION");
        group(2, "ENTITIES");
        interface_pointer_template<scene_interface> scene(exporter->get_scene_interface());
        // With the first option set, the root part's block is inserted, and it reaches the rest of
        // the tree through the INSERTs inside its block. Otherwise each selected shape is
        // inserted.
        if (exporter->get_first_option()) {
            insert(scene->get_root_part());
        } else {
            // A hidden shape is left out; the selected shapes after it are
            // still inserted.
            const int32_t count = scene->get_selection_count();
            for (int32_t i = 0; i < count; ++i)
                insert(scene->get_selected_shape(i));
        }
    }
    // Both branches close their last section with ENDSEC and end the file with EOF.
    group(0, "ENDSEC");
    group(0, "EOF");
}

void exporter_component::begin_shape(void*)
{
    shape_class* shape = exporter_->get_shape();
    // A call without a shape writes nothing and keeps the previous layer.
    if (!shape)
        return;
    if (!flat_) {
        char name[block_name_size];
        block_name(shape, name);
        group(0, "BLOCK");
        group(2, name);
        // Flag 0 and base point 0, 0, 0, so the block's content keeps its own coordinates.
        group(70, 0);
        real(10, 0.0);
        real(20, 0.0);
        real(30, 0.0);
        const part_class* part = as_part(shape);
        // A part whose part_type is not 1 counts as holding children. Its block only inserts them
        // and is closed here at once.
        const bool holds_children = part && part->part_type != 1;
        if (holds_children) {
            // The sibling walk stops at a null shape or at one of the sentinel kind.
            for (shape_class* child = part->first_child(); child && child->kind() != shape_kind_sentinel;
                 child = child->next_sibling())
                insert(child);
            // Its children's blocks come during its walk: blocks do not nest,
            // and a part has nothing of its own to draw.
            group(0, "ENDBLK");
        }
        // A flag is pushed for every block, so each end_shape pops the entry of its own
        // begin_shape. A leaf pushes false, and its ENDBLK comes after its geometry.
        block_ended_.push_back(holds_children);
    }
    // Layer names start with the running shape number, such as "7", and may be followed by "/name"
    // parts. A shape with no parent keeps only the number.
    std::snprintf(layer_, sizeof layer_, "%d", shape_counter_++);
    if (!shape->parent())
        return;
    if (options_[option_long_name]) {
        // The ancestors below the root part, from the top down.
        std::vector<const shape_class*> ancestors;
        // A shape whose own parent is null is not collected, so the root part never appears in the
        // path.
        for (const shape_class* up = shape->parent(); up && up->parent(); up = up->parent())
            ancestors.push_back(up);
        for (auto it = ancestors.rbegin(); it != ancestors.rend(); ++it)
            if (!append_path_part(layer_, sizeof layer_, name_of(*it)))
                return;
    }
    append_path_part(layer_, sizeof layer_, name_of(shape));
}

void exporter_component::end_shape(void*)
{
    // A flat export writes no blocks, and an empty stack means no block is open.
    if (flat_ || block_ended_.empty())
        return;
    const bool ended = block_ended_.back();
    block_ended_.pop_back();
    // Only a block that begin_shape left open is closed here, after the shape's geometry.
    if (!ended)
        group(0, "ENDBLK");
}

void exporter_component::add_line(points_interface* points, void*)
{
    refresh_transformation();
    // A flipped shape writes its points last to first.
    const bool reversed = exporter_->is_flipped();
    group(0, "POLYLINE");
    group(8, layer_);
    group(66, 1);
    // Flag 8 makes a 3D polyline, and each of its vertices carries flag 32.
    group(70, 8);
    const int32_t count = points->get_number_of_points();
    for (int32_t k = 0; k < count; ++k) {
        const int32_t i = reversed ? count - 1 - k : k;
        vertex(transformed(*points->get_point(i)), 32);
    }
    group(0, "SEQEND");
}

void exporter_component::add_patch_mesh(mesh_interface* grid, void*)
{
    refresh_transformation();
    const int32_t rows = grid->get_number_of_rows();
    const int32_t columns = grid->get_number_of_columns();
    if (rows <= 0 || columns <= 0)
        return;
    // In a closed direction the modulo writes the first row or column again at the end. 4 rows
    // closed across give m = 5, and the fifth row written is row 0.
    const int32_t m = grid->is_closed_across() ? rows + 1 : rows;
    const int32_t n = grid->is_closed_along() ? columns + 1 : columns;
    group(0, "POLYLINE");
    group(8, layer_);
    group(66, 1);
    // Flag 16 marks a 3D polygon mesh of m rows (71) by n columns (72); 75 8 gives a Bezier
    // surface.
    group(70, 16);
    group(71, m);
    group(72, n);
    group(75, 8);
    for (int32_t i = 0; i < m; ++i)
        for (int32_t j = 0; j < n; ++j)
            vertex(transformed(*grid->get_point_at(i % rows, j % columns)), 64);
    group(0, "SEQEND");
}

void exporter_component::add_meshes(meshes_interface* meshes, void*)
{
    refresh_transformation();
    const bool reversed = exporter_->is_flipped();
    interface_pointer_template<meshes_interface> grid(meshes->new_merged_meshes_interface());
    const int32_t rows = grid->get_number_of_rows();
    const int32_t columns = grid->get_number_of_columns();
    if (rows <= 0 || columns <= 0)
        return;
    // A closed direction leaves its last row or column out of the vertices. Faces that reach it
    // use row or column 0 instead, through the modulo below.
    const int32_t kept_rows = grid->is_closed_across() ? rows - 1 : rows;
    const int32_t kept_columns = grid->is_closed_along() ? columns - 1 : columns;
    if (kept_rows <= 0 || kept_columns <= 0)
        return;
    const bool triangulate = options_[option_triangulate] != 0;
    auto at = [&](int32_t i, int32_t j) { return transformed(grid->get_element(i * columns + j)->position); };

    if (options_[option_3dface]) {
        // This loop covers every row and column of the grid, the closing ones included, with one
        // quad per cell; face_3d drops the degenerate ones.
        for (int32_t i = 0; i + 1 < rows; ++i)
            for (int32_t j = 0; j + 1 < columns; ++j) {
                const vec3 a = at(i, j), b = at(i, j + 1), c = at(i + 1, j + 1), d = at(i + 1, j);
                face_3d(a, b, c, d);
            }
        return;
    }
    // Vertices are numbered from 1 in row-major order, so vertex (i, j) is i * kept_columns + j +
    // 1.
    polyface_head(kept_rows * kept_columns);
    for (int32_t i = 0; i < kept_rows; ++i)
        for (int32_t j = 0; j < kept_columns; ++j)
            vertex(at(i, j), 192);
    for (int32_t i = 0; i + 1 < rows; ++i) {
        // With 4 rows closed across (3 kept), i = 2 gives b = 0, so the last band of cells joins
        // back to row 0.
        const int32_t a = (i % kept_rows) * kept_columns;
        const int32_t b = ((i + 1) % kept_rows) * kept_columns;
        for (int32_t j = 0; j + 1 < columns; ++j) {
            const int32_t corners[4] = {a + (j % kept_columns) + 1, a + ((j + 1) % kept_columns) + 1,
                                        b + ((j + 1) % kept_columns) + 1, b + (j % kept_columns) + 1};
            // Splitting along the diagonal from corner 0 to corner 2 keeps both triangles wound
            // the same way as the quad.
            if (triangulate) {
                const int32_t first[3] = {corners[0], corners[1], corners[2]};
                const int32_t second[3] = {corners[2], corners[3], corners[0]};
                face_record(first, 3, reversed);
                face_record(second, 3, reversed);
            } else {
                face_record(corners, 4, reversed);
            }
        }
    }
    group(0, "SEQEND");
}

void exporter_component::begin_vertices(int32_t count, void*)
{
    refresh_transformation();
    reversed_ = exporter_->is_flipped();
    if (options_[option_3dface]) {
        // In 3DFACE mode the points wait here until the faces arrive, and a negative count keeps
        // none.
        vertices_.assign(static_cast<size_t>(count > 0 ? count : 0), vec3{});
        return;
    }
    // Otherwise the vertices go straight out as a polyface under a head that announces count
    // vertices.
    polyface_head(count);
}

void exporter_component::add_vertex(int32_t index, const float* point, void*)
{
    const vec3 p{point[0], point[1], point[2]};
    if (options_[option_3dface]) {
        // An index outside the count given to begin_vertices is dropped.
        if (index >= 0 && static_cast<size_t>(index) < vertices_.size())
            vertices_[static_cast<size_t>(index)] = p;
        return;
    }
    vertex(transformed(p), 192);
}

int32_t exporter_component::add_face_ex(int32_t corner_count, const int32_t* corners, int32_t, const float*, int32_t,
                                        void*)
{
    // Only triangles and quads are written, and every face returns 0 whether or not it is written.
    if (corner_count != 3 && corner_count != 4)
        return 0;
    if (options_[option_3dface]) {
        // Corners the mesh does not have are left out with their face.
        for (int32_t k = 0; k < corner_count; ++k)
            if (corners[k] < 0 || static_cast<size_t>(corners[k]) >= vertices_.size())
                return 0;
        auto at = [&](int32_t k) { return transformed(vertices_[static_cast<size_t>(corners[k])]); };
        if (corner_count == 3)
            face_3d(at(0), at(1), at(2), at(2));
        else
            face_3d(at(0), at(1), at(2), at(3));
        return 0;
    }
    int32_t numbers[4];
    for (int32_t k = 0; k < corner_count; ++k)
        numbers[k] = corners[k] + 1;
    int32_t count = corner_count;
    // A quad whose last two corners are equal is written as a triangle, so corners 4 7 9 9 give
    // the record 5 8 10.
    if (count == 4 && corners[2] == corners[3])
        count = 3;
    auto write = [&](const int32_t* face, int32_t n) {
        if (!reversed_) {
            face_record(face, n, false);
            return;
        }
        // A flipped mesh reverses the corners here, which is why face_record's own reversal is
        // passed false. 5 8 10 becomes 10 8 5.
        int32_t backwards[4];
        for (int32_t k = 0; k < n; ++k)
            backwards[k] = face[n - 1 - k];
        face_record(backwards, n, false);
    };
    // Quads are split as in add_meshes, into 0-1-2 and 2-3-0.
    if (count == 4 && options_[option_triangulate]) {
        const int32_t first[3] = {numbers[0], numbers[1], numbers[2]};
        const int32_t second[3] = {numbers[2], numbers[3], numbers[0]};
        write(first, 3);
        write(second, 3);
    } else {
        write(numbers, count);
    }
    return 0;
}

void exporter_component::end_faces(void*)
{
    // In 3DFACE mode each face was its own entity, so there is no polyface to end.
    if (!options_[option_3dface])
        group(0, "SEQEND");
}

void exporter_component::end_polygon_mesh(void*)
{
    vertices_.clear();
    // Releases a large mesh's memory once its faces are written.
    vertices_.shrink_to_fit();
}

void exporter_component::face_3d(vec3 c0, vec3 c1, vec3 c2, vec3 c3)
{
    // When flipped, the corners are written as c3 c2 c1 c0, reversing the face's winding.
    if (exporter_->is_flipped()) {
        std::swap(c0, c3);
        std::swap(c1, c2);
    }
    const vec3 corners[4] = {c0, c1, c2, c3};
    vec3 low = c0, high = c0;
    for (const vec3& c : corners) {
        low = vec3{std::fmin(low.x, c.x), std::fmin(low.y, c.y), std::fmin(low.z, c.z)};
        high = vec3{std::fmax(high.x, c.x), std::fmax(high.y, c.y), std::fmax(high.z, c.z)};
    }
    // Corners count as equal within a thousandth of the box's summed extents, so a 10 x 2 x 0 box
    // gives 0.012.
    const float tolerance = 0.001f * ((high.x - low.x) + (high.y - low.y) + (high.z - low.z));
    auto same = [&](const vec3& a, const vec3& b) {
        return std::fabs(a.x - b.x) + std::fabs(a.y - b.y) + std::fabs(a.z - b.z) <= tolerance;
    };
    if (!options_[option_triangulate]) {
        // A quad whose opposite edges have both collapsed has no area and is skipped. With only
        // one collapsed edge it is still written.
        if ((same(c0, c1) && same(c2, c3)) || (same(c1, c2) && same(c3, c0)))
            return;
        face_3d_written(c0, c1, c2, c3);
        return;
    }
    // Each half is written only when its three corners are distinct, and a triangle repeats its
    // last corner as the fourth.
    if (!same(c0, c1) && !same(c1, c2) && !same(c2, c0))
        face_3d_written(c0, c1, c2, c2);
    if (!same(c2, c3) && !same(c3, c0) && !same(c0, c2))
        face_3d_written(c2, c3, c0, c0);
}

BUILTIN_KIND_AND_ID(exporter_kind, component_id)
BUILTIN_IS_DEBUG
BUILTIN_CREATE(exporter_component)

const char* get_name(const GUID&, int32_t, zolve_interface*, void*)
{
    return "DXF";
}

}  // namespace dxf_exporter
