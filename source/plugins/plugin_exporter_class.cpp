/*
 * Bridges the program's export walk to a plug-in exporter component. Each converter callback goes
 * to the matching component call, with lines, outlines, grids and control nets wrapped in
 * reference-counted interface objects held only for that call. The constructor makes the bridge
 * the figure's current exporter and the destructor puts the previous one back. run prepares
 * shading, counts shapes and calls export_scene, and the component drives the walk through
 * walk_view. Some component calls are made only once the build number reaches a threshold.
 */
#include "plugins/plugin_exporter_class.h"

#include <memory>
#include <vector>

#include "files/stream_progress_scope.h"
#include "foundation/progress_monitor_class.h"
#include "foundation/stream_class.h"
#include "interfaces/exporter_interface.h"
#include "interfaces/mesh_interface.h"
#include "interfaces/meshes_interface.h"
#include "interfaces/plugin_exporter_interface.h"
#include "interfaces/points_interface.h"
#include "render/shading/setup_ti_class.h"
#include "scene/figure_class.h"
#include "scene/part_class.h"

namespace {

// Host interfaces made for one call and released after it.
template <typename Interface> struct call_reference {
    Interface* object;
    // One reference is added here and dropped by the destructor, so the object lives at least
    // until the component call made in the wrapper's scope returns.
    explicit call_reference(Interface* made) : object(made) { object->AddRef(); }
    ~call_reference() { object->Release(); }
    // A copy would release a second time, so copying is deleted.
    call_reference(const call_reference&) = delete;
    call_reference& operator=(const call_reference&) = delete;
};

}  // namespace

plugin_exporter_class::plugin_exporter_class(figure_class* figure, stream_class* output, exporter_interface* exporter)
    : exporter_class(figure, output), exporter(exporter)
{
    // Read once; every build check in the forwarded calls compares against it.
    build_number = get_plugin_build_number(exporter);
    if (output && output->full_path())
        path = file_path_class(output->full_path());
    // As the ray tracer's conversion: part transformations applied, faces
    // oriented by the walk's flip.
    apply_transformations = 1;
    surface_information_wanted = false;
    // Components below build 31043 are never asked and get no surface information.
    if (build_number >= 31043 && exporter->wants_surface_evaluation())
        surface_information_wanted = true;
    // Saving the previous exporter lets nested exports unwind; the destructor restores it only
    // while this bridge is still the current one.
    if (figure) {
        previous_exporter_ = figure->current_exporter;
        figure->current_exporter = this;
    }
}

plugin_exporter_class::~plugin_exporter_class()
{
    if (figure && figure->current_exporter == this)
        figure->current_exporter = previous_exporter_;
}

void plugin_exporter_class::run(plugin_exporter_interface* interface_view)
{
    // The surfaces' shading terms and texture frames, as before a rendering.
    if (figure)
        run_setup_ti(figure);
    progress_monitor_class monitor(exporter->get_file_description(), output_stream != nullptr, 60);
    // With no stream the component writes on its own, so shapes are not counted and no progress
    // range is set.
    if (!output_stream) {
        exporter->export_scene(interface_view);
        return;
    }
    count_shapes();
    progress = 1;
    stream_progress_scope scope(*output_stream, &monitor);
    // The range covers every pass over every shape: 3 passes of 40 shapes give 0 to 120.
    monitor.set_range(0, exporter->get_pass_count() * shape_count);
    exporter->export_scene(interface_view);
}

void plugin_exporter_class::finish()
{
    if (build_number >= 28002)
        exporter->finish_export();
}

int32_t plugin_exporter_class::enter()
{
    // Any answer other than go_on returns at once, so the converter never enters that shape and
    // the answer goes back to the walk.
    const int32_t answer = exporter->enter_shape();
    if (answer != go_on)
        return answer;
    return converter_class::enter();
}

int32_t plugin_exporter_class::leave()
{
    // The converter leaves first and leave_shape follows, mirroring enter; only the converter's
    // answer is returned.
    const int32_t answer = converter_class::leave();
    exporter->leave_shape();
    return answer;
}

void plugin_exporter_class::set_matrix(const mat4& m) { exporter->set_transformation(m); }
void plugin_exporter_class::reset_matrix() { exporter->reset_transformation(); }
// Answers the converter does not take land in last_answer, which walk_view::walk returns after the
// conversion.
void plugin_exporter_class::begin_conversion() { last_answer = exporter->begin_export(); }
void plugin_exporter_class::end_conversion() { last_answer = exporter->end_export(); }
void plugin_exporter_class::begin_shape() { exporter->begin_shape(); }
void plugin_exporter_class::end_shape() { exporter->end_shape(); }
bool plugin_exporter_class::wants_open_lines() { return exporter->accepts_lines(); }

void plugin_exporter_class::open_line(const polyline& line)
{
    call_reference<points_interface> points(new points_interface(&line));
    exporter->add_line(points.object);
}

bool plugin_exporter_class::wants_outlines() { return exporter->accepts_polygons(); }

void plugin_exporter_class::polygon(const polyline_list& outlines, const polyline*)
{
    // held owns one wrapper per outline until add_polygons returns, and array lists the same
    // objects in the same order. The wrappers sit behind unique_ptr because they cannot be copied
    // or moved. With no outlines the count is 0.
    std::vector<std::unique_ptr<call_reference<points_interface>>> held;
    std::vector<points_interface*> array;
    for (int32_t i = 0; i < outlines.count; ++i) {
        held.push_back(std::make_unique<call_reference<points_interface>>(new points_interface(&outlines[i])));
        array.push_back(held.back()->object);
    }
    exporter->add_polygons(static_cast<int32_t>(array.size()), array.data());
}

