// Host services forwarded to the root, the rendering run control, the
// clipboard, and the commands on the first selected shape: its update,
// the reversal of its direction and its control points.

#include <chrono>
#include <thread>

#include "foundation/errors.h"
#include "interfaces/interface_pointer_template.h"
#include "interfaces/line_interface.h"
#include "interfaces/part_interface.h"
#include "interfaces/polygon_mesh_interface.h"
#include "interfaces/rendering_interface.h"
#include "interfaces/scene_interface.h"
#include "interfaces/shape_interface.h"
#include "interfaces/zolve_interface.h"
#include "scene/shape_class.h"
#include "script/script_interface.h"
#include "script/script_interface_execution.h"

namespace {

// Source tag that every zolve_error raised in this file carries, paired with the __LINE__ of the
// throw.
constexpr const char* here = "source/scriptinterface";

}  // namespace

// ---- The root's services

void script_interface::print_message(const char* text, void*)
{
    // Forwarded in every mode, with no check of script_mode; the trailing void* is unused here, as
    // in the other methods of this file.
    script_root().print_message(text);
}

bool script_interface::message_box(const char* text, bool ask, void*)
{
    return script_root().message_box(text, ask);
}

void script_interface::beep(void*)
{
    // Without the execute bit the beep is dropped and nothing is raised.
    if (script_mode & script_mode_execute)
        script_root().beep();
}

bool script_interface::inert_16(void*)
{
    return script_root().inert_99();
}

void script_interface::run_idle_tick(void*)
{
    script_root().run_idle_tick();
}

bool script_interface::exit_application(void*)
{
    // Outside execute mode the call reports true without asking the root to exit; in execute mode
    // any nonzero result from the root's exit_application becomes true.
    if (!(script_mode & script_mode_execute))
        return true;
    return script_root().exit_application() != 0;
}

// ---- The rendering run control

void script_interface::render(void*)
{
    on_rendering([](rendering_interface& rendering) { rendering.render(); });
    // The note runs only after on_rendering has returned, so an exception from the render skips
    // it; begin_rendering and the other run controls make no note.
    note("render");
}

void script_interface::begin_rendering(void*)
{
    on_rendering([](rendering_interface& rendering) { rendering.begin_rendering(); });
}

// A polling script gives the rendering thread time between its questions.
bool script_interface::is_rendering(void*)
{
    // Outside execute mode the answer is false at once and without the pause, so a loop that waits
    // while this is true ends on its first question.
    if (!(script_mode & script_mode_execute))
        return false;
    // Each question costs at least 30 ms on the calling thread; a script that asks 100 times
    // spends at least 3 seconds here.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    bool rendering_now = false;
    on_rendering([&](rendering_interface& rendering) { rendering_now = rendering.is_rendering(); });
    return rendering_now;
}

void script_interface::stop_rendering(void*)
{
    on_rendering([](rendering_interface& rendering) { rendering.stop_rendering(); });
}

void script_interface::stop_rendering_14(void*)
{
    stop_rendering();
}

void script_interface::resume_rendering(void*)
{
    on_rendering([](rendering_interface& rendering) { rendering.resume_rendering(); });
}

// ---- The document's scene and the clipboard

void script_interface::new_scene(bool ask, void*)
{
    execute([&](scene_interface& scene) { scene.new_scene(ask); });
}

void script_interface::cut(void*)
{
    // These clipboard and selection commands each pass the scene from execute to the scene's
    // method of the same name, with no arguments and no checks of their own.
    execute([](scene_interface& scene) { scene.cut(); });
}

void script_interface::copy(void*)
{
    execute([](scene_interface& scene) { scene.copy(); });
}

void script_interface::paste(void*)
{
    execute([](scene_interface& scene) { scene.paste(); });
}

void script_interface::delete_selection(void*)
{
    execute([](scene_interface& scene) { scene.delete_selection(); });
}

void script_interface::select_all(void*)
{
    execute([](scene_interface& scene) { scene.select_all(); });
}

