/*
 * Keeps at most one document for the template and reuses it, with its frame, on each New or Open.
 * OpenDocumentFile makes the document and the frame only when they are missing, remembers which of
 * them it made, and undoes just those when the new or open step fails. On success it hands both to
 * InitialUpdateFrame. The destructor and RemoveDocument clear the pointers between template and
 * document so neither side keeps one to the other once it is gone.
 */
#include "compat/CSingleDocTemplate.h"

#include "compat/CDocument.h"
#include "compat/CFrameWnd.h"
#include "compat/CView.h"
#include "compat/CWinApp.h"

IMPLEMENT_DYNAMIC(CSingleDocTemplate, CDocTemplate)

CSingleDocTemplate::~CSingleDocTemplate()
{
    // Clears the document's back pointer so it no longer refers to this template once the template
    // is destroyed.
    if (m_pOnlyDoc)
        m_pOnlyDoc->m_pDocTemplate = nullptr;
}

void CSingleDocTemplate::RemoveDocument(CDocument* document)
{
    // Only the held document is forgotten; any other pointer leaves m_pOnlyDoc as it is.
    if (m_pOnlyDoc == document)
        m_pOnlyDoc = nullptr;
}

CDocument* CSingleDocTemplate::OpenDocumentFile(const char* path, BOOL make_visible)
{
    CDocument* document = m_pOnlyDoc;
    CFrameWnd* frame = nullptr;
    bool made_document = false;
    bool made_frame = false;
    // A reused document must first pass the save question. Its frame is found through its first
    // view, and a document with no view gets a new frame below.
    if (document) {
        if (!document->SaveModified())
            return nullptr;
        if (CView* view = document->first_view())
            frame = view->GetParentFrame();
    } else {
        document = CreateNewDocument();
        if (!document)
            return nullptr;
        m_pOnlyDoc = document;
        made_document = true;
    }
    if (!frame) {
        frame = CreateNewFrame(document);
        if (!frame) {
            if (made_document)
                delete document;
            return nullptr;
        }
        made_frame = true;
    }
    CWinApp* application = AfxGetApp();
    // The first frame made becomes the main window, which is why undo_made takes it back from the
    // application before destroying it.
    if (made_frame && application && !application->m_pMainWnd)
        application->m_pMainWnd = frame;

    // Undoes only what this call made; a reused document or frame is left alone.
    auto undo_made = [&] {
        if (made_frame) {
            if (application && application->m_pMainWnd == frame)
                application->m_pMainWnd = nullptr;
            frame->DestroyWindow();
        }
        if (made_document)
            delete document;
    };
    if (!path) {
        SetDefaultTitle(document);
        if (!document->OnNewDocument()) {
            undo_made();
            return nullptr;
        }
    } else {
        // Remembered so that a failed read which left the contents untouched can restore the
        // modified flag.
        BOOL was_modified = document->IsModified();
        if (!document->OnOpenDocument(path)) {
            // A new document always has no view, so it always gets a new frame. When no frame was
            // made here, the document was therefore reused, and IsModified tells whether the
            // failed read touched it.
            if (made_frame) {
                undo_made();
            } else if (!document->IsModified()) {
                document->SetModifiedFlag(was_modified);  // the old contents are untouched
            } else {
                // The old contents went with the failed read: start a new one.
                SetDefaultTitle(document);
                document->OnNewDocument();
            }
            return nullptr;
        }
        document->SetPathName(path);
    }
    InitialUpdateFrame(frame, document, make_visible);
    return document;
}
