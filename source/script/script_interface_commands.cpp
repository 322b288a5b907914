// The script operations built so far over the scene interface, and the
// record side of the operations the editing tools report in record mode.

#include <vector>

#include "foundation/errors.h"
#include "foundation/file_path_class.h"
#include "foundation/vec3.h"
#include "interfaces/interface_pointer_template.h"
#include "interfaces/root_host_interface.h"
#include "interfaces/scene_interface.h"
#include "interfaces/zolve_interface.h"
#include "scene/figure_class.h"
#include "script/script_interface.h"
#include "script/script_interface_execution.h"
#include "script/script_record.h"

// Documents and files by path: run on the active figure (an empty path shows
// the file dialog); the file operations report the chosen file themselves,
// so only a call that did not run is recorded here.

namespace {

// Forwards script commands for documents, files, transformations, sweeps, modify operations,
// navigation, selection and visibility to the active scene through execute. Some commands are also
// recorded or noted. Three helpers shape the flow. execute_on_file wraps a path in a
// file_path_class, runs the import or export only in execute mode, and returns whether it ran, so
// a caller records only the calls that did not run. note_unless_executed notes a call only when
// the execute bit is clear. require turns a scene step that reports failure into error 414 tagged
// with the caller's line. Lengths are converted with in_millimetres or the figure's
// millimetres_per_unit before reaching the scene.
template <class Import> bool execute_on_file(const char* path, Import import)
{
    // Returning false is what makes the caller record the operation instead of running it.
    if (!(script_mode & script_mode_execute))
        return false;
    // With no active figure the call still counts as run, so nothing is recorded and no error is
    // raised.
    if (active_figure() != nullptr)
        on_active_scene([&](scene_interface& scene) {
            // A null path is turned into an empty one, so the import or export lambda always
            // receives a valid file object.
            const file_path_class file(path ? path : "");
            import(scene, &file);
        });
    return true;
}

}  // namespace

void script_interface::new_document(void*)
{
    // new_document goes through script_root rather than the active scene, so it needs no open
    // figure; record is called in every mode.
    if (script_mode & script_mode_execute)
        script_root().new_document();
    record("new_document");
}

void script_interface::open_document(const char* path, void*)
{
    if (script_mode & script_mode_execute) {
        // The root receives an empty string for a null path, while the record gets the original,
        // possibly null, pointer.
        const char* file = path ? path : "";
        script_root().open_document(file);
    }
    record("open_document", nullptr, nullptr, 0.0, path);
}

// Without a document these raise the root's 414, as every command on the
// active figure does.
void script_interface::file_save(void*)
{
    // record is reached only if execute returns normally; an exception from execute skips it.
    execute([](scene_interface& scene) { scene.file_save(); });
    record("file_save");
}

void script_interface::file_save_as(void*)
{
    execute([](scene_interface& scene) { scene.file_save_as(); });
    record("file_save_as");
}

void script_interface::export_shapes(const char* path, void*)
{
    // The export is recorded only when execute_on_file reports that it did not run, because a run
    // export reports the chosen file itself.
    if (!execute_on_file(path, [](scene_interface& scene, const file_path_class* file) { scene.export_shapes(file); }))
        record("export_shapes", nullptr, nullptr, 0.0, path);
}

void script_interface::export_pose(const char* path, void*)
{
    if (!execute_on_file(path, [](scene_interface& scene, const file_path_class* file) { scene.export_pose(file); }))
        record("export_pose", nullptr, nullptr, 0.0, path);
}

void script_interface::export_text(const char* path, void*)
{
    if (!execute_on_file(path, [](scene_interface& scene, const file_path_class* file) {
            // For text export an empty path is sent to the scene as null; most of the other
            // exports always receive the file object.
            scene.export_text(file->empty() ? nullptr : file);
        }))
        record("export_text", nullptr, nullptr, 0.0, path);
}

void script_interface::export_dxf(const char* path, void*)
{
    if (!execute_on_file(path, [](scene_interface& scene, const file_path_class* file) {
            // Like text export, DXF export turns an empty path into null before calling the scene.
            scene.export_dxf(file->empty() ? nullptr : file);
        }))
        record("export_dxf", nullptr, nullptr, 0.0, path);
}

