#include "script/script_interface.h"

#include "foundation/errors.h"
#include "foundation/file_path_class.h"
#include "interfaces/interface_factories.h"
#include "interfaces/interface_pointer_template.h"
#include "interfaces/scene_interface.h"
#include "scene/figure_class.h"
#include "scene/pane_transforms.h"

#include <initializer_list>

int32_t script_mode = 0;

script_interface& global_script_interface()
{
    static script_interface the_interface;
    return the_interface;
}

void record_at_cursor(const figure_class* figure, const char* operation)
{
    script_mode_scope scope(script_mode_record);
    const vec3 cursor = figure->cursor.position.scaled(display_unit_factor(figure->settings.units[0].unit));
    global_script_interface().record_point("move_cursor", nullptr, &cursor, 0.0);
    global_script_interface().record(operation);
}

void script_interface::record(const char* operation, const shape_class* shape, const shape_class* other,
                              double value, const char* text)
{
    if (!(script_mode & script_mode_record) || recorder == nullptr)
        return;
    script_record record{operation, shape, other, value, script_mode};
    record.text = text;
    recorder(record);
}

void script_interface::record_point(const char* operation, const shape_class* shape, const vec3* point,
                                    double value)
{
    if (!(script_mode & script_mode_record) || recorder == nullptr)
        return;
    script_record record{operation, shape, nullptr, value, script_mode};
    if (point) {
        record.points[0] = *point;
        record.point_count = 1;
    }
    recorder(record);
}

void script_interface::convert(const int32_t* divisions, bool alternate)
{
    if (!(script_mode & script_mode_record) || recorder == nullptr)
        return;
    script_record record{"convert", nullptr, nullptr, 0.0, script_mode};
    record.index = alternate ? 1 : 0;
    if (divisions) {
        record.points[0] = vec3(static_cast<float>(divisions[0]), static_cast<float>(divisions[1]), 0.0f);
        record.point_count = 1;
    }
    recorder(record);
}

void script_interface::record_transformation(int32_t command, const vec3* pivot, const vec3* scale,
                                             const vec3* angles, const vec3* translation)
{
    if (!(script_mode & script_mode_record) || recorder == nullptr)
        return;
    script_record record{"transformation", nullptr, nullptr, 0.0, script_mode};
    record.index = command;
    record.point_count = 2;
    if (pivot)
        record.points[0] = *pivot;
    else
        record.missing_points |= 1;
    const vec3* vector = scale ? scale : angles ? angles : translation;
    if (vector)
        record.points[1] = *vector;
    else
        record.missing_points |= 2;
    recorder(record);
}

void script_interface::save_surface_file(const char* path)
{
    record("save_surface_file", nullptr, nullptr, 0.0, path);
}

void script_interface::load_surface_file(const char* path)
{
    record("load_surface_file", nullptr, nullptr, 0.0, path);
}

void script_interface::save_camera_file(const char* path)
{
    record("save_camera_file", nullptr, nullptr, 0.0, path);
}

void script_interface::load_camera_file(const char* path)
{
    record("load_camera_file", nullptr, nullptr, 0.0, path);
}

void script_interface::save_background_file(const char* path)
{
    record("save_background_file", nullptr, nullptr, 0.0, path);
}

void script_interface::load_background_file(const char* path)
{
    record("load_background_file", nullptr, nullptr, 0.0, path);
}

void script_interface::save_distant_light_file(const char* path)
{
    record("save_distant_light_file", nullptr, nullptr, 0.0, path);
}

void script_interface::load_distant_light_file(const char* path)
{
    record("load_distant_light_file", nullptr, nullptr, 0.0, path);
}

void script_interface::save_correction_file(const char* path)
{
    record("save_correction_file", nullptr, nullptr, 0.0, path);
}

void script_interface::load_correction_file(const char* path)
{
    record("load_correction_file", nullptr, nullptr, 0.0, path);
}

void script_interface::save_pose_file(const char* path)
{
    record("save_pose_file", nullptr, nullptr, 0.0, path);
}

void script_interface::load_pose_file(const char* path)
{
    record("load_pose_file", nullptr, nullptr, 0.0, path);
}

namespace {

// In execute mode an import runs on the active figure through its scene
// interface (an empty path shows the file dialog); the import reports the
// chosen file to the script itself.
template <class Import> bool execute_import(const char* path, Import import)
{
    if (!(script_mode & script_mode_execute))
        return false;
    if (figure_class* figure = active_figure()) {
        interface_pointer_template<scene_interface> scene(make_scene_interface(figure));
        const file_path_class file(path ? path : "");
        import(*scene.get(), &file);
    }
    return true;
}

}  // namespace

void script_interface::import_shapes(const char* path)
{
    if (!execute_import(path, [](scene_interface& scene, const file_path_class* file) {
            scene.import_shapes(file, nullptr);  // the stored reference point is used
        }))
        record("import_shapes", nullptr, nullptr, 0.0, path);
}

void script_interface::import_dxf(const char* path)
{
    if (!execute_import(path, [](scene_interface& scene, const file_path_class* file) { scene.import_dxf(file); }))
        record("import_dxf", nullptr, nullptr, 0.0, path);
}

void script_interface::import_pose(const char* path)
{
    if (!execute_import(path, [](scene_interface& scene, const file_path_class* file) { scene.import_pose(file); }))
        record("import_pose", nullptr, nullptr, 0.0, path);
}

void script_interface::import_text(const char* path)
{
    if (!execute_import(path, [](scene_interface& scene, const file_path_class* file) { scene.import_text(file); }))
        record("import_text", nullptr, nullptr, 0.0, path);
}

