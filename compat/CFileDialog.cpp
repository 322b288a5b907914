/*
 * Runs the Open and Save dialogs through a replaceable answerer. DoModal records its request and
 * copies the installed chooser under dialog_mutex, then asks that chooser, the scripted queue when
 * modal loops are scripted, or the platform dialog. A chosen Save path gets the default extension
 * and, outside the platform dialog, an overwrite question; No reopens the dialog at that name. The
 * mutex guards the chooser, the scripted queue and the last request.
 */
#include "compat/CFileDialog.h"

#include "compat/dialogs/file_dialog.h"
#include "compat/message_box.h"
#include "compat/modal_loop.h"

#include <sys/stat.h>

#include <deque>
#include <mutex>
#include <optional>

namespace {

std::mutex dialog_mutex;
file_chooser installed_chooser;
std::deque<std::optional<std::string>> scripted_answers;
file_dialog_request last_request;

// Takes the next scripted answer: an empty queue is logged as an unanswered modal and counts as
// Cancel, as does a queued nullopt. The lock is released before the logging call.
bool scripted_chooser(const file_dialog_request& request, std::string& path)
{
    std::unique_lock<std::mutex> guard(dialog_mutex);
    if (scripted_answers.empty()) {
        guard.unlock();
        note_unanswered_modal(request.open ? "Open" : "Save As");
        return false;
    }
    std::optional<std::string> answer = scripted_answers.front();
    scripted_answers.pop_front();
    if (!answer)
        return false;
    path = *answer;
    return true;
}

}  // namespace

void set_file_chooser(file_chooser chooser)
{
    std::lock_guard<std::mutex> guard(dialog_mutex);
    installed_chooser = std::move(chooser);
}

void script_file_dialog_answer(const char* path)
{
    std::lock_guard<std::mutex> guard(dialog_mutex);
    // A null path queues an empty string, which DoModal treats as Cancel.
    scripted_answers.emplace_back(std::string(path ? path : ""));
}

void script_file_dialog_cancel()
{
    std::lock_guard<std::mutex> guard(dialog_mutex);
    scripted_answers.emplace_back(std::nullopt);
}

void clear_file_dialog_script()
{
    std::lock_guard<std::mutex> guard(dialog_mutex);
    scripted_answers.clear();
}

file_dialog_request last_file_dialog_request()
{
    std::lock_guard<std::mutex> guard(dialog_mutex);
    return last_request;
}

CFileDialog::CFileDialog(BOOL open, const char* default_extension, const char* file_name, DWORD flags,
                         const char* filter, void*)
    : m_request{open != FALSE, default_extension ? default_extension : "", file_name ? file_name : "", flags,
                filter ? filter : ""}
{}

std::string with_default_extension(const file_dialog_request& request, const std::string& path)
{
    // Open dialogs, and Save dialogs with no default extension, keep the path as chosen.
    if (request.open || request.default_extension.empty())
        return path;
    size_t slash = path.find_last_of('/');
    size_t dot = path.find_last_of('.');
    // Only a dot in the last component counts: with default "txt", "dir.v1/report" becomes
    // "dir.v1/report.txt", while "report.old" stays as it is.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return path + "." + request.default_extension;
    return path;
}

bool may_replace(const file_dialog_request& request, const std::string& path)
{
    if (request.open || !(request.flags & OFN_OVERWRITEPROMPT))
        return true;
    struct stat info;
    // When stat fails the file is taken as absent and no question is asked.
    if (stat(path.c_str(), &info) != 0)
        return true;
    const std::string question = path + " already exists.\nReplace it?";
    return AfxMessageBox(question.c_str(), MB_YESNO | MB_ICONWARNING) == IDYES;
}

int CFileDialog::DoModal()
{
    file_chooser chooser;
    {
        std::lock_guard<std::mutex> guard(dialog_mutex);
        last_request = m_request;
        // The chooser is copied under the lock and called after it is released, since
        // scripted_chooser and the setters take the same mutex.
        chooser = installed_chooser;
    }
    // A local copy, so the retry below can change initial_name without touching m_request.
    file_dialog_request request = m_request;
    for (;;) {
        std::string path;
        bool chosen = chooser                  ? chooser(request, path)
                      : modal_loops_scripted() ? scripted_chooser(request, path)
                                               : run_file_dialog(request, path);
        // An empty path counts as Cancel whatever the answerer returned.
        if (!chosen || path.empty())
            return IDCANCEL;
        // A Save dialog adds the default extension to a name typed without one.
        path = with_default_extension(request, path);
        // The platform's own dialog has asked before it closed; on No it stayed open.
        if ((chooser || modal_loops_scripted()) && !may_replace(request, path)) {
            // No: back to the dialog, at the name that was chosen.
            request.initial_name = path;
            continue;
        }
        m_path = path;
        return IDOK;
    }
}

std::string CFileDialog::GetFileName() const
{
    size_t cut = m_path.find_last_of('/');
    // Only '/' separates folders here, unlike CFile::GetFileName, which also splits at a
    // backslash.
    return cut == std::string::npos ? m_path : m_path.substr(cut + 1);
}

std::string CFileDialog::GetFileExt() const
{
    std::string name = GetFileName();
    // The last dot of the name decides: "a.tar.gz" gives "gz", and a name without a dot gives an
    // empty string.
    size_t dot = name.find_last_of('.');
    return dot == std::string::npos ? std::string() : name.substr(dot + 1);
}
