/*
 * Runs the active image box's commands: each finds the box through image_box_class::active() and
 * acts on its picture. Loading goes through image_file_request's open dialog and then
 * read_image_or_say_none. Saving hands save_image_as a recorder, so the box learns the saved path.
 * Playing passes the picture's file reference through existence, permission and extension checks,
 * then asks the person, before the desktop opens it.
 */
#include "shell/image_box_commands.h"

#include <filesystem>
#include <string>
#include <strings.h>

#include "foundation/errors.h"
#include "foundation/file_reference_class.h"
#include "foundation/ktfile_class.h"
#include "foundation/shared_pointer_template.h"
#include "platform/image_box_class.h"
#include "platform/offscreen_class.h"
#include "platform/program_state.h"

namespace {

const char location[] = "image_box_commands";

offscreen_class* active_picture()
{
    image_box_class* box = image_box_class::active();
    // A picture that is not an offscreen_class yields null, so the commands below treat it as no
    // picture.
    return box ? dynamic_cast<offscreen_class*>(box->picture) : nullptr;
}

// Kinds of file a picture or its movie may refer to.
bool is_picture_or_movie_name(const std::filesystem::path& path)
{
    const std::string extension = path.extension().string();
    // Under two characters means no extension or a lone dot. For ".abc" the loop below compares
    // "abc", because +1 skips the dot. The comparison ignores case, so an upper-case extension
    // matches too.
    if (extension.size() < 2)
        return false;
    for (image_file_kind kind : {image_file_kind::bitmap, image_file_kind::pict, image_file_kind::targa,
                                 image_file_kind::zolveimage, image_file_kind::avi, image_file_kind::movie})
        if (strcasecmp(image_file_type(kind).extension.c_str(), extension.c_str() + 1) == 0)
            return true;
    return false;
}

// A reference read from a document names any file: only an existing,
// non-executable picture or movie file is handed to the desktop, and only
// after the person saw its path.
void open_referenced_file(const file_reference_class& reference)
{
    const file_path_class resolved = reference.resolve();
    const std::filesystem::path path(resolved.c_str());
    std::error_code error;
    // The error_code form reports failure instead of throwing. A missing path fails either here or
    // through is_regular_file, so both end in the same error.
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    // A file executable by its owner, its group or others is refused, even when its extension
    // names a picture or movie.
    constexpr auto executable = std::filesystem::perms::owner_exec | std::filesystem::perms::group_exec |
                                std::filesystem::perms::others_exec;
    if (error || !std::filesystem::is_regular_file(status) ||
        (status.permissions() & executable) != std::filesystem::perms::none || !is_picture_or_movie_name(path))
        throw zolve_error(414, location, __LINE__, 0, "Only an existing picture or movie file is opened.");
    const std::string question = std::string("Open \"") + resolved.c_str() + "\"?";
    // Cancel ends quietly; only OK reaches the shell.
    if (!ask_ok_cancel(question.c_str()))
        return;
    resolved.open_with_shell();
}

}  // namespace

// The holder starts empty and takes the dialog's file only when one was chosen; its deleter
// destroys the file with argument 1.
image_file_request::image_file_request(bool with_movies) : file(nullptr, [](ktfile_class* f) { f->destroy(1); })
{
    for (image_file_kind kind :
         {image_file_kind::bitmap, image_file_kind::pict, image_file_kind::targa, image_file_kind::document})
        kinds.append(image_file_type(kind));
    // With movies asked for, AVI is always offered; the movie kind is offered only once QuickTime
    // was initialised.
    if (with_movies) {
        kinds.append(image_file_type(image_file_kind::avi));
        if (program_state.quicktime_initialised)
            kinds.append(image_file_type(image_file_kind::movie));
    }
    // An abort from the dialog is swallowed, which leaves file null for the caller to test.
    try {
        file.reset(ktfile_class::ktfile_class_from_dialog(kinds, 1, true));
    } catch (const abort_error&) {
    }
}

void load_image_box_picture()
{
    image_box_class* box = image_box_class::active();
    if (!box)
        return;
    image_file_request request(true);
    if (!request.file)
        return;
    // A null result means nothing was read, and the box is left as it was.
    shared_pointer_template<offscreen_class> picture(read_image_or_say_none(*request.file));
    if (!picture)
        return;
    box->take_image(picture.get());
    // The path is recorded after the picture is taken, so the box names the file it now shows.
    box->file_loaded(request.file->path.c_str());
}

namespace {

// Hands the saved file's path to the box that showed the picture.
class box_save_recorder : public image_save_recorder {
public:
    explicit box_save_recorder(image_box_class* box) : box(box) {}
    void image_saved(const char* path) override { box->file_saved(path); }

private:
    image_box_class* box;
};

}  // namespace

void save_image_box_picture()
{
    image_box_class* box = image_box_class::active();
    // When no box is active the picture is null too and the function returns, so the recorder is
    // never built with a null box.
    offscreen_class* picture = active_picture();
    if (!picture)
        return;
    box_save_recorder recorder(box);
    save_image_as(*picture, true, &recorder, nullptr);
}

void browse_image_box_movie()
{
    offscreen_class* picture = active_picture();
    // A picture without a movie has nothing to look for.
    if (picture && picture->is_movie())
        picture->browse_for_movie();
}

void play_image_box_movie()
{
    offscreen_class* picture = active_picture();
    if (!picture)
        return;
    // The QuickTime source is tried before the AVI one; a picture with neither does nothing.
    if (picture->quicktime_source)
        open_referenced_file(*picture->quicktime_source);
    else if (picture->avi_source)
        open_referenced_file(*picture->avi_source);
}

void set_image_box_area()
{
    if (image_box_class* box = image_box_class::active())
        box->set_area();
}
