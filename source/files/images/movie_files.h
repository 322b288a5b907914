#pragma once
// Movie pictures: an AVI file's frames shown one at a time in an image.
// (QuickTime movies are not available here.)

class file_reference_class;
class offscreen_class;

// A new 32-bit image of the movie's picture size showing frame 0, with its
// AVI source set to a copy of the reference. 414 (source/movie) when the file
// has no readable video; 961 when it is missing.
offscreen_class* open_avi_movie(const file_reference_class& file);