void script_interface::export_pose(const char* path)
{
    record("export_pose", nullptr, nullptr, 0.0, path);
}

void script_interface::record_tree_walk(const shape_class* old_shape, const shape_class* new_shape)
{
    if (script_mode & script_mode_execute)
        throw zolve_error(414, "script_interface", __LINE__);
    record("tree_walk", old_shape, new_shape);
}

void script_interface::record_joint_value(const shape_class* part, float value)
{
    record("joint_value", part, nullptr, value);
}

void script_interface::record_joint_minimum(const shape_class* part, float value)
{
    record("joint_minimum", part, nullptr, value);
}

void script_interface::record_joint_maximum(const shape_class* part, float value)
{
    record("joint_maximum", part, nullptr, value);
}

void script_record_hook(int32_t, float) {}

namespace {

// Execute mode drives the host interfaces, which come with the rest of the
// script subsystem: until then a call in execute mode does nothing either.
bool note(const char* operation, std::initializer_list<const vec3*> points = {}, const char* text = nullptr,
          double value = 0.0, int32_t index = 0)
{
    script_interface& commands = global_script_interface();
    if (!(script_mode & script_mode_record) || commands.recorder == nullptr)
        return true;
    script_record record{operation, nullptr, nullptr, value, script_mode};
    record.text = text;
    record.index = index;
    for (const vec3* p : points) {
        if (p != nullptr)
            record.points[record.point_count] = *p;
        else
            record.missing_points |= static_cast<uint8_t>(1u << record.point_count);
        ++record.point_count;
    }
    commands.recorder(record);
    return true;
}

}  // namespace

bool script_interface::hide_selection()
{
    return note("hide_selection");
}

bool script_interface::hide_unselected()
{
    return note("hide_unselected");
}

bool script_interface::show_selection()
{
    return note("show_selection");
}

bool script_interface::show_all()
{
    return note("show_all");
}

bool script_interface::extrude_selection(const vec3& vector)
{
    return note("extrude_selection", {&vector});
}

bool script_interface::revolve_selection(const vec3& axis_start, const vec3& axis_end)
{
    return note("revolve_selection", {&axis_start, &axis_end});
}

bool script_interface::clear_sweep_selection()
{
    return note("clear_sweep_selection");
}

void script_interface::begin_line(const char* name, bool closed)
{
    note(closed ? "begin_closed_line" : "begin_line", {}, name);
}

void script_interface::add_line_point(const vec3& anchor, const vec3* in_handle, const vec3* out_handle)
{
    note("add_line_point", {&anchor, in_handle, out_handle});
}

void script_interface::end_line()
{
    note("end_line");
}

void script_interface::create_sphere(const vec3& centre, float radius)
{
    note("create_sphere", {&centre}, nullptr, radius);
}

void script_interface::create_disk(const vec3& centre, float radius, int32_t axis)
{
    note("create_disk", {&centre}, nullptr, radius, axis);
}

void script_interface::create_point_light(const vec3& position, float intensity)
{
    note("create_point_light", {&position}, nullptr, intensity);
}

void script_interface::create_spotlight(const vec3& position, const vec3& target)
{
    note("create_spotlight", {&position, &target});
}

void script_interface::create_rotator(const vec3& first, const vec3& second)
{
    note("create_rotator", {&first, &second});
}

void script_interface::create_slider(const vec3& first, const vec3& second)
{
    note("create_slider", {&first, &second});
}

void script_interface::create_scale_joint(const vec3& first, const vec3& second)
{
    note("create_scale_joint", {&first, &second});
}

void script_interface::create_uniscale_joint(const vec3& first, float radius)
{
    note("create_uniscale_joint", {&first}, nullptr, radius);
}

void script_interface::create_ball_joint(const vec3& first, float radius)
{
    note("create_ball_joint", {&first}, nullptr, radius);
}

void script_interface::create_camera(const vec3& eye, const vec3& target)
{
    note("create_camera", {&eye, &target});
}

void script_interface::bevel_edge(float radius)
{
    record("bevel_edge", nullptr, nullptr, radius);
}

void script_interface::bevel_edge_round(float radius)
{
    record("bevel_edge_round", nullptr, nullptr, radius);
}

void script_interface::make_part()
{
    note("make_part");
}

void script_interface::make_curved_surface()
{
    note("make_curved_surface");
}

void script_interface::make_light()
{
    note("make_light");
}

void script_interface::make_path()
{
    note("make_path");
}

void script_interface::make_morph()
{
    note("make_morph");
}

void script_interface::create_master_surface(const char* name)
{
    if ((script_mode & script_mode_record) && name == nullptr)
        throw zolve_error(414, "scriptinterface", 864);
    note("create_master_surface", {}, name);
}

void script_interface::export_shapes(const char* path)
{
    record("export_shapes", nullptr, nullptr, 0.0, path);
}

void script_interface::export_text(const char* path)
{
    record("export_text", nullptr, nullptr, 0.0, path);
}

void script_interface::import_epsf(const char* path)
{
    record("import_epsf", nullptr, nullptr, 0.0, path);
}

void script_interface::new_document()
{
    record("new_document");
}

void script_interface::open_document(const char* path)
{
    record("open_document", nullptr, nullptr, 0.0, path);
}

void script_interface::save_document()
{
    record("save_document");
}

void script_interface::save_document_as(const char* path)
{
    record("save_document_as", nullptr, nullptr, 0.0, path);
}
