#pragma once
// The RIB exporter: the scene, or the selected shapes, as a RenderMan
// Interface Bytestream text file - camera projection and placement, distant
// and ambient lights, and one attribute block per shape, nested like the
// tree, holding spheres, Bezier patch meshes, polygon meshes and general
// polygons.

#include <cstdint>
#include <vector>

#include "foundation/mat4.h"
#include "foundation/vec3.h"
#include "interfaces/exporter_interface.h"
#include "plugins/builtin/builtin_plugin_support.h"

class scene_interface;
class text_stream_interface;

namespace rib_exporter {

class exporter_component : public builtin_support::component<exporter_interface, 271164167> {
public:
    exporter_component();
    // Runs this class's destructor: the interface bases have no virtual one.
    plugin_interface* destroy(int32_t flags) override;

    int32_t get_pass_count(void* reserved = nullptr) override;
    int32_t get_file_type(void* reserved = nullptr) override;
    const char* get_file_extension(void* reserved = nullptr) override;
    const char* get_file_description(void* reserved = nullptr) override;
    void export_scene(plugin_exporter_interface* exporter, void* reserved = nullptr) override;
    int32_t begin_export(void* reserved = nullptr) override;
    int32_t end_export(void* reserved = nullptr) override;
    int32_t enter_shape(void* reserved = nullptr) override;
    void leave_shape(void* reserved = nullptr) override;
    void set_transformation(const mat4& matrix, void* reserved = nullptr) override;
    void reset_transformation(void* reserved = nullptr) override;
    void add_polygons(int32_t count, points_interface** polylines, void* reserved = nullptr) override;
    void add_meshes(meshes_interface* meshes, void* reserved = nullptr) override;
    int32_t add_sphere(const mat4& matrix, void* reserved = nullptr) override;
    void add_patch_mesh(mesh_interface* grid, void* reserved = nullptr) override;
    void begin_polygon_mesh(void* reserved = nullptr) override;
    void begin_vertices(int32_t count, void* reserved = nullptr) override;
    void add_vertex(int32_t index, const float* point, void* reserved = nullptr) override;
    int32_t begin_faces(int32_t count, void* reserved = nullptr) override;
    int32_t add_face(int32_t corner_count, const int32_t* corners, int32_t value, const float* uv,
                     void* reserved = nullptr) override;
    void end_faces(void* reserved = nullptr) override;
    void end_polygon_mesh(void* reserved = nullptr) override;
    bool accepts_lines(void* reserved = nullptr) override;
    bool accepts_polygons(void* reserved = nullptr) override;
    bool accepts_spheres(void* reserved = nullptr) override;
    bool accepts_patches(void* reserved = nullptr) override;
    bool accepts_polygon_meshes(void* reserved = nullptr) override;
    bool wants_triangles(void* reserved = nullptr) override;

    // The "%4x-" identifier of shape number n, its leading blanks as zeros.
    static void format_identifier(int32_t n, char (&out)[16]);
    // The field of view written for a lens of f millimetres.
    static float field_of_view(float focal_length);

protected:
    ~exporter_component();

private:
    void line(const char* text);
    void concat_transform(const mat4& matrix);
    text_stream_interface& text();

    plugin_exporter_interface* exporter_ = nullptr;
    scene_interface* scene_ = nullptr;
    text_stream_interface* text_ = nullptr;
    int32_t shape_counter = 0;
    mat4 current_transformation;
    int32_t vertex_count = 0;
    std::vector<vec3> vertices;
};

}  // namespace rib_exporter
