#pragma once
// The common shape of a script operation: the execute part on the active
// figure's scene, and the record part handed to the record hook.

#include <cstdint>
#include <initializer_list>

#include "foundation/errors.h"
#include "foundation/mat4.h"
#include "foundation/restorer_template.h"
#include "foundation/vec3.h"
#include "interfaces/interface_pointer_template.h"
#include "interfaces/rendering_interface.h"
#include "interfaces/scene_interface.h"
#include "interfaces/shape_interface.h"
#include "scene/figure_class.h"
#include "script/script_interface.h"

class zolve_interface;

// The root host interface, made when the start-up has not made it.
zolve_interface& script_root();

// The active figure's scene (414 from the root without one, 414 here for a
// null answer), the selection kept for the undo step the command opens, then
// the call; every interface taken is released on every exit.
scene_interface* active_scene_interface();
template <class Call> auto on_active_scene(Call call)
{
    interface_pointer_template<scene_interface> scene(active_scene_interface());
    if (figure_class* figure = scene->figure())
        figure->undo_manager.saved_selection = figure->selection;
    return call(*scene.get());
}

// A command: runs only with the execute bit set.
template <class Call> void execute(Call call)
{
    if (script_mode & script_mode_execute)
        on_active_scene(call);
}

// A command whose scene setter stores into the document without marking it
// (the scene leaves that to its callers): marked here, so that closing the
// document asks to save the change.
template <class Call> void execute_and_mark(Call call)
{
    execute([&](scene_interface& scene) {
        call(scene);
        scene.set_document_modified(true);
    });
}

// For an operation whose wrapped command reports itself back through the
// same operation, record only: runs the command and answers true, or answers
// false for that nested report while the outer call records (it would be a
// second report of one change). Each such operation keeps its own flag.
template <class Call> bool run_reported_once(uint8_t& outer_records, Call call)
{
    if (outer_records)
        return false;
    restorer_template<uint8_t> recording(outer_records, (script_mode & script_mode_record) ? 1 : 0);
    call();
    return true;
}

// A command on the scene's rendering interface (414 here without one).
template <class Call> void on_rendering(Call call)
{
    execute([&](scene_interface& scene) {
        interface_pointer_template<rendering_interface> rendering(scene.get_rendering_interface());
        if (!rendering)
            throw zolve_error(414, "source/scriptinterface", __LINE__);
        call(*rendering.get());
    });
}

// The active shape: the first of the selection (414 "Index out of range."
// from the scene when there is none, 414 here for a null answer), with one
// reference for the caller.
shape_interface* active_shape_interface(scene_interface& scene);

// Script coordinates are the world through the figure's view matrix V, in
// the figure's unit: S(m) is the scale from that unit to millimetres, S(u)
// back, W the shape's world matrix. Built fresh on every call.
mat4 script_to_local_matrix(scene_interface& scene, shape_interface& shape);  // S(m) inverse(V) inverse(W)
mat4 local_to_script_matrix(scene_interface& scene, shape_interface& shape);  // W V S(u)
mat4 script_to_world_matrix(scene_interface& scene);                          // S(m) inverse(V)
mat4 world_to_script_matrix(scene_interface& scene);                          // V S(u)

// The scene's lengths are millimetres; a script's are the figure's display unit.
inline vec3 in_millimetres(scene_interface& scene, const vec3& v)
{
    const figure_class* figure = scene.figure();
    return figure ? v.scaled(static_cast<float>(figure->millimetres_per_unit())) : v;
}

// The record part: the command's name and its values, while the record bit
// is set. A null point is passed as missing.
void note(const char* operation, std::initializer_list<const vec3*> points = {}, const char* text = nullptr,
          double value = 0.0, int32_t index = 0);

// How begin_line opens the creation session: 1 as the last child of the
// selected part, 2 (the first value) at the active shape.
int32_t& script_line_creation_mode();
// Forgets the scene interface a creation sequence holds.
void release_held_creation_scene();
