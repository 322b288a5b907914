#pragma once
// The preview picture of a binary document, read without loading it.

class offscreen_class;
class stream_class;

// A new 32-bit image (reference count 0), or null when the document has no
// preview; 417 for a stream that is not a binary document.
offscreen_class* read_preview_image(stream_class& stream);
