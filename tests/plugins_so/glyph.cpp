// A creator plug-in as an outside author writes it, against the interface
// headers and the error types only: its create builds, in one creation
// session, the letter "O" from quadratic outline points (an outer contour
// and its counter, in a surface part) and a polygon mesh from the grid the
// host handed it.

#include <cmath>
#include <cstdint>

#include "foundation/errors.h"
#include "interfaces/creator_interface.h"
#include "interfaces/meshes_interface.h"
#include "interfaces/scene_interface.h"
#include "plain_module_entries.h"

// The module's own vector type, laid out as the header set gives it.
struct vec3 {
    float x, y, z;
};

// A grid element as the header set describes it: 32 bytes.
struct meshes_element_class {
    vec3 position;
    vec3 normal;
    uint32_t packed;
    uint8_t more[4];
};
static_assert(sizeof(meshes_element_class) == 32, "grid elements are 32 bytes");

namespace {

// An ellipse as a font stores it: one on-curve point, then eight off-curve
// points on the circumscribed octagon, whose midpoints are the implied
// on-curve points; the first point given again closes it.
void ellipse_contour(scene_interface* scene, const char* name, bool hole, float rx, float ry)
{
    const float pi = 3.14159265f;
    const float out = 1.0f / std::cos(pi / 8.0f);
    scene->begin_contour(name, hole);
    scene->append_contour_point(true, rx, 0.0f, 0.0f);
    for (int k = 0; k < 8; ++k) {
        const float a = pi / 8.0f + k * pi / 4.0f;
        scene->append_contour_point(false, rx * out * std::cos(a), ry * out * std::sin(a), 0.0f);
    }
    scene->append_contour_point(true, rx, 0.0f, 0.0f);
    scene->end_contour();
}

class glyph_creator : public creator_interface {
public:
    explicit glyph_creator(zolve_interface* root) : root_(root) { root_->AddRef(); }

    glyph_creator* destroy(int32_t flags) override
    {
        zolve_interface* root = root_;
        if (grid_)
            grid_->Release();
        this->~glyph_creator();
        root->Release();
        if (flags & 1)
            ::operator delete(this);
        return this;
    }

    void create(scene_interface*, void*) override
    {
        scene_interface* scene = root_->get_scene_interface();
        try {
            build(scene);
        } catch (...) {
            scene->Release();
            throw;
        }
        scene->Release();
    }

    void take_grid(meshes_interface* grid)
    {
        grid->AddRef();
        if (grid_)
            grid_->Release();
        grid_ = grid;
    }

private:
    void build(scene_interface* scene)
    {
        scene->begin_creating();
        scene->begin_surface_part("O");
        ellipse_contour(scene, "outline", false, 300.0f, 400.0f);
        ellipse_contour(scene, "counter", true, 180.0f, 280.0f);
        scene->end_surface_part();
        if (grid_) {
            // The grid is read as a caller would before it is added.
            const int32_t rows = grid_->get_number_of_rows();
            const int32_t columns = grid_->get_number_of_columns();
            const meshes_element_class* last = grid_->get_element_at(rows - 1, columns - 1);
            if (last != grid_->get_element(rows * columns - 1) || last != grid_->get_element_at(-1, -1))
                throw zolve_error(414, "glyph", __LINE__);
            if (scene->begin_polygon_mesh("grid") < 1)
                throw zolve_error(414, "glyph", __LINE__);
            scene->add_mesh_grid(grid_);
            scene->set_mesh_smoothing_angle(45.0f);
            scene->end_polygon_mesh();
        }
        scene->end_creating();
    }

    zolve_interface* root_;
    meshes_interface* grid_ = nullptr;
};

}  // namespace

#define MODULE_ENTRY PLAIN_MODULE_ENTRY

COMPONENT_MODULE_ENTRIES("Glyph", 9200, new glyph_creator(root))

// The grid the next create makes a polygon mesh of; the component keeps a
// reference to it.
MODULE_ENTRY void glyph_take_grid(plugin_interface* component, meshes_interface* grid)
{
    static_cast<glyph_creator*>(component)->take_grid(grid);
}