// ---- The first selected shape

void script_interface::update_shape(void*)
{
    execute([](scene_interface& scene) {
        // active_shape_interface throws 414 when the first selection slot is empty, so the pointer
        // used on the next line is never null.
        interface_pointer_template<shape_interface> shape(active_shape_interface(scene));
        shape->make_local_and_update();
    });
}

// Only with the execute bit, like every other command: in record-only mode
// it would undo the Reverse the user has just made.
void script_interface::reverse_direction(void*)
{
    execute([](scene_interface& scene) {
        interface_pointer_template<shape_interface> shape(active_shape_interface(scene));
        // The object's kind picks which interface to ask for; each branch returns on success and
        // every other path reaches the throw at the end.
        const shape_kind kind = shape->get_object()->kind();
        if (kind == shape_kind_part) {
            interface_pointer_template<part_interface> part(shape->as_part_interface());
            // Only a part whose get_part_type is 1 is transposed; a part of any other type, or a
            // null part interface, falls through to the error.
            if (part && part->get_part_type() == 1) {
                part->transpose();
                return;
            }
        } else if (kind == shape_kind_line) {
            interface_pointer_template<line_interface> line(shape->as_line_interface());
            if (line) {
                line->reverse();
                return;
            }
        }
        // Reached for any kind other than part or line, and for a branch that found nothing to act
        // on; the error leaves through execute.
        throw zolve_error(414, here, __LINE__);
    });
}

void script_interface::perform_tool_action(const int32_t* pair, bool value, void*)
{
    const int32_t zero[2] = {0, 0};
    // A null pair is read as {0, 0}; zero lives until the function returns, so both the lambda and
    // the note read valid memory.
    const int32_t* counts = pair != nullptr ? pair : zero;
    execute([&](scene_interface& scene) { scene.perform_tool_action(counts, value); });
    // The note gets the two counts after the action: a pair {3, 5} gives 3 and 5, a null pair
    // gives 0 and 0.
    note("", {}, nullptr, counts[0], counts[1]);
}

void script_interface::insert_control_point(float parameter, void*)
{
    execute([&](scene_interface& scene) {
        interface_pointer_template<shape_interface> shape(active_shape_interface(scene));
        interface_pointer_template<line_interface> line(shape->as_line_interface());
        // A selection that is not a line raises 414, and no point is inserted.
        if (!line)
            throw zolve_error(414, here, __LINE__);
        line->insert_control_point_at(parameter);
    });
}

// A line's control point, else a polygon mesh's vertex, else the point of a part's lines.
void script_interface::remove_control_point(int32_t index, void*)
{
    execute([&](scene_interface& scene) {
        // Refused here, before the scene's own index error.
        if (scene.get_selection_count() <= 0)
            throw zolve_error(414, here, __LINE__);
        interface_pointer_template<shape_interface> shape(active_shape_interface(scene));
        const shape_kind kind = shape->get_object()->kind();
        // Lines and polygon meshes are chosen by kind; every other kind goes to the part branch.
        if (kind == shape_kind_line) {
            interface_pointer_template<line_interface> line(shape->as_line_interface());
            // index is passed unchanged; its range is left to the interface that receives it.
            line->remove_control_point(index);
        } else if (kind == shape_kind_polygon_mesh) {
            interface_pointer_template<polygon_mesh_interface> mesh(shape->as_polygon_mesh_interface());
            mesh->remove_vertex(index);
        } else {
            interface_pointer_template<part_interface> part(shape->as_part_interface());
            part->remove_subtree_point(index);
        }
    });
}

shape_interface* active_shape_interface(scene_interface& scene)
{
    // Index 0 is the first selected shape; the null check lets every caller here dereference the
    // result without testing it.
    shape_interface* shape = scene.get_selected_shape_interface(0);
    if (shape == nullptr)
        throw zolve_error(414, here, __LINE__);
    return shape;
}
