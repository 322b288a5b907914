// A plug-in that builds a small scene through a script interface of its
// own, as an outside author writes it: against the interface headers only,
// every call by position. It creates, builds over several calls, walks the
// tree by name and steps, moves in it, saves and exports.

#include <cstdint>
#include <initializer_list>

#include "interfaces/zolve_interface.h"
#include "plugins_so/plain_module_entries.h"
#include "script/script_interface.h"

// The module's own vector type, laid out as the header set gives it.
struct vec3 {
    float x, y, z;
};

#define MODULE_ENTRY extern "C" __attribute__((visibility("default")))

namespace {

void session(script_interface* script, const char* document, const char* text)
{
    script->create_sphere("ball", vec3{1, 2, 3}, 1.0f);
    script->create_disk("plate", vec3{0, 0, -2}, 2.0f, 2);

    script->begin_line("loop", true);
    for (const vec3& p : {vec3{0, 0, 0}, vec3{2, 0, 0}, vec3{2, 2, 0}, vec3{0, 2, 0}})
        script->append_control_point(p, nullptr, nullptr, nullptr, nullptr);
    script->end_line();

    script->begin_contour("outline");
    for (const vec3& p : {vec3{0, 0, 1}, vec3{1, 0, 1}, vec3{1, 1, 1}})
        script->append_contour_point(p);
    script->append_contour_off_point(vec3{0, 1, 1});
    script->end_contour();

    script->begin_polygon_mesh("grid");
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
            script->add_mesh_vertex(vec3{float(x), float(y), 4});
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x)
            script->add_mesh_quad(y * 3 + x, y * 3 + x + 1, y * 3 + x + 4, y * 3 + x + 3);
    script->end_polygon_mesh();

    // The joint is made around the selected line.
    script->select_shape_by_name("loop");
    script->create_rotator_joint("hinge", vec3{0, 0, 0}, vec3{0, 0, 1});

    script->select_shape_by_name("ball");
    script->select_next(1);
    script->move_shape_down(1);
    script->save_scene(document);
    script->export_text(text);
}

}  // namespace

// Runs the session in the given mode; errors of the program travel out, with
// the script interface released and the mode word put back.
MODULE_ENTRY void run_script_session(zolve_interface* root, int32_t mode, const char* document, const char* text)
{
    script_interface* script = root->new_script_interface();
    try {
        script->set_script_mode(mode);
        session(script, document, text);
    } catch (...) {
        script->set_script_mode(1);
        script->Release();
        throw;
    }
    script->set_script_mode(1);
    script->Release();
}

PLAIN_MODULE_ENTRIES("Script Session", 9410)
