#pragma once
// The EPSF importer: the paths of an Illustrator or EPS file's script become
// closed line objects of Bezier control points, in parts that follow the
// file's groups, all inside one new part and one undo step.

#include <cstdint>

#include "foundation/vec3.h"
#include "interfaces/importer_interface.h"
#include "plugins/builtin/builtin_plugin_support.h"

namespace epsf_importer {

class importer_component : public builtin_support::component<importer_interface, 272212743> {
public:
    int32_t get_type_count(void* reserved = nullptr) override;
    int32_t get_file_type(int32_t index, void* reserved = nullptr) override;
    const char* get_type_description(int32_t index, void* reserved = nullptr) override;
    int32_t get_file_kind_count(void* reserved = nullptr) override;
    const char* get_file_kind_extension(int32_t index, void* reserved = nullptr) override;
    const char* get_file_kind_description(int32_t index, void* reserved = nullptr) override;
    bool wants_text_stream(void* reserved = nullptr) override;
    // A file that is not PostScript, or ends before its setup, raises 417
    // before anything is made.
    void import_file(scene_interface* scene, stream_interface* stream, text_stream_interface* text,
                     void* reserved = nullptr) override;
    bool needs_file(void* reserved = nullptr) override;

    int32_t line_count = 0;

private:
    void read_header();
    void read_script();
    // False when the reading stops.
    bool interpret(const char* line);
    void add_point(float x, float y);
    void begin_path(float x, float y);
    void finish_path();
    void begin_group();
    void end_group();

    int32_t k = 0;
    vec3 triple[3];
    vec3 current_point;
    uint8_t path_open = 0;
    scene_interface* scene_ = nullptr;
    text_stream_interface* text_ = nullptr;
    // Groups begun and not yet ended, and those skipped past the deepest kept.
    int32_t group_depth = 0;
    int32_t skipped_groups = 0;
};

}  // namespace epsf_importer
