#pragma once
// Undo of the shape dialogs' settings, a shape's name, its own surface and
// its link to a master surface. A setting action keeps a copy of the fields
// its dialog edits; undo and redo both trade that copy with the shape's.

#include <cstdint>

#include "foundation/installed_hook_template.h"
#include "foundation/mat4.h"
#include "foundation/memory_stream_class.h"
#include "scene/shape_modification_class.h"
#include "foundation/string_class.h"
#include "scene/shape_specifier.h"
#include "scene/undo/undo_action_class.h"

class figure_class;
class shape_class;
class stream_class;
class texture_class;

// The surface record lives with the file formats, which install these at
// start-up: a surface written with options 0, and a stream's record read into
// a surface.
using surface_write_function = void (*)(stream_class& stream, const texture_class& surface);
using surface_read_function = void (*)(stream_class& stream, texture_class& surface);
extern installed_hook_template<surface_write_function> surface_record_writer;
extern installed_hook_template<surface_read_function> surface_record_reader;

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
    uint8_t lumen_;
    float intensity_;
    float angle_;
    float softness_;
    float shadow_;
    float shadow_softness_;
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
