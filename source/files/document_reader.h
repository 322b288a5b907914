#pragma once
// Opening a document: the file head, the top-level records into the figure,
// the root part with its references resolved.

#include <cstdint>

#include "foundation/installed_hook_template.h"

class chunk_reader;
class figure_class;
class shape_class;
class stream_class;
struct document_reading;

// The whole document from the stream's start, in the binary or the text form,
// under a progress monitor. An opening that fails leaves the figure as a new
// one and throws: 417 for a document that ends without a root part,
// eof_error for one cut short before it, abort_error when cancelled. An error
// after the root part is reported; what was read stays, marked modified.
void load_document(figure_class& figure, stream_class& stream, bool text_form);
// The top-level records. Failing before the root part throws and undoes
// nothing; after it, the error is reported and the reading ends.
void read_document(chunk_reader& reader, figure_class& figure, bool no_file_head);

// Record 7 at the top level, entered after its begin chunk; one after the
// root part was read is skipped.
void read_root_part(chunk_reader& reader, document_reading& state);
// Whether a stored top-level shape can be the root part as it is: a part of
// part type 0 with no joint or a camera joint, not the master-surface part,
// without sweep.
bool is_plain_root_part(const shape_class* shape);
// Makes the read shape the figure's root (inside a new plain part when it is
// none), inherits base colours down the tree, selects the root and resolves
// the tree's references.
void take_root_part(figure_class& figure, shape_class* shape);

// The windows' side of opening, installed by the shell: after reading, every
// window is flagged for refresh and the image window invalidated; after
// loading, the image window fits its image and the panes are laid out.
extern installed_hook_template<void (*)(figure_class* figure)> refresh_after_document_read;
extern installed_hook_template<void (*)(figure_class* figure)> lay_out_after_document_load;