void script_interface::export_rib(const char* path, void*)
{
    if (!execute_on_file(path, [](scene_interface& scene, const file_path_class* file) { scene.export_rib(file); }))
        record("export_rib", nullptr, nullptr, 0.0, path);
}

void script_interface::export_vrml(const char* path, void*)
{
    if (!execute_on_file(path, [](scene_interface& scene, const file_path_class* file) { scene.export_vrml(file); }))
        record("export_vrml", nullptr, nullptr, 0.0, path);
}

void script_interface::export_3dmf(const char* path, void*)
{
    if (!execute_on_file(path, [](scene_interface& scene, const file_path_class* file) { scene.export_3dmf(file); }))
        record("export_3dmf", nullptr, nullptr, 0.0, path);
}

void script_interface::export_animation_master(const char* path, void*)
{
    if (!execute_on_file(path, [](scene_interface& scene, const file_path_class* file) { scene.export_animation_master(file); }))
        record("export_animation_master", nullptr, nullptr, 0.0, path);
}

void script_interface::import_epsf(const char* path, void*)
{
    if (!execute_on_file(path, [](scene_interface& scene, const file_path_class* file) { scene.import_epsf(file); }))
        record("import_epsf", nullptr, nullptr, 0.0, path);
}

void script_interface::import_shapes(const char* path, void*)
{
    if (!execute_on_file(path, [](scene_interface& scene, const file_path_class* file) {
            scene.import_shapes(file, nullptr);  // the stored reference point is used
        }))
        record("import_shapes", nullptr, nullptr, 0.0, path);
}

void script_interface::import_dxf(const char* path, void*)
{
    if (!execute_on_file(path, [](scene_interface& scene, const file_path_class* file) { scene.import_dxf(file); }))
        record("import_dxf", nullptr, nullptr, 0.0, path);
}

void script_interface::import_pose(const char* path, void*)
{
    if (!execute_on_file(path, [](scene_interface& scene, const file_path_class* file) { scene.import_pose(file); }))
        record("import_pose", nullptr, nullptr, 0.0, path);
}

void script_interface::import_text(const char* path, void*)
{
    if (!execute_on_file(path, [](scene_interface& scene, const file_path_class* file) { scene.import_text(file); }))
        record("import_text", nullptr, nullptr, 0.0, path);
}

// Transformations, sweeps and the Modify commands. Lengths come in the
// figure's display unit and go to the scene in millimetres. The commands
// that report themselves when they run are recorded here only when the
// editing tools report what they did (record only), or a recording would
// hold each of them twice.

namespace {

// Value and index default to zero, and note always receives nullptr as its third argument from
// here.
void note_unless_executed(const char* operation, std::initializer_list<const vec3*> points = {},
                          double value = 0.0, int32_t index = 0)
{
    if (!(script_mode & script_mode_execute))
        note(operation, points, nullptr, value, index);
}

const vec3* millimetres_or_null(scene_interface& scene, const vec3* v, vec3& out)
{
    // A null vector stays null, so the scene can tell an omitted argument apart. Otherwise the
    // converted vector is written into the caller's storage and its address returned, so out must
    // outlive the scene call.
    if (v == nullptr)
        return nullptr;
    out = in_millimetres(scene, *v);
    return &out;
}

}  // namespace

void script_interface::move_transform(const vec3* centre, const vec3* scale, const vec3* rotation,
                                      const vec3* offset, void*)
{
    execute([&](scene_interface& scene) {
        // c and t hold the converted centre and offset for the duration of the scene call; scale
        // and rotation are passed without unit conversion.
        vec3 c, t;
        scene.move_transform(millimetres_or_null(scene, centre, c), scale, rotation,
                             millimetres_or_null(scene, offset, t));
    });
}

