/*
 * Walks a figure's shapes and turns each one into calls on overridable outputs that the base class
 * leaves empty. enter picks a routine by shape kind, and a subclass's wants_ queries choose the
 * form: open lines, outlines, divided flat pieces, grids, extrusions, revolutions or whole meshes.
 * morph_parameter is set on entering a morph part and reset on leaving it. update_surface sets
 * mesh_flags, surface_owner and bake_pictures for each shape. Mesh output keeps one order:
 * begin_polygon_mesh, set_point_count, the set_point calls, end_points, begin_faces, the face
 * calls, end_faces, end_polygon_mesh.
 */
#include "render/converter_class.h"

#include <cmath>
#include <memory>
#include <optional>

#include "foundation/errors.h"
#include "foundation/geometry.h"
#include "foundation/lock_guard.h"
#include "foundation/restorer_template.h"
#include "foundation/shared_pointer_template.h"
#include "geometry/arc_tessellation.h"
#include "geometry/line_flattening.h"
#include "geometry/mesh_class.h"
#include "geometry/meshes_class.h"
#include "geometry/nurbs_tessellation.h"
#include "geometry/polygon_divider_class.h"
#include "geometry/polygon_mesh_data.h"
#include "geometry/polygon_predivider_class.h"
#include "geometry/sphere_mesh.h"
#include "geometry/surface_part.h"
#include "platform/normalize_angle_range.h"
#include "platform/offscreen_class.h"
#include "render/converter/solid_meshing.h"
#include "render/apply_render_flags_subtree.h"
#include "scene/child_range.h"
#include "scene/disk_class.h"
#include "scene/disk_saver_class.h"
#include "scene/figure_class.h"
#include "scene/light_class.h"
#include "scene/line_class.h"
#include "scene/line_saver_class.h"
#include "scene/part_class.h"
#include "scene/polygon_mesh_class.h"
#include "scene/shape_geometry_helpers.h"
#include "scene/shape_modification_class.h"
#include "scene/skin_rest_pose_scope.h"
#include "scene/sphere_class.h"
#include "scene/sphere_saver_class.h"
#include "scene/surface_color.h"
#include "scene/surface_saver_class.h"
#include "scene/mapping_class.h"
#include "scene/texture_class.h"
#include "scene/world_matrices.h"

