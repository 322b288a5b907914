#pragma once
// Undo of the shape dialogs' settings, a shape's name, its own surface, its
// link to a master surface, and the pictures of a mapping layer, of the
// backdrop and of the background. A setting action keeps a copy of the fields
// its dialog edits; undo and redo both trade that copy with the shape's.

#include <cstdint>

#include "foundation/installed_hook_template.h"
#include "foundation/mat4.h"
#include "foundation/memory_stream_class.h"
#include "foundation/shared_pointer_template.h"
#include "scene/shadow_settings.h"
#include "scene/shape_modification_class.h"
#include "foundation/string_class.h"
#include "scene/shape_specifier.h"
#include "scene/undo/undo_action_class.h"

class figure_class;
class offscreen_class;
class shape_class;
class stream_class;
class texture_class;
struct background_layer;

// The surface record lives with the file formats, which install these at
// start-up: a surface written with options 0, and a stream's record read into
// a surface.
using surface_write_function = void (*)(stream_class& stream, const texture_class& surface);
using surface_read_function = void (*)(stream_class& stream, texture_class& surface);
extern installed_hook_template<surface_write_function> surface_record_writer;
extern installed_hook_template<surface_read_function> surface_record_reader;
// The same for the figure's backdrop settings and one background entry (a
// layer of a background half, written with its index).
using backdrop_write_function = void (*)(stream_class& stream, const figure_class& figure);
using backdrop_read_function = void (*)(stream_class& stream, figure_class& figure);
using background_entry_write_function = void (*)(stream_class& stream, const background_layer& entry,
                                                 int32_t index);
using background_entry_read_function = void (*)(stream_class& stream, background_layer& entry);
extern installed_hook_template<backdrop_write_function> backdrop_record_writer;
extern installed_hook_template<backdrop_read_function> backdrop_record_reader;
extern installed_hook_template<background_entry_write_function> background_entry_record_writer;
extern installed_hook_template<background_entry_read_function> background_entry_record_reader;

class action_replace_setting_class : public undo_action_class {
public:
    void redo() override { undo(); }
    void undo() override;

protected:
    action_replace_setting_class(figure_class* figure, const shape_class* shape);
    virtual void exchange(shape_class* shape) = 0;

private:
    figure_class* figure_;
    shape_specifier path_;
    int32_t kind_;
};

class action_replace_line_object_info_class : public action_replace_setting_class {
public:
    explicit action_replace_line_object_info_class(figure_class* figure, shape_class* line);

private:
    void exchange(shape_class* shape) override;
    uint8_t closed_;
    uint8_t hole_;
    // The area light's values, which the Line Object dialog writes too.
    uint8_t visible_;
    uint8_t lumen_;
    float intensity_;
    float specular_;
    shadow_settings shadows_;
};

class action_replace_modified_polygon_info_class : public action_replace_setting_class {
public:
    explicit action_replace_modified_polygon_info_class(figure_class* figure, shape_class* line);

private:
    void exchange(shape_class* shape) override;
    uint8_t closed_;
    shape_modification_class sweep_;
};

class action_replace_part_info_class : public action_replace_setting_class {
public:
    explicit action_replace_part_info_class(figure_class* figure, shape_class* part);

private:
    void exchange(shape_class* shape) override;
    mat4 transformation_;
    // The Transformation Matrix dialog sets these with the matrix.
    uint8_t flat_joint_;
    float blend_;
};

class action_replace_polygonmesh_info_class : public action_replace_setting_class {
public:
    explicit action_replace_polygonmesh_info_class(figure_class* figure, shape_class* mesh);

private:
    void exchange(shape_class* shape) override;
    uint8_t smooth_;
    float round_;
    float threshold_;
    float threshold_cosine_;
};

class action_replace_light_info_class : public action_replace_setting_class {
public:
    explicit action_replace_light_info_class(figure_class* figure, shape_class* light);

private:
    void exchange(shape_class* shape) override;
    uint8_t spotlight_;
    uint8_t square_;
    uint8_t lumen_;
    float intensity_;
    float angle_;
    float softness_;
    float shadow_;
    float shadow_softness_;
    // Also written by the Light dialog: without them undo would leave half its change.
    float specular_;
    float diffuse_;
    shadow_settings shadows_;
};

class action_replace_sphere_info_class : public action_replace_setting_class {
public:
    explicit action_replace_sphere_info_class(figure_class* figure, shape_class* sphere);

private:
    void exchange(shape_class* shape) override;
    mat4 transformation_;
};

class action_replace_disk_info_class : public action_replace_setting_class {
public:
    explicit action_replace_disk_info_class(figure_class* figure, shape_class* disk);

protected:
    void exchange(shape_class* shape) override;

private:
    mat4 transformation_;
    uint8_t closed_;
    float from_;
    float to_;
};

class action_replace_modified_disk_info_class : public action_replace_disk_info_class {
public:
    explicit action_replace_modified_disk_info_class(figure_class* figure, shape_class* disk);

private:
    void exchange(shape_class* shape) override;
    shape_modification_class sweep_;
};

class action_replace_name_class : public undo_action_class {
public:
    action_replace_name_class(figure_class* figure, shape_class* shape, const char* old_name, const char* new_name);
    void redo() override { apply(new_name_); }
    void undo() override { apply(old_name_); }

private:
    void apply(const string_class& name);
    figure_class* figure_;
    shape_specifier path_;
    string_class old_name_;
    string_class new_name_;
};

class action_delete_texture_class : public undo_action_class {
public:
    action_delete_texture_class(figure_class* figure, shape_class* shape);
    void redo() override;
    void undo() override;

private:
    figure_class* figure_;
    shape_specifier path_;
    memory_stream_class surface_;
};

class action_unlink_master_surface_class : public undo_action_class {
public:
    action_unlink_master_surface_class(figure_class* figure, shape_class* shape);
    void redo() override;
    void undo() override;

private:
    figure_class* figure_;
    shape_specifier path_;
    int32_t master_index_;
};

// Recorded before a layer's picture is replaced: undo gives the surface back
// as it was, redo the same surface with the new picture (which may be none).
class action_replace_mapping_picture_class : public undo_action_class {
public:
    action_replace_mapping_picture_class(figure_class* figure, shape_class* shape, offscreen_class* picture,
                                         int32_t layer);
    ~action_replace_mapping_picture_class() override;
    void redo() override;
    void undo() override;

private:
    // The shape selected alone, with the stored surface read into its own.
    texture_class* restore_surface();
    figure_class* figure_;
    shape_specifier path_;
    memory_stream_class surface_;
    shared_pointer_template<offscreen_class> picture_;
    int32_t layer_;
};

class action_replace_backdrop_picture_class : public undo_action_class {
public:
    action_replace_backdrop_picture_class(figure_class* figure, offscreen_class* picture);
    ~action_replace_backdrop_picture_class() override;
    void redo() override;
    void undo() override;

private:
    void restore_backdrop();
    figure_class* figure_;
    memory_stream_class backdrop_;
    shared_pointer_template<offscreen_class> picture_;
};

// Group 0 upper, 1 lower half of the background; entry a layer of it.
class action_replace_background_picture_class : public undo_action_class {
public:
    action_replace_background_picture_class(figure_class* figure, int32_t group, int32_t entry,
                                            offscreen_class* picture);
    ~action_replace_background_picture_class() override;
    void redo() override;
    void undo() override;

private:
    background_layer& restore_entry();
    figure_class* figure_;
    int32_t group_;
    int32_t entry_;
    memory_stream_class entry_record_;
    shared_pointer_template<offscreen_class> picture_;
};
