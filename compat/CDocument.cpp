/*
 * Holds a document's views and file state, and routes commands first to its own map and then to
 * its template. Opening and saving run Serialize over a CArchive on a CFile, and every failure is
 * reported once by message box and its exception deleted. SaveModified asks before changes are
 * dropped, DoSave falls back to a Save As dialog when there is no path, and OnCloseDocument
 * destroys the frames of its views and then, if auto-delete is set, the document.
 */
#include "compat/CDocument.h"

#include <algorithm>

#include "compat/CArchive.h"
#include "compat/CDocTemplate.h"
#include "compat/CFile.h"
#include "compat/CFileDialog.h"
#include "compat/CFileException.h"
#include "compat/CFrameWnd.h"
#include "compat/CView.h"
#include "compat/document_folder.h"
#include "compat/CWinApp.h"
#include "compat/message_box.h"

IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)

BEGIN_MESSAGE_MAP(CDocument, CCmdTarget)
ON_COMMAND(ID_FILE_CLOSE, &CDocument::OnFileClose)
ON_COMMAND(ID_FILE_SAVE, &CDocument::OnFileSave)
ON_COMMAND(ID_FILE_SAVE_AS, &CDocument::OnFileSaveAs)
END_MESSAGE_MAP()

void AfxThrowUserException()
{
    // Thrown by pointer; report_failure recognises it and shows no second message.
    throw new CUserException;
}

namespace {

// A document's questions and its Save As chooser belong to the main frame,
// not to the tool window used last.
HWND main_frame()
{
    // Null without a main window, which leaves the boxes with no owner.
    CWnd* main = AfxGetMainWnd();
    return main ? main->m_hWnd : nullptr;
}

}  // namespace

CDocument::~CDocument()
{
    // Views lose their pointer to the document, and the template drops it from its list.
    for (CView* view : m_viewList)
        view->m_pDocument = nullptr;
    if (m_pDocTemplate)
        m_pDocTemplate->RemoveDocument(this);
}

void CDocument::AddView(CView* view)
{
    // A view already in the list is not added twice.
    if (std::find(m_viewList.begin(), m_viewList.end(), view) != m_viewList.end())
        return;
    m_viewList.push_back(view);
    view->m_pDocument = this;
}

void CDocument::RemoveView(CView* view)
{
    m_viewList.erase(std::remove(m_viewList.begin(), m_viewList.end(), view), m_viewList.end());
    // The view's pointer is cleared only if it points at this document.
    if (view->m_pDocument == this)
        view->m_pDocument = nullptr;
}

void CDocument::UpdateAllViews(CView* sender, LPARAM hint, CObject* hint_object)
{
    // The sender, which made the change, is not told again.
    for (CView* view : m_viewList)
        if (view != sender)
            view->OnUpdate(sender, hint, hint_object);
}

BOOL CDocument::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handler_info)
{
    if (CCmdTarget::OnCmdMsg(id, code, extra, handler_info))
        return TRUE;
    // Commands this document's map does not handle go on to its template.
    return m_pDocTemplate && m_pDocTemplate->OnCmdMsg(id, code, extra, handler_info);
}

BOOL CDocument::OnNewDocument()
{
    DeleteContents();
    m_strPathName.clear();
    SetModifiedFlag(FALSE);
    return TRUE;
}

void CDocument::report_failure(CException* error, const char* fallback)
{
    // A user exception was reported already and stays silent.
    bool quiet = dynamic_cast<CUserException*>(error) != nullptr;
    if (!quiet) {
        char text[512] = "";
        // The exception's own message is preferred, then the fallback; a null error gets the
        // fallback.
        if (error && error->GetErrorMessage(text, sizeof text))
            AfxMessageBox(text, MB_OK | MB_ICONERROR);
        else
            AfxMessageBox(fallback, MB_OK | MB_ICONERROR);
    }
    if (error)
        error->Delete();
}

bool CDocument::open_file(CFile& file, const char* path, unsigned flags, const char* fallback)
{
    // Made before Open and deleted on both paths, directly or through report_failure.
    CFileException* open_error = new CFileException;
    if (!file.Open(path, flags, open_error)) {
        report_failure(open_error, fallback);
        return false;
    }
    open_error->Delete();
    return true;
}

