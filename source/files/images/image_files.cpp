/*
 * Maps image file kinds to dialog entries and picks a reader or writer by a file's extension.
 * Reading goes through read_image, which runs read_image_by_extension and rewrites the readers'
 * bare 414, 417 and 962 errors and end-of-file errors as file_content_errors. Those errors name
 * the file and give a reason taken from its first bytes or its extension. write_image_file opens
 * the path at once and picks PICT, Targa or BMP. save_image_as builds the exporter and asks its
 * options first, then opens, writes, flushes and closes the file, and may report the saved path.
 */
#include "files/images/image_files.h"

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include "files/images/bmp_exporter_class.h"
#include "files/images/movie_files.h"
#include "files/images/pict_exporter_class.h"
#include "files/images/pict_file.h"
#include "files/images/targa_exporter_class.h"
#include "files/images/targa_reader.h"
#include "files/images/zolveimage_exporter_class.h"
#include "files/read_preview_image.h"
#include "foundation/errors.h"
#include "foundation/file_reference_class.h"
#include "foundation/file_type_entry.h"
#include "foundation/ktfile_class.h"
#include "foundation/list_template.h"
#include "platform/offscreen_class.h"

namespace {

// Location passed with the zolve_errors raised here; refuse copies whichever location the caught
// error carries.
constexpr const char* offscreen_file = "source/offscreen";

// Both overloads match the extension against the kind's image_file_type entry.
bool has(const ktfile_class& file, image_file_kind kind)
{
    return file.path.has_extension(image_file_type(kind));
}

bool has(const file_path_class& path, image_file_kind kind)
{
    return path.has_extension(image_file_type(kind));
}

}  // namespace

const file_type_entry& image_file_type(image_file_kind kind)
{
    // Indexed by the enum's value, so this order must follow image_file_kind: bitmap, pict, targa,
    // zolveimage, document, avi, movie, then all with extension "*".
    static const file_type_entry kinds[] = {
        {"Bitmap Files", "bmp"}, {"PICT Files", "pct"}, {"Targa Files", "tga"}, {"Zolve Image Files", "zolveimage"},
        {"Zolve Files", "zlv"},  {"AVI Files", "avi"},  {"Movie", "mov"},       {"", "*"},
    };
    return kinds[int(kind)];
}

chosen_file choose_image_file(std::initializer_list<image_file_kind> kinds, int32_t dialog_kind, bool open_now,
                              const char* initial_name)
{
    // The dialog's type list keeps the order the kinds were given in; the holder's deleter calls
    // destroy(1) rather than delete.
    list_template<file_type_entry> types;
    for (image_file_kind kind : kinds)
        types.append(image_file_type(kind));
    return chosen_file(ktfile_class::ktfile_class_from_dialog(types, dialog_kind, open_now, initial_name),
                       [](ktfile_class* file) { file->destroy(1); });
}

namespace {

offscreen_class* read_image_by_extension(ktfile_class& file)
{
    if (has(file, image_file_kind::pict)) {
        const int32_t length = file.length();
        // A file with nothing behind its 512-byte header is no picture.
        if (length <= 512)
            throw zolve_error(417, offscreen_file, __LINE__);
        // The reader gets only the bytes after the header: a 2000-byte file gives read_pict 1488.
        file.skip(512);
        offscreen_class* image = read_pict(file, length - 512);
        // A null from read_pict becomes the same 417 as a too-short file, so read_image explains
        // it from the extension.
        if (!image)
            throw zolve_error(417, offscreen_file, __LINE__);
        return image;
    }
    if (has(file, image_file_kind::targa))
        return read_targa(file);
    if (has(file, image_file_kind::document))
        return read_preview_image(file);
    // No QuickTime here: a movie of that kind is not read.
    if (has(file, image_file_kind::movie))
        throw zolve_error(414, offscreen_file, __LINE__);
    if (has(file, image_file_kind::bitmap))
        return offscreen_class::construct_from_stream(file);
    if (has(file, image_file_kind::avi)) {
        // The path is copied into a reference before the file is closed, and the movie is opened
        // from that reference.
        const file_reference_class movie(file.path);
        file.close();
        return open_avi_movie(movie);
    }
    // A name from outside is no internal error.
    throw zolve_error(962, offscreen_file, __LINE__);
}

// The full path when there is one, else the path as given; used wherever the file is named to the
// person.
const char* shown_path(ktfile_class& file)
{
    return file.full_path() ? file.full_path() : file.path.c_str();
}

// What is wrong with a file a picture could not be read from: what its first
// bytes say it is when that is a kind people take for a picture (PostScript,
// a QuickTime movie), else what its extension promised.
std::string refusal_reason(ktfile_class& file, int32_t code, bool cut_short)
{
    static const std::string kinds_read =
        "pictures are read from BMP (.bmp), PICT (.pct) and Targa (.tga) files, "
        "Zolve documents (.zlv) and AVI movies (.avi).";
    static const std::string quicktime = "is a QuickTime movie; QuickTime movies are not read.";
    // The file is opened again by name to read its first eight bytes, apart from file's own read
    // position; a short or unopenable file just gives fewer bytes, and the comparisons below then
    // fail.
    std::ifstream in(shown_path(file), std::ios::binary);
    char head[8] = {};
    in.read(head, sizeof head);
    const std::string bytes(head, size_t(in.gcount()));
    if (bytes.compare(0, 4, "%!PS") == 0 || bytes.compare(0, 4, "\xc5\xd0\xd3\xc6") == 0)
        return "is PostScript, not a picture: " + kinds_read;
    // The size test comes first because compare at offset 4 throws when fewer than 4 bytes were
    // read; with all 8, bytes 4 to 7 are matched against each listed name.
    for (const char* atom : {"ftyp", "moov", "mdat", "wide", "free", "skip", "pnot"})
        if (bytes.size() == 8 && bytes.compare(4, 4, atom) == 0)
            return quicktime;
    // Contents win over the extension: a .mov holding PostScript is called PostScript, and only
    // then is the extension consulted.
    if (has(file, image_file_kind::movie))
        return quicktime;
    // 962 came from an extension of no kind, so no kind is named.
    if (code == 962)
        return "is not a picture file: " + kinds_read;
    // The last arm covers .bmp, the one readable extension not tested before it.
    const std::string kind = has(file, image_file_kind::pict)       ? "a PICT picture"
                             : has(file, image_file_kind::targa)    ? "a Targa picture"
                             : has(file, image_file_kind::document) ? "a Zolve document"
                             : has(file, image_file_kind::avi)      ? "an AVI movie"
                                                                    : "a BMP picture";
    // cut_short is set only for eof_error, so the wording tells a truncated file from a malformed
    // one.
    if (cut_short)
        return "ends too soon: it is not " + kind + " that can be read.";
    return "is not " + kind + " that can be read, or it is damaged.";
}

// The refusal names the file and what is wrong with it; where it was found
// stays for standard error.
[[noreturn]] void refuse(ktfile_class& file, int32_t code, bool cut_short, const char* location)
{
    // Built with a null location, then the caught error's location copied in with snprintf, which
    // cuts it to the field's size and terminates it.
    file_content_error refusal(code, shown_path(file), refusal_reason(file, code, cut_short), nullptr, 0);
    std::snprintf(refusal.location, sizeof refusal.location, "%s", location);
    throw refusal;
}

}  // namespace