namespace {

constexpr double two_pi = 6.283185307179586;

// Hands the pre-divider's convex pieces to the converter.
class converter_polygon_predivider_class : public polygon_predivider_class {
public:
    // emit_ stays null until set_output is called. emit calls it without a check, so set_output
    // must come before divide.
    converter_polygon_predivider_class(converter_class* owner, const list_template<vec3>& points,
                                       const list_template<vec2>* uv, bool recognise)
        : polygon_predivider_class(points, uv, recognise), owner_(owner), emit_(nullptr)
    {}
    using piece_function = void (*)(converter_class*, const list_template<vec3>&, const list_template<vec2>*);
    void set_output(piece_function emit) { emit_ = emit; }
    void emit(const list_template<vec3>& points, const list_template<vec2>* uv) override
    {
        // Each convex piece goes straight to the owner, together with its uv when the divider was
        // given uv.
        emit_(owner_, points, uv);
    }

private:
    converter_class* owner_;
    piece_function emit_;
};

// Collects the divider's pieces as corner lists (a triangle repeats its third):
// the divider of flat pieces and of mesh faces alike.
class converter_divider_class final : public polygon_divider_class {
public:
    converter_divider_class(const list_template<vec3>& points, const list_template<vec2>* uv, bool triangles_only)
        : polygon_divider_class(points, uv, triangles_only)
    {}
    void emit(int32_t a, int32_t b, int32_t c, int32_t d) override
    {
        pieces.append({a, b, c, d});
    }
    struct piece {
        int32_t corner[4];
        int32_t count() const { return corner[3] == corner[2] ? 3 : 4; }
    };
    list_template<piece> pieces;
};

void plane_of(const list_template<vec3>& points, double plane[4], vec3& unit_normal)
{
    // Newell's normal is scaled to unit length; a degenerate outline gives a zero normal and a
    // plane offset of 0.
    vec3 n = newell_normal(points.size(), points.begin());
    float length = vec3_length(n);
    unit_normal = length > 0.0f ? n * (1.0f / length) : vec3(0, 0, 0);
    vec3 centre(0, 0, 0);
    for (const vec3& p : points)
        centre += p;
    if (points.size() > 0)
        centre = centre * (1.0f / static_cast<float>(points.size()));
    plane[0] = unit_normal.x;
    plane[1] = unit_normal.y;
    plane[2] = unit_normal.z;
    // The plane goes through the centroid: a square at z = 2, wound counterclockwise as seen from
    // +z, gives (0, 0, 1, −2).
    plane[3] = -static_cast<double>(vec3_dot(unit_normal, centre));
}

bool is_morph_part(const shape_class* shape)
{
    const part_class* part = as_part(shape);
    // The same test that surface_stack's blend list uses on a shape's parent.
    return part && part->part_type == 0 && part->joint.type == joint_morph;
}

bool is_curved_surface(const shape_class* shape)
{
    const part_class* part = as_part(shape);
    // enter converts such a part through convert_part and never walks its children.
    return part && part->part_type == 1;
}

// The line's curve as runs of points with tangents, skin-bound points where
// the joints put them, as its flattened outline has them.
void line_profile(run_record_list& out, const line_class* line, int32_t level)
{
    const control_point_list& points = line->control_points;
    // A skinned copy is flattened only when extra_word is 0; otherwise the stored points are used
    // even when they are bound.
    if (points.extra_word() == 0 && points.has_skin_bindings()) {
        control_point_list skinned = skinned_control_points(points, line);
        flatten_line_runs(out, level, skinned, points.closed(), nullptr);
    } else {
        flatten_line_runs(out, level, points, points.closed(), nullptr);
    }
}

// Puts a mesh's vertex positions back on every way out of its conversion.
class vertex_position_saver {
public:
    // Every position is copied when the saver is built, before any morph or skinning moves them.
    explicit vertex_position_saver(polygon_mesh_data& mesh) : mesh_(mesh)
    {
        for (const auto& v : mesh.vertices)
            saved_.append(v.position);
    }
    vertex_position_saver(const vertex_position_saver&) = delete;
    vertex_position_saver& operator=(const vertex_position_saver&) = delete;
    ~vertex_position_saver()
    {
        // Only the shorter count is restored, so a vertex list whose size changed in the meantime
        // is not written past its end.
        for (int32_t i = 0; i < saved_.size() && i < mesh_.vertices.size(); ++i)
            mesh_.vertices[i].position = saved_[i];
    }

private:
    polygon_mesh_data& mesh_;
    list_template<vec3> saved_;
};

vec3 extrusion_vector(const shape_modification_class& sweep)
{
    // The first three entries of shape_block.
    return vec3(sweep.shape_block[0], sweep.shape_block[1], sweep.shape_block[2]);
}

// The layers of a surface that decide the mesh flags; 3 ends the walk.
int32_t layer_mesh_flags(const texture_class& surface)
{
    int32_t flags = 0;
    for (int32_t i = 0; i < surface.layers.count; ++i) {
        const mapping_class& layer = surface.layers[i];
        // Only image layers with the Wrap projection count.
        if (layer.pattern_kind != pattern_kind_image || layer.projection() != mapping_projection_wrap)
            continue;
        if (layer.attribute_kind == attribute_kind_bump)
            return 3;
        // Any other channel sets only the low bit, so the flags that come out are 0, 1 or 3.
        flags |= 1;
    }
    return flags;
}

constexpr uint8_t key_mask_switches = 0x2 | 0x4;  // white_key_mask, black_key_mask

// From the shape up to the first surface, and on past surfaces that let
// their parent's show through.
int32_t chain_mesh_flags(const shape_class* shape)
{
    int32_t flags = 0;
    for (const shape_class* s = shape; s; s = s->parent()) {
        // A shape without a surface is passed over, and the walk goes on to its parent.
        if (!s->surface)
            continue;
        flags |= layer_mesh_flags(*s->surface);
        // The walk stops at the first surface without either key mask, because only a keyed
        // surface lets the one above it show.
        if (flags == 3 || !(s->surface->switches & key_mask_switches))
            break;
    }
    return flags;
}

}  // namespace

converter_class::converter_class(figure_class* figure) : converter_class(figure, true) {}

converter_class::converter_class(figure_class* figure, bool refresh_render_flags)
    : traverser_class(figure), uses_render_flags(refresh_render_flags)
{
    // The render flags are refreshed over the whole tree before any walk; enter reads their low
    // bit only when uses_render_flags is set.
    if (refresh_render_flags && figure && figure->root_part)
        apply_render_flags_subtree(figure->root_part.get(), 0);
}

// ---- The walk

