#pragma once
// The open-file request for pictures, and the commands of the active image
// box (File > Load Image and Save Image, the image box's pop-up). Each
// command does nothing when no image box is active.

#include "files/images/image_files.h"
#include "foundation/file_type_entry.h"
#include "foundation/list_template.h"

// Runs the open dialog over bitmap, PICT, Targa and document files, with AVI
// (and QuickTime when the movie toolbox is there) after them when asked for
// movies. Cancel leaves it without a file.
class image_file_request {
public:
    explicit image_file_request(bool with_movies);

    list_template<file_type_entry> kinds;
    chosen_file file;  // opened for reading; null when cancelled
};

void load_image_box_picture();
void save_image_box_picture();
void browse_image_box_movie();
// Opens the picture's movie (else its file) with the program the desktop
// associates with it, once the person agreed to the path.
void play_image_box_movie();
void set_image_box_area();
