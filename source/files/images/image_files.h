#pragma once
// Images in and out of files: the file kinds, the reader by extension and
// the writers by extension.

#include <cstdint>
#include <initializer_list>
#include <memory>

#include "foundation/installed_hook_template.h"

class ktfile_class;
class offscreen_class;
struct file_type_entry;
template <typename> class list_template;

enum class image_file_kind { bitmap, pict, targa, zolveimage, document, avi, movie, all };

// The kind's entry: description text and extension without the dot.
const file_type_entry& image_file_type(image_file_kind kind);

// A file the person chose in the open (1) or save (2) dialog over the kinds,
// destroyed with its holder; Cancel is abort_error.
using chosen_file = std::unique_ptr<ktfile_class, void (*)(ktfile_class*)>;
chosen_file choose_image_file(std::initializer_list<image_file_kind> kinds, int32_t dialog_kind, bool open_now,
                              const char* initial_name = nullptr);

// A new image read from the opened file by its extension: PICT, Targa, the
// document's preview, BMP; AVI: the first frame. Refusals are
// file_content_errors naming the file and what is wrong with it: 962 for an
// extension of no kind, 414 for QuickTime movies (not available) and movies
// that do not open, 417 for contents not of the kind (PostScript and
// QuickTime contents are said as such).
offscreen_class* read_image(ktfile_class& file);
// read_image for a person who chose the file: one that holds no picture (a
// document saved without one) is said in a box, and the answer is null.
offscreen_class* read_image_or_say_none(ktfile_class& file);
// From the path, or through the open dialog when the path is empty.
offscreen_class* load_image_file(const char* path);
// By the path's extension, without options ("pct", "bmp", "tga"; BMP otherwise).
void write_image_file(offscreen_class& image, const char* path);

// Told the path of an image saved through save_image_as.
class image_save_recorder {
public:
    virtual void image_saved(const char* path) = 0;

protected:
    ~image_save_recorder() = default;
};

// The "Save Image" command: the save dialog over Bitmap, PICT, Targa and the
// own format, the writer by the chosen name's extension (962 "Wrong file
// type." for none of them), its options, then the file. With `record`, the
// recorder (or, without one, the script's save-image hook) hears the path.
void save_image_as(offscreen_class& image, bool record, image_save_recorder* recorder, const char* default_name);

// The script interface's save-image operation in record-only mode; the
// script layer installs it.
inline installed_hook_template<void (*)(const char* path)> record_image_save;