int32_t converter_class::enter()
{
    // begin_shape runs for every shape, hidden or skipped, and pairs with end_shape in leave.
    begin_shape();
    shape_class* shape = current_shape;
    if (!skips_shape() && !(uses_render_flags && (shape->render_flags & 1))) {
        // A stop returns without before_convert or after_convert, but the walk itself goes on.
        if (stop())
            return go_on;
        before_convert();
        // The shape counter starts at 0 for each converted shape.
        shape_counter = 0;
        int32_t kind = shape->kind();
        // Only kinds from part through polygon mesh, in kind order, are converted; other kinds
        // still get before_convert and after_convert.
        if (kind >= shape_kind_part && kind <= shape_kind_polygon_mesh) {
            // The surface state is updated before the switch, so that mesh_flags and bake_pictures
            // belong to this shape.
            if (surface_update)
                update_surface();
            // Only the first child of a morph part is converted; the others are its targets.
            if (is_morph_part(shape->parent()) && shape->previous_sibling() &&
                shape->previous_sibling()->kind() != shape_kind_sentinel)
                return skip_children;
            // A subclass that takes the whole shape itself returns true, and the switch is
            // skipped.
            if (!convert_whole_shape())
                switch (kind) {
                case shape_kind_part:
                    if (is_curved_surface(shape))
                        convert_part(static_cast<part_class*>(shape));
                    else if (is_morph_part(shape))
                        morph_parameter = static_cast<part_class*>(shape)->joint.scalar();
                    break;
                case shape_kind_light:
                    if (wants_lights()) {
                        auto* l = static_cast<light_class*>(shape);
                        light(l->spotlight != 0, l->base_color * l->intensity, l->position, l->direction,
                              2.0f * l->angle, l->softness);
                    }
                    break;
                case shape_kind_line:
                    // A line that is a path curve gives nothing.
                    if (shape->is_not_path_curve())
                        convert_line(static_cast<line_class*>(shape));
                    break;
                case shape_kind_sphere:
                    convert_sphere(static_cast<sphere_class*>(shape));
                    break;
                case shape_kind_disk:
                    convert_disk(static_cast<disk_class*>(shape));
                    break;
                // Kinds in the range that are not listed are taken as polygon meshes.
                default:
                    convert_polygon_mesh(static_cast<polygon_mesh_class*>(shape));
                    break;
                }
        }
        after_convert();
    }
    // The children of a curved part are never walked, even when the part itself was skipped or
    // hidden.
    return is_curved_surface(shape) ? skip_children : go_on;
}

int32_t converter_class::leave()
{
    if (is_morph_part(current_shape))
        morph_parameter = -1.0f;
    end_shape();
    return go_on;
}

void converter_class::convert()
{
    // begin_conversion and end_conversion bracket the whole walk that run makes.
    begin_conversion();
    run();
    end_conversion();
}

void converter_class::update_surface()
{
    // All three are reset first, so a shape converted without surface information keeps nothing
    // from the shape before it.
    mesh_flags = 0;
    surface_owner = nullptr;
    bake_pictures = false;
    if (!surface_information_wanted)
        return;
    surface_owner = find_surface_owner(current_shape);
    mesh_flags = surface_mesh_flags(current_shape);
    if (!surface_owner)
        return;
    const texture_class& surface = *surface_owner->surface;
    // Any diffuse layer with a pattern, image or procedural, calls for baked pictures.
    for (int32_t i = 0; i < surface.layers.count; ++i)
        if (surface.layers[i].pattern_kind != pattern_kind_none &&
            surface.layers[i].attribute_kind == attribute_kind_diffuse)
            bake_pictures = true;
}

int32_t converter_class::surface_mesh_flags(shape_class* shape)
{
    int32_t flags = chain_mesh_flags(shape);
    const shape_class* owner = find_surface_owner(shape);
    if (flags == 3 || !owner || !is_morph_part(owner->parent()))
        return flags;
    // A morph shows every target's surface: their flags count too.
    for (shape_class* child : children(owner->parent())) {
        // The owner's own chain is already counted, and a target without a surface adds nothing.
        if (child == owner || !child->surface)
            continue;
        flags |= chain_mesh_flags(child);
        if (flags == 3)
            break;
    }
    return flags;
}

void converter_class::compute_mesh_parameters(meshes_class& grid)
{
    if (!surface_information_wanted || !grid.has_parameters())
        return;
    const texture_class* surface = effective_surface(current_shape);
    // The low bit of switches_2 on the surface that effective_surface gives is handed to the grid.
    grid.compute_grid_parameters(surface && (surface->switches_2 & 1));
}

void converter_class::bake_grid_picture(shape_class* shape, meshes_class& grid)
{
    const int32_t n = bake_picture_size;
    // Nothing is baked for a picture size of zero or below, when bake_pictures is clear, or for an
    // empty grid.
    if (n <= 0 || !bake_pictures || grid.rows == 0 || grid.columns == 0)
        return;
    // Only the low bit of mesh_flags holds while sampling; the full flags come back when the
    // restorer goes out of scope.
    restorer_template<int32_t> flags(mesh_flags, mesh_flags & 1);
    shared_pointer_template<offscreen_class> picture(new offscreen_class(n, n, 32));
    const mat4 world = shape_world_matrix(shape);
    for (int32_t y = 0; y < n; ++y)
        for (int32_t x = 0; x < n; ++x) {
            // Samples fall at pixel centres: with n = 4, u runs 0.125, 0.375, 0.625 and 0.875.
            const float uv[2] = {(static_cast<float>(x) + 0.5f) / static_cast<float>(n),
                                 (static_cast<float>(y) + 0.5f) / static_cast<float>(n)};
            const vec3 p = grid.point_at(uv[0], uv[1], world);
            picture->set_color(x, y, surface_color_at_point(figure, shape, uv, nullptr, 2, p));
        }
    // The grid shares the picture through the shared pointer.
    grid.image = picture;
}

