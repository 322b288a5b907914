#pragma once
// Shapes on the clipboard: a shape stream (no file head, view matrices) in a
// global-memory block of the format "zolve_clipboard_format".

#include <cstdint>

class figure_class;
class shape_class;
class shape_list;
class stream_class;

// The format, registered once.
uint32_t shape_clipboard_format();
// The shapes with the key frames they use and the 3-D cursor. A master
// surface or the master-surface part copies nothing: interactively the
// person is told and the answer is false, else zolve_error 98. Interactively
// a copy that loses master-surface links asks first (Cancel: false).
bool copy_shapes_to_clipboard(figure_class* figure, const shape_list& shapes, bool interactive);
// Copies the selection and, when copied, deletes it.
bool cut_shapes_to_clipboard(figure_class* figure, bool interactive);
// Pastes when the clipboard holds shapes; nothing otherwise.
void paste_shapes_from_clipboard(figure_class* figure, shape_class* relative);
// Inserts the stream's shapes after the relative shape, keeping their place
// relative to the 3-D cursor; one undo step. Nothing pasted selects the root.
void paste_shape_stream(figure_class* figure, stream_class& stream, shape_class* relative);
// Makes the model's clipboard calls (a shape's copy and paste) come here.
void install_shape_clipboard();
