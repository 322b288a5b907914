#pragma once
// The key-frame list of a document (120): its named lists (126, each a 127)
// and its key frames (121), each with the path of its owner part.

#include <cstdint>

class chunk_reader;
class figure_class;
class keyframe_class;
class keyframe_list_class;
class shape_list;
class stream_class;
struct motion_group;

enum keyframe_record_tag : int16_t {
    record_keyframe_list = 120,
    record_keyframe = 121,
    record_named_lists = 126,
    record_named_list = 127,
};

// The document form: the named lists, then every key frame with its owner's
// path from the figure's root part.
void write_keyframe_list(stream_class& stream, const figure_class& figure, int32_t options);
void write_keyframe(stream_class& stream, const keyframe_class& keyframe, const figure_class& figure,
                    int32_t options);
// The shape-stream form: only the key frames, each owner named by its joint
// path relative to the streamed shapes (none when no streamed shape holds it).
void write_keyframe_list_for_shapes(stream_class& stream, const figure_class& figure, const shape_list& shapes,
                                    int32_t options);
void write_named_lists(stream_class& stream, const keyframe_list_class& list, int32_t options);
void write_named_list(stream_class& stream, const motion_group& group, int32_t options);

// Readers start after the begin chunk. Key frames are appended with their
// owner's path stored for the resolution after loading.
void read_keyframe_list(chunk_reader& reader, keyframe_list_class& list);
void read_keyframe(chunk_reader& reader, keyframe_class& keyframe);
void read_named_lists(chunk_reader& reader, keyframe_list_class& list);
void read_named_list(chunk_reader& reader, motion_group& group);