void converter_class::bake_mesh_picture(shape_class* shape, polygon_mesh_class& mesh)
{
    const int32_t n = bake_picture_size;
    polygon_mesh_data& data = mesh.mesh;
    if (n <= 0 || !bake_pictures || data.vertices.size() == 0)
        return;
    // Bounding box of the vertices in the mesh's own space.
    vec3 low = data.vertices[0].position, high = low;
    for (int32_t i = 1; i < data.vertices.size(); ++i) {
        low = vec3_min(low, data.vertices[i].position);
        high = vec3_max(high, data.vertices[i].position);
    }
    shared_pointer_template<offscreen_class> picture(new offscreen_class(n, n, 32));
    const mat4 world = shape_world_matrix(shape);
    // A picture of one pixel samples the corner, not 0 / 0.
    const float last = n > 1 ? static_cast<float>(n - 1) : 1.0f;
    const vec3 size = high - low;
    for (int32_t j = 0; j < n; ++j)
        for (int32_t i = 0; i < n; ++i) {
            // The box is sampled in x and y at the middle of its z range. With n = 3, x takes low,
            // the middle and high; the first and last pixels land on the box's edges.
            const vec3 p(low.x + size.x * static_cast<float>(i) / last, low.y + size.y * static_cast<float>(j) / last,
                         (low.z + high.z) * 0.5f);
            // Each sample point is carried to world space before its colour is read.
            picture->set_color(i, j, surface_color_at_point(figure, shape, nullptr, nullptr, 0, transform_point(p, world)));
        }
    mesh.image = picture;
    // A mesh flat in x or y maps that axis to 0 instead of dividing by 0.
    auto fraction = [](float v, float from, float extent) { return extent > 0.0f ? (v - from) / extent : 0.0f; };
    // Every face's uv is rewritten on the mesh passed in: a vertex at the box's low corner maps to
    // (0, 0), and one at the high corner to (1, 1).
    for (int32_t f = 0; f < data.faces.size(); ++f) {
        ::polygon_mesh_face& face = data.faces[f];
        const int32_t count = face.corner_count();
        face.uv.resize(count);
        for (int32_t k = 0; k < count; ++k) {
            const vec3& v = data.vertices[face.corner(k)].position;
            face.uv.data()[k] = vec2(fraction(v.x, low.x, size.x), fraction(v.y, low.y, size.y));
        }
    }
}

// ---- Lines and flat polygons

void converter_class::convert_line(line_class* line)
{
    tick();
    // A line with fewer than two control points gives nothing.
    if (line->control_points.count() < 2)
        return;
    line_saver_class saver(line);
    if (morph_parameter >= 0.0f)
        line->morph_to(morph_parameter);
    // A hidden area light shows nothing, swept or not.
    if (line->area_light_intensity > 0.0f && !line->area_light_visible && !wants_area_light_lines())
        return;
    // A line without a sweep counts as kind 0 and is flat. Kind 1 extrudes, kind 2 revolves, and
    // any other kind throws.
    switch (line->sweep ? line->sweep->kind : 0) {
    case 0: {
        if (line->hole)
            return;  // its outer line carries it
        polyline_list outlines;
        flatten_line_with_holes(outlines, line);
        if (outlines.empty())
            return;
        list_template<vec2> uv;
        // A four-point outline gets its uv in this order. emit_flat_polygon reverses the uv
        // together with the points, so each point keeps its own pair.
        const bool quad = outlines[0].count == 4;
        if (quad)
            for (const vec2& t : {vec2(1, 0), vec2(1, 1), vec2(0, 1), vec2(0, 0)})
                uv.append(t);
        // The closed flag chooses between an open line and a filled outline, and the outline
        // itself serves as the mapping quad.
        emit_flat_polygon(line->control_points.closed(), line->area_light_intensity > 0.0f, outlines, &outlines[0],
                          quad ? &uv : nullptr);
        break;
    }
    case 1:
        extrude_line(line);
        break;
    case 2: {
        run_record_list profile;
        line_profile(profile, line, level());
        mesh_revolution(*this, *line->sweep, profile, line->control_points.closed(), output_space());
        break;
    }
    default:
        throw zolve_error(414, "converter", __LINE__);
    }
}

void converter_class::extrude_line(line_class* line)
{
    polyline_list outlines;
    flatten_line_with_holes(outlines, line);
    // The caps emit by this line's outline, not by the last flat light's.
    if (line->area_light_intensity > 0.0f && !outlines.empty())
        note_outline_area(outlines[0]);
    run_record_list profile;
    line_profile(profile, line, level());
    // Exactly four control points and no curved run make a plain quad.
    bool plain_quad = line->control_points.count() == 4;
    for (int32_t i = 0; plain_quad && i < profile.count(); ++i)
        plain_quad = profile[i].curved == 0;
    restorer_template<int32_t> flags(mesh_flags);
    // Any other profile is extruded with mesh_flags at 0, and the restorer puts the flags back
    // when this function returns or throws.
    if (!plain_quad)
        mesh_flags = 0;
    // Only a closed line that is not a hole gets caps, shaped by its outline and its holes.
    mesh_extrusion(*this, extrusion_vector(*line->sweep), &outlines, line->control_points.closed() && !line->is_hole(),
                   profile, output_space(), false);
}

