#pragma once
// The Animation Master exporter: every surface of the scene, or of the
// selected shapes, as a SEG model of splines. Each tessellated grid becomes
// one spline per row and one per column, the column splines sharing the row
// splines' points. The header needs the bounding box and the spline count, so
// the scene is walked twice: the first walk only measures.

#include <cstdint>

#include "foundation/bounding_box.h"
#include "interfaces/exporter_interface.h"
#include "plugins/builtin/builtin_plugin_support.h"

class text_stream_interface;

namespace animas_exporter {

class exporter_component : public builtin_support::component<exporter_interface, 270115591> {
public:
    exporter_component();
    // Runs this class's destructor: the interface bases have no virtual one.
    plugin_interface* destroy(int32_t flags) override;

    int32_t get_pass_count(void* reserved = nullptr) override;
    int32_t get_file_type(void* reserved = nullptr) override;
    const char* get_file_extension(void* reserved = nullptr) override;
    const char* get_file_description(void* reserved = nullptr) override;
    void export_scene(plugin_exporter_interface* exporter, void* reserved = nullptr) override;
    void add_meshes(meshes_interface* meshes, void* reserved = nullptr) override;

protected:
    ~exporter_component();

private:
    void line(const char* text);

    plugin_exporter_interface* exporter_ = nullptr;
    text_stream_interface* text_ = nullptr;
    uint8_t measuring = 1;
    bounding_box box;
    int32_t spline_count = 0;
    int32_t next_point_number = 1;
};

}  // namespace animas_exporter
