/*
 * Picks the folder that file dialogs start in: the folder of the only document of the first
 * template, else that of the first recent file that has one, else empty; in_document_folder puts a
 * name inside it.
 */
#include "compat/document_folder.h"

#include "compat/CDocTemplate.h"
#include "compat/CDocument.h"
#include "compat/CRecentFileList.h"
#include "compat/CWinApp.h"

namespace {

// A name without a slash gives empty, and "/a" gives "/", so a file at the root still has a
// folder.
std::string folder_of(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return "";
    return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

std::string document_dialog_folder()
{
    CWinApp* application = AfxGetApp();
    if (!application)
        return "";
    if (CDocTemplate* document_template = application->first_doc_template())
        if (CDocument* document = document_template->only_document())
            if (std::string folder = folder_of(document->GetPathName()); !folder.empty())
                return folder;
    if (CRecentFileList* recent = application->recent_file_list())
        for (int i = 0; i < recent->count(); ++i)
            if (std::string folder = folder_of((*recent)[i]); !folder.empty())
                return folder;
    return "";
}

std::string in_document_folder(const std::string& name)
{
    const std::string folder = document_dialog_folder();
    if (folder.empty())
        return name;
    return folder == "/" ? "/" + name : folder + "/" + name;
}