void converter_class::note_outline_area(const polyline& outline)
{
    list_template<vec3> world;
    // The area is measured after second_transformation, so it is in that space.
    for (const vec3& p : outline)
        world.append(transform_point(p, second_transformation));
    // The Newell normal's length is twice the area, so a unit square gives 0.5 × 2 = 1.
    outline_area = 0.5f * vec3_length(newell_normal(world.size(), world.begin()));
}

void converter_class::emit_flat_polygon(bool closed, bool area_light, const polyline_list& outlines,
                                        const polyline* mapping_quad, const list_template<vec2>* uv)
{
    const polyline& outline = outlines[0];
    // An open outline goes out as a line, or not at all, and is never filled.
    if (!closed) {
        if (wants_open_lines())
            open_line(outline);
        return;
    }
    if (area_light)
        note_outline_area(outline);
    if (wants_outlines()) {
        // A subclass that wants outlines gets every outline, holes included, in one call.
        polygon(outlines, mapping_quad);
        return;
    }
    if (!wants_polygon_meshes())
        return;
    // polygon_guard stays set while the pieces go out and is restored afterwards.
    restorer_template<bool> guard(polygon_guard, true);
    list_template<vec3> points;
    list_template<vec2> reversed_uv;
    // The points are handed on in reverse order, and the uv below is reversed the same way so the
    // pairs stay matched.
    for (int32_t i = outline.count - 1; i >= 0; --i)
        points.append(outline.data()[i]);
    if (uv)
        for (int32_t i = uv->size() - 1; i >= 0; --i)
            reversed_uv.append((*uv)[i]);
    // predivide_option is passed as the pre-divider's recognise argument.
    converter_polygon_predivider_class predivider(this, points, uv ? &reversed_uv : nullptr, predivide_option());
    predivider.set_output([](converter_class* owner, const list_template<vec3>& piece, const list_template<vec2>* t) {
        owner->emit_piece(piece, t);
    });
    predivider.divide();
}

void converter_class::emit_piece(const list_template<vec3>& points, const list_template<vec2>* uv)
{
    const int32_t n = points.size();
    list_template<vec2> square;
    // A four-corner piece without uv gets the unit square, corner by corner.
    if (!uv && n == 4) {
        for (const vec2& t : {vec2(0, 0), vec2(0, 1), vec2(1, 1), vec2(1, 0)})
            square.append(t);
        uv = &square;
    }
    // Points are set before any face, and each face's corners index these points.
    begin_polygon_mesh();
    set_point_count(n);
    for (int32_t i = 0; i < n; ++i)
        set_point(i, points[i]);
    end_points();
    double plane[4];
    vec3 normal;
    // One plane and normal serve every divided piece, since all of them lie in the piece's plane.
    plane_of(points, plane, normal);
    // wants_triangles decides whether the divider may leave quads.
    converter_divider_class divider(points, uv, wants_triangles());
    divider.divide_all();
    begin_faces(divider.pieces.size());
    list_template<int32_t> corners;
    list_template<vec3> normals;
    list_template<vec2> corner_uv;
    for (const converter_divider_class::piece& p : divider.pieces) {
        corners.clear();
        normals.clear();
        corner_uv.clear();
        for (int32_t k = 0; k < p.count(); ++k) {
            corners.append(p.corner[k]);
            normals.append(normal);
            if (uv)
                corner_uv.append((*uv)[p.corner[k]]);
        }
        // The first argument is true here, where mesh faces pass false; uv is taken per corner by
        // the same indices.
        face(true, corners, normals, uv ? &corner_uv : nullptr, plane);
    }
    end_faces();
    end_polygon_mesh();
}

// ---- Spheres, disks and curved surfaces

void converter_class::convert_sphere(sphere_class* shape)
{
    sphere_saver_class saver(shape);
    if (morph_parameter >= 0.0f)
        shape->morph_to(morph_parameter);
    // A subclass that wants spheres gets only the transformation, and no grid.
    if (wants_spheres()) {
        sphere(shape->transformation);
        return;
    }
    // In output space the grid is built in world space, by way of to_world.
    mat4 matrix = output_space() ? shape->transformation * to_world : shape->transformation;
    shared_pointer_template<meshes_class> grid;
    // The low bit and the second bit of mesh_flags go to sphere_mesh as separate switches.
    grid.adopt(sphere_mesh(level(), matrix, true, (mesh_flags & 1) != 0, (mesh_flags & 2) != 0));
    grid->options = static_cast<uint8_t>(mesh_flags);
    // flip is inverted for the bake and the output, and the restorer puts it back afterwards.
    restorer_template<bool> flipped(flip, !flip);
    bake_grid_picture(shape, *grid);
    meshes(*grid);
}

