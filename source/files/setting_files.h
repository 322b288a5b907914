#pragma once
// Files of one setting of a figure: only their record(s), in the machine's
// byte order, without file head or end chunk; readers take the byte order
// from the first chunk head.

#include <cstdint>

#include "foundation/rgb.h"

class camera_class;
class figure_class;
class stream_class;
class texture_class;

// Record 122 of the current camera (the camera joint's when the figure looks
// through one), its lengths times the figure's units per millimetre.
void write_camera_file(figure_class& figure, stream_class& stream, int32_t options);
// A file whose first record is a camera replaces the current camera's values,
// its lengths divided by the figure's units per millimetre; answers whether it
// did. An older file's first record is the views record, whose first flat
// camera (25) is taken. Any other first record changes nothing.
bool read_camera_file(figure_class& figure, stream_class& stream);
// The same for one given camera record of the figure.
void write_camera_file(const figure_class& figure, const camera_class& camera, stream_class& stream,
                       int32_t options);
bool read_camera_file(const figure_class& figure, stream_class& stream, camera_class& camera);

// Record 20 of the figure's background; a file whose first record is a
// background replaces the figure's.
void write_background_file(figure_class& figure, stream_class& stream, int32_t options);
bool read_background_file(figure_class& figure, stream_class& stream);

// The distant lights (16) and then the fog (48); reading takes both in either
// order until an end chunk or the end of the file, skipping other records.
void write_distant_light_file(figure_class& figure, stream_class& stream, int32_t options);
void read_distant_light_file(figure_class& figure, stream_class& stream);

// Record 67 of the figure's first correction; nothing when it is not in use.
void write_correction_file(figure_class& figure, stream_class& stream, int32_t options);
// A file whose first record is a correction replaces the first correction.
bool read_correction_file(figure_class& figure, stream_class& stream);

// Record 5 of the first selected shape's surface, with the shape's base
// colour when it has its own; nothing without a selected shape with a surface.
void write_surface_file(figure_class& figure, stream_class& stream, int32_t options);
// A new surface, which the caller takes over, when the first record is a
// surface (else null); the base colour, whether the file held one, and the
// value stored with it (1.0 when absent).
texture_class* read_surface_file(stream_class& stream, rgb& base_color, bool& has_base_color,
                                 float* base_color_value = nullptr);

// Saves to the named file through a temporary file in its folder, so that a
// save that fails keeps the previous file.
void save_camera_file(figure_class& figure, const char* path, int32_t options);
