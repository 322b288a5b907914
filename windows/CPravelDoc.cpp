#include "windows/CPravelDoc.h"

#include <cstdio>
#include <string>

#include "compat/CArchive.h"
#include "compat/CCmdUI.h"
#include "compat/file_attributes.h"
#include "compat/message_box.h"
#include "files/chunk_kind.h"
#include "files/document_reader.h"
#include "files/document_writer.h"
#include "files/setting_file_commands.h"
#include "foundation/catch_ladder.h"
#include "foundation/errors.h"
#include "foundation/file_type_entry.h"
#include "foundation/ktfile_class.h"
#include "foundation/memory_stream_class.h"
#include "foundation/preference_values.h"
#include "foundation/string_table.h"
#include "interfaces/scene_service_hooks.h"
#include "platform/ktwindow_class.h"
#include "platform/program_state.h"
#include "platform/tool_window_table.h"
#include "plugins/plugin_broadcasts.h"
#include "plugins/plugin_registry.h"
#include "render/image_window_class.h"
#include "scene/figure_class.h"
#include "scene/part_class.h"
#include "scene/tool_mode_notice.h"
#include "script/script_interface.h"
#include "shell/initialize_program.h"
#include "shell/shutdown_program.h"
#include "views/figure_window_class.h"
#include "views/local_mode.h"
#include "windows/CPravelSrvrItem.h"
#include "windows/CPravelView.h"
#include "windows/setview.h"

class CPravelDoc::figure_notice : public document_modified_notice {
public:
    explicit figure_notice(CPravelDoc* document) : document_(document) {}
    void SetModifiedFlag(bool modified) override { document_->SetModifiedFlag(modified ? TRUE : FALSE); }
    bool IsModified() const override { return document_->IsModified() != FALSE; }
    const char* title() const override { return document_->GetTitle().c_str(); }
    const char* path() const override { return document_->GetPathName().c_str(); }
    CPravelDoc* document() const { return document_; }

private:
    CPravelDoc* document_;
};

IMPLEMENT_DYNCREATE(CPravelDoc, COleServerDoc)

BEGIN_MESSAGE_MAP(CPravelDoc, COleServerDoc)
ON_UPDATE_COMMAND_UI(ID_FILE_SAVE, &CPravelDoc::OnUpdateFileSave)
ON_UPDATE_COMMAND_UI(ID_FILE_SAVE_AS, &CPravelDoc::OnUpdateFileSaveAs)
ON_UPDATE_COMMAND_UI(ID_FILE_PRINT, &CPravelDoc::OnUpdateFilePrint)
ON_UPDATE_COMMAND_UI(ID_FILE_PRINT_PREVIEW, &CPravelDoc::OnUpdateFilePrint)
END_MESSAGE_MAP()

namespace {

// "Backward Compatible File" asks for the older forms as well (writing option
// 32). A document is saved in the form its name says, as it is read: a text
// document saved in the binary form could not be opened again.
int32_t document_writing_options(const char* path)
{
    int32_t options = preference_values.backward_compatible_file ? write_extended : 0;
    if (path && file_path_class(path).has_extension(text_file_type()))
        options |= write_text_mode;
    return options;
}

void title_image_window(figure_class* figure)
{
    if (image_window_class* window = image_window_of(figure))
        window->set_title(resource_text(993));
}

// A document that cannot be read: the box says which file and what is wrong
// with it; where in the reader it failed goes to the log (standard error).
[[noreturn]] void report_unreadable_document(const char* path)
{
    std::string cause;
    const char* location = "";
    try {
        throw;
    } catch (const file_error& error) {
        cause = error.detail ? error.detail : error.what();
        location = error.location;
    } catch (const zolve_error& error) {
        const bool damaged = error.code == 417 || error.code == 419 || error.code == 962;
        cause = damaged ? "The file is damaged or is not a Zolve document." : error.what();
        location = error.location;
    } catch (const eof_error&) {
        cause = "The file ends too early: it is damaged or is not a Zolve document.";
    } catch (const std::bad_alloc&) {
        cause = resource_text(415);
    } catch (const quiet_error&) {
        throw;  // told already
    } catch (const abort_error&) {
        throw;
    } catch (const no_error&) {
        throw;
    }
    std::fprintf(stderr, "zolve: %s could not be opened: %s (%s)\n", path, cause.c_str(), location);
    const std::string text = std::string("Cannot open ") + path + ".\n" + cause;
    AfxMessageBox(text.c_str(), MB_OK | MB_ICONERROR);
    throw quiet_error();
}

}  // namespace

