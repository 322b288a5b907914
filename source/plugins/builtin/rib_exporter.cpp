/*
 * Writes a scene as RenderMan RIB text through callbacks driven by the host's exporter.
 * export_scene takes the scene and a text stream from the exporter and calls run. run calls back
 * begin_export (header, projection, view transform, lights, WorldBegin), then enter_shape and
 * leave_shape around each shape with the add_ and polygon-mesh callbacks between them, and finally
 * end_export. Each line goes through line and text(). The indent_more and indent_less calls pair
 * up across callbacks, so a block opened in one callback is closed in its partner. The scene and
 * stream references are held until the component is destroyed.
 */
#include "plugins/builtin/rib_exporter.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "foundation/errors.h"
#include "interfaces/camera_interface.h"
#include "interfaces/distant_light_interface.h"
#include "interfaces/mesh_interface.h"
#include "interfaces/meshes_interface.h"
#include "interfaces/plugin_exporter_interface.h"
#include "interfaces/points_interface.h"
#include "interfaces/scene_interface.h"
#include "interfaces/shape_interface.h"
#include "interfaces/text_stream_interface.h"
#include "geometry/meshes_element_class.h"
#include "plugins/builtin/builtin_plugin_support.h"
#include "plugins/builtin/builtin_plugins.h"