void converter_class::convert_disk(disk_class* shape)
{
    disk_saver_class saver(shape);
    if (morph_parameter >= 0.0f)
        shape->morph_to(morph_parameter);
    float start = shape->from, end = shape->to;
    // The range is normalised in place, and full tells whether it is a whole turn.
    const bool full = normalize_angle_range(start, end);
    switch (shape->sweep ? shape->sweep->kind : 0) {
    case 0: {
        if (wants_disks()) {
            disk(shape->transformation, start, end, shape->closed != 0);
            return;
        }
        arc_point_list points;
        arc_texture_list texture;
        vec3 corners[4];
        tessellate_arc(points, level(), shape->transformation, start, end, full, !full && shape->closed, false,
                       corners, &texture);
        polyline_list outlines;
        outlines.append(polyline());
        list_template<vec2> uv;
        for (int32_t i = 0; i < points.count; ++i) {
            outlines[0].push_back(points[i]);
            uv.append(texture[i]);
        }
        // A full ring that is not closed repeats its first point, with its uv, to close the
        // outline.
        if (full && !shape->closed && points.count > 0) {
            outlines[0].push_back(points[0]);
            uv.append(texture[0]);
        }
        // The four corners from the arc tessellation act as the mapping quad.
        polyline quad;
        for (const vec3& c : corners)
            quad.push_back(c);
        emit_flat_polygon(shape->closed != 0, false, outlines, &quad, &uv);
        break;
    }
    case 1:
        if (wants_cylinders()) {
            cylinder(shape->transformation, start, end, shape->closed != 0);
        } else {
            run_record_list profile;
            arc_outline(profile, level(), shape->transformation, start, end, full, shape->closed != 0);
            // A null outline list marks a disk; the closed flag decides the caps.
            mesh_extrusion(*this, extrusion_vector(*shape->sweep), nullptr, shape->closed != 0, profile,
                           output_space(), true);
        }
        break;
    case 2: {
        run_record_list profile;
        arc_outline(profile, level(), shape->transformation, start, end, full, shape->closed != 0);
        mesh_revolution(*this, *shape->sweep, profile, shape->closed != 0, output_space());
        break;
    }
    default:
        throw zolve_error(414, "converter", __LINE__);
    }
}

void converter_class::convert_part(part_class* part)
{
    // Only for a level of 0 or above does the control net replace the grid; the function returns
    // without tessellating.
    if (wants_control_nets() && level() >= 0) {
        // The net is of the rest pose, as the part's control grid.
        skin_rest_pose_scope rest_pose(part, true, false);
        surface_saver_class saver(part);
        shared_pointer_template<mesh_class> net(new mesh_class);
        surface_part_control_net(part, *net);
        control_net(*net);
        return;
    }
    shared_pointer_template<meshes_class> grid(new meshes_class);
    grid->options = static_cast<uint8_t>(mesh_flags);
    // to_world is passed only in output space, and morph_parameter lets the tessellation morph the
    // part.
    tessellate_surface_part(level(), part, output_space() ? &to_world : nullptr, morph_parameter, *grid,
                            preview_flag);
    compute_mesh_parameters(*grid);
    // flip is inverted for the bake and the output, as for spheres.
    restorer_template<bool> flipped(flip, !flip);
    bake_grid_picture(part, *grid);
    meshes(*grid);
}

// ---- Polygon meshes

