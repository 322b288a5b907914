// A creator plug-in that creates by the mouse (a sphere drag): a run installs
// its tool and ends, and the tool then holds the component made by this
// module. The library counts its constructor [0] and destructor [1] runs in
// the loading program's mouse_creator_library_runs.

#include <dlfcn.h>

#include <cstdint>

#include "interfaces/creator_interface.h"
#include "plain_module_entries.h"

namespace {

void count_library_run(int32_t which)
{
    if (auto* runs = static_cast<int32_t*>(dlsym(RTLD_DEFAULT, "mouse_creator_library_runs")))
        ++runs[which];
}

__attribute__((constructor)) void library_loaded()
{
    count_library_run(0);
}

__attribute__((destructor)) void library_unloaded()
{
    count_library_run(1);
}

class mouse_creator : public creator_interface {
public:
    mouse_creator* destroy(int32_t flags) override
    {
        this->~mouse_creator();
        if (flags & 1)
            ::operator delete(this);
        return this;
    }
    // No parameters: no dialog before the tool.
    int32_t get_property_type(int32_t, void*) override { return 0; }
    void* get_dialog_id(void*) override { return nullptr; }
    bool accept_hook(void*) override { return true; }
    bool can_create(scene_interface*, void*) override { return true; }
    bool creates_by_mouse_mode0(void*) override { return true; }
    void create(scene_interface*, void*) override {}
};

}  // namespace

COMPONENT_MODULE_ENTRIES("Mouse Creator", 9200, new mouse_creator)