void script_interface::copy_transform(const vec3* centre, const vec3* scale, const vec3* rotation,
                                      const vec3* offset, void*)
{
    execute([&](scene_interface& scene) {
        vec3 c, t;
        scene.copy_transform(millimetres_or_null(scene, centre, c), scale, rotation,
                             millimetres_or_null(scene, offset, t));
    });
}

void script_interface::clear_part_transformations(void*)
{
    execute([](scene_interface& scene) { scene.clear_part_transformations(); });
}

void script_interface::repeat_transformation(int32_t count, void*)
{
    execute([&](scene_interface& scene) { scene.repeat_transformation(count); });
    // count is sent as both the value and the index of the note, so 3 becomes value 3.0 and index
    // 3.
    note_unless_executed("repeat_transformation", {}, count, count);
}

void script_interface::sweep_extrude(const vec3& vector, void*)
{
    execute([&](scene_interface& scene) { scene.sweep_extrude(in_millimetres(scene, vector)); });
    // The note keeps the vector in display units, not the millimetres sent to the scene.
    note_unless_executed("sweep_extrude", {&vector});
}

void script_interface::sweep_revolve(const vec3& first, const vec3& second, void*)
{
    execute([&](scene_interface& scene) {
        scene.sweep_revolve(in_millimetres(scene, first), in_millimetres(scene, second));
    });
    note_unless_executed("sweep_revolve", {&first, &second});
}

void script_interface::sweep_clear(void*)
{
    execute([](scene_interface& scene) { scene.sweep_clear(); });
    note_unless_executed("sweep_clear");
}

void script_interface::iron(void*)
{
    execute([](scene_interface& scene) { scene.iron(); });
}

void script_interface::smooth(void*)
{
    execute([](scene_interface& scene) { scene.smooth(); });
}

void script_interface::unsmooth(void*)
{
    execute([](scene_interface& scene) { scene.unsmooth(); });
}

void script_interface::degenerate(void*)
{
    execute([](scene_interface& scene) { scene.degenerate(); });
}

void script_interface::reverse(void*)
{
    execute([](scene_interface& scene) { scene.reverse(); });
}

void script_interface::switch_direction(void*)
{
    execute([](scene_interface& scene) { scene.switch_direction(); });
}

void script_interface::round_edge(float radius, void*)
{
    execute([&](scene_interface& scene) {
        const figure_class* figure = scene.figure();
        // Without a figure the radius reaches the scene unconverted. With one, radius 2 at 10 mm
        // per unit becomes 20 mm.
        scene.round_edge(figure ? radius * static_cast<float>(figure->millimetres_per_unit()) : radius);
    });
    note_unless_executed("round_edge", {}, radius);
}

void script_interface::bevel_edge(float radius, void*)
{
    execute([&](scene_interface& scene) {
        const figure_class* figure = scene.figure();
        scene.bevel_edge(figure ? radius * static_cast<float>(figure->millimetres_per_unit()) : radius);
    });
    note_unless_executed("bevel_edge", {}, radius);
}

// Navigation: a step the scene cannot make is an error here. The steps are
// recorded, so that a selection change or a move the user made by hand is
// seen as the calls that repeat it.

namespace {

// line is the caller's __LINE__, so the raised error points at the command whose step failed.
void require(bool done, int32_t line)
{
    if (!done)
        throw zolve_error(414, "source/scriptinterface", line);
}

}  // namespace

void script_interface::move_shape_out(uint32_t count, void*)
{
    execute([&](scene_interface& scene) { scene.move_shape_out(count); });
    // Navigation is noted in every mode, unlike note_unless_executed, with the count as both the
    // value and a signed index.
    note("move_shape_out", {}, nullptr, count, static_cast<int32_t>(count));
}

void script_interface::move_shape_into(int32_t index, void*)
{
    execute([&](scene_interface& scene) { scene.move_shape_into(index); });
    note("move_shape_into", {}, nullptr, index, static_cast<int32_t>(index));
}

void script_interface::move_shape_down(uint32_t count, void*)
{
    execute([&](scene_interface& scene) { scene.move_shape_down(count); });
    note("move_shape_down", {}, nullptr, count, static_cast<int32_t>(count));
}