void converter_class::convert_polygon_mesh(polygon_mesh_class* shape)
{
    // The scene lock is held for the whole conversion; without a figure the guard gets a null
    // lock.
    lock_guard guard(figure ? &figure->scene_lock : nullptr, "converter", __LINE__);
    std::optional<vertex_position_saver> positions;
    const bool skinned = shape->has_skin_bindings();
    // Positions are saved before any morph or skinning moves them, and they come back on every
    // exit, throws included.
    if (skinned || morph_parameter >= 0.0f)
        positions.emplace(shape->mesh);
    if (morph_parameter >= 0.0f)
        shape->morph_to(morph_parameter);
    if (skinned) {
        // Bound vertices go where their joints put them, in the mesh's own space.
        const mat4 back = shape_world_matrix(shape).inverse();
        for (auto& v : shape->mesh.vertices)
            if (v.skin_bindings.binds_outside())
                v.position = transform_point(v.position, v.skin_bindings.blend_transform(mat4()) * back);
    }
    // A NURBS mesh goes out as a grid, with no baked picture, and no faces follow.
    if (shape->mesh.nurbs.is_nurbs) {
        shared_pointer_template<meshes_class> grid(new meshes_class);
        grid->options = static_cast<uint8_t>(mesh_flags);
        tessellate_nurbs_mesh(level(), shape->mesh, *grid, to_world, from_world);
        compute_mesh_parameters(*grid);
        meshes(*grid);
        return;
    }
    // Without polygon-mesh output, faces go out as triangles through polygon.
    const bool triangles_only = wants_polygon_meshes() ? wants_triangles() : true;
    // A null result means no subdivision, and the stored mesh is used as it stands.
    std::unique_ptr<polygon_mesh_data> subdivided(shape->subdivided(level()));
    const polygon_mesh_data& data = subdivided ? *subdivided : shape->mesh;
    if (wants_whole_polygon_meshes()) {
        // The whole mesh is a new copy of the data, so baking its picture rewrites the copy's uv
        // and not the shape's.
        shared_pointer_template<polygon_mesh_class> whole(new polygon_mesh_class(figure, data));
        whole->smooth_edges = shape->smooth_edges;
        bake_mesh_picture(shape, *whole);
        whole_polygon_mesh(*whole);
        return;
    }
    // n stays 3 without polygon-mesh output; otherwise a subclass that allows more than triangles
    // sets it with max_polygon_sides, −1 in the base.
    int32_t n = 3;
    if (wants_polygon_meshes()) {
        n = triangles_only ? 3 : max_polygon_sides();
        begin_polygon_mesh();
        set_point_count(data.vertices.size());
        for (int32_t i = 0; i < data.vertices.size(); ++i)
            set_point(i, data.vertices[i].position);
        end_points();
    }
    const bool smooth = surface_information_wanted && shape->smooth_edges;
    if (!smooth) {
        // Flat faces need only their planes: worked out face by face as they
        // go out, so the mesh is not copied.
        emit_mesh_faces(data, triangles_only, n, false, false);
        return;
    }
    // Smooth edges need face planes and corner normals, which are worked out on a copy.
    polygon_mesh_data work(data);
    work.compute_face_planes();
    work.compute_normals();
    emit_mesh_faces(work, triangles_only, n, true, true);
}

const polygon_mesh_face& mesh_face_with_plane(const polygon_mesh_data& mesh, int32_t i, bool planes_known,
                                              polygon_mesh_face& scratch)
{
    // The reference is either the mesh's own face or scratch, and scratch is overwritten by the
    // next call, so it holds only until then.
    if (planes_known)
        return mesh.faces[i];
    scratch = mesh.faces[i];
    scratch.compute_plane(mesh.vertices);
    return scratch;
}

void converter_class::emit_mesh_faces(const polygon_mesh_data& mesh, bool triangles_only, int32_t n, bool smooth,
                                      bool planes_known)
{
    ::polygon_mesh_face scratch;
    // With n = −1, every face goes out as it stands, with no division.
    if (n == -1) {
        if (wants_polygon_meshes())
            begin_faces(mesh.faces.size());
        for (int32_t i = 0; i < mesh.faces.size(); ++i)
            polygon_mesh_face(mesh, mesh_face_with_plane(mesh, i, planes_known, scratch), i, mesh.faces.size(), smooth);
    } else if (n == 3 || n == 4) {
        // Quads are kept only when n is 4 and triangles are not required.
        const bool quads_allowed = !(triangles_only || n == 3);
        const auto fits = [&](int32_t count) { return count == 3 || (count == 4 && quads_allowed); };
        bool all_fit = true;
        for (const ::polygon_mesh_face& f : mesh.faces)
            all_fit = all_fit && fits(f.corner_count());
        if (all_fit) {
            // Nothing to divide: the faces go out as they stand, without a
            // second list of them.
            if (wants_polygon_meshes())
                begin_faces(mesh.faces.size());
            // A subclass may take all the faces in one call; when the base returns false, they go
            // out one by one.
            if (!polygon_mesh_faces(mesh, smooth, planes_known))
                for (int32_t i = 0; i < mesh.faces.size(); ++i)
                    polygon_mesh_face(mesh, mesh_face_with_plane(mesh, i, planes_known, scratch), i,
                                      mesh.faces.size(), smooth);
            if (wants_polygon_meshes()) {
                end_faces();
                end_polygon_mesh();
            }
            return;
        }
        list_template<::polygon_mesh_face> divided;
        for (int32_t i = 0; i < mesh.faces.size(); ++i) {
            const ::polygon_mesh_face& f = mesh_face_with_plane(mesh, i, planes_known, scratch);
            const int32_t count = f.corner_count();
            if (fits(count)) {
                divided.append(f);
                continue;
            }
            // Faces with fewer than three corners are dropped.
            if (count < 3)
                continue;
            list_template<vec3> points;
            for (int32_t k = 0; k < count; ++k)
                points.append(mesh.vertices[f.corner(k)].position);
            // The divider works on the face's own points, so each piece's corners index into the
            // face and are mapped back through corner().
            converter_divider_class divider(points, nullptr, !quads_allowed);
            divider.divide_all();
            for (const converter_divider_class::piece& p : divider.pieces) {
                ::polygon_mesh_face piece;
                for (int32_t k = 0; k < p.count(); ++k) {
                    piece.vertex_number.push_back(f.corner(p.corner[k]));
                    // uv and corner normals are carried only when the face has one per corner.
                    if (f.uv.count == count)
                        piece.uv.push_back(f.uv.data()[p.corner[k]]);
                    if (f.corner_normals.size() == count)
                        piece.corner_normals.append(f.corner_normals[p.corner[k]]);
                }
                // Every piece keeps the face's plane and flags.
                for (int k = 0; k < 4; ++k)
                    piece.plane[k] = f.plane[k];
                piece.visit = f.visit;
                piece.oriented = f.oriented;
                piece.flip = f.flip;
                divided.append(piece);
            }
        }
        if (wants_polygon_meshes())
            begin_faces(divided.size());
        for (int32_t i = 0; i < divided.size(); ++i)
            polygon_mesh_face(mesh, divided[i], i, divided.size(), smooth);
    } else {
        // Any other n throws.
        throw zolve_error(414, "converter", __LINE__);
    }
    if (wants_polygon_meshes()) {
        end_faces();
        end_polygon_mesh();
    }
}

