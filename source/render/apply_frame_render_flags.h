#pragma once
// The render flags of a frame: everything the switches and name marks allow,
// or only the selected shapes and what they hand down. The converters refresh
// the flags from the root when they start, so a pass applies these again
// after making its converter.

class figure_class;

void apply_frame_render_flags(figure_class& figure, bool render_all);