void plugin_exporter_class::meshes(meshes_class& grid)
{
    call_reference<meshes_interface> wrapped(new meshes_interface(&grid));
    exporter->add_meshes(wrapped.object);
}

bool plugin_exporter_class::wants_control_nets() { return exporter->accepts_patches(); }

bool plugin_exporter_class::control_net_option()
{
    // Below build 32078 the component is not asked and the option is off.
    return build_number >= 32078 && exporter->patch_grid_option();
}

void plugin_exporter_class::control_net(mesh_class& net)
{
    call_reference<mesh_interface> wrapped(new mesh_interface(&net));
    exporter->add_patch_mesh(wrapped.object);
}

bool plugin_exporter_class::wants_polygon_meshes() { return exporter->accepts_polygon_meshes(); }
bool plugin_exporter_class::wants_triangles() { return exporter->wants_triangles(); }

int32_t plugin_exporter_class::max_polygon_sides()
{
    // Below build 29011 the answer is -1 without asking the component.
    return build_number >= 29011 ? exporter->get_max_face_vertices() : -1;
}

void plugin_exporter_class::begin_polygon_mesh() { exporter->begin_polygon_mesh(); }
void plugin_exporter_class::set_point_count(int32_t n) { exporter->begin_vertices(n); }

void plugin_exporter_class::set_point(int32_t i, const vec3& p)
{
    const float point[3] = {p.x, p.y, p.z};
    exporter->add_vertex(i, point);
}

void plugin_exporter_class::end_points() { last_answer = exporter->end_vertices(); }
void plugin_exporter_class::begin_faces(int32_t n) { last_answer = exporter->begin_faces(n); }

void plugin_exporter_class::face(bool flat, const list_template<int32_t>& corners, const list_template<vec3>&,
                                 const list_template<vec2>* uv, const double[4])
{
    // The first two corners' texture coordinates, as four floats.
    float uv_values[4] = {0, 0, 0, 0};
    const float* given_uv = nullptr;
    // Texture coordinates go through only when there are at least two; otherwise a null pointer is
    // passed. For example, (0.1,0.2),(0.3,0.4) give {0.1,0.2,0.3,0.4}.
    if (uv && uv->count >= 2) {
        uv_values[0] = (*uv)[0].x;
        uv_values[1] = (*uv)[0].y;
        uv_values[2] = (*uv)[1].x;
        uv_values[3] = (*uv)[1].y;
        given_uv = uv_values;
    }
    const int32_t value = flat ? 1 : 0;
    // An empty corner list passes a null pointer with a count of 0.
    last_answer = exporter->add_face(corners.count, corners.count ? &corners[0] : nullptr, value, given_uv);
    // From build 32065 the same face also goes to add_face_ex with a final 0, and its answer
    // replaces that of add_face.
    if (build_number >= 32065)
        last_answer = exporter->add_face_ex(corners.count, corners.count ? &corners[0] : nullptr, value, given_uv, 0);
}

void plugin_exporter_class::end_faces() { exporter->end_faces(); }
void plugin_exporter_class::end_polygon_mesh() { exporter->end_polygon_mesh(); }
bool plugin_exporter_class::wants_spheres() { return exporter->accepts_spheres(); }
void plugin_exporter_class::sphere(const mat4& matrix) { last_answer = exporter->add_sphere(matrix); }
bool plugin_exporter_class::wants_disks() { return exporter->accepts_disks(); }

void plugin_exporter_class::disk(const mat4& matrix, float start, float end, bool closed)
{
    exporter->add_disk(matrix, start, end, closed);
}

// The walk as the plug-in exporter interface reads it

int32_t plugin_exporter_class::walk_view::surface_division_level() { return bridge.level_setting; }
shape_class* plugin_exporter_class::walk_view::current_shape() { return bridge.current_shape; }

const mat4& plugin_exporter_class::walk_view::current_transformation()
{
    // Copied into the view's own matrix, so the returned reference does not follow later changes
    // of to_world until the next call.
    transformation = bridge.to_world;
    return transformation;
}

bool plugin_exporter_class::walk_view::is_flipped() { return bridge.flip_parity != 0; }
bool plugin_exporter_class::walk_view::first_option() { return bridge.whole_scene != 0; }
bool plugin_exporter_class::walk_view::second_option() { return bridge.binary != 0; }
bool plugin_exporter_class::walk_view::converter_switch() { return bridge.surface_information_wanted; }
void plugin_exporter_class::walk_view::set_normals(bool) {}
stream_class* plugin_exporter_class::walk_view::output_stream() { return bridge.output_stream; }
text_stream_class* plugin_exporter_class::walk_view::output_text() { return bridge.text_stream; }
const file_path_class& plugin_exporter_class::walk_view::output_path() { return bridge.path; }

int32_t plugin_exporter_class::walk_view::walk(bool from_root)
{
    // Exactly one starting point is set: the root part when from_root, else the selection list;
    // the other stays null.
    bridge.start_shape = nullptr;
    bridge.start_list = nullptr;
    if (from_root)
        bridge.start_shape = bridge.figure->root_part.get();
    else
        bridge.start_list = &bridge.figure->selection;
    bridge.convert();
    return bridge.last_answer;
}