void converter_class::polygon_mesh_face(const polygon_mesh_data& mesh, const ::polygon_mesh_face& f, int32_t,
                                        int32_t, bool smooth)
{
    const int32_t count = f.corner_count();
    if (wants_polygon_meshes()) {
        list_template<int32_t> corners;
        list_template<vec3> normals;
        list_template<vec2> uv;
        for (int32_t k = 0; k < count; ++k) {
            corners.append(f.corner(k));
            // Corner normals are used only for smooth output with one normal per corner; otherwise
            // every corner takes the face plane's normal.
            normals.append(smooth && f.corner_normals.size() == count ? f.corner_normals[k] : f.plane_normal());
            if (f.uv.count == count)
                uv.append(f.uv.data()[k]);
        }
        face(false, corners, normals, f.uv.count == count ? &uv : nullptr, f.plane);
        return;
    }
    // Without polygon-mesh output, triangles_only is set, so every face that reaches this point
    // has three corners.
    if (count < 3)
        return;
    polyline_list outline;
    outline.append(polyline());
    for (int32_t k = 0; k < 3; ++k)
        outline[0].push_back(mesh.vertices[f.corner(k)].position);
    polygon(outline, nullptr);
}

// ---- The queries, hooks and outputs of the base

bool converter_class::skips_shape() { return false; }
// The base takes no faces in bulk, so emit_mesh_faces sends them one at a time.
bool converter_class::polygon_mesh_faces(const polygon_mesh_data&, bool, bool) { return false; }
void converter_class::set_matrix(const mat4&) {}
void converter_class::reset_matrix() {}
bool converter_class::convert_whole_shape() { return false; }
void converter_class::begin_conversion() {}
void converter_class::end_conversion() {}
void converter_class::begin_shape() {}
void converter_class::end_shape() {}
void converter_class::before_convert() {}
void converter_class::after_convert() {}
bool converter_class::predivide_option() { return false; }
bool converter_class::wants_open_lines() { return true; }
void converter_class::open_line(const polyline&) {}
bool converter_class::wants_outlines() { return true; }
void converter_class::polygon(const polyline_list&, const polyline*) {}
void converter_class::meshes(meshes_class&) {}
bool converter_class::wants_control_nets() { return true; }
bool converter_class::control_net_option() { return false; }
void converter_class::control_net(mesh_class&) {}
bool converter_class::wants_polygon_meshes() { return true; }
bool converter_class::wants_triangles() { return true; }
// −1 lets faces go out undivided.
int32_t converter_class::max_polygon_sides() { return -1; }
void converter_class::begin_polygon_mesh() {}
void converter_class::set_point_count(int32_t) {}
void converter_class::set_point(int32_t, const vec3&) {}
void converter_class::end_points() {}
void converter_class::begin_faces(int32_t) {}
void converter_class::face(bool, const list_template<int32_t>&, const list_template<vec3>&, const list_template<vec2>*,
                           const double[4])
{}
void converter_class::end_faces() {}
void converter_class::end_polygon_mesh() {}
bool converter_class::wants_whole_polygon_meshes() { return false; }
void converter_class::whole_polygon_mesh(polygon_mesh_class&) {}
bool converter_class::wants_spheres() { return true; }
void converter_class::sphere(const mat4&) {}
// Disks are tessellated unless a subclass takes them whole.
bool converter_class::wants_disks() { return false; }
void converter_class::disk(const mat4&, float, float, bool) {}
bool converter_class::wants_cylinders() { return false; }
void converter_class::cylinder(const mat4&, float, float, bool) {}
bool converter_class::wants_lights() { return false; }
void converter_class::light(bool, const rgb&, const vec3&, const vec3&, float, float) {}
bool converter_class::wants_area_light_lines() { return true; }
void converter_class::tick() {}
// Output stays in shape coordinates unless a subclass asks for world space.
bool converter_class::output_space() { return false; }
// The base never stops a walk.
bool converter_class::stop() { return false; }
