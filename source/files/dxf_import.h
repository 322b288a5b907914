#pragma once
// Import of drawings in the DXF text format into a figure.

#include <cstdint>

#include "foundation/mat4.h"
#include "foundation/rgb.h"

class figure_class;
class stream_class;
class text_stream_class;

// Reads the whole drawing into a new part, adds it after the first selected
// shape, selects it alone and clears the undo history. Errors leave the figure
// unchanged; a text in which no entity became a shape is 417 naming the file
// (file_content_error). A text that ends inside the ENTITIES section imports
// what was read; that and the kinds of entity not read are said in one box
// after the import. Answers true when the text ended where it should.
bool import_dxf(figure_class* figure, text_stream_class& text);
// The same over a file's stream, with a progress dialog over its length; the
// stream's own progress monitor is put back afterwards, also on failure.
bool import_dxf_file(figure_class* figure, stream_class& stream);

// The colour of an AutoCAD colour index.
rgb dxf_aci_color(int32_t index);

// The arbitrary-axis matrix of an extrusion direction: the normalised x and y
// axes, then the direction as given.
mat4 dxf_ocs_matrix(const vec3& extrusion);
