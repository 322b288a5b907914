// A plug-in as an outside author writes it, against the interface headers
// only: it textures the first shape's surface, saves it as a surface file,
// loads that into the second shape's surface and gives that surface an
// Image layer from a picture file.

#include <cstdint>

#include "interfaces/scene_interface.h"
#include "interfaces/shape_interface.h"
#include "interfaces/surface_interface.h"
#include "interfaces/zolve_interface.h"
#include "plugins_so/plain_module_entries.h"

// A path as the headers pass it: the text first.
class file_path_class {
public:
    explicit file_path_class(const char* path) : text(path) {}
    const char* text;
    void* storage[4] = {};
};

namespace {

template <class T> struct held {
    T* object;
    explicit held(T* made) : object(made) {}
    ~held()
    {
        if (object)
            object->Release();
    }
    T* operator->() const { return object; }
};

}  // namespace

// The picture goes on layer 1; layer 0 carries the saved pattern.
extern "C" __attribute__((visibility("default"))) void
surface_probe_run(zolve_interface* root, const char* surface_path, const char* picture_path)
{
    held<scene_interface> scene(root->get_scene_interface());
    held<shape_interface> part(scene->get_root_part_interface());
    held<shape_interface> first(part->first_child_interface());
    held<shape_interface> second(first->next_sibling_interface());
    held<surface_interface> source(first->get_surface_interface());
    held<surface_interface> target(second->get_surface_interface());

    source->set_mapping_texture(0, 2);  // Marble on the diffuse colour
    source->set_highlight(0.8f);
    const file_path_class surface_file(surface_path);
    source->save_to_file(&surface_file);

    target->load_from_file(&surface_file);
    target->set_mapping_texture(1, 9);  // a picture on the diffuse colour
    const file_path_class picture_file(picture_path);
    target->load_mapping_image(1, &picture_file);
}

PLAIN_MODULE_ENTRIES("Surface Probe", 9300)
