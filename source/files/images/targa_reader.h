#pragma once
// Targa files: colour-mapped, true-colour and grey, plain or run-length
// coded, 8, 15, 16, 24 or 32 bits a pixel; always read as a 32-bit image.

class offscreen_class;
class stream_class;

// A new 32-bit image; 417 "File error" for what the reader refuses.
offscreen_class* read_targa(stream_class& stream);
