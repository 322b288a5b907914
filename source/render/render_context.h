#pragma once
// What the conversion of the shape tree into ray-tracing elements fills for
// one frame: the element list, one entry per converted control-point grid,
// the polygon mesh being converted, and the shadow-map set.

#include <cstdint>

#include "foundation/list_template.h"
#include "foundation/shared_pointer_template.h"
#include "render/shadow_map_set.h"

class meshes_class;
class mesh_element_class;
class polygonmesh_element_class;
class raytracing_element_class;
class shape_class;

// One converted control-point grid.
struct mesh_table_entry {
    shape_class* shape = nullptr;
    shared_pointer_template<meshes_class> grid;
    mesh_element_class* elements = nullptr;  // the grid's facet block
    shape_class* surface_owner = nullptr;
};

struct render_context {
    explicit render_context(const rendering_settings_record* setting);
    ~render_context();
    render_context(const render_context&) = delete;
    render_context& operator=(const render_context&) = delete;

    // One counted reference each; the element conversion fills and empties it.
    list_template<raytracing_element_class*> elements;
    list_template<mesh_table_entry> mesh_table;
    polygonmesh_element_class* polygon_mesh_slot = nullptr;
    shadow_map_set shadow_maps;
};