offscreen_class* read_image(ktfile_class& file)
{
    // The readers' own errors say neither the file nor what is wrong with it.
    try {
        // Errors that already name the file pass unchanged; only the three content codes and end
        // of file are rewritten.
        return read_image_by_extension(file);
    } catch (const file_error&) {
        throw;  // a read that failed: it names the file and the system's reason
    } catch (const file_content_error&) {
        throw;
    } catch (const zolve_error& error) {
        // Other codes (no memory, a movie file gone) say what they mean already.
        if (error.code != 414 && error.code != 417 && error.code != 962)
            throw;
        // refuse never returns, so nothing follows it; the location kept is the one the reader
        // gave.
        refuse(file, error.code, false, error.location);
    } catch (const eof_error&) {
        // End of file has no code of its own and is reported as 417, cut short.
        refuse(file, 417, true, offscreen_file);
    }
}

offscreen_class* read_image_or_say_none(ktfile_class& file)
{
    // Only a null answer is reported here; errors from read_image still reach the caller.
    offscreen_class* picture = read_image(file);
    if (!picture) {
        const std::string text =
            std::string(file.full_path() ? file.full_path() : file.path.c_str()) + " holds no picture.";
        report_error(text.c_str(), nullptr, nullptr);
    }
    return picture;
}

offscreen_class* load_image_file(const char* path)
{
    // A null or empty path opens the dialog over BMP, PICT, Targa and documents; AVI is not
    // offered there, though read_image reads it.
    if (path && *path) {
        ktfile_class file(path);
        file.open(1);
        return read_image(file);
    }
    chosen_file file = choose_image_file(
        {image_file_kind::bitmap, image_file_kind::pict, image_file_kind::targa, image_file_kind::document}, 1, true);
    return read_image(*file);
}

void write_image_file(offscreen_class& image, const char* path)
{
    ktfile_class file(path);
    // The file is opened before the kind is tested; any extension other than pct or tga gets BMP
    // data under its own name.
    file.open(2);
    const file_path_class& name = file.path;
    if (has(name, image_file_kind::pict))
        pict_exporter_class(image, file).write();
    else if (has(name, image_file_kind::targa))
        targa_exporter_class(image, file).write();
    else
        bmp_exporter_class(image, file).write();
    // Flushed before closing so the exporter's output is written out.
    file.flush();
    file.close();
}

void save_image_as(offscreen_class& image, bool record, image_save_recorder* recorder, const char* default_name)
{
    chosen_file file = choose_image_file(
        {image_file_kind::bitmap, image_file_kind::pict, image_file_kind::targa, image_file_kind::zolveimage}, 2,
        false, default_name);
    const file_path_class& name = file->path;
    // The writer is chosen before the file is made: a wrong name leaves no file.
    std::unique_ptr<image_exporter_class, void (*)(image_exporter_class*)> writer(nullptr, nullptr);
    // Each deleter casts back to the concrete exporter type, so deletion does not depend on
    // image_exporter_class having a virtual destructor.
    auto make = [&](auto* made) {
        return std::unique_ptr<image_exporter_class, void (*)(image_exporter_class*)>(
            made, [](image_exporter_class* w) { delete static_cast<decltype(made)>(w); });
    };
    if (has(name, image_file_kind::bitmap))
        writer = make(new bmp_exporter_class(image, *file));
    else if (has(name, image_file_kind::pict))
        writer = make(new pict_exporter_class(image, *file));
    else if (has(name, image_file_kind::targa))
        writer = make(new targa_exporter_class(image, *file));
    else if (has(name, image_file_kind::zolveimage))
        writer = make(new zolveimage_exporter_class(image, *file));
    else
        throw zolve_error(962, offscreen_file, __LINE__);
    // Options are asked before the file is opened, so a throw from options leaves the file
    // unopened.
    writer->options(nullptr);
    file->open(2);
    writer->write();
    file->flush();
    file->close();
    // Recording follows a completed close; the hook is used only when no recorder is given.
    if (record) {
        if (recorder)
            recorder->image_saved(name.c_str());
        else
            record_image_save(name.c_str());
    }
}
