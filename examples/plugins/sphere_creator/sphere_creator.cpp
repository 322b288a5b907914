// An example plug-in module: one creator, "Example Sphere", that adds a
// sphere at the origin. Tools > Pen lists it; choosing it makes the sphere.
// The program does not record plug-in changes for undo: a run that changes
// the scene clears the undo history.
//
// It is built against the plug-in interface headers only and links nothing
// of the program: the interface bases are found in the program when it
// loads the module. Put the built sphere_creator.so into
// ~/.config/zolve/plugins (or $XDG_CONFIG_HOME/zolve/plugins), or into the
// "plugins" folder beside the program.

#include <cstdint>

#include "compat/guid.h"
#include "interfaces/creator_interface.h"
#include "interfaces/scene_interface.h"

// The module's own vector, laid out as the interfaces pass it: three floats.
struct vec3 {
    float x, y, z;
};

#define MODULE_ENTRY extern "C" __attribute__((visibility("default")))

namespace {

// The creator kind's id; the program asks for each kind by its id.
constexpr GUID creator_kind{0x50E47D60u, 0x8922, 0x11D1, {0x9A, 0x00, 0x00, 0xC0, 0x4F, 0xCC, 0x9C, 0x26}};
// Unique among the components of every module.
constexpr int32_t sphere_creator_id = 0x5e0001;

class sphere_creator final : public creator_interface {
public:
    // The last Release comes here; bit 0 asks to free the memory.
    sphere_creator* destroy(int32_t flags) override
    {
        this->~sphere_creator();
        if (flags & 1)
            ::operator delete(this);
        return this;
    }
    // No parameters, hence no dialog.
    void* get_dialog_id(void*) override { return nullptr; }
    int32_t get_property_type(int32_t, void*) override { return 0; }

    bool can_create(scene_interface*, void*) override { return true; }
    void create(scene_interface* scene, void*) override
    {
        scene->create_sphere("Sphere", vec3{0, 0, 0}, 500.0f);
    }
};

}  // namespace

// The six entry points (is_resident is optional). Each ends with a reserved
// pointer that the program passes as null.
MODULE_ENTRY int32_t get_interface_version(void*)
{
    return 25;
}

MODULE_ENTRY int32_t has_interface(const GUID& kind, void*)
{
    return kind == creator_kind ? 1 : 0;
}

MODULE_ENTRY const char* get_name(const GUID&, int32_t, zolve_interface*, void*)
{
    return "Example Sphere";
}

MODULE_ENTRY int32_t get_id(const GUID&, int32_t, void*)
{
    return sphere_creator_id;
}

MODULE_ENTRY void create_interface(const GUID&, int32_t, plugin_interface** component, zolve_interface*, void*)
{
    // One reference for the caller.
    *component = new sphere_creator;
    (*component)->AddRef();
}
