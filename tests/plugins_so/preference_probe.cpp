// A plug-in as an outside author writes it, against the interface headers
// only: it asks the root for a preference interface and sets the OpenGL
// accelerator and the modelling window's background colour, every call by
// position. It answers what a second preference interface then reads.

#include <cstdint>

#include "interfaces/preference_interface.h"
#include "interfaces/zolve_interface.h"

// The module's own vector type, laid out as the header set gives it.
struct vec3 {
    float x, y, z;
};

#define MODULE_ENTRY extern "C" __attribute__((visibility("default")))

// Sets the two preferences; writes what another interface reads back into
// read_colour and answers the accelerator read back.
MODULE_ENTRY bool preference_probe_run(zolve_interface* root, bool accelerator, const vec3* colour,
                                       vec3* read_colour)
{
    preference_interface* setter = root->new_preference_interface();
    preference_interface* reader = root->new_preference_interface();
    bool read = false;
    try {
        setter->set_background_color(colour);
        setter->set_accelerator(accelerator);
        reader->get_background_color(read_colour);
        read = reader->get_accelerator();
    } catch (...) {
        reader->Release();
        setter->Release();
        throw;
    }
    reader->Release();
    setter->Release();
    return read;
}