CPravelDoc::CPravelDoc() : notice_(std::make_unique<figure_notice>(this))
{
    EnableAutomation();
    AfxOleLockApp();
    // The scene interface's document operations reach the document through its figure.
    auto document_of = [](figure_class* figure) -> CPravelDoc* {
        auto* notice = figure ? dynamic_cast<figure_notice*>(figure->document) : nullptr;
        return notice ? notice->document() : nullptr;
    };
    static const auto find = document_of;
    save_document_to.install([](figure_class* figure, const char* path) {
        CPravelDoc* document = find(figure);
        return document != nullptr && document->DoSave(path, TRUE) != FALSE;
    });
    route_document_command.install([](figure_class* figure, int32_t command) {
        CPravelDoc* document = find(figure);
        return document != nullptr &&
               document->OnCmdMsg(static_cast<UINT>(command), 0, nullptr, nullptr) != FALSE;
    });
}

CPravelDoc::~CPravelDoc()
{
    AfxOleUnlockApp();
    program_state.shutting_down = 1;
    if (CPravelView* view = dynamic_cast<CPravelView*>(first_view()))
        view->figure_window = nullptr;
    delete figure;
    figure = nullptr;
    // The view that hosted it is gone already: the window lets go of it first.
    if (main_view_window) {
        main_view_window->host = nullptr;
        delete main_view_window;
        main_view_window = nullptr;
    }
}

void CPravelDoc::point_figure_here()
{
    figure->document = notice_.get();
}

void CPravelDoc::reset_figure()
{
    loaded_or_saved = 0;
    if (figure_class* active = active_figure())
        active->abort_rendering();
    bool existed = false;
    if (figure) {
        notify_plugins_scene_closing(figure);
        // The image window stays through the new defaults.
        owner_pointer_template<rendered_image_notice> image_window;
        image_window.take_ownership(figure->image_window);
        figure->set_new_defaults();
        figure->image_window.take_ownership(image_window);
        existed = true;
    }
    if (!figure || !figure->figure_window) {
        initialize_program();
        auto* view = dynamic_cast<CPravelView*>(first_view());
        if (!view)
            throw zolve_error(414, "PravelDoc", 134);
        figure_class* made = setview(view);
        if (made != figure) {
            delete figure;
            figure = made;
        }
        main_view_window = view->platform_window;
    }
    point_figure_here();
    prepare_figure_windows(figure);
    title_image_window(figure);
    if (existed)
        notify_plugins_scene_opened(figure);
}

BOOL CPravelDoc::OnNewDocument()
{
    if (!COleServerDoc::OnNewDocument())
        return FALSE;
    try {
        run_nested([&] { reset_figure(); });
    } catch (...) {
        return FALSE;
    }
    return TRUE;
}

BOOL CPravelDoc::OnOpenDocument(const char* path)
{
    if (!figure) {
        try {
            run_nested([&] { reset_figure(); });
        } catch (...) {
            return FALSE;
        }
    }
    // The open document in memory: a file that cannot be read leaves it as
    // it was instead of an empty Untitled one in its place.
    memory_stream_class kept;
    const bool was_kept = run_final([&] {
        finish_tool(figure);
        save_document(*figure, &kept, 0);
    });
    contents_deleted_ = false;
    if (COleServerDoc::OnOpenDocument(path))
        return TRUE;
    if (contents_deleted_ && was_kept)
        run_final([&] { restore_document(kept); });
    // Unmodified after a failed open tells the framework that the old
    // contents stand: it gives back their modified mark.
    SetModifiedFlag(FALSE);
    return FALSE;
}

void CPravelDoc::restore_document(stream_class& kept)
{
    kept.seek(0);
    load_contents(kept, false);
    refresh_all_windows();
}