void script_interface::move_shape_up(uint32_t count, void*)
{
    execute([&](scene_interface& scene) { scene.move_shape_up(count); });
    note("move_shape_up", {}, nullptr, count, static_cast<int32_t>(count));
}

void script_interface::select_ancestor(uint32_t count, void*)
{
    // A selection step the scene reports as not done raises 414, and the exception also skips the
    // note that follows.
    execute([&](scene_interface& scene) { require(scene.select_ancestor(count), __LINE__); });
    note("select_ancestor", {}, nullptr, count, static_cast<int32_t>(count));
}

void script_interface::select_child(int32_t index, void*)
{
    execute([&](scene_interface& scene) { require(scene.select_child(index), __LINE__); });
    note("select_child", {}, nullptr, index, static_cast<int32_t>(index));
}

void script_interface::select_next(uint32_t count, void*)
{
    execute([&](scene_interface& scene) { require(scene.select_next(count), __LINE__); });
    note("select_next", {}, nullptr, count, static_cast<int32_t>(count));
}

void script_interface::select_previous(uint32_t count, void*)
{
    execute([&](scene_interface& scene) { require(scene.select_previous(count), __LINE__); });
    note("select_previous", {}, nullptr, count, static_cast<int32_t>(count));
}

void script_interface::select_by_name(const char* name, void*)
{
    // Forwards to select_shape_by_name, so a name with no matching shape raises 414 there; neither
    // method notes the call.
    select_shape_by_name(name);
}

void script_interface::select_shape_by_name(const char* name, void*)
{
    execute([&](scene_interface& scene) { require(scene.select_shape_by_name(name), __LINE__); });
}

void script_interface::select_shape(shape_class* shape, void*)
{
    execute([&](scene_interface& scene) { scene.select_shape(shape); });
}

void script_interface::select_shape_at_index(int32_t index, void*)
{
    execute([&](scene_interface& scene) {
        shape_class* shape = scene.get_shape_at_index(index);
        // An index with no shape raises 414 before select_shape is called.
        require(shape != nullptr, __LINE__);
        scene.select_shape(shape);
    });
}

void script_interface::select_shapes(int32_t count, shape_class* const* shapes, void*)
{
    execute([&](scene_interface& scene) {
        std::vector<shape_class*> list;
        // The shapes are copied into a local list first; a non-positive count leaves the list
        // empty.
        if (shapes != nullptr && count > 0)
            list.assign(shapes, shapes + count);
        scene.select_shapes(count, shapes != nullptr ? list.data() : nullptr);
    });
}

void script_interface::select_shapes_at_indexes(int32_t count, const int32_t* indexes, void*)
{
    execute([&](scene_interface& scene) {
        std::vector<shape_class*> list;
        // Every index is resolved before select_shapes runs, so one index without a shape raises
        // 414 and the selection is never applied.
        for (int32_t i = 0; indexes != nullptr && i < count; ++i) {
            shape_class* shape = scene.get_shape_at_index(indexes[i]);
            require(shape != nullptr, __LINE__);
            list.push_back(shape);
        }
        scene.select_shapes(count, indexes != nullptr ? list.data() : nullptr);
    });
}

// Hiding and showing: recorded when the user has done it (record only).

void script_interface::hide_selected_shapes(void*)
{
    execute([](scene_interface& scene) { scene.hide_selected_shapes(); });
    // Visibility changes are noted only when the execute bit is clear, the record-only case named
    // above.
    note_unless_executed("hide_selected_shapes");
}

void script_interface::hide_unselected_shapes(void*)
{
    execute([](scene_interface& scene) { scene.hide_unselected_shapes(); });
    note_unless_executed("hide_unselected_shapes");
}

void script_interface::show_selected_shapes(void*)
{
    execute([](scene_interface& scene) { scene.show_selected_shapes(); });
    note_unless_executed("show_selected_shapes");
}

void script_interface::show_all_shapes(void*)
{
    execute([](scene_interface& scene) { scene.show_all_shapes(); });
    note_unless_executed("show_all_shapes");
}
