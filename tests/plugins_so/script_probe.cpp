// A plug-in that drives the program through a script interface of its own,
// as an outside author writes it: against the interface headers only, every
// call by position.

#include <cstdint>

#include "interfaces/zolve_interface.h"
#include "plugins_so/plain_module_entries.h"
#include "script/script_interface.h"

// The module's own vector type, laid out as the header set gives it.
struct vec3 {
    float x, y, z;
};

#define MODULE_ENTRY extern "C" __attribute__((visibility("default")))

// Selects the named shape, steps to its next sibling, moves that one down,
// moves it by the offset and repeats the move twice; then writes the
// selection's pre-order indexes (list B, up to room of them) and answers how
// many it found. The script interface is released on every exit.
MODULE_ENTRY int32_t run_script_probe(zolve_interface* root, const char* name, float offset_x, int32_t* indexes,
                                      int32_t room)
{
    script_interface* script = root->new_script_interface();
    int32_t found = 0;
    try {
        script->set_script_mode(3);
        script->select_shape_by_name(name);
        script->select_next(1);
        script->move_shape_down(1);
        const vec3 offset{offset_x, 0, 0};
        script->move_transform(nullptr, nullptr, nullptr, &offset);
        script->repeat_transformation(2);
        for (int32_t index = script->first_selected_shape_index(); index >= 0;
             index = script->next_selected_shape_index()) {
            if (found < room)
                indexes[found] = index;
            ++found;
        }
        script->set_script_mode(1);
    } catch (...) {
        script->set_script_mode(1);
        script->Release();
        throw;
    }
    script->Release();
    return found;
}

PLAIN_MODULE_ENTRIES("Script Probe", 9400)
