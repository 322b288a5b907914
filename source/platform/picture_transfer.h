#pragma once
// Pictures through the clipboard and OLE drag and drop: offered as a packed
// DIB of 24-bit rows (a bitmap handle for a picture without pixel memory),
// read back from a DIB, a bitmap or one dropped image file into a new 32-bit
// picture. Every block from outside is checked before it is read.

#include "foundation/installed_hook_template.h"

class COleDataObject;
class COleDataSource;
class ktoffscreen_class;
class offscreen_class;

// The picture as a data source (the caller deletes it); 414 when no block can be had.
COleDataSource* offscreen_data_source(const ktoffscreen_class& picture);
void offscreen_to_clipboard(const ktoffscreen_class& picture);
// Runs the drag (copy, move or link) and deletes the data source afterwards.
void drag_offscreen(const ktoffscreen_class& picture);
// A new 32-bit picture, or none (no usable format, a bad block, not one file).
offscreen_class* image_from_data_object(COleDataObject* data);
offscreen_class* clipboard_image();
// Whether the data offers a picture: a DIB, a bitmap or dropped files.
bool offers_picture(COleDataObject* data);

// Reads a picture file by its kind; installed by the files layer.
inline installed_hook_template<offscreen_class* (*)(const char* path)> read_image_file;
