#pragma once
// The EPSF importer: the paths of an Illustrator or EPS file's script become
// closed line objects of Bezier control points, in parts that follow the
// file's groups, all inside one new part and one undo step.

#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <utility>

#include "foundation/vec3.h"
#include "interfaces/importer_interface.h"
#include "plugins/builtin/builtin_plugin_support.h"

namespace epsf_importer {

// A file that holds no Illustrator path: nothing was made. The text names
// the file; copies share it and never throw.
struct no_paths_error : std::exception {
    explicit no_paths_error(std::string text) : text(std::make_shared<const std::string>(std::move(text))) {}
    const char* what() const noexcept override { return text->c_str(); }
    std::shared_ptr<const std::string> text;
};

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
    // before anything is made; one without a path raises no_paths_error
    // and makes nothing either.
    void import_file(scene_interface* scene, stream_interface* stream, text_stream_interface* text,
                     void* reserved = nullptr) override;
    bool needs_file(void* reserved = nullptr) override;

    int32_t line_count = 0;

private:
    // Back to the start of the script; looking: read without making anything.
    void start_reading(bool looking);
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
    // The first reading only looks for a path of two points or more.
    bool looking_for_path = false;
    bool found_path = false;
    int32_t points_in_path = 0;
};

}  // namespace epsf_importer