BOOL CDocument::OnOpenDocument(const char* path)
{
    CFile file;
    if (!open_file(file, path, CFile::modeRead, "Failed to open document."))
        return FALSE;
    // Contents are cleared only once the file is open, so a file that cannot be opened leaves the
    // document as it was.
    DeleteContents();
    SetModifiedFlag(TRUE);  // dirty while half read
    try {
        CArchive archive(&file, CArchive::load);
        archive.m_pDocument = this;
        Serialize(archive);
        file.Close();
    } catch (CException* error) {
        // A failed read discards the partial contents, and the modified flag set above stays on.
        DeleteContents();
        report_failure(error, "Failed to open document.");
        return FALSE;
    }
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::OnSaveDocument(const char* path)
{
    CFile file;
    if (!open_file(file, path, CFile::modeCreate | CFile::modeReadWrite, "Failed to save document."))
        return FALSE;
    try {
        CArchive archive(&file, CArchive::store);
        archive.m_pDocument = this;
        Serialize(archive);
        file.Close();
    } catch (CException* error) {
        // Closed before the removal below.
        file.Close();
        // A half-written file is not left behind.
        try {
            CFile::Remove(path);
        } catch (CException* remove_error) {
            // A failed removal is swallowed, so the save's own error is the one reported.
            remove_error->Delete();
        }
        report_failure(error, "Failed to save document.");
        return FALSE;
    }
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::SaveModified()
{
    if (!IsModified())
        return TRUE;
    // The full path is named when there is one, else the title.
    std::string name = m_strPathName.empty() ? m_strTitle : m_strPathName;
    std::string prompt = "Save changes to " + name + "?";
    box_owner_scope owner(main_frame());
    switch (AfxMessageBox(prompt.c_str(), MB_YESNOCANCEL | MB_ICONWARNING)) {
    case IDCANCEL: return FALSE;
    // Yes returns the save's result, so a failed or cancelled save stops the close; No returns
    // TRUE and the changes are dropped.
    case IDYES: return DoFileSave();
    default: return TRUE;
    }
}

BOOL CDocument::CanCloseFrame(CFrameWnd*)
{
    return SaveModified();
}

BOOL CDocument::DoFileSave()
{
    // With no path, DoSave opens the Save As dialog.
    return DoSave(m_strPathName.empty() ? nullptr : m_strPathName.c_str());
}

BOOL CDocument::DoSave(const char* path, BOOL replace)
{
    // While the scope lasts, the main frame owns every box and dialog of the save.
    box_owner_scope owner(main_frame());
    std::string chosen = path ? path : "";
    if (chosen.empty()) {
        std::string filter = m_pDocTemplate ? m_pDocTemplate->file_dialog_filter() : "";
        std::string extension = m_pDocTemplate ? m_pDocTemplate->default_extension() : "";
        // Begins in the folder of this document (else of the last one), not the working folder.
        const std::string start = in_document_folder(m_strTitle);
        CFileDialog dialog(FALSE, extension.empty() ? nullptr : extension.c_str(), start.c_str(),
                           OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, filter.empty() ? nullptr : filter.c_str());
        if (dialog.DoModal() != IDOK)
            return FALSE;
        chosen = dialog.GetPathName();
    }
    if (!OnSaveDocument(chosen.c_str()))
        return FALSE;
    // Without replace the file is written as a copy and the document keeps its path and title.
    if (replace)
        SetPathName(chosen.c_str());
    return TRUE;
}

void CDocument::SetTitle(const char* title)
{
    m_strTitle = title ? title : "";
    for (CView* view : m_viewList)
        if (CFrameWnd* frame = view->GetParentFrame())
            frame->OnUpdateFrameTitle(TRUE);
}

void CDocument::SetPathName(const char* path, BOOL add_to_recent_files)
{
    m_strPathName = path ? path : "";
    // With no slash, find_last_of gives npos and npos + 1 wraps to 0, so the whole path is the
    // title; "dir/model.abc" gives "model.abc".
    std::string title = m_strPathName.substr(m_strPathName.find_last_of('/') + 1);
    SetTitle(title.c_str());
    CWinApp* application = AfxGetApp();
    if (add_to_recent_files && application && !m_strPathName.empty())
        application->AddToRecentFileList(m_strPathName.c_str());
}

void CDocument::OnCloseDocument()
{
    bool auto_delete = m_bAutoDelete;
    m_bAutoDelete = FALSE;  // not while its frames go
    // A copy is walked, so changes to m_viewList while frames are destroyed don't disturb the
    // loop.
    std::vector<CView*> views = m_viewList;
    for (CView* view : views)
        if (CFrameWnd* frame = view->GetParentFrame())
            frame->DestroyWindow();
    m_bAutoDelete = auto_delete;
    DeleteContents();
    // Deleted last; nothing may use the document after this call.
    if (m_bAutoDelete)
        delete this;
}

void CDocument::OnFileClose()
{
    // Closes only when the user did not cancel and any save asked for succeeded.
    if (SaveModified())
        OnCloseDocument();
}

void CDocument::OnFileSave()
{
    DoFileSave();
}

void CDocument::OnFileSaveAs()
{
    // Save As always asks for a path and then takes it as the document's own.
    DoSave(nullptr);
}