namespace rib_exporter {

namespace {

constexpr float least_intensity = 0.0002f;

// Holds one reference from a host getter for the length of a call.
template <class Interface> struct held_interface {
    Interface* p;
    explicit held_interface(Interface* made) : p(made) {}
    ~held_interface()
    {
        if (p)
            p->Release();
    }
    // Copying is deleted so that one reference cannot be released twice.
    held_interface(const held_interface&) = delete;
    Interface* operator->() const { return p; }
};

// A point carried through the matrix as a row vector, divided by w unless it is 1.
vec3 through(const vec3& p, const mat4& m)
{
    float out[4];
    for (int c = 0; c < 4; ++c)
        out[c] = p.x * m.m[0][c] + p.y * m.m[1][c] + p.z * m.m[2][c] + m.m[3][c];
    // A w of 0 is left undivided rather than divided by; with an identity matrix the point comes
    // back unchanged.
    if (out[3] != 1.0f && out[3] != 0.0f)
        return vec3{out[0] / out[3], out[1] / out[3], out[2] / out[3]};
    return vec3{out[0], out[1], out[2]};
}

bool is_identity(const mat4& m)
{
    // Compares element by element, exactly, with a default-constructed mat4, the same value
    // reset_transformation restores.
    const mat4 identity;
    for (int i = 0; i < 16; ++i)
        if (m.element(i) != identity.element(i))
            return false;
    return true;
}

std::string xyz(const vec3& p)
{
    char text[160];
    std::snprintf(text, sizeof text, "%f %f %f", double(p.x), double(p.y), double(p.z));
    return text;
}

}  // namespace

exporter_component::exporter_component() = default;

exporter_component::~exporter_component()
{
    if (text_)
        text_->Release();
    if (scene_)
        scene_->Release();
}

plugin_interface* exporter_component::destroy(int32_t flags)
{
    // Bit 0 of flags decides whether the storage is freed as well; without it the object is only
    // destroyed in place.
    this->~exporter_component();
    if (flags & 1)
        ::operator delete(this);
    return this;
}

int32_t exporter_component::get_pass_count(void*)
{
    return 1;
}
int32_t exporter_component::get_file_type(void*)
{
    return builtin_support::four_characters("TEXT");
}
const char* exporter_component::get_file_extension(void*)
{
    return "rib";
}
const char* exporter_component::get_file_description(void*)
{
    return "RIB";
}
bool exporter_component::accepts_lines(void*)
{
    return false;
}
bool exporter_component::accepts_polygons(void*)
{
    return true;
}
bool exporter_component::accepts_spheres(void*)
{
    return true;
}
bool exporter_component::accepts_patches(void*)
{
    return true;
}
bool exporter_component::accepts_polygon_meshes(void*)
{
    return true;
}
bool exporter_component::wants_triangles(void*)
{
    // add_face and begin_faces rely on triangles, writing three corners per face.
    return true;
}

void exporter_component::format_identifier(int32_t n, char (&out)[16])
{
    // For example, n = 10 gives "   a-" and then "000a-". Only the first three characters can be
    // blanks, and from 0x10000 up the number is wider than four digits and has none.
    std::snprintf(out, sizeof out, "%4x-", unsigned(n));
    for (int i = 0; i < 3 && out[i]; ++i)
        if (out[i] == ' ')
            out[i] = '0';
}

float exporter_component::field_of_view(float focal_length)
{
    // Worked in double, with pi as the single-precision constant, and rounded once at the end:
    // single-precision steps move the sixth decimal (57.683086 for 35 mm, not 57.683090).
    const double pi = double(3.1415927f);
    // (18/f)*0.5 is 9/f, so the result is atan(9/f) scaled by 720/pi.
    return float(std::atan((18.0 / double(focal_length)) * 0.5) * (2.0 / pi) * 360.0);
}

text_stream_interface& exporter_component::text()
{
    // Every writer comes through here, so a callback made before export_scene has supplied a
    // stream throws zolve_error instead of writing through null.
    if (!text_)
        throw zolve_error(414, "rib_exporter", __LINE__);
    return *text_;
}

void exporter_component::line(const char* text_line)
{
    text().write_line(text_line);
}

void exporter_component::concat_transform(const mat4& matrix)
{
    // An identity matrix writes nothing, so an untransformed shape gets no ConcatTransform line.
    if (is_identity(matrix))
        return;
    std::string text_line = "ConcatTransform [";
    char number[64];
    for (int i = 0; i < 16; ++i) {
        std::snprintf(number, sizeof number, i ? " %f" : "%f", double(matrix.element(i)));
        text_line += number;
    }
    text_line += "]";
    line(text_line.c_str());
}

void exporter_component::export_scene(plugin_exporter_interface* exporter, void*)
{
    if (!exporter)
        throw zolve_error(414, "rib_exporter", __LINE__);
    exporter_ = exporter;
    // Fetched on the first call only. These references are released in the destructor, while the
    // exporter itself is only borrowed.
    if (!scene_)
        scene_ = exporter->get_scene_interface();
    if (!text_)
        text_ = exporter->get_export_text_stream();
    // run makes the callbacks below, which need exporter_, scene_ and text_ to be set first.
    exporter->run();
}

int32_t exporter_component::begin_export(void*)
{
    // The header is written before the check, so a failing call still leaves it in the stream.
    line("##RenderMan RIB");
    if (!scene_ || !exporter_)
        throw zolve_error(414, "rib_exporter", __LINE__);
    held_interface<camera_interface> camera(scene_->get_camera_interface());
    char text_line[128];
    std::snprintf(text_line, sizeof text_line, "Projection \"perspective\" \"fov\" [%f]",
                  double(field_of_view(camera->get_zoom(0))));
    line(text_line);

    mat4 world;
    scene_->get_view_matrix(&world);
    vec3 eye, target;
    camera->get_eye(0, eye);
    camera->get_target(0, target);
    // Eye and target are first carried through the scene's view matrix; the matrix the exporter
    // builds from them is written as the camera transform.
    const mat4 view = exporter_->get_perspective_matrix(through(eye, world), through(target, world),
                                                        camera->get_bank(0), 0, camera->get_shift(0),
                                                        camera->get_rise(0), 0.0f, camera->get_camera_mode() == 1);
    concat_transform(view);

    line("WorldBegin");
    text().indent_more();
    held_interface<distant_light_interface> lights(scene_->get_distant_light_interface());
    const int32_t count = lights->get_light_count();
    for (int32_t i = 0; i < count; ++i) {
        const float e = lights->get_intensity(i);
        if (!(e > least_intensity))
            continue;
        // The intensity is split into an ambient share and a directional rest, each written only
        // above least_intensity. For example, e = 1 with ambient 0.25 gives ambientlight 0.25 and
        // distantlight 0.75, both under handle i. The negated test above also skips a NaN
        // intensity.
        const float ambient = e * lights->get_ambient(i);
        const float direct = e - ambient;
        const vec3 c = lights->get_light_color(i);
        // The direction is written as the from point, aimed at the origin.
        const vec3 d = lights->get_direction(i);
        char light[512];
        if (direct > least_intensity) {
            std::snprintf(light, sizeof light,
                          "LightSource \"distantlight\" %d \"intensity\" [%f] \"lightcolor\" [%f %f %f] "
                          "\"from\" [%f %f %f] \"to\" [0.0 0.0 0.0]",
                          i, double(direct), double(c.x), double(c.y), double(c.z), double(d.x), double(d.y),
                          double(d.z));
            line(light);
        }
        if (ambient > least_intensity) {
            std::snprintf(light, sizeof light,
                          "LightSource \"ambientlight\" %d \"intensity\" [%f] \"lightcolor\" [%f %f %f]", i,
                          double(ambient), double(c.x), double(c.y), double(c.z));
            line(light);
        }
    }
    return 0;
}

int32_t exporter_component::end_export(void*)
{
    text().indent_less();
    line("WorldEnd");
    return 0;
}

int32_t exporter_component::enter_shape(void*)
{
    line("AttributeBegin");
    // Closed by leave_shape, so the host must pair each enter_shape with a leave_shape.
    text().indent_more();
    if (!exporter_)
        throw zolve_error(414, "rib_exporter", __LINE__);
    held_interface<shape_interface> shape(exporter_->get_shape_interface());
    char identifier[16];
    // shape_counter grows by one per shape and is never reset here, so identifiers number the
    // shapes in visiting order.
    format_identifier(shape_counter++, identifier);
    const char* name = shape.p ? shape->get_name() : nullptr;
    std::string text_line = std::string("Attribute \"identifier\" \"name\" [\"") + identifier + (name ? name : "") + "\"]";
    line(text_line.c_str());
    // With no shape, the block holds only the identifier attribute, built with an empty name.
    if (!shape.p)
        return 0;
    if (shape->has_base_color()) {
        vec3 c;
        shape->get_base_color(c);
        line(("Color [" + xyz(c) + "]").c_str());
    }
    mat4 m;
    // The shape's own transformation is used when the first option is set or the shape is not
    // selected; otherwise the exporter's transformation is used.
    if (exporter_->get_first_option() || !shape->is_selected())
        shape->get_transformation(m);
    else
        exporter_->get_transformation(&m);
    concat_transform(m);
    return 0;
}

void exporter_component::leave_shape(void*)
{
    text().indent_less();
    line("AttributeEnd");
}

void exporter_component::set_transformation(const mat4& matrix, void*)
{
    // Only add_polygons applies this matrix, to each point it writes.
    current_transformation = matrix;
}

void exporter_component::reset_transformation(void*)
{
    current_transformation = mat4();
}

void exporter_component::add_polygons(int32_t count, points_interface** polylines, void*)
{
    // Zero polygons write empty brackets; a negative count, or a missing array with a positive
    // count, throws.
    if (count < 0 || (count > 0 && !polylines))
        throw zolve_error(414, "rib_exporter", __LINE__);
    text_stream_interface& out = text();
    line("GeneralPolygon [");
    out.indent_more();
    for (int32_t i = 0; i < count; ++i)
        line(std::to_string(polylines[i] ? polylines[i]->get_number_of_points() : 0).c_str());
    out.indent_less();
    line("]");
    line("\"P\" [");
    out.indent_more();
    for (int32_t i = 0; i < count; ++i) {
        if (!polylines[i])
            continue;
        const int32_t n = polylines[i]->get_number_of_points();
        for (int32_t k = 0; k < n; ++k)
            line(xyz(through(*polylines[i]->get_point(k), current_transformation)).c_str());
    }
    out.indent_less();
    line("]");
}

void exporter_component::add_meshes(meshes_interface* meshes, void*)
{
    if (!meshes)
        throw zolve_error(414, "rib_exporter", __LINE__);
    const int32_t rows = meshes->get_number_of_rows(), columns = meshes->get_number_of_columns();
    if (rows <= 0 || columns <= 0)
        return;
    struct quad {
        int32_t f;
    };
    std::vector<quad> quads;
    for (int32_t row = 0; row < rows; ++row)
        for (int32_t column = 0; column < columns; ++column) {
            // The cell header packs two 15-bit counts: cu in the low bits, cv in the next 15.
            const uint32_t counts = meshes->get_element(row * columns + column)->cell_header;
            const int32_t cu = int32_t(counts & 0x7FFF), cv = int32_t(counts >> 15 & 0x7FFF);
            if (cu == 0)
                continue;
            // Each cell yields (cu - 1) * (cv - 1) quads; for example, cu = 3 and cv = 2 give two.
            for (int32_t a = 0; a + 1 < cu; ++a)
                for (int32_t b = 0; b + 1 < cv; ++b)
                    quads.push_back({(row + a) * columns + column + b});
        }
    // With no quads nothing is written, not even PointsPolygons.
    if (quads.empty())
        return;
    text_stream_interface& out = text();
    line("PointsPolygons");
    out.indent_more();
    line("[");
    out.indent_more();
    for (size_t i = 0; i < quads.size(); ++i)
        line("4");
    out.indent_less();
    line("]");
    line("[");
    out.indent_more();
    char corners[64];
    for (const quad& q : quads) {
        // The corners go round the quad through the next row: with 4 columns and f = 5 they are 5
        // 6 10 9.
        std::snprintf(corners, sizeof corners, "%d %d %d %d", q.f, q.f + 1, q.f + 1 + columns, q.f + columns);
        line(corners);
    }
    out.indent_less();
    line("]");
    const int32_t points = rows * columns;
    line("\"P\" [");
    out.indent_more();
    for (int32_t i = 0; i < points; ++i)
        line(xyz(meshes->get_element(i)->position).c_str());
    out.indent_less();
    line("]");
    // A tessellated grid carries its normals.
    if (meshes->get_third_flag()) {
        line("\"N\" [");
        out.indent_more();
        for (int32_t i = 0; i < points; ++i) {
            const vec3& n = meshes->get_element(i)->normal;
            // The normals are written negated.
            line(xyz(vec3{-n.x, -n.y, -n.z}).c_str());
        }
        out.indent_less();
        line("]");
    }
    out.indent_less();
}

int32_t exporter_component::add_sphere(const mat4& matrix, void*)
{
    concat_transform(matrix);
    line("Sphere 1 -1 1 360");
    return 0;
}

void exporter_component::add_patch_mesh(mesh_interface* grid, void*)
{
    if (!grid)
        throw zolve_error(414, "rib_exporter", __LINE__);
    const int32_t rows = grid->get_number_of_rows(), columns = grid->get_number_of_columns();
    line("Basis \"bezier\" 3 \"bezier\" 3");
    char text_line[160];
    // Columns give the u count and rows the v count; each direction is periodic when the grid is
    // closed that way.
    std::snprintf(text_line, sizeof text_line, "PatchMesh \"bicubic\" %d %s %d %s \"P\" [", columns,
                  grid->is_closed_along() ? "\"periodic\"" : "\"nonperiodic\"", rows,
                  grid->is_closed_across() ? "\"periodic\"" : "\"nonperiodic\"");
    line(text_line);
    text().indent_more();
    for (int32_t row = 0; row < rows; ++row)
        for (int32_t column = 0; column < columns; ++column)
            line(xyz(*grid->get_point_at(row, column)).c_str());
    text().indent_less();
    line("]");
}

void exporter_component::begin_polygon_mesh(void*)
{
    line("PointsPolygons");
    // Left open through the vertex and face callbacks, and closed by end_polygon_mesh.
    text().indent_more();
}

void exporter_component::begin_vertices(int32_t count, void*)
{
    if (count < 0)
        throw zolve_error(414, "rib_exporter", __LINE__);
    vertex_count = count;
    // Every vertex starts at 0 0 0, so a vertex that add_vertex never sets is written as the
    // origin.
    vertices.assign(size_t(count), vec3{0, 0, 0});
}

void exporter_component::add_vertex(int32_t index, const float* point, void*)
{
    if (index < 0 || index >= vertex_count || !point)
        throw zolve_error(414, "rib_exporter", __LINE__);
    // The vertices are buffered because the face lists are written first and the P list only in
    // end_polygon_mesh.
    vertices[size_t(index)] = vec3{point[0], point[1], point[2]};
}

int32_t exporter_component::begin_faces(int32_t count, void*)
{
    text_stream_interface& out = text();
    line("[");
    out.indent_more();
    // Each face is declared with three corners; a count of zero or less declares none.
    for (int32_t i = 0; i < count; ++i)
        line("3");
    out.indent_less();
    line("]");
    line("[");
    out.indent_more();
    // The bracket and indent of the index list stay open for add_face and are closed by end_faces.
    return 0;
}

int32_t exporter_component::add_face(int32_t corner_count, const int32_t* corners, int32_t, const float*, void*)
{
    if (corner_count < 3 || !corners)
        throw zolve_error(414, "rib_exporter", __LINE__);
    char text_line[64];
    // Only the first three corners are written, matching the 3 declared for each face.
    std::snprintf(text_line, sizeof text_line, "%d %d %d", corners[0], corners[1], corners[2]);
    line(text_line);
    return 0;
}

void exporter_component::end_faces(void*)
{
    text().indent_less();
    line("]");
}

void exporter_component::end_polygon_mesh(void*)
{
    text_stream_interface& out = text();
    line("\"P\" [");
    out.indent_more();
    for (const vec3& p : vertices)
        line(xyz(p).c_str());
    out.indent_less();
    line("]");
    out.indent_less();
    // Cleared so that the next mesh starts with no vertices.
    vertices.clear();
    vertex_count = 0;
}

BUILTIN_KIND_AND_ID(exporter_kind, 271164167)
BUILTIN_IS_DEBUG
BUILTIN_CREATE(exporter_component)

const char* get_name(const GUID&, int32_t, zolve_interface*, void*)
{
    return "RIB";
}

}  // namespace rib_exporter
