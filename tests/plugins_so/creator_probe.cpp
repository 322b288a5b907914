// A creator plug-in as an outside author writes it, against the interface
// headers and the error types only: its create builds a sphere, a rotator
// joint holding a disk and a camera joint in one creation session. Two more
// entry points make many spheres and compare scene interfaces, for the bench.

#include <cstdint>

#include "foundation/errors.h"
#include "interfaces/creator_interface.h"
#include "interfaces/scene_interface.h"
#include "plain_module_entries.h"

// The module's own vector type, laid out as the header set gives it.
struct vec3 {
    float x, y, z;
};

namespace {

class creator_probe : public creator_interface {
public:
    explicit creator_probe(zolve_interface* root) : root_(root) { root_->AddRef(); }

    creator_probe* destroy(int32_t flags) override
    {
        zolve_interface* root = root_;
        this->~creator_probe();
        root->Release();
        if (flags & 1)
            ::operator delete(this);
        return this;
    }

    void create(scene_interface*, void*) override
    {
        scene_interface* scene = root_->get_scene_interface();
        try {
            scene->begin_creating();
            scene->create_sphere("Ball", vec3{0, 0, 0}, 100.0f);
            scene->begin_rotator_joint(vec3{0, 0, 0}, vec3{0, 100, 0}, "Hinge");
            scene->create_disk("Lid", vec3{0, 50, 0}, 40.0f, 1);
            scene->end_rotator_joint();
            scene->begin_camera_joint(vec3{0, 500, -1000}, vec3{0, 0, 0}, "Eye");
            scene->end_camera_joint();
            scene->end_creating();
        } catch (...) {
            scene->Release();
            throw;
        }
        scene->Release();
    }

    zolve_interface* root() const { return root_; }

private:
    zolve_interface* root_;
};

}  // namespace

#define MODULE_ENTRY PLAIN_MODULE_ENTRY

COMPONENT_MODULE_ENTRIES("Creator Probe", 9100, new creator_probe(root))

// count spheres in the active scene: in one session, or each in the
// automatic session of its own.
MODULE_ENTRY void create_spheres(plugin_interface* component, int32_t count, bool one_session)
{
    scene_interface* scene = static_cast<creator_probe*>(component)->root()->get_scene_interface();
    if (one_session)
        scene->begin_creating();
    for (int32_t i = 0; i < count; ++i)
        scene->create_sphere(nullptr, vec3{float(i), 0, 0}, 1.0f);
    if (one_session)
        scene->end_creating();
    scene->Release();
}

// count times: a scene interface of the active scene compared with the one
// given, then released.
MODULE_ENTRY int32_t compare_scenes(plugin_interface* component, scene_interface* given, int32_t count)
{
    zolve_interface* root = static_cast<creator_probe*>(component)->root();
    int32_t same = 0;
    for (int32_t i = 0; i < count; ++i) {
        scene_interface* scene = root->get_scene_interface();
        same += scene->is_same_object(given) ? 1 : 0;
        scene->Release();
    }
    return same;
}
