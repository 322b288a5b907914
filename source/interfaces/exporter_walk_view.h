#pragma once
// What the plug-in exporter interface reads of a running export and asks of
// its walk. The exporter bridge of the plug-in host implements it; the
// interface layer sits below the host and reaches the bridge only through it.

#include <cstdint>

class file_path_class;
class shape_class;
class stream_class;
class text_stream_class;
struct mat4;

class exporter_walk_view {
public:
    virtual ~exporter_walk_view() = default;

    // The scene's surface-division level setting.
    virtual int32_t surface_division_level() = 0;
    // The shape the walk is at, null outside a walk.
    virtual shape_class* current_shape() = 0;
    // The world transform of the current shape.
    virtual const mat4& current_transformation() = 0;
    // An odd number of mirroring transforms lie above the current shape.
    virtual bool is_flipped() = 0;
    // True from construction: walk from the root part; false: the selection.
    virtual bool first_option() = 0;
    // False from construction; the bridge never sets it.
    virtual bool second_option() = 0;
    // The converter's per-shape switch.
    virtual bool converter_switch() = 0;
    // Meshes handed to the plug-in carry computed normals while on.
    virtual void set_normals(bool on) = 0;
    // The output file and a text stream over it, null without a file.
    virtual stream_class* output_stream() = 0;
    virtual text_stream_class* output_text() = 0;
    // The output file's path, empty without a file.
    virtual const file_path_class& output_path() = 0;
    // Walks from the figure's root part, or over its selection; answers the walk's result.
    virtual int32_t walk(bool from_root) = 0;
};
