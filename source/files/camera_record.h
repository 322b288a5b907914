#pragma once
// Record 122, a camera: the stored views, camera files and camera joints.

#include <cstdint>

class camera_class;
class chunk_reader;
class stream_class;

void write_camera_record(stream_class& stream, const camera_class& camera, int32_t options);
// Entered after the begin chunk; the camera starts from its defaults.
void read_camera_record(chunk_reader& reader, camera_class& camera);