void CPravelDoc::DeleteContents()
{
    contents_deleted_ = true;
    if (figure) {
        finish_tool(figure);
        finish_tool(figure);
        auto* window = static_cast<figure_window_class*>(figure->figure_window.get());
        if (window && window->has_window()) {
            // Pointers into the old tree go before the tree does.
            figure->reset();
            figure->root_part.assign(new part_class(figure));
            figure->selection.assign_single(figure->root_part.get());
            refresh_all_windows();
            figure->figure_window->redraw();
        }
    }
    COleServerDoc::DeleteContents();
}

void CPravelDoc::load_contents(stream_class& stream, bool text_form)
{
    const uint8_t ready = figure->ready;
    figure->ready = 0;
    try {
        figure->reset();
        load_document(*figure, stream, text_form);
    } catch (...) {
        figure->ready = ready;
        throw;
    }
    figure->ready = ready;
    if (figure->root_part && figure->root_part->name.has_flag_character('_'))
        enter_local(figure);
    if (figure->figure_window)
        figure->figure_window->redraw();
    title_image_window(figure);
}

void CPravelDoc::read_document(const char* path, stream_class& stream)
{
    try {
        load_contents(stream, file_path_class(path).has_extension(text_file_type()));
    } catch (...) {
        report_unreadable_document(path);
    }
    {
        script_mode_scope recording(script_mode_record);
        global_script_interface().record("open_document", nullptr, nullptr, 0.0, path);
    }
    notify_plugins_scene_opened(figure);
}

void CPravelDoc::Serialize(CArchive& archive)
{
    try {
        run_nested([&] {
            if (!figure)
                reset_figure();
            register_plugins();
            if (!figure)
                return;
            loaded_or_saved = 1;
            finish_tool(figure);
            ktfile_class file(archive.GetFile());
            const char* path = file.full_path();
            if (archive.IsStoring()) {
                save_document(*figure, &file, document_writing_options(path));
                file.flush();
                script_mode_scope recording(script_mode_record);
                global_script_interface().record("save_document", nullptr, nullptr, 0.0, path);
            } else {
                read_document(path, file);
            }
            file.close();
        });
    } catch (...) {
        // Reported once already: the framework stops without a message of its own.
        AfxThrowUserException();
    }
}

BOOL CPravelDoc::OnSaveDocument(const char* path)
{
    if (path && *path) {
        const uint32_t attributes = GetFileAttributesA(path);
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) {
            // The box names the file; where it was refused goes to the log.
            std::fprintf(stderr, "zolve: %s: %s (PravelDoc %d)\n", path, resource_text(941), __LINE__);
            const std::string text = std::string("Cannot save ") + path + ".\n" + resource_text(941);
            AfxMessageBox(text.c_str(), MB_OK | MB_ICONERROR);
            return FALSE;
        }
    }
    // Written to a temporary file renamed over the old one, not into the
    // document itself: a save that fails half way keeps the old file whole.
    bool saved = run_final([&] {
        if (!figure)
            reset_figure();
        register_plugins();
        if (!figure)
            return;
        finish_tool(figure);
        save_document_file(*figure, path, document_writing_options(path));
        loaded_or_saved = 1;
        script_mode_scope recording(script_mode_record);
        global_script_interface().record("save_document", nullptr, nullptr, 0.0, path);
    });
    if (!saved)
        return FALSE;
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CPravelDoc::SaveModified()
{
    if (figure)
        figure->abort_rendering();
    return COleServerDoc::SaveModified();
}

BOOL CPravelDoc::CanCloseFrame(CFrameWnd* frame)
{
    const BOOL may_close = COleServerDoc::CanCloseFrame(frame);
    if (may_close) {
        if (figure) {
            notify_plugins_scene_closing(figure);
            figure->current_click_handler.delete_owned_object();
        }
        shutdown_program();
        program_state.shutting_down = 1;
    }
    return may_close;
}

COleServerItem* CPravelDoc::OnGetEmbeddedItem()
{
    return new CPravelSrvrItem(this);
}

void CPravelDoc::OnUpdateFileSave(CCmdUI* item)
{
    item->Enable(IsModified() || !loaded_or_saved);
}

void CPravelDoc::OnUpdateFileSaveAs(CCmdUI* item)
{
    item->Enable(TRUE);
}

void CPravelDoc::OnUpdateFilePrint(CCmdUI* item)
{
    // No printing is built here (its command only says so): a document with a
    // picture enabled an item that could not print it.
    item->Enable(FALSE);
}
